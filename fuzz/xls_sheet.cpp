// The ".xls" reader: our own BIFF reader, for a "Workbook" (BIFF8) or a "Book" (BIFF5/7) stream.

#include <cstddef>
#include <cstdint>

#include "sheet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::TInputFile file(".xls");
    return qv::fuzz::FuzzSheetFile(file, data, size);
}
