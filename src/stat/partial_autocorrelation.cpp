/*
 * Turns autocorrelations at lags 1 … n into partial autocorrelations by the Durbin–Levinson
 * recursion, one lag at a time. It keeps the previous lag's coefficients in phi and builds the
 * next set in next, then swaps the two.
 */
#include "stat/partial_autocorrelation.h"

#include <cmath>
#include <utility>
#include <vector>

#include "stat/variable.h"

namespace qv {

std::unique_ptr<TVariable> TPartialAutocorrelationCalc::CalcPartialAutocorrelation(
    const TVariable& acf) {
    const int n = acf.Count();
    // Empty input, any null, or any lag that is not finite gives null rather than a partial
    // series.
    if (n == 0 || acf.GetNullCount() > 0) return nullptr;
    std::vector<double> r(static_cast<size_t>(n) + 1);  // r[k] = autocorrelation of lag k
    for (int k = 1; k <= n; ++k) {
        r[static_cast<size_t>(k)] = acf.GetNumber(k - 1);
        if (!std::isfinite(r[static_cast<size_t>(k)])) return nullptr;
    }

    // phi[j] holds φ(k−1, j) of the previous lag, next[j] φ(k, j); index 0 unused.
    std::vector<double> phi(static_cast<size_t>(n) + 1, 0.0), next(phi.size(), 0.0);
    auto result = std::make_unique<TVariable>();
    result->Reserve(n);
    result->Add(r[1]);
    phi[1] = r[1];
    for (int k = 2; k <= n; ++k) {
        const size_t K = static_cast<size_t>(k);
        // φ(k,k) = (r(k) − Σ φ(k−1,j)·r(k−j)) / (1 − Σ φ(k−1,j)·r(j)).
        double num = r[K], den = 1;
        for (size_t j = 1; j < K; ++j) {
            num -= phi[j] * r[K - j];
            den -= phi[j] * r[j];
        }
        double pk = 0;
        // A zero denominator records 0 for this lag. A result above 1 but below 1.2 in magnitude
        // is clamped to ±1; one at or beyond 1.2 ends the whole result with null.
        if (den != 0) {
            pk = num / den;
            if (!std::isfinite(pk) || std::fabs(pk) >= 1.2) return nullptr;
            if (std::fabs(pk) > 1) pk = pk > 0 ? 1.0 : -1.0;
        }
        result->Add(pk);
        next[K] = pk;
        // φ(k,j) = φ(k−1,j) − φ(k,k)·φ(k−1,k−j). After the swap, next holds the old set, and its
        // entries are rewritten before the next lag reads them.
        for (size_t j = 1; j < K; ++j) next[j] = phi[j] - pk * phi[K - j];
        std::swap(phi, next);
    }
    return result;
}

}  // namespace qv
