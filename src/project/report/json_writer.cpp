#include "project/report/json_writer.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/shortest_decimal.h"

namespace qv {
namespace {

using nlohmann::json;

// The library's layout of a double: fixed point while the decimal point lies
// within these places of the first digit (exclusive below, inclusive above).
constexpr int kFixedMinPoint = -4;
constexpr int kFixedMaxPoint = 15;
constexpr double kFixedLimit = 1e15;  // 10^kFixedMaxPoint

// Text goes on to a sink in blocks of about this size.
constexpr std::size_t kSinkBlock = 1 << 16;

char* Copy(char* out, const char* text, std::size_t count) {
    std::memcpy(out, text, count);
    return out + count;
}

char* Fill(char* out, char c, int count) {
    std::memset(out, c, static_cast<std::size_t>(count));
    return out + count;
}

// Whether the library writes the text between quotes unchanged: printable
// ASCII without a quote or backslash (anything else is escaped or checked as
// UTF-8 there).
bool Plain(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') return false;
    }
    return true;
}

// The 17 digits with a point after the first n (1 … 15), 18 characters: the
// point goes in by shifting the digits' word (a copy of characters just
// stored would wait for the stores).
void WriteWithPoint(char* out, const TSeventeenDigits& digits, int n) {
    const TDigitWord below = (TDigitWord(1) << (8 * n)) - 1;
    const TDigitWord word =
        (digits.First16 & below) | (TDigitWord('.') << (8 * n)) | ((digits.First16 & ~below) << 8);
    std::memcpy(out, &word, sizeof word);
    out[16] = static_cast<char>(digits.First16 >> 120);
    out[17] = digits.Last;
}

// A sink that adds the text to a string.
class TTextAppender final : public TTextBlockSink {
  public:
    explicit TTextAppender(std::string& text) : fText(text) {}
    std::string Pass(std::string&& block) override {
        fText.append(block);
        block.clear();
        return std::move(block);
    }

  private:
    std::string& fText;
};

}  // namespace

