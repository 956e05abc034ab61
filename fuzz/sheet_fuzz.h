#pragma once

// The spreadsheet targets: the input is written as a file of the format's
// extension and read as "import" reads one: the list of sheets, then every
// sheet (a few at most), the first one made into the imported table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "project/import/sheet_reader.h"
#include "project/import/txt_rows.h"

namespace qv::fuzz {

inline int FuzzSheetFile(TInputFile& file, const std::uint8_t* data, std::size_t size) {
    static const TSetup setup = DefaultSetup();
    constexpr std::size_t kMaxSheets = 4;
    std::string error;
    const auto reader = OpenSheetReaderInProcess(file.Write(data, size), error);
    if (!reader) return 0;
    for (std::size_t i = 0; i < reader->SheetNames().size() && i < kMaxSheets; ++i) {
        TSheetRows sheet;
        if (!reader->ReadSheet(i, sheet, error) || i > 0) continue;
        TTxtRows rows(setup);
        rows.ExcelFirstRowAreNames = true;
        if (rows.LoadFromSheetRows(sheet)) rows.Check(false, true);
    }
    return 0;
}

}  // namespace qv::fuzz
