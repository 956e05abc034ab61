#include "project/report/forecast_rows.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "stat/variable.h"

namespace qv {
namespace {

std::string Padded(const std::string& text) {
    return text.size() >= 16 ? text + " " : text + std::string(16 - text.size(), ' ');
}

// A row as the report lays it out, from FormatValue's texts.
std::string ExpectedRow(const TForecastColumns& c, int i, const TValueFormat& format) {
    const auto text = [&](const TVariable& v) { return FormatValue(v.GetValue(i), format); };
    std::string row = "      " + Padded(text(c.x));
    if (c.lower)
        return row + Padded(text(c.values)) + text(*c.lower) + " - " + text(*c.upper) + "\n";
    return row + text(c.values) + "\n";
}

// Rows of numbers are laid out in characters, rows with a null or a text
// through strings: both as the report's layout, across the buffer's edges
// (5,000 rows are several buffers) and after the text already there.
TEST(ForecastRows, LayOutNumbersNullsAndTexts) {
    TVariable x, values, lower, upper;
    for (int i = 0; i < 5000; ++i) {
        x.Add(100000.0 + i);
        values.Add(i == 7 ? Value(kNull) : Value(5000 + std::sin(i) * 1e3));
        lower.Add(i == 4100 ? Value::Text("no limit") : Value(-1e-5 * i));
        upper.Add(i == 4999 ? Value(NAN) : Value(1e17 + i));
    }
    x.SetValue(2, kNull);
    for (const int decimals : {0, 4, 15}) {
        // A null text longer than a row of numbers' room.
        const TValueFormat format{decimals, std::string(300, 'n')};
        for (const bool interval : {true, false}) {
            const TForecastColumns columns{x, values, interval ? &lower : nullptr,
                                           interval ? &upper : nullptr};
            std::string text = "before\n";
            AppendForecastRows(text, columns, 1, x.Count(), format);
            std::string expected = "before\n";
            for (int i = 1; i < x.Count(); ++i) expected += ExpectedRow(columns, i, format);
            ASSERT_EQ(text.size(), expected.size()) << decimals << interval;
            EXPECT_TRUE(text == expected) << decimals << interval;
        }
    }
}

TEST(ForecastRows, NoRowsAddNothing) {
    TVariable x, values;
    x.Add(1.0);
    values.Add(2.0);
    std::string text = "kept";
    AppendForecastRows(text, {x, values}, 1, 1, {});
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace qv
