// The ".ods" reader (the zip archive through liborcus, content.xml through pugixml).

#include <cstddef>
#include <cstdint>

#include "sheet_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qv::fuzz::TInputFile file(".ods");
    return qv::fuzz::FuzzSheetFile(file, data, size);
}
