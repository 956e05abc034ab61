// The ".xlsx" reader (liborcus with our own sink).

#include <cstddef>
#include <cstdint>

#include "sheet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::TInputFile file(".xlsx");
    return qv::fuzz::FuzzSheetFile(file, data, size);
}
