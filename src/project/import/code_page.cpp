#include "project/import/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string>

#include "project/import/sheet_cells.h"

namespace qv {
namespace {

// Windows-1252 at 0x80-0x9F; the five unassigned bytes keep their C1 code,
// as Windows maps them.
constexpr std::array<unsigned, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Windows1252ToUtf8(std::string_view bytes, bool latin1) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(text,
                   !latin1 && byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    }
    return text;
}

// The iconv name of a code page other than Windows-1252 and Latin-1; empty
// for one without a converter here.
std::string IconvName(unsigned codePage) {
    static constexpr std::array<unsigned, 28> kNumbered = {
        437, 737, 775, 850, 852, 855, 857,  860,  861,  862,  863,  864,  865,  866,
        869, 874, 932, 936, 949, 950, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258};
    if (std::find(kNumbered.begin(), kNumbered.end(), codePage) != kNumbered.end())
        return "CP" + std::to_string(codePage);
    if (codePage == 1361) return "JOHAB";
    if (codePage == 10000 || codePage == 32768) return "MACINTOSH";
    return {};
}

struct TIconvClose {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Through iconv; false when iconv has no such converter. A sequence it
// cannot convert gives U+FFFD and the conversion goes on after its first byte.
bool IconvToUtf8(std::string_view bytes, const std::string& name, std::string& text) {
    const iconv_t opened = iconv_open("UTF-8", name.c_str());
    if (opened == reinterpret_cast<iconv_t>(-1)) return false;
    const std::unique_ptr<void, TIconvClose> cd(opened);
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::array<char, 1024> buffer{};
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(opened, &in, &inLeft, &out, &outLeft);
        text.append(buffer.data(), buffer.size() - outLeft);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            AppendUtf8(text, 0xFFFD);  // EILSEQ, or EINVAL at a cut sequence
            ++in;
            --inLeft;
            iconv(opened, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, unsigned codePage) {
    if (codePage == 28591) return Windows1252ToUtf8(bytes, true);
    if (const std::string name = IconvName(codePage); !name.empty()) {
        std::string text;
        if (IconvToUtf8(bytes, name, text)) return text;
    }
    // 1252, ASCII (367) and code pages without a converter.
    return Windows1252ToUtf8(bytes, false);
}

}  // namespace qv
