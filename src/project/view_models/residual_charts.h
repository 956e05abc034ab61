#pragma once

// The charts of a model's residuals, in a list of their own: the residuals
// against X (with a line at 0) and their histogram, both in the "Residuals"
// section so that a graph box shows them side by side.

#include <memory>

#include "series/time_series.h"

namespace qv {

class IMessageSink;
class TSetup;

// The order of each chart in the "Residuals" section.
inline constexpr int kResidualChartOrder = 100;
inline constexpr int kResidualHistogramOrder = 200;

// The list: its first time serie holds no serie of its own, its children the
// residual chart and the histogram. None when the time serie has no model or
// the model no residuals.
std::unique_ptr<TTimeSeries> MakeResidualCharts(const TTimeSerie& timeSerie, const TSetup& setup,
                                                IMessageSink& messages);

}  // namespace qv
