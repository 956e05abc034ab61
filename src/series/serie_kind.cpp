/*
 * Gives each serie kind number its display name and sorts kinds into the groups the graph box
 * treats differently: forecasts, smoothings, forecast models and helper lines. Names come from a
 * table indexed by the kind number. Each group test is a linear search of a fixed list of kinds.
 */
#include "series/serie_kind.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qv {
namespace {

// Indexed directly by kind, so the entry order must follow the SerieKind numbers; index 0 is the
// empty fallback. Several kinds share a name, such as the many "Prediction" entries and the two
// "Normal distribution" ones, so a name does not identify a kind.
const std::array<std::string, 85> kNames = {
    "",
    "UnTyped",
    "Original data",
    "Original copy",
    "Constant",
    "Constant(linear)",
    "Constant(45)",
    "N_P plot",
    "Sample correlation",
    "ACF (correlogram)",
    "Mean difference",
    "Variance",
    "Cumulative",
    "First difference",
    "Second difference",
    "Third difference",
    "Growth rate",
    "Relative increment(%)",
    "Exponencial smoothing",
    "Simple MA (SMA)",
    "Simple MA (SMA)-var",
    "Linear regression",
    "Exponential regression",
    "Quadratic regression",
    "Periodogram",
    "Prediction",
    "Prediction",
    "Power regression",
    "Regression differences",
    "Partial sums",
    "Info serie",
    "Gompertz curve",
    "Logistic curve",
    "Seasonally adjusted (constant)",
    "Seasonally adjusted (constant) - Relative increment(%)",
    "Seasonally adjusted",
    "Double exponential smoothing",
    "Prediction",
    "Polynomial regression",
    "B-Spline curve (Coons.)",
    "Catmull-Rom curve",
    "Lagrange curve",
    "Chaikin curve",
    "Ferguson curve",
    "Histogram",
    "Cumulative histogram",
    "Normal distribution",
    "Normal distribution",
    "Median smoothing",
    "Detrended data",
    "Seasonal factors (indices)",
    "Seasonal factors (indices) by key",
    "Seasonal model value",
    "Random (irregular)",
    "Trend",
    "Trend and seasonal",
    "Trend and seasonal and random",
    "Centered MA (CMA)",
    "Centered MA (CMA)-var",
    "Ln(y)",
    "Square root(y)",
    "Inverse logistic(y)",
    "Standardization(y)",
    "Normalization(y)",
    "Exponential regression (modif.)",
    "Exponencial smoothing (Brown)",
    "Prediction",
    "Double exponential smoothing (Holt)",
    "Prediction",
    "Triple exponential smoothing (Holt-Winters)",
    "Prediction",
    "PACF (partial autocorrelation)",
    "Significance limit (top)",
    "Significance limit (bottom)",
    "AR",
    "Residuals",
    "MA",
    "Prediction",
    "ARMA",
    "Prediction",
    "Prediction",
    "Exponential smoothing (state space)",
    "Prediction",
    "ARIMA",
    "Prediction",
};

bool OneOf(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

const std::string& SerieKindName(int kind) {
    // Anything outside 1 to 84 gets the empty entry 0. The returned reference points into a static
    // table and stays valid for the whole run.
    return kind >= kSerieKindFirst && kind <= kSerieKindLast ? kNames[static_cast<size_t>(kind)]
                                                             : kNames[0];
}

bool IsForecastKind(int kind) {
    using namespace SerieKind;
    // The eleven prediction kinds, one for each model that can extend a serie past its last X
    // value.
    return OneOf(kind, {ExpSmoothingPrediction, RegressionPrediction, DoubleExpPrediction,
                        BrownPrediction, HoltPrediction, HoltWintersPrediction, ArPrediction,
                        MaPrediction, ArmaPrediction, EtsPrediction, ArimaPrediction});
}

bool IsSmoothingKind(int kind) {
    using namespace SerieKind;
    // Kinds that are both smoothing and forecast model, such as Holt, appear here and in
    // IsForecastModelKind; AR, MA, ARMA and ARIMA are models only.
    return OneOf(kind, {ExpSmoothing, Sma, SmaVar, DoubleExpSmoothing, MedianSmoothing, Cma, CmaVar,
                        Brown, Holt, HoltWinters, Ets});
}

bool IsForecastModelKind(int kind) {
    using namespace SerieKind;
    return OneOf(kind, {ExpSmoothing, DoubleExpSmoothing, Brown, Holt, HoltWinters, Ar, Ma, Arma,
                        Ets, Arima});
}

bool IsHelperLineKind(int kind) {
    using namespace SerieKind;
    // ConstantLinear, a chart's fitted line, is not in this list, so it counts as a real serie.
    return OneOf(kind,
                 {Constant, NormalDensity, NormalCumulative, SignificanceTop, SignificanceBottom});
}

}  // namespace qv
