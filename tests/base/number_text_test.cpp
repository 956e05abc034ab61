/*
 * Checks the number texts against literal expectations: the compact file form and its parser,
 * fixed decimals, the general form, ordinals and significant digits. One test switches the process
 * to a comma locale to show the texts do not follow it, then sets the C locale again.
 */
#include "base/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "base/comma_locale.h"

namespace qv {
namespace {

TEST(FormatFloat, FileForms) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.5, ".5"},
        {1234.5678, "1234.5678"},
        {0.005, "5E-3"},
        {123456789, "1.23456789E8"},
        {0, "0"},
        {-0.0, "0"},
        {20240131, "20240131"},
        {100000000, "1E8"},
        {99999999, "99999999"},
        {0.01, ".01"},
        {-0.25, "-.25"},
        {-0.001, "-1E-3"},
        {1.5e-300, "1.5E-300"},
        {0.1, ".1"},
        {100, "100"},
        {2.0 / 3.0, ".6666666666666666"},
    };
    // The cases mark the switches to the E form: the 8-digit 99999999 stays plain but the 9-digit
    // 100000000 becomes 1E8, and .01 stays plain while 0.005 becomes 5E-3; a leading zero is
    // always dropped.
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(FormatFloat, EveryDoubleReadsBack) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        // Formatting and parsing again must give back an equal double for every drawn value, so
        // the written digits lose nothing.
        const auto back = ParseFloat(FormatFloat(x));
        ASSERT_TRUE(back.has_value()) << FormatFloat(x);
        EXPECT_EQ(*back, x) << FormatFloat(x);
    }
}

TEST(FormatFloat, NonFiniteIsMarkedAndNotReadBack) {
    EXPECT_EQ(FormatFloat(NAN), "NAN");
    EXPECT_EQ(FormatFloat(-INFINITY), "-INF");
    // NAN and INF are written as markers but refused on reading, so they never come back as
    // numbers.
    EXPECT_FALSE(ParseFloat("NAN"));
    EXPECT_FALSE(ParseFloat("INF"));
}

TEST(FormatFixed, RoundsFifteenDigitsThenDecimals) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1.5, 4, "1.5000"},   {2.675, 2, "2.68"},
        {-2.675, 2, "-2.68"}, {9.995, 2, "10.00"},
        {0.006, 2, "0.01"},   {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},  {0, 3, "0.000"},
        {123.456, 0, "123"},  {0.1 + 0.2, 17, "0.30000000000000000"},
        {1e20, 2, "1E20"},    {1234567.891, 1, "1234567.9"},
        {-0.5, 0, "-1"},      {0.000123, 6, "0.000123"},
    };
    // Rounding to 15 significant digits comes first: 2.675 is stored a little below 2.675 but
    // becomes 2.67500000000000 and then 2.68. Likewise 0.1 + 0.2 shows only zeros after 0.3 with
    // 17 decimals. -0.5 with none gives -1, and -0.004 loses its sign as 0.00.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(FormatGeneral, FifteenDigitsWithLeadingZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.35, "0.35"}, {1995, "1995"},     {0.1 + 0.2, "0.3"},
        {1e-5, "1E-5"}, {0.0001, "0.0001"}, {1.5e20, "1.5E20"},
        {-2.5, "-2.5"}, {0, "0"},           {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
    };
    // 123456789012345 has 15 digits and stays plain, while 1e15 needs 16 and takes the E form;
    // 0.0001 stays plain but 1e-5 does not.
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(ParseFloat, AcceptsFileFormsAndRejectsTheRest) {
    EXPECT_EQ(ParseFloat(".5"), 0.5);
    EXPECT_EQ(ParseFloat("-.5"), -0.5);
    EXPECT_EQ(ParseFloat("5E-3"), 0.005);
    EXPECT_EQ(ParseFloat(" +12 "), 12.0);
    EXPECT_EQ(ParseFloat("1.23457E8"), 123457000.0);
    // Blanks around the number are allowed, but a comma, trailing letters, a doubled sign, a
    // missing mantissa or exponent digits are refused.
    for (const char* bad : {"", " ", "1,5", "12abc", "--1", "+-1", "E5", "1e"})
        EXPECT_FALSE(ParseFloat(bad)) << bad;
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_FALSE(ParseInt("4.2"));
    // A value beyond the integer range is refused rather than cut.
    EXPECT_FALSE(ParseInt("99999999999999999999"));
}

// A desktop with a comma locale must not change what numbers look like.
TEST(NumberText, IgnoresTheProcessLocale) {
    ASSERT_TRUE(UseCommaLocale()) << "the test locale is missing";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatFloat(1.5), "1.5");
    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(ParseFloat("1.5"), 1.5);
    EXPECT_FALSE(ParseFloat("1,5"));
    // Puts the C locale back so the comma locale does not reach later tests.
    std::setlocale(LC_ALL, "C");
}

TEST(OrdinalText, EnglishSuffixes) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0th"},   {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {112, "112th"}};
    // 11, 12 and 13 take th despite their last digit, and 112 shows the same holds past a hundred
    // while 101 gets st.
    for (const auto& [n, text] : cases) EXPECT_EQ(OrdinalText(n), text) << n;
}

TEST(FormatSignificant, RoundsToTheDigitsAndDropsTrailingZeros) {
    EXPECT_EQ(FormatSignificant(0.000123456789, 6), "0.000123457");
    // Integer places past the sixth digit are filled with zeros, 1234567.891 giving 1234570.
    EXPECT_EQ(FormatSignificant(1234567.891, 6), "1234570");
    EXPECT_EQ(FormatSignificant(-2.5e-7, 6), "-2.5E-7");
    EXPECT_EQ(FormatSignificant(3.0, 6), "3");
    EXPECT_EQ(FormatSignificant(0.1 + 0.2, 6), "0.3");
}

}  // namespace
}  // namespace qv
