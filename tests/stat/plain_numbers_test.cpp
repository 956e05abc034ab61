/*
 * Checks two conversions between doubles and variables. FiniteOrNullVariable keeps each finite
 * number, negative zero included, and turns NaN and ±infinity into nulls. NumbersNaNForNull turns
 * nulls and text items back into NaN.
 */
#include "stat/plain_numbers.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PlainNumbers, NotFiniteIsNullAndNullIsNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TVariable v = FiniteOrNullVariable({1.5, nan, -0.0, INFINITY, -INFINITY, 7});
    ASSERT_EQ(v.Count(), 6);
    const bool isNull[] = {false, true, false, true, true, false};
    for (int i = 0; i < v.Count(); ++i) EXPECT_EQ(v.IsNull(i), isNull[i]) << i;
    // Negative zero stays a number and keeps its sign bit.
    EXPECT_TRUE(std::signbit(v.GetNumber(2)));

    TVariable withText = v;
    // A text item is not a number, so the way back yields NaN there, as it does for a null.
    withText.SetValue(5, Value::Text("n/a"));
    const std::vector<double> numbers = NumbersNaNForNull(withText);
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers[0], 1.5);
    for (const size_t i : {1, 3, 4, 5}) EXPECT_TRUE(std::isnan(numbers[i])) << i;
}

TEST(PlainNumbers, AllFiniteKeepNoKinds) {
    const TVariable v = FiniteOrNullVariable({3, 2, 1});
    // When every input was finite, Kinds() stays empty.
    EXPECT_TRUE(v.Kinds().empty());
    EXPECT_EQ(NumbersNaNForNull(v), (std::vector<double>{3, 2, 1}));
    EXPECT_TRUE(FiniteOrNullVariable({}).Count() == 0);
}

}  // namespace
}  // namespace qv
