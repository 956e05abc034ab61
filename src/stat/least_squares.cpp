#include "stat/least_squares.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/task_pool.h"

namespace qv {
namespace {

// A diagonal entry of R this small beside its column's norm means the column
// lies (to rounding) in the span of the earlier ones.
constexpr double kRankTolerance = 1e-11;
// Rows times columns left to reflect from which a step runs on the task pool.
constexpr double kParallelWork = 1 << 21;

using TColumns = std::vector<std::vector<double>>;
// The reduction runs in extended precision where the platform has it: the
// fitted values of a polynomial keep their digits even where its terms cancel.
using TReal = long double;
using TRealColumns = std::vector<std::vector<TReal>>;

bool Usable(const TRealColumns& columns, const std::vector<double>& y) {
    if (columns.empty() || y.size() < columns.size()) return false;
    for (const auto& column : columns) {
        if (column.size() != y.size()) return false;
        for (TReal v : column)
            if (!std::isfinite(v)) return false;
    }
    for (double v : y)
        if (!std::isfinite(v)) return false;
    return true;
}

template <class T>
TReal Norm(const std::vector<T>& v, size_t from) {
    TReal scale = 0, sum = 1;  // scaled sum of squares, safe from overflow
    for (size_t i = from; i < v.size(); ++i) {
        const TReal a = std::fabs(static_cast<TReal>(v[i]));
        if (a == 0) continue;
        if (a > scale) {
            sum = 1 + sum * (scale / a) * (scale / a);
            scale = a;
        } else {
            sum += (a / scale) * (a / scale);
        }
    }
    return scale * std::sqrt(sum);
}

// Columns reflected in one pass: their dot products are independent sums,
// which the processor adds side by side.
constexpr int kReflectBlock = 4;

// Applies I − 2vvᵀ/(vᵀv), v zero above row k, to the columns c[0 … count−1]
// (count ≤ kReflectBlock) from row k on. Each column's sums run in the same
// order as on its own.
void Reflect(const std::vector<TReal>& v, TReal vv, size_t k, std::vector<TReal>* const* c,
             int count) {
    const size_t n = v.size();
    TReal dot[kReflectBlock] = {0, 0, 0, 0};
    if (count == kReflectBlock) {
        TReal *c0 = c[0]->data(), *c1 = c[1]->data(), *c2 = c[2]->data(), *c3 = c[3]->data();
        for (size_t i = k; i < n; ++i) {
            dot[0] += v[i] * c0[i];
            dot[1] += v[i] * c1[i];
            dot[2] += v[i] * c2[i];
            dot[3] += v[i] * c3[i];
        }
    } else {
        for (int j = 0; j < count; ++j) {
            const TReal* cj = c[j]->data();
            for (size_t i = k; i < n; ++i) dot[j] += v[i] * cj[i];
        }
    }
    for (int j = 0; j < count; ++j) {
        const TReal f = 2 * dot[j] / vv;
        TReal* cj = c[j]->data();
        for (size_t i = k; i < n; ++i) cj[i] -= f * v[i];
    }
}

// The upper triangle R⁻¹ (columns × columns) of an upper triangular R whose
// columns are a[j][0 … j].
TRealColumns InverseUpper(const TRealColumns& a, size_t p) {
    TRealColumns inv(p, std::vector<TReal>(p, 0.0L));  // inv[row][col]
    for (size_t j = 0; j < p; ++j) {
        inv[j][j] = 1 / a[j][j];
        for (size_t i = j; i-- > 0;) {
            TReal sum = 0;
            for (size_t m = i + 1; m <= j; ++m) sum += a[m][i] * inv[m][j];
            inv[i][j] = -sum / a[i][i];
        }
    }
    return inv;
}

}  // namespace

std::optional<TLeastSquaresFit> TLeastSquares::Fit(const TColumns& columns,
                                                   const std::vector<double>& y) {
    TRealColumns extended;
    for (const auto& column : columns) extended.emplace_back(column.begin(), column.end());
    return Fit(std::move(extended), y);
}

std::optional<TLeastSquaresFit> TLeastSquares::Fit(const TRealColumns& columns,
                                                   const std::vector<double>& y) {
    return Fit(TRealColumns(columns), y);
}

std::optional<TLeastSquaresFit> TLeastSquares::Fit(TRealColumns&& columns,
                                                   const std::vector<double>& y) {
    if (!Usable(columns, y)) return std::nullopt;
    const size_t n = y.size(), p = columns.size();
    // The norms of the columns as given, before the reduction works on them in place.
    std::vector<TReal> columnNorms;
    for (const auto& column : columns) columnNorms.push_back(Norm(column, 0));
    TRealColumns a = std::move(columns);
    std::vector<TReal> qty(y.begin(), y.end());
    std::vector<TReal> v(n, 0.0L);  // read from row k on only

    for (size_t k = 0; k < p; ++k) {
        const TReal columnNorm = columnNorms[k];
        const TReal alpha = Norm(a[k], k);
        if (columnNorm == 0 || alpha <= kRankTolerance * columnNorm) return std::nullopt;
        // v = x − βe_k with β of the sign opposite to x_k (no cancellation).
        for (size_t i = k; i < n; ++i) v[i] = a[k][i];
        const TReal beta = a[k][k] > 0 ? -alpha : alpha;
        v[k] -= beta;
        TReal vv = 0;
        for (size_t i = k; i < n; ++i) vv += v[i] * v[i];
        // The columns (and Qᵀy) are reflected independently, a block at a
        // time; a long design shares the blocks out.
        std::vector<std::vector<TReal>*> targets;
        for (size_t j = k; j < p; ++j) targets.push_back(&a[j]);
        targets.push_back(&qty);
        const int count = static_cast<int>(targets.size());
        const int blocks = (count + kReflectBlock - 1) / kReflectBlock;
        const auto reflect = [&](int b) {
            const int first = b * kReflectBlock;
            Reflect(v, vv, k, targets.data() + first, std::min(kReflectBlock, count - first));
        };
        if (static_cast<double>(count) * static_cast<double>(n - k) >= kParallelWork)
            RunTasks(blocks, reflect);
        else
            for (int b = 0; b < blocks; ++b) reflect(b);
        a[k][k] = beta;  // exact; the reflection leaves rounding below it
    }

    TLeastSquaresFit fit;
    fit.preciseCoefficients.assign(p, 0.0L);
    for (size_t i = p; i-- > 0;) {
        TReal sum = qty[i];
        for (size_t j = i + 1; j < p; ++j) sum -= a[j][i] * fit.preciseCoefficients[j];
        fit.preciseCoefficients[i] = sum / a[i][i];
    }
    fit.coefficients.assign(fit.preciseCoefficients.begin(), fit.preciseCoefficients.end());
    TReal rss = 0;
    for (size_t i = p; i < n; ++i) rss += qty[i] * qty[i];
    fit.residualSumOfSquares = static_cast<double>(rss);
    fit.residualDegreesOfFreedom = static_cast<int>(n - p);
    if (n == p) return fit;

    // (XᵀX)⁻¹ = R⁻¹R⁻ᵀ.
    const TReal variance = rss / static_cast<TReal>(n - p);
    const auto inv = InverseUpper(a, p);
    fit.covariance.assign(p, std::vector<double>(p, 0.0));
    for (size_t i = 0; i < p; ++i)
        for (size_t j = 0; j < p; ++j) {
            TReal sum = 0;
            for (size_t m = std::max(i, j); m < p; ++m) sum += inv[i][m] * inv[j][m];
            fit.covariance[i][j] = static_cast<double>(variance * sum);
        }
    for (size_t i = 0; i < p; ++i) fit.standardErrors.push_back(std::sqrt(fit.covariance[i][i]));
    return fit;
}

}  // namespace qv
