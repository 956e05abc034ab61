#pragma once

// Serie kinds: what a data serie holds. The numbers are stored in keys and
// project files, so they never change.

#include <cstdint>
#include <string>

namespace qv {

using TSerieKind = std::uint8_t;

// The kinds by name; each value is the stored number. The forecast kinds are
// named after the model serie they extend.
namespace SerieKind {
enum : TSerieKind {
    Untyped = 1,
    Original = 2,
    OriginalCopy = 3,
    Constant = 4,
    ConstantLinear = 5,
    Constant45 = 6,
    NpPlot = 7,
    Correlation = 8,
    Acf = 9,
    MeanDifference = 10,
    Variance = 11,
    Cumulative = 12,
    FirstDifference = 13,
    SecondDifference = 14,
    ThirdDifference = 15,
    GrowthRate = 16,
    RelativeIncrement = 17,
    ExpSmoothing = 18,
    Sma = 19,
    SmaVar = 20,
    LinearRegression = 21,
    ExponentialRegression = 22,
    QuadraticRegression = 23,
    Periodogram = 24,
    ExpSmoothingPrediction = 25,
    RegressionPrediction = 26,
    PowerRegression = 27,
    RegressionDifferences = 28,
    PartialSums = 29,
    Info = 30,
    Gompertz = 31,
    Logistic = 32,
    SeasonallyAdjustedConstant = 33,
    SeasonallyAdjustedConstantIncrement = 34,
    SeasonallyAdjusted = 35,
    DoubleExpSmoothing = 36,
    DoubleExpPrediction = 37,
    PolynomialRegression = 38,
    BSpline = 39,
    CatmullRom = 40,
    Lagrange = 41,
    Chaikin = 42,
    Ferguson = 43,
    Histogram = 44,
    CumulativeHistogram = 45,
    NormalDensity = 46,
    NormalCumulative = 47,
    MedianSmoothing = 48,
    Detrended = 49,
    SeasonalFactors = 50,
    SeasonalFactorsByKey = 51,
    SeasonalModel = 52,
    Random = 53,
    Trend = 54,
    TrendSeasonal = 55,
    TrendSeasonalRandom = 56,
    Cma = 57,
    CmaVar = 58,
    Ln = 59,
    SquareRoot = 60,
    InverseLogistic = 61,
    Standardization = 62,
    Normalization = 63,
    ModifiedExponentialRegression = 64,
    Brown = 65,
    BrownPrediction = 66,
    Holt = 67,
    HoltPrediction = 68,
    HoltWinters = 69,
    HoltWintersPrediction = 70,
    Pacf = 71,
    SignificanceTop = 72,
    SignificanceBottom = 73,
    Ar = 74,
    Residuals = 75,
    Ma = 76,
    ArPrediction = 77,
    Arma = 78,
    ArmaPrediction = 79,
    MaPrediction = 80,
    Ets = 81,  // exponential smoothing state-space model
    EtsPrediction = 82,
    Arima = 83,  // seasonal ARIMA of automatic order
    ArimaPrediction = 84,
};
}  // namespace SerieKind

inline constexpr TSerieKind kSerieKindFirst = SerieKind::Untyped;
inline constexpr TSerieKind kSerieKindLast = SerieKind::ArimaPrediction;

// The display name of a kind; empty outside 1…84.
const std::string& SerieKindName(int kind);

// Forecast series, drawn with the forecast switch of the graph box.
bool IsForecastKind(int kind);
// Smoothing series, which receive fit statistics against the observed data.
bool IsSmoothingKind(int kind);
// Model series that the prediction extends besides those with a regression.
bool IsForecastModelKind(int kind);
// Constant and limit lines, not counted as a real serie of a chart.
bool IsHelperLineKind(int kind);

}  // namespace qv
