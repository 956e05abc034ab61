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

// The leading columns a fit with y may take: none when a y is not finite,
// else those before the first of another length or with a value not
// finite, and no more than there are rows.
size_t UsableColumns(const TRealColumns& columns, const std::vector<double>& y) {
    for (double v : y)
        if (!std::isfinite(v)) return 0;
    size_t usable = 0;
    for (; usable < columns.size() && usable < y.size(); ++usable) {
        const auto& column = columns[usable];
        if (column.size() != y.size()) break;
        if (!std::all_of(column.begin(), column.end(), [](TReal v) { return std::isfinite(v); }))
            break;
    }
    return usable;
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

// The fit of the first p columns from the reduced system: R's columns
// r[j][0 … j], Qᵀy's first p entries and the residual sum of squares, of n rows.
TLeastSquaresFit Solve(const TRealColumns& r, size_t p, const std::vector<TReal>& qty, TReal rss,
                       size_t n) {
    TLeastSquaresFit fit;
    fit.preciseCoefficients.assign(p, 0.0L);
    for (size_t i = p; i-- > 0;) {
        TReal sum = qty[i];
        for (size_t j = i + 1; j < p; ++j) sum -= r[j][i] * fit.preciseCoefficients[j];
        fit.preciseCoefficients[i] = sum / r[i][i];
    }
    fit.coefficients.assign(fit.preciseCoefficients.begin(), fit.preciseCoefficients.end());
    fit.residualSumOfSquares = static_cast<double>(rss);
    fit.residualDegreesOfFreedom = static_cast<int>(n - p);
    if (n == p) return fit;

    // (XᵀX)⁻¹ = R⁻¹R⁻ᵀ.
    const TReal variance = rss / static_cast<TReal>(n - p);
    const auto inv = InverseUpper(r, p);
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

TReal SumOfSquares(const std::vector<TReal>& v, size_t from) {
    TReal sum = 0;
    for (size_t i = from; i < v.size(); ++i) sum += v[i] * v[i];
    return sum;
}

// Reduces the columns a (each of qty's length) to R in place by Householder
// reflections, and qty to Qᵀqty with them, calling reduced(k) once column k
// is reduced. Column k's reflection reads it and the columns before it
// only. Returns the columns reduced: all, or those before the first that is
// (numerically) dependent on the columns before it.
template <class Reduced>
size_t Reduce(TRealColumns& a, std::vector<TReal>& qty, const Reduced& reduced) {
    const size_t n = qty.size(), p = a.size();
    // The norms of the columns as given, before the reduction works on them in place.
    std::vector<TReal> columnNorms;
    for (const auto& column : a) columnNorms.push_back(Norm(column, 0));
    std::vector<TReal> v(n, 0.0L);  // read from row k on only

    for (size_t k = 0; k < p; ++k) {
        const TReal columnNorm = columnNorms[k];
        const TReal alpha = Norm(a[k], k);
        if (columnNorm == 0 || alpha <= kRankTolerance * columnNorm) return k;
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
        reduced(k);
    }
    return p;
}

// Rows reduced at a time under the triangle: a block's columns stay in the cache.
constexpr size_t kRowBlock = 256;
// Rows of a part of a long design reduced on its own, and the most parts. The
// parts depend on the rows alone, so the result does not depend on the cores.
constexpr int kPartRows = 16384;
constexpr int kMaxParts = 8;
// Partial sums a dot product keeps side by side, for the processor's vector lanes.
constexpr size_t kLanes = 8;

// The rows reduced so far: R's columns r[j][0 … p−1] (zero below the
// diagonal), Qᵀy's first p entries as column p, and the sum of squares of the
// residual entries.
struct TTriangle {
    std::vector<std::vector<double>> r;
    double rss = 0;
    std::vector<double> columnSquares;  // Σx² of each column of the rows given
    bool finite = true;

    explicit TTriangle(size_t p) : r(p + 1, std::vector<double>(p, 0.0)), columnSquares(p, 0.0) {}
};

double Dot(const double* a, const double* b, size_t n) {
    double lane[kLanes] = {};
    size_t i = 0;
    for (; i + kLanes <= n; i += kLanes)
        for (size_t l = 0; l < kLanes; ++l) lane[l] += a[i + l] * b[i + l];
    double sum = 0;
    for (; i < n; ++i) sum += a[i] * b[i];
    for (double v : lane) sum += v;
    return sum;
}

// Reduces rows given column by column (block[j][0 … rows−1], y last) into the
// triangle: the reflection of column k touches row k of the triangle and the
// block's rows, nothing else (the triangle is zero below its diagonal).
void ReduceBlock(TTriangle& t, double* const* block, size_t rows) {
    const size_t p = t.r.size() - 1;
    for (size_t k = 0; k < p; ++k) {
        const double* bk = block[k];
        const double below = Dot(bk, bk, rows);
        if (below == 0) continue;  // nothing left to put on the diagonal
        const double top = t.r[k][k];
        const double alpha = std::sqrt(top * top + below);
        const double beta = top > 0 ? -alpha : alpha;
        const double vTop = top - beta;
        const double vv = vTop * vTop + below;
        for (size_t j = k + 1; j <= p; ++j) {
            double* bj = block[j];
            const double f = 2 * (vTop * t.r[j][k] + Dot(bk, bj, rows)) / vv;
            t.r[j][k] -= f * vTop;
            for (size_t i = 0; i < rows; ++i) bj[i] -= f * bk[i];
        }
        t.r[k][k] = beta;
    }
    t.rss += Dot(block[p], block[p], rows);
}

// Reduces rows from … to−1 of the source into a triangle of their own.
TTriangle ReduceRows(int from, int to, size_t p, const TLeastSquares::TRowSource& source) {
    TTriangle t(p);
    std::vector<double> values((p + 1) * kRowBlock);
    std::vector<double*> block(p + 1);
    for (size_t j = 0; j <= p; ++j) block[j] = values.data() + j * kRowBlock;
    std::vector<double> row(p);
    for (int first = from; first < to; first += static_cast<int>(kRowBlock)) {
        const size_t rows = std::min<size_t>(kRowBlock, static_cast<size_t>(to - first));
        for (size_t i = 0; i < rows; ++i) {
            double y = 0;
            source(first + static_cast<int>(i), row.data(), y);
            for (size_t j = 0; j < p; ++j) {
                block[j][i] = row[j];
                t.columnSquares[j] += row[j] * row[j];
                t.finite = t.finite && std::isfinite(row[j]);
            }
            block[p][i] = y;
            t.finite = t.finite && std::isfinite(y);
        }
        ReduceBlock(t, block.data(), rows);
    }
    return t;
}

// Puts the rows of `other` into `t`: its triangle is reduced as a block of p rows.
void Merge(TTriangle& t, TTriangle& other) {
    const size_t p = t.r.size() - 1;
    std::vector<double*> block(p + 1);
    for (size_t j = 0; j <= p; ++j) block[j] = other.r[j].data();
    ReduceBlock(t, block.data(), p);
    t.rss += other.rss;
    for (size_t j = 0; j < p; ++j) t.columnSquares[j] += other.columnSquares[j];
    t.finite = t.finite && other.finite;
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
    const size_t p = columns.size();
    if (p == 0 || UsableColumns(columns, y) < p) return std::nullopt;
    TRealColumns a = std::move(columns);
    std::vector<TReal> qty(y.begin(), y.end());
    if (Reduce(a, qty, [](size_t) {}) < p) return std::nullopt;
    return Solve(a, p, qty, SumOfSquares(qty, p), y.size());
}

std::vector<std::optional<TLeastSquaresFit>> TLeastSquares::FitNested(
    TRealColumns&& columns, const std::vector<double>& y) {
    std::vector<std::optional<TLeastSquaresFit>> fits(columns.size());
    TRealColumns a = std::move(columns);
    a.resize(UsableColumns(a, y));
    std::vector<TReal> qty(y.begin(), y.end());
    // Once column k is reflected, columns 0 … k and Qᵀy's first k + 1 entries
    // are as they stay: the fit of those columns is read off there.
    Reduce(a, qty,
           [&](size_t k) { fits[k] = Solve(a, k + 1, qty, SumOfSquares(qty, k + 1), y.size()); });
    return fits;
}

std::optional<TLeastSquaresFit> TLeastSquares::FitRows(int rows, int columns,
                                                       const TRowSource& source) {
    if (columns <= 0 || rows < columns) return std::nullopt;
    const size_t p = static_cast<size_t>(columns);
    const int parts = std::clamp(rows / kPartRows, 1, kMaxParts);
    std::vector<TTriangle> triangles(static_cast<size_t>(parts), TTriangle(p));
    const auto bound = [&](int q) {
        return static_cast<int>(static_cast<long long>(rows) * q / parts);
    };
    RunTasks(parts,
             [&](int q) { triangles[size_t(q)] = ReduceRows(bound(q), bound(q + 1), p, source); });
    TTriangle& t = triangles[0];
    for (size_t q = 1; q < triangles.size(); ++q) Merge(t, triangles[q]);
    if (!t.finite) return std::nullopt;
    for (size_t k = 0; k < p; ++k) {
        const double columnNorm = std::sqrt(t.columnSquares[k]);
        if (columnNorm == 0 || std::fabs(t.r[k][k]) <= kRankTolerance * columnNorm)
            return std::nullopt;
    }
    TRealColumns r;
    for (size_t j = 0; j < p; ++j) r.emplace_back(t.r[j].begin(), t.r[j].end());
    const std::vector<TReal> qty(t.r[p].begin(), t.r[p].end());
    return Solve(r, p, qty, t.rss, static_cast<size_t>(rows));
}

}  // namespace qv
