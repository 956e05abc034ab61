#pragma once

// The records of a BIFF8 workbook stream (".xls" since 1997) that hold what
// freexl does not give: the stored results of formula cells and the boolean
// cells, with the cell and number formats that tell a date result from a
// number.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "project/sheet_cells.h"

namespace qv {

// A formula result or boolean cell of a worksheet. A number keeps its cell
// format; a text, boolean ("True"/"False") or error/empty result (""), its text.
struct TBiffCell {
    long long row = 0;
    long long col = 0;
    bool isNumber = false;
    double number = 0;
    std::uint16_t xf = 0;
    std::string text;
};

struct TBiffWorkbook {
    std::map<std::string, std::vector<TBiffCell>> sheets;  // by sheet name
    std::vector<std::uint16_t> xfFormats;                  // number format of each cell format
    std::map<std::uint16_t, std::string> formats;          // custom number format codes
    TSerialOrigin origin;
    bool encrypted = false;  // the stream is encrypted (FILEPASS): nothing else is read

    // What the cell format `xf` shows of a date serial.
    TDateFormat DateFormatOf(std::uint16_t xf) const;
};

// Reads `stream` (the "Workbook" stream of the compound document). False
// when it does not start with a BOF record, a record runs past the end or the
// workbook is encrypted (then `workbook.encrypted` is set); a stream of an
// older BIFF version gives true and nothing.
bool ReadBiffWorkbook(std::string_view stream, TBiffWorkbook& workbook);

}  // namespace qv
