/*
 * Turns raw spreadsheet values into cell text and lays a sheet's cells into a rectangular grid.
 * Numbers are written as the shortest text that reads back to the same double. Date serials are
 * counted in days from an origin and written as ISO dates with optional times, and ISO date
 * strings are parsed back to serials on the usual origin. Number format codes and built-in format
 * ids are classed as date, time or both. PlaceSheetCells cleans every text to valid UTF-8, trims
 * the grid to the bounding box of non-empty cells and enforces the sheet limits; the message
 * helpers word the errors the readers report.
 */
#include "project/import/sheet_cells.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <system_error>

#include "base/number_text.h"
#include "base/text.h"

namespace qv {
namespace {

// "7" with `width` 2 is "07"; locale-free.
std::string Padded(long long value, int width) {
    // Padding applies to the magnitude, so -7 with width 2 is "-07".
    std::string text = FormatInt(value < 0 ? -value : value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace

std::string FormatCellNumber(double x) {
    // Negative zero compares equal to zero and also gives "0".
    if (x == 0) return "0";
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // so 0.1 gives "0.1".
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    if (ec != std::errc()) return FormatFloat(x);
    return std::string(buffer.data(), end);
}

std::string FormatSerialDate(double serial, const TSerialOrigin& origin, bool withTime,
                             bool timeOnly) {
    using namespace std::chrono;
    const sys_days base{year_month_day{year{origin.year},
                                       month{static_cast<unsigned>(origin.month)},
                                       day{static_cast<unsigned>(origin.day)}}};
    // Checked before any conversion: a huge serial would overflow the day
    // count and the calendar arithmetic.
    const sys_days usual{year_month_day{year{1899}, month{12}, day{30}}};
    // Moving the serial onto the usual origin lets one range check serve every origin: serial 2 on
    // an origin one day after the usual one is 3 there.
    const double onUsual = serial + static_cast<double>((base - usual).count());
    // Written as a negated conjunction so that NaN, which fails both comparisons, also falls back
    // to a plain number.
    if (!(onUsual >= kMinDateSerial && onUsual < kMaxDateSerial)) return FormatCellNumber(serial);

    const double wholeDays = std::floor(serial);
    auto days = static_cast<long long>(wholeDays);
    // Rounding to whole seconds can reach a full day: 0.9999999 days rounds to 86400 seconds,
    // which becomes the next day at 00:00:00.
    long long seconds = std::llround((serial - wholeDays) * 86400.0);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const std::string time = Padded(seconds / 3600, 2) + ":" + Padded(seconds / 60 % 60, 2) + ":" +
                             Padded(seconds % 60, 2);
    // floor makes a negative serial count whole days back, so -0.25 is day -1 at 18:00:00.
    if (timeOnly && days == 0) return time;

    const year_month_day date{base + std::chrono::days{days}};
    std::string text = Padded(static_cast<int>(date.year()), 4) + "-" +
                       Padded(static_cast<unsigned>(date.month()), 2) + "-" +
                       Padded(static_cast<unsigned>(date.day()), 2);
    // A nonzero time part is always shown, even without withTime; a whole day gives the date
    // alone.
    if (withTime || timeOnly || seconds != 0) text += " " + time;
    return text;
}

bool ParseIsoDateSerial(std::string_view text, double& serial) {
    using namespace std::chrono;
    const auto digits = [&](std::size_t at, std::size_t count) -> std::optional<long long> {
        if (at + count > text.size()) return std::nullopt;
        long long value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    // The text must start with "YYYY-MM-DD". Year 0 is rejected below, and date.ok() rejects
    // impossible months and days.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d || *y < 1) return false;
    const year_month_day date{year{static_cast<int>(*y)}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return false;
    const sys_days origin{year_month_day{year{1899}, month{12}, day{30}}};
    double result = static_cast<double>((sys_days{date} - origin).count());
    if (text.size() > 10) {
        // The time must be "Thh:mm:ss". An hour of 24 and a second of 60 pass and simply add to
        // the day, so "T24:00:00" lands on the next midnight.
        if (text[10] != 'T' || text.size() < 19 || text[13] != ':' || text[16] != ':') return false;
        const auto hh = digits(11, 2), mm = digits(14, 2), ss = digits(17, 2);
        if (!hh || !mm || !ss || *hh > 24 || *mm > 59 || *ss > 60) return false;
        std::size_t end = 19;
        double fraction = 0;
        if (end < text.size() && text[end] == '.') {
            std::size_t last = end + 1;
            while (last < text.size() && text[last] >= '0' && text[last] <= '9') ++last;
            // The fraction is parsed with its dot, so ".5" adds half a second; a dot without
            // digits fails.
            const auto parsed = ParseFloat(text.substr(end, last - end));
            if (last == end + 1 || !parsed) return false;
            fraction = *parsed;
            end = last;
        }
        // A zone ("Z", "+01:00") is not applied: a cell shows local time.
        const std::string_view zone = text.substr(end);
        if (!zone.empty() && zone != "Z" && zone[0] != '+' && zone[0] != '-') return false;
        result += (static_cast<double>(*hh) * 3600 + static_cast<double>(*mm) * 60 +
                   static_cast<double>(*ss) + fraction) /
                  86400;
    }
    if (!(result >= kMinDateSerial && result < kMaxDateSerial)) return false;
    serial = result;
    return true;
}

// Only the first section, before ';', is scanned. Quoted literals and the character after a
// backslash, underscore or asterisk are skipped, as is any bracketed part except one holding only
// h, m or s letters, such as "[h]". A lone m means minutes when h or s is present and month
// otherwise, so "mm:ss" is a time and "mm/yy" is a date.
TDateFormat ClassifyNumberFormatCode(std::string_view code) {
    if (EqualsIgnoreAsciiCase(code.substr(0, 7), "general")) return {};

    bool y = false, d = false, m = false, h = false, s = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) break;
            const std::string_view inner = code.substr(i + 1, end - i - 1);
            if (!inner.empty() && inner.find_first_not_of("hHmMsS") == std::string_view::npos) {
                // Or-ing 0x20 lowers an ASCII letter, so "[H]" and "[h]" both mark hours, and the
                // first letter decides the part.
                const char k = static_cast<char>(inner[0] | 0x20);
                (k == 'h' ? h : k == 'm' ? m : s) = true;
            }
            i = end;
        } else {
            switch (c | 0x20) {
                case 'y':
                    y = true;
                    break;
                case 'd':
                    d = true;
                    break;
                case 'm':
                    m = true;
                    break;
                case 'h':
                    h = true;
                    break;
                case 's':
                    s = true;
                    break;
                default:
                    break;
            }
        }
    }
    TDateFormat result;
    result.time = h || s;
    result.date = y || d || (m && !result.time);
    return result;
}

// The listed ids give fixed classes; every other id is a plain number.
TDateFormat ClassifyBuiltinNumberFormat(std::size_t id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return {true, false};
    if (id == 22) return {true, true};
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return {false, true};
    return {};
}

std::string FormatNumberCell(double value, TDateFormat format, const TSerialOrigin& origin) {
    // Dates before the origin and beyond year 9999 are not dates any
    // workbook shows; they stay numbers.
    if ((format.date || format.time) && std::isfinite(value) && value >= 0 &&
        value < kMaxDateSerial)
        return FormatSerialDate(value, origin, format.date && format.time,
                                format.time && !format.date);
    return FormatCellNumber(value);
}

// Pure ASCII without NUL bytes comes back unchanged. Otherwise NULs are dropped, and each byte
// that starts no valid UTF-8 sequence becomes one replacement character, so two stray bytes give
// two.
std::string CleanCellText(std::string text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c != '\0' && static_cast<unsigned char>(c) < 0x80;
    });
    if (plain) return text;
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\0') {
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            clean += "\xEF\xBF\xBD";  // U+FFFD
            ++at;
            continue;
        }
        clean.append(text, at, length);
        at += length;
    }
    return clean;
}

