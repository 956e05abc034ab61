#include "project/biff_workbook.h"

#include <cstring>
#include <utility>

namespace qv {
namespace {

std::uint16_t U16(std::string_view data, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(data[at]) |
                                      (static_cast<unsigned char>(data[at + 1]) << 8));
}

std::uint32_t U32(std::string_view data, std::size_t at) {
    return static_cast<std::uint32_t>(U16(data, at)) |
           (static_cast<std::uint32_t>(U16(data, at + 2)) << 16);
}

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // a lone surrogate half
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The characters of a BIFF8 string at `at` (after its length field): a flags
// byte, then one byte (Latin-1) or two bytes (UTF-16) per character. Rich
// text and extended data are skipped. Characters beyond the record are cut.
std::string Biff8Chars(std::string_view data, std::size_t at, std::size_t count) {
    if (at >= data.size()) return {};
    const auto flags = static_cast<unsigned char>(data[at++]);
    if (flags & 0x08) at += 2;  // count of rich text runs
    if (flags & 0x04) at += 4;  // size of extended data
    const bool wide = flags & 0x01;
    std::string text;
    std::uint16_t high = 0;  // a pending high surrogate
    for (std::size_t i = 0; i < count; ++i) {
        if (wide) {
            if (at + 2 > data.size()) break;
            const std::uint16_t c = U16(data, at);
            at += 2;
            if (c >= 0xD800 && c <= 0xDBFF) {
                high = c;
                continue;
            }
            if (c >= 0xDC00 && c <= 0xDFFF && high) {
                const unsigned code = 0x10000 + ((high - 0xD800u) << 10) + (c - 0xDC00u);
                text += static_cast<char>(0xF0 | (code >> 18));
                text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (code & 0x3F));
                high = 0;
                continue;
            }
            high = 0;
            AppendUtf8(text, c);
        } else {
            if (at + 1 > data.size()) break;
            AppendUtf8(text, static_cast<unsigned char>(data[at++]));
        }
    }
    return text;
}

struct TRecord {
    std::uint16_t type = 0;
    std::string_view data;
};

// The record at `pos`, which then moves past it; false at the end or when a
// record runs past the stream.
bool NextRecord(std::string_view stream, std::size_t& pos, TRecord& record) {
    if (pos + 4 > stream.size()) return false;
    record.type = U16(stream, pos);
    const std::size_t length = U16(stream, pos + 2);
    if (pos + 4 + length > stream.size()) return false;
    record.data = stream.substr(pos + 4, length);
    pos += 4 + length;
    return true;
}

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kFilePass = 0x002F, kBoundSheet = 0x0085,
                        kFormat = 0x041E, kXf = 0x00E0, kDateMode = 0x0022, kFormula = 0x0006,
                        kString = 0x0207, kBoolErr = 0x0205;

// The cells of the worksheet substream at `pos`; false when it does not
// start with BOF or ends before its EOF.
bool ReadWorksheetRecords(std::string_view stream, std::size_t pos, std::vector<TBiffCell>& cells) {
    TRecord record;
    if (!NextRecord(stream, pos, record) || record.type != kBof) return false;
    int depth = 1;  // charts embedded in a sheet have their own BOF..EOF
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t pendingString = kNone;  // the formula cell whose text comes next
    while (depth > 0 && NextRecord(stream, pos, record)) {
        const std::string_view d = record.data;
        if (record.type == kBof) {
            ++depth;
        } else if (record.type == kEof) {
            --depth;
        } else if (depth != 1) {
            continue;
        } else if (record.type == kFormula && d.size() >= 20) {
            TBiffCell cell;
            cell.row = U16(d, 0);
            cell.col = U16(d, 2);
            cell.xf = U16(d, 4);
            pendingString = kNone;
            if (U16(d, 12) == 0xFFFF) {
                switch (static_cast<unsigned char>(d[6])) {
                    case 0:  // text, in the STRING record that follows
                        pendingString = cells.size();
                        cells.push_back(cell);
                        continue;
                    case 1:
                        cell.text = d[8] ? "True" : "False";
                        break;
                    default:  // an error or an empty text
                        break;
                }
            } else {
                std::uint64_t bits = 0;  // little-endian IEEE double
                for (std::size_t i = 8; i-- > 0;)
                    bits = (bits << 8) | static_cast<unsigned char>(d[6 + i]);
                double value = 0;
                static_assert(sizeof value == sizeof bits);
                std::memcpy(&value, &bits, sizeof value);
                cell.isNumber = true;
                cell.number = value;
            }
            cells.push_back(cell);
        } else if (record.type == kString && pendingString != kNone && d.size() >= 3) {
            cells[pendingString].text = Biff8Chars(d, 2, U16(d, 0));
            pendingString = kNone;
        } else if (record.type == kBoolErr && d.size() >= 8) {
            TBiffCell cell;
            cell.row = U16(d, 0);
            cell.col = U16(d, 2);
            if (d[7] == 0) cell.text = d[6] ? "True" : "False";  // else an error: no text
            cells.push_back(cell);
        }
    }
    return depth == 0;
}

}  // namespace

bool ReadBiffWorkbook(std::string_view stream, TBiffWorkbook& workbook) {
    std::size_t pos = 0;
    TRecord record;
    if (!NextRecord(stream, pos, record) || record.type != kBof || record.data.size() < 2)
        return false;
    if (U16(record.data, 0) != 0x0600) return true;

    TBiffWorkbook result;
    std::vector<std::pair<std::string, std::uint32_t>> sheets;
    bool ended = false;
    while (NextRecord(stream, pos, record)) {
        const std::string_view d = record.data;
        if (record.type == kEof) {
            ended = true;
            break;
        }
        if (record.type == kFilePass) {
            workbook.encrypted = true;
            return false;
        }
        if (record.type == kBoundSheet && d.size() >= 8) {
            if (d[5] == 0)  // a worksheet
                sheets.emplace_back(Biff8Chars(d, 7, static_cast<unsigned char>(d[6])), U32(d, 0));
        } else if (record.type == kFormat && d.size() >= 5) {
            result.formats[U16(d, 0)] = Biff8Chars(d, 4, U16(d, 2));
        } else if (record.type == kXf && d.size() >= 4) {
            result.xfFormats.push_back(U16(d, 2));
        } else if (record.type == kDateMode && d.size() >= 2 && U16(d, 0) == 1) {
            result.origin = {1904, 1, 1};
        }
    }
    if (!ended) return false;
    for (const auto& [name, offset] : sheets)
        if (!ReadWorksheetRecords(stream, offset, result.sheets[name])) return false;
    workbook = std::move(result);
    return true;
}

TDateFormat TBiffWorkbook::DateFormatOf(std::uint16_t xf) const {
    if (xf >= xfFormats.size()) return {};
    const auto found = formats.find(xfFormats[xf]);
    if (found != formats.end()) return ClassifyNumberFormatCode(found->second);
    return ClassifyBuiltinNumberFormat(xfFormats[xf]);
}

}  // namespace qv
