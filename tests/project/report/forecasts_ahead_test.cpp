#include "project/report/forecasts_ahead.h"

#include <vector>

#include "series/deferred_forecast.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

class ForecastsAhead : public TTreeTest {};

// More charts than threads, one without a forecast and one let go: each
// chart's forecast comes in order, and what was let go stays let go.
TEST_F(ForecastsAhead, GiveEachChartsForecastInOrder) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    std::vector<const TTimeSerie*> charts;
    for (int i = 0; i < 7; ++i) {
        TTimeSerie& chart = root.AddChild();
        charts.push_back(&chart);
        if (i == 2) continue;
        TDataSerie& f = chart.ForecastSeries.Add();
        const auto make = [i](TDataSerie& into) {
            into.Values = TVariable::OfNumbers({double(i), i + 1.0});
            into.Lower = TVariable::OfNumbers({double(i), i + 0.5});
            into.Upper = TVariable::OfNumbers({double(i), i + 1.5});
        };
        make(f);
        if (i == 4) DeferForecast(f, make);
    }
    TForecastsAhead ahead(charts);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const TForecastParts parts = ahead.Take(i);
        if (i == 2) {
            EXPECT_EQ(parts.Values.Count(), 0);
            continue;
        }
        ASSERT_EQ(parts.Values.Count(), 2);
        ASSERT_EQ(parts.Lower.Count(), 2);
        ASSERT_EQ(parts.Upper.Count(), 2);
        EXPECT_EQ(parts.Values.GetNumber(1), i + 1.0);
        EXPECT_EQ(parts.Lower.GetNumber(1), i + 0.5);
        EXPECT_EQ(parts.Upper.GetNumber(1), i + 1.5);
    }
    EXPECT_TRUE(charts[4]->ForecastSeries[0].Values.IsDeferred());
    EXPECT_TRUE(charts[4]->ForecastSeries[0].Upper.IsDeferred());
}

}  // namespace
}  // namespace qv