// Cells with empty text or a negative row or column do not shape the grid. The grid spans only the
// rows and columns between the outermost non-empty cells, so cells at (5,2) and (7,4) give 3 rows
// of 3 columns with the first cell at [0][0]. A later cell at the same position replaces an
// earlier one. On any error, `rows` is left untouched.
bool PlaceSheetCells(std::vector<TPlacedCell>& cells, const std::string& sheetName,
                     TSheetRows& rows, std::string& error) {
    if (cells.size() > kMaxSheetCells) {
        error = SheetCellCountMessage(sheetName);
        return false;
    }
    // Cleaning comes before the bounds, so a text made only of NUL bytes becomes empty and takes
    // no place.
    for (TPlacedCell& cell : cells) cell.text = CleanCellText(std::move(cell.text));
    long long firstRow = 0, lastRow = -1, firstCol = 0, lastCol = -1;
    for (const TPlacedCell& cell : cells) {
        if (cell.text.empty() || cell.row < 0 || cell.col < 0) continue;
        if (cell.row >= kMaxSheetRows || cell.col >= kMaxSheetColumns) {
            error = "The sheet \"" + sheetName + "\" is too large to import (a cell in row " +
                    FormatInt(cell.row + 1) + ", column " + FormatInt(cell.col + 1) + ").";
            return false;
        }
        if (lastRow < 0) {
            firstRow = lastRow = cell.row;
            firstCol = lastCol = cell.col;
            continue;
        }
        firstRow = std::min(firstRow, cell.row);
        lastRow = std::max(lastRow, cell.row);
        firstCol = std::min(firstCol, cell.col);
        lastCol = std::max(lastCol, cell.col);
    }
    TSheetRows result;
    if (lastRow >= 0) {
        const auto rowCount = static_cast<std::size_t>(lastRow - firstRow + 1);
        const auto colCount = static_cast<std::size_t>(lastCol - firstCol + 1);
        // Dividing instead of multiplying keeps the check free of overflow; colCount is at least 1
        // here.
        if (rowCount > kMaxSheetCells / colCount) {
            error = SheetRangeMessage(sheetName, rowCount, colCount);
            return false;
        }
        result.assign(rowCount, std::vector<std::string>(colCount));
        for (TPlacedCell& cell : cells) {
            if (cell.row < firstRow || cell.row > lastRow || cell.col < firstCol ||
                cell.col > lastCol)
                continue;
            result[static_cast<std::size_t>(cell.row - firstRow)]
                  [static_cast<std::size_t>(cell.col - firstCol)] = std::move(cell.text);
        }
    }
    // On success the texts have been moved into the grid, and `cells` is emptied.
    cells.clear();
    rows = std::move(result);
    return true;
}

