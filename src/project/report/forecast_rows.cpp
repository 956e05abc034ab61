#include "project/report/forecast_rows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "stat/variable.h"

namespace qv {
namespace {

constexpr std::string_view kIndentSpaces = "      ";
static_assert(kIndentSpaces.size() == kForecastIndent);
// The rows collect in a buffer of this size before they join the text.
constexpr std::size_t kBuffer = std::size_t(1) << 16;

// Rows laid out in a buffer of characters that joins the text when full:
// each number's text is written straight into its place, with no string
// grown a few characters at a time.
class TRowBuffer {
  public:
    explicit TRowBuffer(std::string& text)
        : fText(text), fBuffer(std::make_unique_for_overwrite<char[]>(kBuffer)) {}
    TRowBuffer(const TRowBuffer&) = delete;
    TRowBuffer& operator=(const TRowBuffer&) = delete;

    void Put(std::string_view part) {
        std::memcpy(Room(part.size()), part.data(), part.size());
        fUsed += part.size();
    }
    // The item's FormatValue text, padded to `width` by a space at least
    // (none when `width` is 0).
    void Item(const TVariable& variable, int index, const TValueFormat& format,
              std::size_t width = 0) {
        char* start = Room(std::size_t{kNumberTextSize} + width);
        char* end = WriteNumberText(start, variable, index, format);
        if (!end) {  // a null or a text, of any length
            const std::string text = FormatValue(variable.GetValue(index), format);
            start = Room(text.size() + width);
            end = std::copy(text.begin(), text.end(), start);
        }
        if (width > 0) {
            const auto size = static_cast<std::size_t>(end - start);
            const std::size_t spaces = size >= width ? 1 : width - size;
            end = std::fill_n(end, spaces, ' ');
        }
        fUsed = static_cast<std::size_t>(end - fBuffer.get());
    }
    // The rows gathered go to the text.
    void Finish() {
        fText.append(fBuffer.get(), fUsed);
        fUsed = 0;
    }

  private:
    // Where the next `count` characters go (the buffer grows for a text
    // longer than it).
    char* Room(std::size_t count) {
        if (fUsed + count > fSize) Finish();
        if (count > fSize) {
            fBuffer = std::make_unique_for_overwrite<char[]>(count);
            fSize = count;
        }
        return fBuffer.get() + fUsed;
    }

    std::string& fText;
    std::unique_ptr<char[]> fBuffer;
    std::size_t fSize = kBuffer;
    std::size_t fUsed = 0;
};

}  // namespace

void AppendForecastRows(std::string& text, const TForecastColumns& columns, int from, int to,
                        const TValueFormat& format) {
    TRowBuffer out(text);
    for (int i = from; i < to; ++i) {
        out.Put(kIndentSpaces);
        out.Item(columns.x, i, format, kForecastColumnWidth);
        if (columns.lower) {
            out.Item(columns.values, i, format, kForecastColumnWidth);
            out.Item(*columns.lower, i, format);
            out.Put(" - ");
            out.Item(*columns.upper, i, format);
        } else {
            out.Item(columns.values, i, format);
        }
        out.Put("\n");
    }
    out.Finish();
}

}  // namespace qv
