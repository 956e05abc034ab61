#include "stat/multiple_regression.h"

#include <cmath>
#include <utility>

#include "stat/matrix.h"

namespace qv {

TMultipleRegression::TMultipleRegression(IMessageSink& sink, const TVariable* y,
                                         std::vector<const TVariable*> regressors)
    : fSink(sink), fY(y), fRegressors(std::move(regressors)) {}

bool TMultipleRegression::Calc() {
    fCoefficients.Clear();
    if (!fY || fY->Count() == 0 || fRegressors.empty()) return false;
    const int n = fY->Count();
    for (const TVariable* regressor : fRegressors)
        if (!regressor || regressor->Count() != n) return false;

    const int m = static_cast<int>(fRegressors.size());
    TMatrix yc(fSink, n, 1);
    yc.SetColumnFromVariable(1, *fY);
    TMatrix x(fSink, n, m + 1);
    for (int r = 0; r < n; ++r) x.At(r, 0) = 1.0;
    for (int j = 0; j < m; ++j)
        x.SetColumnFromVariable(j + 2, *fRegressors[static_cast<size_t>(j)]);

    const auto xt = x.Transpose();
    const auto xtx = xt->Multiply(&x);
    const auto inverse = xtx ? xtx->Inverse() : nullptr;
    if (!inverse) return false;
    const auto xty = xt->Multiply(&yc);
    const auto beta = inverse->Multiply(xty.get());
    if (!beta) return false;
    for (int r = 0; r < beta->Rows(); ++r)
        if (!std::isfinite(beta->At(r, 0))) return false;
    beta->GetColumnToVariable(1, fCoefficients);
    return true;
}

}  // namespace qv
