#pragma once

// The forecasts of charts that are written one after another, made a few
// charts ahead of their writing, side by side. A forecast let go is made
// again for the writing; made chart by chart as they are written, that work
// would keep one core busy while the others wait.

#include <vector>

#include "stat/variable.h"

namespace qv {

class TTimeSerie;

// A chart's forecast (its first forecast serie) as read for one writing:
// nothing is kept in the chart. Empty when the chart has no forecast.
struct TForecastParts {
    TVariable Values, Lower, Upper;

    static TForecastParts ReadOnce(const TTimeSerie& chart);
};

class TForecastsAhead {
  public:
    // `charts` in the order they are written.
    explicit TForecastsAhead(std::vector<const TTimeSerie*> charts);

    // The forecast of charts[index]; asked for in order, each once.
    TForecastParts Take(int index);

  private:
    std::vector<const TTimeSerie*> fCharts;
    std::vector<TForecastParts> fMade;  // of the charts from fFirst on
    int fFirst = 0;
};

}  // namespace qv