char* FormatJsonNumber(char* first, double x) {
    if (!std::isfinite(x)) return Copy(first, "null", 4);
    if (std::signbit(x)) {
        *first++ = '-';
        x = -x;
    }
    if (x == 0) return Copy(first, "0.0", 3);
    // A whole number below 10^15 is its own shortest digits (its neighbours
    // are much less than 1 away), written in fixed point; every other number
    // below 10^15 has shortest digits after the point.
    if (x < kFixedLimit && x == std::trunc(x)) {
        first = std::to_chars(first, first + kJsonNumberSize - 1, static_cast<long long>(x)).ptr;
        return Copy(first, ".0", 2);
    }
    // The shortest digits that read back to x, scaled to 17 digits so that
    // they come first (the zeros after them are written over or left beyond
    // the end).
    const TShortestDecimal d = ShortestDecimal(x);
    const TSeventeenDigits digits =
        SeventeenDigits(d.Digits * kDecimalPowers[size_t(kMaxShortestLength - d.Length)]);
    // The decimal point's place after the first digit: x = 0.digits · 10^n.
    const int n = d.Exponent + d.Length;
    if (0 < n && n <= kFixedMaxPoint && n < d.Length) {  // dig.its
        WriteWithPoint(first, digits, n);
        return first + d.Length + 1;
    }
    if (kFixedMinPoint < n && n <= 0) {  // 0.000digits
        Copy(first, "0.000", 5);
        first += 2 - n;
        std::memcpy(first, &digits.First16, sizeof digits.First16);
        first[16] = digits.Last;
        return first + d.Length;
    }
    // d.igitse+XX, with at least two exponent digits
    WriteWithPoint(first, digits, 1);
    char* out = first + (d.Length > 1 ? d.Length + 1 : 1);
    *out++ = 'e';
    *out++ = n > 0 ? '+' : '-';
    const int exponent = n > 0 ? n - 1 : 1 - n;
    if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

TJsonWriter::TJsonWriter(int level) : fLevel(level) {}

TJsonWriter::TJsonWriter(TTextBlockSink& sink, int level) : fSink(&sink), fLevel(level) {
    fText.reserve(2 * kSinkBlock);
}

TJsonWriter::~TJsonWriter() = default;

void TJsonWriter::NewLine(int depth) {
    fText.push_back('\n');
    fText.append(static_cast<std::size_t>(2 * depth), ' ');
}

void TJsonWriter::FlushSome() {
    if (fSink && fText.size() >= kSinkBlock) Flush();
}

void TJsonWriter::Append(std::string_view text) {
    for (;;) {
        const std::string_view part = fSink ? text.substr(0, kSinkBlock) : text;
        fText.append(part);
        text.remove_prefix(part.size());
        if (text.empty()) return;
        FlushSome();
    }
}

// An array's items each start on a line of their own; an object's values
// follow their key on its line.
void TJsonWriter::BeforeValue() {
    FlushSome();
    if (fFrames.empty() || fFrames.back().object) return;
    if (!fFrames.back().empty) fText.push_back(',');
    fFrames.back().empty = false;
    NewLine(Depth());
}

void TJsonWriter::BeforeMember() {
    assert(!fFrames.empty() && fFrames.back().object);
    FlushSome();
    if (!fFrames.back().empty) fText.push_back(',');
    fFrames.back().empty = false;
    NewLine(Depth());
}

void TJsonWriter::BeginObject() {
    BeforeValue();
    fText.push_back('{');
    fFrames.push_back({true, true});
}

void TJsonWriter::BeginArray() {
    BeforeValue();
    fText.push_back('[');
    fFrames.push_back({false, true});
}

void TJsonWriter::BeginItems() {
    fFrames.push_back({false, true});
}

void TJsonWriter::End(char close) {
    assert(!fFrames.empty());
    const bool empty = fFrames.back().empty;
    fFrames.pop_back();
    if (!empty) NewLine(Depth());
    fText.push_back(close);
}

void TJsonWriter::EndObject() {
    End('}');
}

void TJsonWriter::EndArray() {
    End(']');
}

void TJsonWriter::Key(std::string_view key) {
    BeforeMember();
    Quoted(key);
    fText.append(": ");
}

void TJsonWriter::Number(double x) {
    BeforeValue();
    char buffer[kJsonNumberSize];
    fText.append(buffer, FormatJsonNumber(buffer, x));
}

// The items of a run of numbers, laid out in a buffer before they join the
// writer's text: every item starts with ",\n" and the indent (the first of the
// array without the comma), copied from `fStart` in one move of kStart
// characters while it is no longer.
class TJsonWriter::TItemRun {
  public:
    explicit TItemRun(TJsonWriter& writer)
        : fWriter(writer),
          fIndent(static_cast<std::size_t>(2 * writer.Depth())),
          fStartSize(2 + fIndent),
          fItemSize(std::max(fStartSize, kStart) + kJsonNumberSize),
          fFirst(writer.fFrames.back().empty) {
        writer.fFrames.back().empty = false;
        fStart[0] = ',';
        fStart[1] = '\n';
        std::memset(fStart + 2, ' ', kStart - 2);
    }
    TItemRun(const TItemRun&) = delete;
    TItemRun& operator=(const TItemRun&) = delete;

    // Starts the next item: where its text goes, with room for kJsonNumberSize characters.
    char* Begin() {
        if (static_cast<std::size_t>(fBuffer + kBuffer - fEnd) < fItemSize) {
            fWriter.fText.append(fBuffer, fEnd);
            fEnd = fBuffer;
            fWriter.FlushSome();
        }
        if (fFirst) {
            fFirst = false;
            *fEnd++ = '\n';
            return Fill(fEnd, ' ', static_cast<int>(fIndent));
        }
        if (fStartSize <= kStart) {
            std::memcpy(fEnd, fStart, kStart);
            return fEnd + fStartSize;
        }
        *fEnd++ = ',';
        *fEnd++ = '\n';
        return Fill(fEnd, ' ', static_cast<int>(fIndent));
    }
    // Ends the item begun at `end`.
    void End(char* end) { fEnd = end; }
    // The items gathered go to the writer's text.
    void Finish() {
        fWriter.fText.append(fBuffer, fEnd);
        fEnd = fBuffer;
    }

  private:
    static constexpr std::size_t kStart = 32;
    static constexpr std::size_t kBuffer = 1 << 12;

    TJsonWriter& fWriter;
    const std::size_t fIndent, fStartSize, fItemSize;
    bool fFirst;
    char fStart[kStart];
    char fBuffer[kBuffer];
    char* fEnd = fBuffer;
};

void TJsonWriter::Numbers(std::span<const double> numbers, TJsonWriter* deeper) {
    assert(!fFrames.empty() && !fFrames.back().object);
    assert(!deeper || (!deeper->fFrames.empty() && !deeper->fFrames.back().object));
    if (numbers.empty()) return;
    // Without a sink the text of the items goes to the writer's string: room
    // for the longest numbers, at once (a string that grows doubles its room).
    for (TJsonWriter* w : {this, deeper})
        if (w && !w->fSink) {
            const std::size_t perItem =
                2 + static_cast<std::size_t>(2 * w->Depth()) + kLongestJsonNumber;
            const std::size_t need = w->fText.size() + numbers.size() * perItem;
            if (need > w->fText.capacity())
                w->fText.reserve(std::max(need, 2 * w->fText.capacity()));
        }
    TItemRun items(*this);
    if (!deeper) {
        for (const double x : numbers) items.End(FormatJsonNumber(items.Begin(), x));
        items.Finish();
        return;
    }
    // Each number made into text once, and copied to its place deeper.
    TItemRun copies(*deeper);
    for (const double x : numbers) {
        char* const text = items.Begin();
        char* const end = FormatJsonNumber(text, x);
        items.End(end);
        char* const copy = copies.Begin();
        std::memcpy(copy, text, static_cast<std::size_t>(end - text));
        copies.End(copy + (end - text));
    }
    items.Finish();
    copies.Finish();
}

void TJsonWriter::Integer(long long x) {
    BeforeValue();
    char buffer[kJsonNumberSize];
    fText.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

void TJsonWriter::String(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void TJsonWriter::Quoted(std::string_view text) {
    if (!Plain(text)) {
        Dump(json(std::string(text)));
        return;
    }
    fText.push_back('"');
    fText.append(text);
    fText.push_back('"');
}

void TJsonWriter::Null() {
    BeforeValue();
    fText.append("null");
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    fText.append(value ? "true" : "false");
}

void TJsonWriter::Value(const json& value) {
    BeforeValue();
    Dump(value);
}

void TJsonWriter::Dump(const json& value) {
    if (!fSerializer)
        fSerializer = std::make_unique<nlohmann::detail::serializer<json>>(
            nlohmann::detail::output_adapter<char>(fText), ' ', json::error_handler_t::replace);
    fSerializer->dump(value, true, false, 2, static_cast<unsigned>(2 * Depth()));
}

void TJsonWriter::Formatted(std::string_view text, int level) {
    BeforeValue();
    assert(level <= Depth());
    const std::size_t indent = static_cast<std::size_t>(2 * (Depth() - level));
    if (indent == 0)
        Append(text);
    else
        Indented(text, indent);
}

void TJsonWriter::Formatted(THeldBlocks& held) {
    BeforeValue();
    if (fSink) {
        Flush();
        held.PassOn(*fSink);
        return;
    }
    TTextAppender appender(fText);
    held.PassOn(appender);
}

// Short lines are gathered in a buffer: each costs a copy of its text and
// one of a known number of spaces.
void TJsonWriter::Indented(std::string_view text, std::size_t indent) {
    static constexpr char kSpaces[] = "                                ";
    constexpr std::size_t kSpaceCount = sizeof kSpaces - 1;
    const std::size_t indentRoom = std::max(indent, kSpaceCount);
    constexpr std::size_t kBuffer = 1 << 12;
    char buffer[kBuffer];
    char* end = buffer;
    const char* line = text.data();
    const char* const last = line + text.size();
    while (line < last) {
        const auto* newline = static_cast<const char*>(
            std::memchr(line, '\n', static_cast<std::size_t>(last - line)));
        const char* next = newline ? newline + 1 : last;
        const auto size = static_cast<std::size_t>(next - line);
        if (static_cast<std::size_t>(buffer + kBuffer - end) < size + indentRoom) {
            fText.append(buffer, end);
            end = buffer;
            FlushSome();
            if (size + indentRoom > kBuffer) {  // a long line goes as it is
                fText.append(line, size);
                if (newline) fText.append(indent, ' ');
                line = next;
                continue;
            }
        }
        end = Copy(end, line, size);
        if (newline && indent <= kSpaceCount) {
            std::memcpy(end, kSpaces, kSpaceCount);
            end += indent;
        } else if (newline) {
            end = Fill(end, ' ', static_cast<int>(indent));
        }
        line = next;
    }
    fText.append(buffer, end);
}

void TJsonWriter::Items(TJsonWriter& block) {
    assert(!fFrames.empty() && !fFrames.back().object);
    assert(block.fFrames.size() == 1 && !block.fFrames.back().object);
    block.fFrames.clear();
    std::string& items = block.fText;
    if (items.empty()) return;
    if (!fFrames.back().empty) fText.push_back(',');
    fFrames.back().empty = false;
    if (fSink && items.size() >= kSinkBlock) {
        Flush();
        items = fSink->Pass(std::move(items));
    } else {
        fText.append(items);
        items.clear();
        FlushSome();
    }
}

std::string TJsonWriter::Take() {
    std::string text = std::move(fText);
    fText.clear();
    return text;
}

void TJsonWriter::Clear() {
    fText.clear();
    fFrames.clear();
}

void TJsonWriter::Flush() {
    if (!fSink) return;
    fText = fSink->Pass(std::move(fText));
    fText.reserve(2 * kSinkBlock);
}

}  // namespace qv
