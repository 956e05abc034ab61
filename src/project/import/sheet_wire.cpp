/*
 * Encodes and decodes the answers between the sheet child and its parent. TWireWriter buffers
 * bytes and hands them to its sink once 64 KiB have gathered or on Flush; TWireReader pulls blocks
 * from its source and counts every consumed byte against a budget. Counts are 7-bit
 * variable-length integers, texts a count followed by their bytes. Each answer starts with the
 * bytes of kMagic and a kind letter, 'L' for the sheet list, 'S' for a sheet's rows, 'E' for a
 * message, and ReadSheetAnswer checks each against the caps of sheet_limits.h as it reads.
 */
#include "project/import/sheet_wire.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::string_view kMagic = "QVS1";
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

void TWireWriter::Put(std::string_view bytes) {
    fBuffer.append(bytes);
    // The buffer can pass kBlockSize by one Put before it goes out, so a large text leaves in one
    // piece.
    if (fBuffer.size() >= kBlockSize) Flush();
}

void TWireWriter::Byte(std::uint8_t byte) {
    const char c = static_cast<char>(byte);
    Put(std::string_view(&c, 1));
}

void TWireWriter::Count(std::uint64_t value) {
    // Seven bits per byte, lowest first, high bit set on all but the last: 300 gives 0xAC 0x02; 64
    // bits need at most ten bytes.
    char bytes[10];
    std::size_t n = 0;
    do {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        bytes[n++] = static_cast<char>(value ? low | 0x80 : low);
    } while (value);
    Put(std::string_view(bytes, n));
}

void TWireWriter::Text(std::string_view text) {
    Count(text.size());
    Put(text);
}

bool TWireWriter::Flush() {
    // After one failed send nothing more is sent and the buffer is dropped each time, so a final
    // Flush reports a failure of any earlier automatic one.
    if (!fFailed && !fBuffer.empty() && !fSink(fBuffer)) fFailed = true;
    fBuffer.clear();
    return !fFailed;
}

bool TWireReader::Fill() {
    // Unread bytes stay at the front; the buffer restarts empty only once all were consumed.
    if (fPos == fBuffer.size()) {
        fBuffer.clear();
        fPos = 0;
    }
    const std::size_t kept = fBuffer.size();
    fBuffer.resize(kept + kBlockSize);
    const std::size_t got = fSource(fBuffer.data() + kept, kBlockSize);
    // The min keeps a source that claims more than it was offered from growing the buffer past
    // what was read.
    fBuffer.resize(kept + std::min(got, kBlockSize));
    // A source that yields 0 bytes (closed, timed out or failing) ends reading.
    return got > 0;
}

bool TWireReader::Byte(std::uint8_t& byte) {
    // At zero budget reading stops, which bounds the size of one answer.
    if (fBudget == 0) return false;
    if (fPos == fBuffer.size() && !Fill()) return false;
    byte = static_cast<std::uint8_t>(fBuffer[fPos++]);
    --fBudget;
    return true;
}

bool TWireReader::Count(std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t byte = 0;
        if (!Byte(byte)) return false;
        const std::uint64_t bits = byte & 0x7F;
        // The tenth byte may add only bit 63; a larger value, or an eleventh byte, fails.
        if (shift == 63 && bits > 1) return false;  // beyond 64 bits
        value |= bits << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

bool TWireReader::Text(std::string& text, std::uint64_t maxSize) {
    std::uint64_t size = 0;
    // The declared size is checked against both caps before any byte is taken, so a claimed length
    // cannot grow the text past the budget.
    if (!Count(size) || size > maxSize || size > fBudget) return false;
    text.clear();
    while (text.size() < size) {
        if (fPos == fBuffer.size() && !Fill()) return false;
        // Copies what the buffer holds, up to what is still missing, then refills.
        const std::size_t take = static_cast<std::size_t>(
            std::min<std::uint64_t>(size - text.size(), fBuffer.size() - fPos));
        text.append(fBuffer, fPos, take);
        fPos += take;
        fBudget -= take;
    }
    return true;
}

void WriteSheetList(TWireWriter& out, const std::vector<std::string>& names) {
    for (char c : kMagic) out.Byte(static_cast<std::uint8_t>(c));
    out.Byte('L');
    out.Count(names.size());
    for (const std::string& name : names) out.Text(name);
}

void WriteSheetRows(TWireWriter& out, const TSheetRows& rows) {
    for (char c : kMagic) out.Byte(static_cast<std::uint8_t>(c));
    out.Byte('S');
    // Columns come from the first row; shorter rows are padded with "" and longer ones cut, so a
    // full rectangle is sent. No columns means zero rows are sent.
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    out.Count(columns ? rows.size() : 0);
    out.Count(columns);
    if (!columns) return;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < columns; ++c) out.Text(c < row.size() ? row[c] : "");
}

void WriteSheetMessage(TWireWriter& out, std::string_view message) {
    for (char c : kMagic) out.Byte(static_cast<std::uint8_t>(c));
    out.Byte('E');
    out.Text(message);
}

namespace {

bool ReadList(TWireReader& in, std::vector<std::string>& names) {
    std::uint64_t count = 0;
    // The count is checked before the loop, so a huge claim allocates nothing.
    if (!in.Count(count) || count > kMaxSheetCount) return false;
    names.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.Text(name, kMaxSheetNameBytes)) return false;
        names.push_back(std::move(name));
    }
    return true;
}

bool ReadRows(TWireReader& in, TSheetRows& rows) {
    std::uint64_t rowCount = 0, columns = 0;
    if (!in.Count(rowCount) || !in.Count(columns)) return false;
    // Rows and columns are both zero or both not: an empty sheet has neither.
    if ((rowCount == 0) != (columns == 0)) return false;
    if (rowCount > static_cast<std::uint64_t>(kMaxSheetRows) ||
        columns > static_cast<std::uint64_t>(kMaxSheetColumns) ||
        (columns && rowCount > kMaxSheetCells / columns))
        return false;
    rows.clear();
    for (std::uint64_t r = 0; r < rowCount; ++r) {
        // Each row is sized from the checked counts; its cells are filled one by one, each text
        // bounded by the remaining budget.
        std::vector<std::string> row(static_cast<std::size_t>(columns));
        for (std::string& cell : row)
            if (!in.Text(cell, kMaxSheetReplyBytes)) return false;
        rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace

bool ReadSheetAnswer(TWireReader& in, TSheetAnswer& answer) {
    for (char c : kMagic) {
        std::uint8_t byte = 0;
        // Any byte that differs from kMagic fails the answer at once.
        if (!in.Byte(byte) || byte != static_cast<std::uint8_t>(c)) return false;
    }
    std::uint8_t kind = 0;
    if (!in.Byte(kind)) return false;
    switch (kind) {
        case 'L':
            // The kind is set before the body is read; callers use `answer` only when the result
            // is true.
            answer.kind = TSheetAnswer::TKind::List;
            return ReadList(in, answer.names);
        case 'S':
            answer.kind = TSheetAnswer::TKind::Sheet;
            return ReadRows(in, answer.rows);
        case 'E':
            answer.kind = TSheetAnswer::TKind::Message;
            return in.Text(answer.message, kMaxSheetNameBytes);
        default:
            return false;
    }
}

}  // namespace qv
