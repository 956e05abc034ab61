#pragma once

#include <memory>

namespace qv {

class TDataSerie;
class TRegression;
class TTimeSerie;

// Replaces the "Regression" charts and their residual charts: trend curves of
// the root's X values fitted to the original data, in this order: polynomials
// of degree 0 … the setting Regression_PolynomialDegreeMax (order = degree),
// the exponential (20), modified exponential (25), power (30), Gompertz (40)
// and logistic (50) curves. Each fitted curve gets a model and a residual
// chart in "Regression - residuals (Yt-Fit(Yt))" with the same order. Nothing
// on an empty root; only the old charts are removed when there is no
// original data.
void CalcRegressions(TTimeSerie& root);

// Fills one regression chart: the curve at each of the root's X values, a
// copy of the original data, the equation as the Y caption, a model of the
// fit with its quality criteria, then the residual chart. A regression that is missing, not fitted,
// or has no finite value at some X marks the chart with "Problem with regression calculation." (the
// X is kept in its error log). The regression is kept in the serie in every case. Returns whether
// the chart was filled.
bool FitRegressionChild(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie,
                        std::unique_ptr<TRegression> regression);

// The residual chart of a fitted regression chart, placed in the residual
// section with the regression chart's order; its serie refers to the
// regression serie and is named after it. None when the chart's model has no
// residuals or the root is calculated for its models alone.
TTimeSerie* AddRegressionResiduals(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie);

}  // namespace qv
