/*
 * Checks DeferForecast, which lets go of a forecast's values and limits and remakes them through a
 * callback when they are read. Counting the callback's calls shows three things: one call serves
 * every part, a part's count is known without making, and GetNumber keeps its result while
 * ForOneRead does not.
 */
#include "series/deferred_forecast.h"

#include <gtest/gtest.h>

#include <vector>

#include "series/data_serie.h"

namespace qv {
namespace {

// Reads through GetNumber, so on a deferred variable this brings the making about.
std::vector<double> Numbers(const TVariable& v) {
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.GetNumber(i));
    return out;
}

void MakeForecast(TDataSerie& into) {
    into.Values = TVariable::OfNumbers({1, 2, 3});
    into.Lower = TVariable::OfNumbers({1, 1.5, 2});
    into.Upper = TVariable::OfNumbers({1, 2.5, 4});
}

// One making gives the values and both limits: the parts not asked for wait
// for their read; a part read again is made again.
TEST(DeferredForecast, OneMakingGivesEveryPart) {
    int makings = 0;
    TDataSerie forecast(nullptr);
    MakeForecast(forecast);
    DeferForecast(forecast, [&](TDataSerie& into) {
        ++makings;
        MakeForecast(into);
    });
    ASSERT_TRUE(forecast.Values.IsDeferred() && forecast.Lower.IsDeferred() &&
                forecast.Upper.IsDeferred());
    // The count survives the letting go, so reading it makes nothing.
    EXPECT_EQ(forecast.Upper.Count(), 3);
    EXPECT_EQ(makings, 0);

    EXPECT_EQ(Numbers(forecast.Upper.ForOneRead()), (std::vector<double>{1, 2.5, 4}));
    EXPECT_EQ(Numbers(forecast.Values.ForOneRead()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Numbers(forecast.Lower.ForOneRead()), (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(makings, 1);
    // The upper part of the first making was used up by ForOneRead, so this read calls the making
    // again. Its values and lower limit then wait, and the Lower read below takes them without a
    // third making.
    EXPECT_EQ(forecast.Upper.GetNumber(1), 2.5);
    EXPECT_FALSE(forecast.Upper.IsDeferred());
    EXPECT_EQ(makings, 2) << "nothing waited for the upper limit";
    EXPECT_EQ(forecast.Lower.GetNumber(2), 2);
    EXPECT_EQ(makings, 2) << "the lower limit waited";
}

TEST(DeferredForecast, WithoutLimitsTheValuesAloneAreLetGo) {
    TDataSerie forecast(nullptr);
    forecast.Values = TVariable::OfNumbers({5, 6});
    DeferForecast(forecast, [](TDataSerie& into) { into.Values = TVariable::OfNumbers({5, 6}); });
    EXPECT_TRUE(forecast.Values.IsDeferred());
    // With no limits set before deferring, the limits stay plain empty variables.
    EXPECT_FALSE(forecast.Lower.IsDeferred());
    EXPECT_EQ(forecast.Lower.Count(), 0);
    EXPECT_EQ(Numbers(forecast.Values), (std::vector<double>{5, 6}));
}

}  // namespace
}  // namespace qv
