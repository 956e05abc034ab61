#include "project/report/forecasts_ahead.h"

#include <algorithm>
#include <utility>

#include "base/task_pool.h"
#include "series/time_serie.h"

namespace qv {

TForecastParts TForecastParts::ReadOnce(const TTimeSerie& chart) {
    if (chart.ForecastSeries.Empty()) return {};
    const TDataSerie& forecast = chart.ForecastSeries[0];
    return {forecast.Values.ForOneRead(), forecast.Lower.ForOneRead(), forecast.Upper.ForOneRead()};
}

TForecastsAhead::TForecastsAhead(std::vector<const TTimeSerie*> charts)
    : fCharts(std::move(charts)) {}

namespace {

// Whether reading the chart's forecast makes it: a forecast kept is read at once.
bool MadeWhenRead(const TTimeSerie& chart) {
    if (chart.ForecastSeries.Empty()) return false;
    const TDataSerie& forecast = chart.ForecastSeries[0];
    return forecast.Values.IsDeferred() || forecast.Lower.IsDeferred() ||
           forecast.Upper.IsDeferred();
}

}  // namespace

TForecastParts TForecastsAhead::Take(int index) {
    const int made = static_cast<int>(fMade.size());
    if (index < fFirst || index >= fFirst + made) {
        // A making per thread, so that the threads end together; as many
        // forecasts made are held at once, and those kept between them.
        const int threads = std::max(1, TaskThreadCount()),
                  charts = static_cast<int>(fCharts.size());
        int count = 0;
        for (int makings = 0; index + count < charts && makings < threads; ++count)
            if (MadeWhenRead(*fCharts[size_t(index + count)])) ++makings;
        fFirst = index;
        fMade.clear();
        fMade.resize(static_cast<size_t>(count));
        RunTasks(count, [this, index](int i) {
            fMade[size_t(i)] = TForecastParts::ReadOnce(*fCharts[size_t(index + i)]);
        });
    }
    return std::move(fMade[size_t(index - fFirst)]);
}

}  // namespace qv
