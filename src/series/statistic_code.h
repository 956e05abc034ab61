#pragma once

// Statistic codes: what a statistic item of a data serie holds.

#include <cstdint>
#include <string>

namespace qv {

using TStatisticCode = std::uint8_t;

// The codes by name; each value is the stored number.
namespace StatisticCode {
enum : TStatisticCode {
    Untyped = 0,
    Count = 1,
    CountNotNull = 2,
    CountNotZero = 3,
    CountPositive = 4,
    CountNegative = 5,
    Mean = 6,
    ChronologicalMean = 7,
    AbsMeanDifference = 8,
    Variance = 9,
    UnbiasedVariance = 10,  // "Variance (-1)": divided by n - 1
    StdDev = 11,
    UnbiasedStdDev = 12,  // "Standard deviation (-1)"
    AverageIncrement = 13,
    AverageGrowthRate = 14,
    Median = 15,
    Sum = 16,
    Min = 17,
    Max = 18,
    Range = 19,
    Skewness = 20,
    Kurtosis = 21,
    Correlation = 22,
    Dependence = 23,
    ME = 24,
    MSE = 25,
    RMSE = 26,
    MAE = 27,
    MPE = 28,
    MAPE = 29,
    SSE = 30,
    R2 = 31,
    R2Second = 32,  // a second R² entry, which no calculation fills
    Theil = 33,
    PartialSum1 = 34,
    PartialSum2 = 35,
    PartialSum3 = 36,
    PartialSumLength = 37,
    Formula = 38,
    CoefGamma = 39,
    CoefA = 40,
    CoefB = 41,
    CoefC = 42,
    CoefK = 43,
    CoefT = 44,
    FilledFormula = 45,
    Q1 = 46,
    Q3 = 47,
    DurbinWatson = 48,
    AIC = 49,
    BIC = 50,
    AICc = 51,
    SEE = 52,
    LjungBoxQ = 53,
    LjungBoxDf = 54,
    LjungBoxP = 55,
};
}  // namespace StatisticCode

inline constexpr TStatisticCode kStatisticCodeLast = StatisticCode::LjungBoxP;

// The display name of a code; empty outside 0…55.
const std::string& StatisticCodeName(int code);

}  // namespace qv
