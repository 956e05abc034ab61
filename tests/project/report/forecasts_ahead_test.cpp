#include "project/report/forecasts_ahead.h"

#include <atomic>
#include <vector>

#include "base/task_pool.h"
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

// Forecasts kept cost nothing to read: the charts made ahead together hold
// one making per thread and the kept ones between them, so that each thread
// has a making and no more are held.
TEST_F(ForecastsAhead, MakeOneForecastAheadPerThread) {
    SetTaskThreadCount(2);
    TTimeSerie& root = MakeRoot({1, 2, 3});
    std::vector<const TTimeSerie*> charts;
    std::atomic<int> makings = 0;
    const std::vector<bool> letGo = {false, true, false, false, true, true, false, true};
    for (size_t i = 0; i < letGo.size(); ++i) {
        TTimeSerie& chart = root.AddChild();
        charts.push_back(&chart);
        TDataSerie& f = chart.ForecastSeries.Add();
        const auto make = [i, &makings](TDataSerie& into) {
            ++makings;
            into.Values = into.Lower = into.Upper = TVariable::OfNumbers({double(i)});
        };
        make(f);
        if (letGo[i]) DeferForecast(f, make);
    }
    makings = 0;
    TForecastsAhead ahead(charts);
    // Taken in turn: the makings up to each take (charts 1 and 4 come
    // together, then 5 and 7).
    const std::vector<int> madeBy = {2, 2, 2, 2, 2, 4, 4, 4};
    for (size_t i = 0; i < charts.size(); ++i) {
        EXPECT_EQ(ahead.Take(static_cast<int>(i)).Values.GetNumber(0), double(i));
        EXPECT_EQ(makings, madeBy[i]) << "chart " << i;
    }
    SetTaskThreadCount(0);
}

}  // namespace
}  // namespace qv
