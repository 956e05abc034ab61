#include "series/deferred_forecast.h"

#include <gtest/gtest.h>

#include <vector>

#include "series/data_serie.h"

namespace qv {
namespace {

std::vector<double> Numbers(const TVariable& v) {
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.GetNumber(i));
    return out;
}

// Both limits come from one making (the one not asked for waits for its
// read), the values from a making of their own.
TEST(DeferredForecast, BothLimitsComeFromOneMaking) {
    int makings = 0, withLimits = 0;
    const TForecastMaking make = [&](TDataSerie& into, bool limits) {
        ++makings;
        into.Values = TVariable::OfNumbers({1, 2, 3});
        if (!limits) return;
        ++withLimits;
        into.Lower = TVariable::OfNumbers({1, 1.5, 2});
        into.Upper = TVariable::OfNumbers({1, 2.5, 4});
    };
    TDataSerie forecast(nullptr);
    make(forecast, true);
    makings = withLimits = 0;
    DeferForecast(forecast, make);
    ASSERT_TRUE(forecast.Values.IsDeferred() && forecast.Lower.IsDeferred() &&
                forecast.Upper.IsDeferred());
    EXPECT_EQ(forecast.Upper.Count(), 3);
    EXPECT_EQ(makings, 0);

    EXPECT_EQ(Numbers(forecast.Upper.ForOneRead()), (std::vector<double>{1, 2.5, 4}));
    EXPECT_EQ(Numbers(forecast.Lower.ForOneRead()), (std::vector<double>{1, 1.5, 2}));
    EXPECT_EQ(withLimits, 1) << "the lower limit waited for its read";
    EXPECT_EQ(forecast.Upper.GetNumber(1), 2.5);
    EXPECT_EQ(withLimits, 2) << "nothing waited for the upper limit";
    EXPECT_FALSE(forecast.Upper.IsDeferred());
    EXPECT_EQ(forecast.Values.GetNumber(2), 3);
    EXPECT_EQ(makings, 3);
    EXPECT_EQ(withLimits, 2) << "the values are made alone";
}

TEST(DeferredForecast, WithoutLimitsTheValuesAloneAreLetGo) {
    TDataSerie forecast(nullptr);
    forecast.Values = TVariable::OfNumbers({5, 6});
    DeferForecast(forecast, [](TDataSerie& into, bool) {
        into.Values = TVariable::OfNumbers({5, 6});
    });
    EXPECT_TRUE(forecast.Values.IsDeferred());
    EXPECT_FALSE(forecast.Lower.IsDeferred());
    EXPECT_EQ(forecast.Lower.Count(), 0);
    EXPECT_EQ(Numbers(forecast.Values), (std::vector<double>{5, 6}));
}

}  // namespace
}  // namespace qv
