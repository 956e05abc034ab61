#include "project/import/biff_workbook.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "project/import/code_page.h"

#include "base/little_endian.h"

namespace qv {
namespace {

double F64(std::string_view data, std::size_t at) {
    std::uint64_t bits = 0;  // little-endian IEEE double
    for (std::size_t i = 8; i-- > 0;) bits = (bits << 8) | static_cast<unsigned char>(data[at + i]);
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed in 32 bits: an integer or the high half of a double,
// optionally divided by 100.
double RkValue(std::uint32_t rk) {
    double value = 0;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// Reads a record's data, or a record and the CONTINUE records that carry on
// its data, as one sequence of bytes; a string's characters that run into a
// CONTINUE record start there with a new flags byte. Every read checks the
// data left and fails instead of reading past it.
class TBiffReader {
  public:
    explicit TBiffReader(std::vector<std::string_view> segments) : fSegments(std::move(segments)) {}
    explicit TBiffReader(std::string_view data) : fSegments{data} {}

    bool AtEnd() {
        while (fSegment < fSegments.size() && fPos == fSegments[fSegment].size()) NextSegment();
        return fSegment >= fSegments.size();
    }

    bool Byte(std::uint8_t& value) {
        if (AtEnd()) return false;
        value = static_cast<std::uint8_t>(fSegments[fSegment][fPos++]);
        return true;
    }
    bool Word(std::uint16_t& value) {
        std::uint8_t lo = 0, hi = 0;
        if (!Byte(lo) || !Byte(hi)) return false;
        value = static_cast<std::uint16_t>(lo | (hi << 8));
        return true;
    }
    bool DWord(std::uint32_t& value) {
        std::uint16_t lo = 0, hi = 0;
        if (!Word(lo) || !Word(hi)) return false;
        value = lo | (static_cast<std::uint32_t>(hi) << 16);
        return true;
    }
    bool Skip(std::uint64_t count) {
        while (count > 0) {
            if (AtEnd()) return false;
            const std::size_t step = static_cast<std::size_t>(
                std::min<std::uint64_t>(count, fSegments[fSegment].size() - fPos));
            fPos += step;
            count -= step;
        }
        return true;
    }

    // `count` bytes as they are.
    bool Bytes(std::size_t count, std::string& bytes) {
        bytes.clear();
        while (bytes.size() < count) {
            if (AtEnd()) return false;
            const std::size_t step =
                std::min(count - bytes.size(), fSegments[fSegment].size() - fPos);
            bytes.append(fSegments[fSegment].substr(fPos, step));
            fPos += step;
        }
        return true;
    }

    // A string of `count` characters that starts with its flags byte
    // (XLUnicodeString and its rich and extended forms); `withExtras` reads
    // the counts of rich text runs and extended data that the flags announce.
    bool String(std::size_t count, bool withExtras, std::string& text) {
        std::uint8_t flags = 0;
        if (!Byte(flags)) return false;
        std::uint16_t runs = 0;
        std::uint32_t extended = 0;
        if (withExtras && (flags & 0x08) && !Word(runs)) return false;
        if (withExtras && (flags & 0x04) && !DWord(extended)) return false;
        bool wide = flags & 0x01;
        TUtf8Builder builder;
        for (std::size_t i = 0; i < count; ++i) {
            if (fSegment < fSegments.size() && fPos == fSegments[fSegment].size()) {
                // The characters go on in the next CONTINUE record, which
                // starts with their own flags byte.
                NextSegment();
                if (!Byte(flags)) return false;
                wide = flags & 0x01;
            }
            if (wide) {
                std::uint16_t unit = 0;
                if (!Word(unit)) return false;
                builder.Add(unit);
            } else {
                std::uint8_t c = 0;
                if (!Byte(c)) return false;
                builder.Add(c);
            }
        }
        text = builder.Take();
        return Skip(4ull * runs) && Skip(extended);
    }

  private:
    void NextSegment() {
        ++fSegment;
        fPos = 0;
    }
    std::vector<std::string_view> fSegments;
    std::size_t fSegment = 0;
    std::size_t fPos = 0;
};

// How a workbook stores its texts: BIFF8 as strings that start with a flags
// byte (one- or two-byte characters), BIFF5 and BIFF7 as bytes in the
// workbook's code page.
struct TTextForm {
    bool biff8 = true;
    unsigned codePage = kDefaultCodePage;

    // A text of `count` characters (BIFF8) or bytes (BIFF5/7) without rich
    // text or extended data.
    bool Read(TBiffReader& reader, std::size_t count, std::string& text) const {
        if (biff8) return reader.String(count, false, text);
        std::string bytes;
        if (!reader.Bytes(count, bytes)) return false;
        text = CodePageToUtf8(bytes, codePage);
        return true;
    }
};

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

constexpr std::uint16_t kBiff8 = 0x0600, kBiff5 = 0x0500;
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kFilePass = 0x002F, kBoundSheet = 0x0085,
                        kFormat = 0x041E, kXf = 0x00E0, kDateMode = 0x0022, kSst = 0x00FC,
                        kContinue = 0x003C, kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205,
                        kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabelSst = 0x00FD,
                        kLabel = 0x0204, kRString = 0x00D6, kCodePage = 0x0042;

// The shared strings: the SST record's data and the CONTINUE records after it.
bool ReadSharedStrings(std::string_view stream, std::size_t pos, std::string_view first,
                       std::vector<std::string>& strings) {
    std::vector<std::string_view> segments{first};
    TRecord record;
    for (std::size_t next = pos; NextRecord(stream, next, record) && record.type == kContinue;)
        segments.push_back(record.data);
    TBiffReader reader(std::move(segments));
    std::uint32_t total = 0, unique = 0;
    if (!reader.DWord(total) || !reader.DWord(unique)) return false;
    while (!reader.AtEnd()) {
        std::uint16_t count = 0;
        std::string text;
        if (!reader.Word(count) || !reader.String(count, true, text)) return false;
        strings.push_back(std::move(text));
    }
    return true;
}

class TSheetCells {
  public:
    explicit TSheetCells(TBiffSheet& sheet) : fSheet(sheet) {}

    void Number(std::string_view d, double value) {
        TBiffCell cell = Place(d);
        cell.xf = U16(d, 4);
        cell.isNumber = true;
        cell.number = value;
        Add(std::move(cell));
    }
    void Text(std::string_view d, std::string text) {
        TBiffCell cell = Place(d);
        cell.text = std::move(text);
        Add(std::move(cell));
    }
    void Add(TBiffCell cell) {
        if (fSheet.cells.size() >= kMaxSheetCells) {
            fSheet.tooLarge = true;
            return;
        }
        fSheet.cells.push_back(std::move(cell));
    }
    std::size_t Count() const { return fSheet.cells.size(); }
    TBiffCell& At(std::size_t i) { return fSheet.cells[i]; }

    static TBiffCell Place(std::string_view d) {
        TBiffCell cell;
        cell.row = U16(d, 0);
        cell.col = U16(d, 2);
        return cell;
    }

  private:
    TBiffSheet& fSheet;
};

// The cells of the worksheet substream at `pos`; false when it is damaged or
// ends before its EOF.
bool ReadWorksheet(std::string_view stream, std::size_t pos, const TTextForm& form,
                   const std::vector<std::string>& strings, TBiffSheet& sheet) {
    TRecord record;
    if (!NextRecord(stream, pos, record) || record.type != kBof) return false;
    TSheetCells cells(sheet);
    int depth = 1;  // charts embedded in a sheet have their own BOF..EOF
    constexpr std::size_t kNone = SIZE_MAX;
    std::size_t pendingString = kNone;  // the formula cell whose text comes next
    while (depth > 0 && NextRecord(stream, pos, record)) {
        const std::string_view d = record.data;
        if (record.type == kBof) {
            ++depth;
            continue;
        }
        if (record.type == kEof) {
            --depth;
            continue;
        }
        if (depth != 1) continue;
        switch (record.type) {
            case kNumber:
                if (d.size() < 14) return false;
                cells.Number(d, F64(d, 6));
                break;
            case kRk:
                if (d.size() < 10) return false;
                cells.Number(d, RkValue(U32(d, 6)));
                break;
            case kMulRk: {
                if (d.size() < 6 || (d.size() - 6) % 6 != 0) return false;
                const std::size_t count = (d.size() - 6) / 6;
                for (std::size_t i = 0; i < count; ++i) {
                    TBiffCell cell = TSheetCells::Place(d);
                    cell.col += static_cast<long long>(i);
                    cell.xf = U16(d, 4 + 6 * i);
                    cell.isNumber = true;
                    cell.number = RkValue(U32(d, 6 + 6 * i));
                    cells.Add(std::move(cell));
                }
                break;
            }
            case kLabelSst: {
                if (d.size() < 10) return false;
                const std::uint32_t index = U32(d, 6);
                cells.Text(d, index < strings.size() ? strings[index] : std::string());
                break;
            }
            case kLabel:
            case kRString: {
                if (d.size() < 8) return false;
                TBiffReader reader(d.substr(8));
                std::string text;
                if (!form.Read(reader, U16(d, 6), text)) return false;
                cells.Text(d, std::move(text));
                break;
            }
            case kBoolErr:
                if (d.size() < 8) return false;
                // An error cell has no text.
                cells.Text(d, d[7] == 0 ? (d[6] ? "True" : "False") : "");
                break;
            case kFormula: {
                if (d.size() < 20) return false;
                pendingString = kNone;
                if (U16(d, 12) != 0xFFFF) {
                    cells.Number(d, F64(d, 6));
                    break;
                }
                switch (static_cast<unsigned char>(d[6])) {
                    case 0:  // a text, in the STRING record that follows
                        pendingString = cells.Count();
                        cells.Text(d, "");
                        break;
                    case 1:
                        cells.Text(d, d[8] ? "True" : "False");
                        break;
                    default:  // an error or an empty text
                        cells.Text(d, "");
                        break;
                }
                break;
            }
            case kString: {
                if (pendingString == kNone || pendingString >= cells.Count()) break;
                if (d.size() < 2) return false;
                TBiffReader reader(d.substr(2));
                if (!form.Read(reader, U16(d, 0), cells.At(pendingString).text)) return false;
                pendingString = kNone;
                break;
            }
            default:
                break;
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
    TTextForm form;
    form.biff8 = U16(record.data, 0) == kBiff8;
    if (!form.biff8 && U16(record.data, 0) != kBiff5) return false;

    TBiffWorkbook result;
    std::vector<std::pair<std::string, std::uint32_t>> sheets;
    std::vector<std::string> strings;
    bool ended = false;
    while (NextRecord(stream, pos, record)) {
        const std::string_view d = record.data;
        if (record.type == kEof) {
            ended = true;
            break;
        }
        switch (record.type) {
            case kFilePass:
                workbook.encrypted = true;
                return false;
            case kBoundSheet: {
                if (d.size() < 8) return false;
                TBiffReader reader(d.substr(7));
                std::string name;
                if (!form.Read(reader, static_cast<unsigned char>(d[6]), name)) return false;
                if (d[5] == 0) sheets.emplace_back(std::move(name), U32(d, 0));  // worksheets
                break;
            }
            case kFormat: {
                // BIFF8: a 16-bit length; BIFF5/7: an 8-bit one.
                const std::size_t head = form.biff8 ? 4 : 3;
                if (d.size() < head) return false;
                TBiffReader reader(d.substr(head));
                std::string code;
                const std::size_t length =
                    form.biff8 ? U16(d, 2) : static_cast<unsigned char>(d[2]);
                if (!form.Read(reader, length, code)) return false;
                result.formats[U16(d, 0)] = std::move(code);
                break;
            }
            case kCodePage:
                if (d.size() >= 2) form.codePage = U16(d, 0);
                break;
            case kXf:
                if (d.size() < 4) return false;
                result.xfFormats.push_back(U16(d, 2));
                break;
            case kDateMode:
                if (d.size() >= 2 && U16(d, 0) == 1) result.origin = {1904, 1, 1};
                break;
            case kSst:
                strings.clear();
                if (!ReadSharedStrings(stream, pos, d, strings)) return false;
                break;
            default:
                break;
        }
    }
    if (!ended) return false;
    // Each sheet has its own substream: two sheets at one place would read
    // the same cells twice, as often as a damaged file repeats it.
    std::vector<std::uint32_t> offsets;
    for (const auto& sheet : sheets) offsets.push_back(sheet.second);
    std::sort(offsets.begin(), offsets.end());
    if (std::adjacent_find(offsets.begin(), offsets.end()) != offsets.end()) return false;
    for (auto& [name, offset] : sheets) {
        TBiffSheet sheet;
        sheet.name = std::move(name);
        if (!ReadWorksheet(stream, offset, form, strings, sheet)) return false;
        result.sheets.push_back(std::move(sheet));
    }
    workbook = std::move(result);
    return true;
}

TDateFormat TBiffWorkbook::DateFormatOf(std::uint16_t xf) const {
    if (xf >= xfFormats.size()) return {};
    const auto found = formats.find(xfFormats[xf]);
    if (found != formats.end()) return ClassifyNumberFormatCode(found->second);
    return ClassifyBuiltinNumberFormat(xfFormats[xf]);
}

std::string TBiffWorkbook::CellText(const TBiffCell& cell) const {
    if (!cell.isNumber) return cell.text;
    return FormatNumberCell(cell.number, DateFormatOf(cell.xf), origin);
}

}  // namespace qv
