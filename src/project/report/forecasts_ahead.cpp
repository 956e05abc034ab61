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

TForecastParts TForecastsAhead::Take(int index) {
    const int made = static_cast<int>(fMade.size());
    if (index < fFirst || index >= fFirst + made) {
        // One chart per thread: as many forecasts are held at once.
        const int count =
            std::min(std::max(1, TaskThreadCount()), static_cast<int>(fCharts.size()) - index);
        fFirst = index;
        fMade.clear();
        fMade.resize(static_cast<size_t>(std::max(count, 0)));
        RunTasks(count, [this, index](int i) {
            fMade[size_t(i)] = TForecastParts::ReadOnce(*fCharts[size_t(index + i)]);
        });
    }
    return std::move(fMade[size_t(index - fFirst)]);
}

}  // namespace qv
