#pragma once

// Ordinary least squares of Y on m regressors with an intercept:
// β = (XᵀX)⁻¹·Xᵀy, the inverse by Gauss–Jordan elimination. Nulls count as 0.

#include <vector>

#include "stat/variable.h"

namespace qv {

class IMessageSink;

class TMultipleRegression {
  public:
    // Neither y nor the regressors are owned; they must outlive Calc.
    TMultipleRegression(IMessageSink& sink, const TVariable* y,
                        std::vector<const TVariable*> regressors);

    const TVariable* Y() const { return fY; }
    const std::vector<const TVariable*>& Regressors() const { return fRegressors; }
    // After a successful Calc: the intercept, then one coefficient per regressor.
    const TVariable& Coefficients() const { return fCoefficients; }

    // False (with no coefficients) when y is missing or empty, there is no
    // regressor, a regressor is missing or has another count than y, or XᵀX
    // has no inverse.
    bool Calc();

  private:
    IMessageSink& fSink;
    const TVariable* fY;
    std::vector<const TVariable*> fRegressors;
    TVariable fCoefficients;
};

}  // namespace qv
