#include "project/report/forecast_rows.h"

#include <cstring>
#include <memory>

namespace qv {
namespace {

constexpr std::size_t kIndent = 6;
constexpr std::size_t kColumnWidth = 16;
// Room for a row of numbers: the indent, two columns padded by a space at
// least, the interval's ends with " - " between them, the line break.
constexpr std::size_t kRowRoom = kIndent + 4 * (std::size_t{kNumberTextSize} + 1) + 3 + 1;
// The rows collect in a buffer of this size before they join the text.
constexpr std::size_t kBuffer = std::size_t(1) << 16;

// The text from `start` to `end` padded to `width`, by a space at least.
char* Pad(char* start, char* end, std::size_t width) {
    const auto size = static_cast<std::size_t>(end - start);
    const std::size_t spaces = size >= width ? 1 : width - size;
    std::memset(end, ' ', spaces);
    return end + spaces;
}

// The row at `out` when its items are all numbers: its end, or nullptr.
char* WriteNumberRow(char* out, const TForecastColumns& c, int i, const TValueFormat& format) {
    std::memset(out, ' ', kIndent);
    out += kIndent;
    char* end = WriteNumberText(out, c.x, i, format);
    if (!end) return nullptr;
    out = Pad(out, end, kColumnWidth);
    if (c.lower) {
        end = WriteNumberText(out, c.values, i, format);
        if (!end) return nullptr;
        out = Pad(out, end, kColumnWidth);
        out = WriteNumberText(out, *c.lower, i, format);
        if (!out) return nullptr;
        std::memcpy(out, " - ", 3);
        out = WriteNumberText(out + 3, *c.upper, i, format);
    } else {
        out = WriteNumberText(out, c.values, i, format);
    }
    if (!out) return nullptr;
    *out++ = '\n';
    return out;
}

// The item's text padded to `width`, by a space at least.
void AppendPadded(std::string& out, const TVariable& variable, int index,
                  const TValueFormat& format, std::size_t width) {
    const std::size_t start = out.size();
    AppendValueText(out, variable, index, format);
    const std::size_t size = out.size() - start;
    out.append(size >= width ? 1 : width - size, ' ');
}

// The same row made of strings, for items of any text.
void AppendRow(std::string& text, const TForecastColumns& c, int i, const TValueFormat& format) {
    text.append(kIndent, ' ');
    AppendPadded(text, c.x, i, format, kColumnWidth);
    if (c.lower) {
        AppendPadded(text, c.values, i, format, kColumnWidth);
        AppendValueText(text, *c.lower, i, format);
        text += " - ";
        AppendValueText(text, *c.upper, i, format);
    } else {
        AppendValueText(text, c.values, i, format);
    }
    text += '\n';
}

}  // namespace

void AppendForecastRows(std::string& text, const TForecastColumns& columns, int from, int to,
                        const TValueFormat& format) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
    char* const first = buffer.get();
    char* used = first;
    for (int i = from; i < to; ++i) {
        if (used + kRowRoom > first + kBuffer) {
            text.append(first, used);
            used = first;
        }
        if (char* end = WriteNumberRow(used, columns, i, format)) {
            used = end;
            continue;
        }
        text.append(first, used);
        used = first;
        AppendRow(text, columns, i, format);
    }
    text.append(first, used);
}

}  // namespace qv
