/*
 * Tests how values become report text. FormatValue prints the format's null text for nulls and
 * texts as they are, and rounds numbers to a decimal count held between 0 and 15. AppendValueText
 * must append, for each item of a variable, what FormatValue gives for it. NormalizeNumberText
 * accepts a point or a lone comma as the decimal mark and rewrites the comma. IsNullText matches
 * null texts without regard to spaces or case.
 */
#include "stat/value_format.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/number_text.h"
#include "stat/variable.h"

namespace qv {
namespace {

TEST(FormatValue, NullTextNumbersAndClampedDecimals) {
    // Builds a format with the given decimal count and "<null>" as the text for nulls.
    const auto format = [](int decimals) { return TValueFormat{decimals, "<null>"}; };
    EXPECT_EQ(FormatValue(kNull, format(4)), "<null>");
    EXPECT_EQ(FormatValue(Value::Text("abc"), format(4)), "abc");
    EXPECT_EQ(FormatValue(2.0 / 3.0, format(4)), "0.6667");
    // No decimals rounds 1234.5 up to 1235.
    EXPECT_EQ(FormatValue(1234.5, format(0)), "1235");
    // A negative decimal count acts as 0, so 1.5 prints as "2".
    EXPECT_EQ(FormatValue(1.5, format(-3)), "2");
    // A count of 40 is cut to 15 decimals, as the fifteen digits after the point show.
    EXPECT_EQ(FormatValue(0.1, format(40)), "0.100000000000000");
}

// The tables of the reports append the items' texts: FormatValue's texts
// after what is there, for numbers, nulls and texts alike.
TEST(AppendValueText, FormatValueOfEachItem) {
    TVariable variable;
    for (const Value& v : {Value(2.0 / 3.0), kNull, Value(-0.00004), Value::Text("Q1"), Value(NAN),
                           Value(-INFINITY), Value(1e20), Value(-0.0)})
        variable.Add(v);
    // The counts reach below 0 and above 15 so that both ends of the clamp are checked.
    for (int decimals : {-1, 0, 4, 15, 16}) {
        const TValueFormat format{decimals, "NIL"};
        // Both texts start with "x" so the test fails if the item text replaces what is already
        // there.
        std::string text = "x";
        std::string expected = "x";
        for (int i = 0; i < variable.Count(); ++i) {
            AppendValueText(text, variable, i, format);
            expected += FormatValue(variable.GetValue(i), format);
        }
        EXPECT_EQ(text, expected) << decimals;
    }
    std::string text;
    // An index equal to Count is one past the last item and must throw.
    EXPECT_THROW(AppendValueText(text, variable, variable.Count(), {}), EListIndexError);
}

TEST(NormalizeNumberText, DecimalMarks) {
    const struct {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"1.5", true, "1.5"},      {"1,5", true, "1.5"},          {"-2,25E3", true, "-2.25E3"},
        {"1.5.3", false, "1.5.3"}, {"1,000.5", false, "1,000.5"}, {"abc", false, "abc"},
        {"nan", false, "nan"},     {"inf", false, "inf"},         {"0x1A", false, "0x1A"},
        {"", false, ""},           {" 7 ", true, " 7 "},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(NormalizeNumberText(text), c.ok) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
        // The number read without the rewriting.
        EXPECT_EQ(NormalizedNumber(c.in), c.ok ? ParseFloat(c.out) : std::nullopt) << c.in;
    }
}

TEST(IsNullText, TrimmedAndCaseBlind) {
    // Both texts are trimmed before the case-blind comparison, so "  NULL " matches "null".
    EXPECT_TRUE(IsNullText("  NULL ", "null"));
    EXPECT_TRUE(IsNullText("<Null>", " <null>"));
    EXPECT_FALSE(IsNullText("0", "null"));
}

}  // namespace
}  // namespace qv
