// The text importer: a delimited or fixed-width text file read as the
// imported table, as "import" and "analyze" read one.
//
// Input: one byte of import options, then the file's bytes.
//   bit 0 fixed width, bit 1 first row holds names, bit 2 skip empty lines,
//   bits 3-5 the separator (some of them unusable on purpose),
//   bits 6-7 the delimiter.

#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "project/import/txt_rows.h"

namespace {

constexpr std::array<const char*, 8> kSeparators = {";", ",", "<tab>", " ", "|", "\t", "", "ab"};
constexpr std::array<const char*, 4> kDelimiters = {"", "\"", "'", "\xC2\xAB"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv;
    if (size == 0) return 0;
    static fuzz::TInputFile file(".txt");
    static fuzz::TQuietMessageSink messages;
    static const TSetup setup = fuzz::DefaultSetup();

    const std::uint8_t options = data[0];
    TTxtRows rows(setup);
    rows.FixLength = (options & 1) != 0;
    rows.FirstRowAreNames = (options & 2) != 0;
    rows.SkipEmptyLines = (options & 4) != 0;
    rows.Separator = kSeparators[(options >> 3) & 7];
    rows.Delimiter = kDelimiters[(options >> 6) & 3];

    if (!rows.LoadAndCheck(file.Write(data + 1, size - 1), messages)) return 0;
    // What the time serie is made of: every cell as a number.
    for (int r = 0; r < rows.Count(); ++r)
        for (int c = 0; c < rows.ColumnCount(); ++c) (void)rows.CellNumber(r, c);
    return 0;
}
