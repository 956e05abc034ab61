/*
 * Checks that NormalizeNumberWithMark rewrites a number written with the chosen decimal mark into
 * dot form, and that NumberTextWithMark gives the same text into another buffer. Text that is not
 * such a number stays unchanged.
 */
#include "project/import/decimal_mark.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DecimalMark, NumbersReadWithTheChosenMark) {
    struct Case {
        std::string text, mark;
        bool number;
        std::string result;  // the cell afterwards
    };
    // An empty mark accepts a comma or a dot as the decimal mark. With "," the dot groups
    // thousands, so "1.23,4" with its two-digit group is not a number. Surrounding spaces are
    // dropped.
    const std::vector<Case> cases = {
        {"2,5", "", true, "2.5"},
        {"2.5", "", true, "2.5"},
        {"2,5", ",", true, "2.5"},
        {"1.234,5", ",", true, "1234.5"},
        {"-12.345.678", ",", true, "-12345678"},
        {"1,234.5", ".", true, "1234.5"},
        {"2,5", ".", false, "2,5"},
        {"1.23,4", ",", false, "1.23,4"},
        {"1,5.5", ",", false, "1,5.5"},
        {"abc", ".", false, "abc"},
        {"0x10", ".", false, "0x10"},
        {" 7 ", ",", true, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " with \"" + c.mark + "\"");
        std::string text = c.text;
        EXPECT_EQ(NormalizeNumberWithMark(text, c.mark), c.number);
        EXPECT_EQ(text, c.result);
        // The same into a buffer that held another number before.
        std::string number = "9,876.5";
        EXPECT_EQ(NumberTextWithMark(c.text, c.mark, number), c.number);
        if (c.number) {
            EXPECT_EQ(number, c.result);
        }
    }
}

}  // namespace
}  // namespace qv
