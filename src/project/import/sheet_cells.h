#pragma once

// The cell texts every spreadsheet reader writes, and the placing of read
// cells into a rectangular table, shared by the readers of each file format.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "project/import/sheet_limits.h"

namespace qv {

using TSheetRows = std::vector<std::vector<std::string>>;

// A cell number as text: the shortest form that reads back to the same double
// (locale-free, "." as decimal mark, "e" form where it is shorter, as "1e-10"),
// integers without ".0", -0 as "0". Non-finite values give "NAN", "INF", "-INF".
std::string FormatCellNumber(double x);

// The day a date serial counts from (1899-12-30 for most workbooks, 1904-01-01
// for those of the 1904 date system).
struct TSerialOrigin {
    int year = 1899;
    int month = 12;
    int day = 30;
};

// The serials that are dates of the years 1 to 9999 on the 1899-12-30
// origin: [kMinDateSerial, kMaxDateSerial).
constexpr double kMinDateSerial = -693593;
constexpr double kMaxDateSerial = 2958466;

// A date serial (days since `origin`, the fraction the time of day; the time
// rounded to the second) as "yyyy-mm-dd", with " hh:mm:ss" when `withTime` or
// when the time of day is not 00:00:00; `timeOnly` gives "hh:mm:ss" alone for
// a serial below one day. A serial outside the years 1 to 9999 (or not
// finite) is no date: it gives FormatCellNumber's text.
std::string FormatSerialDate(double serial, const TSerialOrigin& origin, bool withTime,
                             bool timeOnly);

// An ISO 8601 date "2024-01-31", optionally with a time of day
// "2024-01-31T13:45:30.5" (a trailing "Z" or offset is ignored), as a serial
// on 1899-12-30. False for any other text and for years outside 1 to 9999.
bool ParseIsoDateSerial(std::string_view text, double& serial);

// What a number format shows of a date serial.
struct TDateFormat {
    bool date = false;
    bool time = false;
};

// The date and time codes of a number format code (its first section; quoted
// text, escaped characters and bracketed parts other than [h], [m], [s] are
// skipped): "yyyy-mm-dd" is a date, "hh:mm" a time, "0.00" neither.
TDateFormat ClassifyNumberFormatCode(std::string_view code);

// The built-in number formats that workbooks name by identifier alone
// (14 "m/d/yyyy", 22 "m/d/yyyy h:mm", 18-21 and 45-47 times...).
TDateFormat ClassifyBuiltinNumberFormat(std::size_t id);

// The text of a number cell shown with `format`: a date text for a date or
// time format and a value that can be a date, else FormatCellNumber.
std::string FormatNumberCell(double value, TDateFormat format, const TSerialOrigin& origin);

// A cell text as every reader hands it on: NUL characters removed and bytes
// that are not UTF-8 replaced by U+FFFD, so that no printer or file writer
// downstream meets a cut string or broken UTF-8. Sheet names pass through it
// too.
std::string CleanCellText(std::string text);

// One read cell at its 0-based place.
struct TPlacedCell {
    long long row = 0;
    long long col = 0;
    std::string text;
};

// Places `cells` (in reading order: a place given twice keeps its last text)
// into the smallest rectangle that holds every non-empty text; each text goes
// through CleanCellText first. False with a message, before anything is
// allocated, when there are more than kMaxSheetCells cells, a non-empty one
// lies beyond kMaxSheetRows or kMaxSheetColumns, or the rectangle would exceed
// kMaxSheetCells; `rows` is then left as it was. `cells` is consumed.
bool PlaceSheetCells(std::vector<TPlacedCell>& cells, const std::string& sheetName,
                     TSheetRows& rows, std::string& error);

// The messages the readers share.
std::string SheetFileMessage(std::string_view path, std::string_view what);
std::string DamagedSheetFileMessage(std::string_view path, std::string_view extension);
std::string SheetIndexMessage(std::size_t index, std::size_t count, std::string_view path);
std::string UnreadableSheetMessage(std::string_view sheet, std::string_view path);
std::string SheetMemoryMessage(std::string_view sheet);
// "The sheet … is too large to import (more than 10000000 cells)."
std::string SheetCellCountMessage(std::string_view sheet);
// "The sheet … is too large to import (R rows, C columns)."
std::string SheetRangeMessage(std::string_view sheet, std::size_t rows, std::size_t columns);

}  // namespace qv
