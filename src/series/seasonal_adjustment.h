#pragma once

// The seasonal charts of a seasonal root: the constant model (Section::SeasonalConstant) and
// the additive and multiplicative models around the linear and quadratic
// regression trends and around the moving average of the season's length,
// each shown in a "Seasonal - " section and, for the trend models, a
// "Decomposition - " section.

#include <memory>
#include <string>

namespace qv {

class TSeasonal;
class TTimeSerie;

// Replaces the seasonal and decomposition charts. Runs after the regressions
// and the moving averages, whose series it takes as trends (copies of their
// values): the polynomial regressions of degree 1 and 2 and, by the period
// s, the simple moving average of length 3 (s = 3) or the centred one of
// length 4 or 12 (s = 4, 12). Nothing unless the root is seasonal, not empty
// and has original data; with fewer than two cycles of values (2·s) the
// charts are left out and SeasonalCyclesMessage is shown as information.
void CalcSeasonalAdjustment(TTimeSerie& root);

// "Seasonal calculations need at least two cycles of values (24 values for
// 12 seasons); the seasonal sections are left out."
std::string SeasonalCyclesMessage(int period);

// The charts of one seasonal model in section `code`, each referring to it:
// the seasonally adjusted data (order 100), the detrended data or seasonal
// indexes (200), the factors (300), one bar per season (400) and, when the
// model has a model value per point, the model values (500) and the
// irregular part (600). A chart that cannot be filled (no model, a vector of
// the wrong length) shows "Calc problem.".
void AddSeasonalCharts(TTimeSerie& root, const std::shared_ptr<TSeasonal>& seasonal, int code);

// The decomposition of a trend model in section `code`: the trend twice
// (orders 100, 200, on the original data's axis), the factors, trend and
// season, the irregular part, and all three together (600). Nothing without a
// model or for one without a trend.
void AddDecompositionCharts(TTimeSerie& root, const std::shared_ptr<TSeasonal>& seasonal, int code);

}  // namespace qv
