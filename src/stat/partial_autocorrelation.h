#pragma once

// Partial autocorrelations from autocorrelations by the Durbin–Levinson
// recursion.

#include <memory>

namespace qv {

class TVariable;

class TPartialAutocorrelationCalc {
  public:
    // acf holds the autocorrelations of lags 1 … n; the result the partial
    // autocorrelations of the same lags. None when acf is empty or holds a
    // null (or a number that is not finite), or when a partial autocorrelation
    // reaches 1.2 in magnitude. Magnitudes between 1 and 1.2 are cut to ±1; a
    // zero denominator gives 0 for that lag.
    static std::unique_ptr<TVariable> CalcPartialAutocorrelation(const TVariable& acf);
};

}  // namespace qv
