#pragma once

// Section codes: the titled groups of charts of a graph box.

#include <cstdint>
#include <string>

namespace qv {

using TSectionCode = std::uint8_t;

// The sections by name; each value is the stored number. Of the ARMA(p,q)
// sections only the first and the last are named; ArmaSectionCode gives the rest.
namespace Section {
enum : TSectionCode {
    Initial = 0,
    Untyped = 1,
    Original = 2,
    Statistics = 3,
    Differences = 4,
    CenteredMa = 5,
    ExpSmoothing = 6,
    Autocorrelation = 7,
    Regression = 8,
    Periodogram = 9,
    RegressionResiduals = 10,
    PartialSums = 11,
    SeasonalConstant = 12,
    OriginalSecond = 13,  // the original data chart held in the second slot
    DoubleExpSmoothing = 15,
    Approximation = 16,
    Interpolation = 17,
    Base = 18,
    MedianSmoothing = 19,
    SeasonalLinearAdd = 20,
    SeasonalLinearMul = 21,
    DecompositionLinearAdd = 22,
    DecompositionLinearMul = 23,
    SeasonalQuadraticAdd = 24,
    DecompositionQuadraticAdd = 25,
    SimpleMa = 26,
    SeasonalQuadraticMul = 27,
    DecompositionQuadraticMul = 28,
    SeasonalMa3Add = 29,
    DecompositionMa3Add = 30,
    SeasonalCma4Add = 31,
    DecompositionCma4Add = 32,
    SeasonalCma12Add = 33,
    DecompositionCma12Add = 34,
    SeasonalMa3Mul = 35,
    DecompositionMa3Mul = 36,
    SeasonalCma4Mul = 37,
    DecompositionCma4Mul = 38,
    SeasonalCma12Mul = 39,
    DecompositionCma12Mul = 40,
    Transformations = 41,
    Brown = 42,
    Holt = 43,
    HoltWinters = 44,
    BoxJenkins = 45,
    Ar1 = 46,
    Ar2 = 47,
    Ar3 = 48,
    Ar4 = 49,
    Ar5 = 50,
    Ma1 = 51,
    Ma2 = 52,
    Ma3 = 53,
    Ma4 = 54,
    Ma5 = 55,
    Arma11 = 56,
    Arma55 = 80,
    Residuals = 81,
    StateSpaceSmoothing = 82,
    Arima = 83,
};
}  // namespace Section

inline constexpr TSectionCode kSectionCodeLast = Section::Arima;

// The title of a section; empty for 14 and outside 0…83.
std::string SectionCodeName(int code);

// Box-Jenkins sections: AR(p) is 45+p, MA(q) 50+q, ARMA(p,q) 50+5p+q (p, q in 1…5).
int ArSectionCode(int p);
int MaSectionCode(int q);
int ArmaSectionCode(int p, int q);

}  // namespace qv
