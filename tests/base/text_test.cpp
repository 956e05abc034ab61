#include "base/text.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::string_literals;

TEST(Text, TrimBlanksPerBlankSet) {
    using B = TBlanks;
    const struct {
        std::string text;
        B blanks;
        std::string trimmed;
    } cases[] = {
        {"", B::SpaceTabLineEnd, ""},
        {" \t\r\n", B::SpaceTabLineEnd, ""},
        {" a b ", B::SpaceTabLineEnd, "a b"},  // inner blanks stay
        {"\r\n\tx\t\r\n", B::SpaceTabLineEnd, "x"},
        {"\vx\f", B::SpaceTabLineEnd, "\vx\f"},  // other controls are not blanks here
        {"\x7Fx", B::SpaceTabLineEnd, "\x7Fx"},
        {"\xC2\xA0x\xC2\xA0", B::SpaceTabLineEnd, "\xC2\xA0x\xC2\xA0"},  // no-break space kept
        {"\vx\f", B::Control, "x"},
        {"\x01 x\x1F", B::Control, "x"},
        {"\x7Fx\x7F", B::Control, "\x7Fx\x7F"},  // DEL is not a control blank
        {"\0x\0"s, B::Control, "x"},
        {"\x7F\tx \x7F", B::ControlOrDelete, "x"},
        {"\x7F\x7F", B::ControlOrDelete, ""},
        {"\x80x\xFF", B::ControlOrDelete, "\x80x\xFF"},  // bytes above DEL are text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimBlanks(c.text, c.blanks), c.trimmed) << static_cast<int>(c.blanks);
        EXPECT_EQ(IsBlankText(c.text, c.blanks), c.trimmed.empty()) << static_cast<int>(c.blanks);
    }
    EXPECT_EQ(TrimBlanks("\t a \n"), "a");  // spaces, tabs and line ends by default
    EXPECT_FALSE(IsBlankText("\v"));
}

TEST(Text, AsciiCaseLeavesOtherBytes) {
    EXPECT_EQ(LowerAscii(""), "");
    EXPECT_EQ(LowerAscii("AbZ-@[`{09"), "abz-@[`{09");
    EXPECT_EQ(LowerAscii("\xC3\x84\xC3\x96X"), "\xC3\x84\xC3\x96x");  // "ÄÖX": UTF-8 bytes kept
    EXPECT_EQ(LowerAscii("\xC4\xD6"), "\xC4\xD6");                    // Latin-1 capitals kept
    EXPECT_EQ(UpperAscii('q'), 'Q');
    EXPECT_EQ(UpperAscii('{'), '{');
    EXPECT_EQ(UpperAscii('\xE4'), '\xE4');
    EXPECT_EQ(LowerAscii('@'), '@');

    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"", "", true},
        {"True", "tRUE", true},
        {"C:/Data.TXT", "c:/data.txt", true},
        {"ab", "abc", false},
        {"@", "`", false},
        {"[", "{", false},
        {"\xC3\x84", "\xC3\xA4", false},  // "Ä" and "ä" differ outside ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << c.a << c.b;
}

TEST(Text, LowerExtension) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"data.TXT", ".txt"},          {"dir.d/file", ""}, {"archive.tar.GZ", ".gz"},
        {"noextension", ""},           {"", ""},           {".hidden", ""},
        {"a.txt ", ".txt "},  // the path is taken as it is
        {"x.\xC3\x84X", ".\xC3\x84x"},
    };
    for (const auto& c : cases) EXPECT_EQ(LowerExtension(c.path), c.extension) << c.path;
}

TEST(Text, Utf8Positions) {
    const std::string text = "a\xC3\xA4\xE2\x82\xACz";  // "aä€z"
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length(text), 4u);
    EXPECT_EQ(Utf8Length("\x80\x80"), 0u);  // continuation bytes alone
    EXPECT_EQ(Utf8Length("\xC3"), 1u);      // a lead byte without its continuation
    const size_t offsets[] = {0, 1, 3, 6, 7, 7};
    for (size_t position = 0; position < std::size(offsets); ++position)
        EXPECT_EQ(Utf8Offset(text, position), offsets[position]) << position;
    EXPECT_EQ(Utf8Offset("", 0), 0u);
}

}  // namespace
}  // namespace qv
