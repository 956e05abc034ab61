#pragma once

// The comparison of two data series of a project: a table of both series
// with their difference and ratio at each X, the quality criteria of the
// second serie measured against the first, and a chart of the differences.

#include <memory>
#include <string>
#include <vector>

#include "project/report/tree_list.h"
#include "series/time_series.h"

namespace qv {

class IMessageSink;
class TDataSerie;
class TSetup;

inline constexpr const char* kCompareDifferentY =
    "Selected data series has different values count (Y) - serias are not comparable.";
inline constexpr const char* kCompareDifferentX =
    "Selected data series has different values count (X) - serias are not comparable.";

struct TSerieComparison {
    // Why the series cannot be compared; empty when they can.
    std::string Refusal;
    std::string Title;  // "Y1 vs. Y2"
    // X, Y1, Y2, the difference and the ratio at each X.
    TTreeList Data;
    // The criteria as "Name" and "Value" rows, in the order of a model's statistics.
    TTreeList Statistics;
    // One time serie: the differences ("Residuals") against X with a line at 0.
    std::unique_ptr<TTimeSeries> ResidualChart;
};

// Compares `y2` with `y1`; the numbers are written with the settings' format.
// The residual chart uses `setup` and `messages` as its list's own.
TSerieComparison CompareDataSeries(TDataSerie& y1, TDataSerie& y2, const TSetup& setup,
                                   IMessageSink& messages);

}  // namespace qv
