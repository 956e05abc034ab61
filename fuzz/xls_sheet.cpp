// The ".xls" reader: our BIFF8 reader for a "Workbook" stream, freexl for a "Book" stream.

#include <cstddef>
#include <cstdint>

#include "sheet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::TInputFile file(".xls");
    return qv::fuzz::FuzzSheetFile(file, data, size);
}