std::string SheetCellCountMessage(std::string_view sheet) {
    return "The sheet \"" + std::string(sheet) + "\" is too large to import (more than " +
           FormatInt(static_cast<long long>(kMaxSheetCells)) + " cells).";
}

std::string SheetRangeMessage(std::string_view sheet, std::size_t rows, std::size_t columns) {
    return "The sheet \"" + std::string(sheet) + "\" is too large to import (" +
           FormatInt(static_cast<long long>(rows)) + " rows, " +
           FormatInt(static_cast<long long>(columns)) + " columns).";
}

std::string SheetFileMessage(std::string_view path, std::string_view what) {
    return "The file \"" + std::string(path) + "\" " + std::string(what);
}

std::string DamagedSheetFileMessage(std::string_view path, std::string_view extension) {
    return SheetFileMessage(
        path, "is damaged or not a valid \"" + std::string(extension) + "\" spreadsheet.");
}

std::string SheetIndexMessage(std::size_t index, std::size_t count, std::string_view path) {
    // The index is shown counted from 1, and a count of one takes the singular.
    return "Sheet number " + FormatInt(static_cast<long long>(index) + 1) +
           " does not exist in \"" + std::string(path) + "\" (it has " +
           FormatInt(static_cast<long long>(count)) + (count == 1 ? " sheet)." : " sheets).");
}

std::string UnreadableSheetMessage(std::string_view sheet, std::string_view path) {
    return "The sheet \"" + std::string(sheet) + "\" of \"" + std::string(path) +
           "\" cannot be read.";
}

std::string SheetMemoryMessage(std::string_view sheet) {
    return "Not enough memory to read the sheet \"" + std::string(sheet) + "\".";
}

}  // namespace qv
