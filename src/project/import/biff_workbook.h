#pragma once

// The cells of a BIFF8 workbook stream (the ".xls" format since 1997) or of a
// BIFF5/BIFF7 one (1993-1997, texts in the workbook's code page): the
// worksheets and their number, text, boolean and formula-result cells, with
// the cell and number formats that tell a date from a number. Every record
// and string is bounds-checked: a damaged stream is refused, never read past.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "project/import/sheet_cells.h"

namespace qv {

// A cell: a number with its cell format, or a text (a string, "True"/"False",
// "" for an error or an empty formula result).
struct TBiffCell {
    long long row = 0;
    long long col = 0;
    bool isNumber = false;
    double number = 0;
    std::uint16_t xf = 0;
    std::string text;
};

struct TBiffSheet {
    std::string name;
    std::vector<TBiffCell> cells;  // in file order
    bool tooLarge = false;         // more than kMaxSheetCells cells: the rest is not kept
};

struct TBiffWorkbook {
    std::vector<TBiffSheet> sheets;                // the worksheets in file order
    std::vector<std::uint16_t> xfFormats;          // number format of each cell format
    std::map<std::uint16_t, std::string> formats;  // custom number format codes
    TSerialOrigin origin;
    bool encrypted = false;  // the stream is encrypted (FILEPASS): nothing else is read

    // What the cell format `xf` shows of a date serial.
    TDateFormat DateFormatOf(std::uint16_t xf) const;
    // The cell's text as the sheet readers give it.
    std::string CellText(const TBiffCell& cell) const;
};

// Reads `stream` (the "Workbook" or "Book" stream of the compound document)
// into `workbook`. False when it is not a BIFF5, BIFF7 or BIFF8 workbook, is
// damaged (a record or string runs past its end, a substream misses its end,
// two sheets share one substream) or is encrypted (then only
// `workbook.encrypted` is set).
bool ReadBiffWorkbook(std::string_view stream, TBiffWorkbook& workbook);

}  // namespace qv
