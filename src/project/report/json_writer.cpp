#include "project/report/json_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qv {
namespace {

using nlohmann::json;

// The library's layout of a double: fixed point while the decimal point lies
// within these places of the first digit (exclusive below, inclusive above).
constexpr int kFixedMinPoint = -4;
constexpr int kFixedMaxPoint = 15;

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

// "e+05", "e-12", "e+308": the sign and at least two digits.
char* Exponent(char* out, int e) {
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    const unsigned k = static_cast<unsigned>(e < 0 ? -e : e);
    if (k >= 100) *out++ = static_cast<char>('0' + k / 100);
    *out++ = static_cast<char>('0' + k / 10 % 10);
    *out++ = static_cast<char>('0' + k % 10);
    return out;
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

}  // namespace

char* FormatJsonNumber(char* first, double x) {
    if (!std::isfinite(x)) return Copy(first, "null", 4);
    if (std::signbit(x)) {
        *first++ = '-';
        x = -x;
    }
    if (x == 0) return Copy(first, "0.0", 3);
    // The shortest digits that read back to x, as d.ddde±XX.
    char scientific[kJsonNumberSize];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, x, std::chars_format::scientific)
            .ptr;
    char digits[kJsonNumberSize];
    int k = 0;
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits[k++] = *p;
    const bool negative = p[1] == '-';
    int e = 0;
    for (p += 2; p < end; ++p) e = 10 * e + (*p - '0');
    // The decimal point's place after the first digit: x = 0.digits * 10^n.
    const int n = (negative ? -e : e) + 1;

    if (k <= n && n <= kFixedMaxPoint) {  // digits000.0
        first = Copy(first, digits, static_cast<std::size_t>(k));
        first = Fill(first, '0', n - k);
        return Copy(first, ".0", 2);
    }
    if (0 < n && n <= kFixedMaxPoint) {  // dig.its
        first = Copy(first, digits, static_cast<std::size_t>(n));
        *first++ = '.';
        return Copy(first, digits + n, static_cast<std::size_t>(k - n));
    }
    if (kFixedMinPoint < n && n <= 0) {  // 0.000digits
        first = Copy(first, "0.", 2);
        first = Fill(first, '0', -n);
        return Copy(first, digits, static_cast<std::size_t>(k));
    }
    *first++ = digits[0];  // d.igitse+XX
    if (k > 1) {
        *first++ = '.';
        first = Copy(first, digits + 1, static_cast<std::size_t>(k - 1));
    }
    return Exponent(first, n - 1);
}

TJsonWriter::TJsonWriter(int level) : fLevel(level) {}

TJsonWriter::TJsonWriter(std::ostream& sink, int level) : fSink(&sink), fLevel(level) {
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
    if (fSink && text.size() >= kSinkBlock) {
        Flush();
        fSink->write(text.data(), static_cast<std::streamsize>(text.size()));
    } else {
        fText.append(text);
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

void TJsonWriter::Numbers(std::span<const double> numbers) {
    assert(!fFrames.empty() && !fFrames.back().object);
    if (numbers.empty()) return;
    // Every item starts with ",\n" and the indent; the first of the array
    // without the comma.
    const std::size_t indent = static_cast<std::size_t>(2 * Depth());
    constexpr std::size_t kBuffer = 1 << 12;
    char buffer[kBuffer];
    char* end = buffer;
    const std::size_t itemSize = 2 + indent + kJsonNumberSize;
    const bool first = fFrames.back().empty;
    fFrames.back().empty = false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (static_cast<std::size_t>(buffer + kBuffer - end) < itemSize) {
            fText.append(buffer, end);
            end = buffer;
            FlushSome();
        }
        if (i > 0 || !first) *end++ = ',';
        *end++ = '\n';
        end = Fill(end, ' ', static_cast<int>(indent));
        end = FormatJsonNumber(end, numbers[i]);
    }
    fText.append(buffer, end);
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
    if (indent == 0) {
        Append(text);
        return;
    }
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t next = text.find('\n', line);
        if (next == std::string_view::npos) {
            fText.append(text.substr(line));
            break;
        }
        fText.append(text.substr(line, next + 1 - line));
        fText.append(indent, ' ');
        line = next + 1;
        FlushSome();
    }
}

void TJsonWriter::Items(std::string_view items) {
    assert(!fFrames.empty() && !fFrames.back().object);
    if (items.empty()) return;
    FlushSome();
    if (!fFrames.back().empty) fText.push_back(',');
    fFrames.back().empty = false;
    Append(items);
}

std::string_view TJsonWriter::OpenItems() const {
    assert(!fText.empty() && fText[0] == '[');
    return std::string_view(fText).substr(1);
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
    fSink->write(fText.data(), static_cast<std::streamsize>(fText.size()));
    fText.clear();
}

}  // namespace qv
