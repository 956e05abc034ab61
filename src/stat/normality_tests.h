#pragma once

// The normality tests: Kolmogorov–Smirnov and its Lilliefors variant, the W/S
// (range over standard deviation) test, D'Agostino's D, Shapiro–Wilk and
// Jarque–Bera against chi-square, LM or ALM critical values. The calculator
// holds the level, the standard normal distribution and the tables a test
// needs (none owned); each test returns a new result that the caller owns.
// A test whose distribution or table is not set returns its result not
// calculated (reason 0).

#include <memory>

#include "stat/alpha.h"
#include "stat/hypothesis_test.h"
#include "stat/value_format.h"

namespace qv {

class IMessageSink;
class TVariable;
class TDistribution_Normal;
class TCriticalValues;
class TShapiroWilk_Coefficients;

class TNormalityTests {
  public:
    // Shapiro–Wilk's messages about missing coefficients go to `messages`.
    explicit TNormalityTests(IMessageSink& messages) : fMessages(messages) {}

    TAlpha Alpha = TAlpha::a005;
    // The standard normal distribution (mean 0, deviation 1).
    const TDistribution_Normal* Normal = nullptr;
    const TCriticalValues* KSTable = nullptr;
    const TCriticalValues* LillieforsTable = nullptr;
    const TCriticalValues* WSTable = nullptr;
    const TCriticalValues* DAgostinoTable = nullptr;
    const TCriticalValues* ShapiroWilkTable = nullptr;
    const TShapiroWilk_Coefficients* ShapiroWilkCoefficients = nullptr;
    const TCriticalValues* LMTable = nullptr;
    const TCriticalValues* ALMTable = nullptr;
    // How numbers are written into the decision texts.
    TValueFormat Format;

    // Kolmogorov–Smirnov (kind 0) or Lilliefors (kind 1); x sorted ascending.
    std::unique_ptr<TKolmogorovSmirnov> CalcKolmogorovSmirnov(const TVariable& x, int kind) const;
    std::unique_ptr<TWS> CalcWS(const TVariable& x) const;
    // x sorted ascending.
    std::unique_ptr<TDAgostino> CalcDAgostino(const TVariable& x) const;
    // x sorted ascending. Up to 50 values W is judged against the table;
    // beyond, up to 5000, Royston's approximation gives W and its p-value.
    std::unique_ptr<TShapiroWilk> CalcShapiroWilk(const TVariable& x) const;
    // Kind 0 chi-square, 1 LM, 2 ALM; the skewness and the excess kurtosis
    // of the data (a null one leaves the test not calculated).
    std::unique_ptr<TJarqueBera> CalcJarqueBera(const TVariable& x, int kind, const Value& skewness,
                                                const Value& kurtosis) const;

  private:
    std::unique_ptr<TShapiroWilk> ShapiroWilkByApproximation(
        const TVariable& x, std::unique_ptr<TShapiroWilk> result) const;

    IMessageSink& fMessages;
};

}  // namespace qv
