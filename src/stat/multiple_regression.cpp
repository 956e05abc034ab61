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

    // XᵀX and Xᵀy a row of X at a time: every sum adds its products in the
    // order of the rows, as the product of the transposed matrix would, but
    // X is read once, row by row.
    TMatrix xtx(fSink, m + 1, m + 1), xty(fSink, m + 1, 1);
    for (int r = 0; r < n; ++r) {
        const double yr = yc.At(r, 0);
        for (int i = 0; i <= m; ++i) {
            const double xi = x.At(r, i);
            for (int j = 0; j <= m; ++j) xtx.At(i, j) += xi * x.At(r, j);
            xty.At(i, 0) += xi * yr;
        }
    }
    const auto inverse = xtx.Inverse();
    if (!inverse) return false;
    const auto beta = inverse->Multiply(&xty);
    if (!beta) return false;
    for (int r = 0; r < beta->Rows(); ++r)
        if (!std::isfinite(beta->At(r, 0))) return false;
    beta->GetColumnToVariable(1, fCoefficients);
    return true;
}

}  // namespace qv
