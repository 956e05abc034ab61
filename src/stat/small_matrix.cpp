/*
 * Implements a dense row-major matrix of doubles and the algebra on it: construction with a fill
 * value, transpose, column stacking, product, sum, scaling, the Kronecker product and a
 * least-squares solve. Each operation leaves its inputs untouched and builds a new matrix. Shapes
 * are checked only by assertions. The solve copies x and y, triangularises the copy with
 * Householder reflections that are applied to y as well, then back-substitutes on the upper
 * triangle.
 */
#include "stat/small_matrix.h"

#include <cassert>
#include <cmath>

namespace qv {

// The cell count is multiplied in size_t, so rows·cols cannot overflow int arithmetic.
TSmallMatrix::TSmallMatrix(int rows, int cols, double fill)
    : fRows(rows),
      fCols(cols),
      fCells(static_cast<size_t>(rows) * static_cast<size_t>(cols), fill) {}

TSmallMatrix TSmallMatrix::Transposed() const {
    // The result has swapped dimensions, so a 2×3 matrix gives a 3×2 one with (r,c) moved to
    // (c,r).
    TSmallMatrix t(fCols, fRows);
    for (int r = 0; r < fRows; ++r)
        for (int c = 0; c < fCols; ++c) t(c, r) = (*this)(r, c);
    return t;
}

TSmallMatrix TSmallMatrix::Vectorised() const {
    TSmallMatrix v(fRows * fCols, 1);
    for (int c = 0; c < fCols; ++c)
        for (int r = 0; r < fRows; ++r) v(c * fRows + r, 0) = (*this)(r, c);
    return v;
}

TSmallMatrix operator*(const TSmallMatrix& a, const TSmallMatrix& b) {
    assert(a.fCols == b.fRows);
    // p starts filled with 0, so the += below accumulates each product; the r-k-c order walks b
    // row by row.
    TSmallMatrix p(a.fRows, b.fCols);
    for (int r = 0; r < a.fRows; ++r)
        for (int k = 0; k < a.fCols; ++k) {
            const double v = a(r, k);
            // A zero entry of a skips its whole row of b.
            if (v == 0) continue;
            for (int c = 0; c < b.fCols; ++c) p(r, c) += v * b(k, c);
        }
    return p;
}

TSmallMatrix operator+(const TSmallMatrix& a, const TSmallMatrix& b) {
    assert(a.fRows == b.fRows && a.fCols == b.fCols);
    TSmallMatrix s = a;
    // Equal shapes mean equal layouts, so adding the flat cells index by index adds matching
    // entries.
    for (size_t i = 0; i < s.fCells.size(); ++i) s.fCells[i] += b.fCells[i];
    return s;
}

TSmallMatrix operator*(const TSmallMatrix& a, double s) {
    TSmallMatrix p = a;
    for (double& v : p.fCells) v *= s;
    return p;
}

TSmallMatrix Kronecker(const TSmallMatrix& a, const TSmallMatrix& b) {
    TSmallMatrix k(a.Rows() * b.Rows(), a.Cols() * b.Cols());
    for (int i = 0; i < a.Rows(); ++i)
        for (int j = 0; j < a.Cols(); ++j)
            for (int r = 0; r < b.Rows(); ++r)
                for (int c = 0; c < b.Cols(); ++c)
                    k(i * b.Rows() + r, j * b.Cols() + c) = a(i, j) * b(r, c);
    return k;
}

std::vector<double> LeastSquares(const TSmallMatrix& x, const std::vector<double>& y) {
    const int n = x.Rows(), p = x.Cols();
    // Empty when there are no columns, fewer rows than columns, or y does not have one value per
    // row.
    if (p == 0 || n < p || static_cast<int>(y.size()) != n) return {};
    TSmallMatrix a = x;
    std::vector<double> b = y;
    for (int k = 0; k < p; ++k) {
        double norm = 0;
        for (int i = k; i < n; ++i) norm += a(i, k) * a(i, k);
        norm = std::sqrt(norm);
        if (norm == 0) return {};
        // Alpha takes the sign opposite to a(k,k), so v[0] = a(k,k) − alpha adds magnitudes
        // instead of cancelling them. For a column tail (3,4): norm 5, alpha −5, v (8,4), and
        // reflecting gives (−5,0).
        const double alpha = a(k, k) > 0 ? -norm : norm;
        std::vector<double> v(static_cast<size_t>(n - k));
        for (int i = k; i < n; ++i) v[static_cast<size_t>(i - k)] = a(i, k);
        v[0] -= alpha;
        double vv = 0;
        for (double e : v) vv += e * e;
        if (vv == 0) continue;
        // Applies I − 2·v·vᵀ/vv to rows k…n−1 of one column, read and written through get and set,
        // so the same code serves a's columns and b.
        const auto reflect = [&](auto get, auto set) {
            double dot = 0;
            for (int i = k; i < n; ++i) dot += v[static_cast<size_t>(i - k)] * get(i);
            const double f = 2 * dot / vv;
            for (int i = k; i < n; ++i) set(i, get(i) - f * v[static_cast<size_t>(i - k)]);
        };
        for (int c = k; c < p; ++c)
            reflect([&](int i) { return a(i, c); }, [&](int i, double w) { a(i, c) = w; });
        // b gets every reflection a gets, so after the loop its first p entries are those of Qᵀy.
        reflect([&](int i) { return b[static_cast<size_t>(i)]; },
                [&](int i, double w) { b[static_cast<size_t>(i)] = w; });
    }
    double largest = 0;
    for (int k = 0; k < p; ++k) largest = std::max(largest, std::fabs(a(k, k)));
    std::vector<double> beta(static_cast<size_t>(p));
    for (int k = p - 1; k >= 0; --k) {
        // A diagonal entry within 1e-12 of the largest diagonal magnitude counts as rank
        // deficiency, and the result is empty.
        if (std::fabs(a(k, k)) <= 1e-12 * largest) return {};
        double s = b[static_cast<size_t>(k)];
        // Back substitution runs from the last row up, so each beta[c] with c > k is already
        // known.
        for (int c = k + 1; c < p; ++c) s -= a(k, c) * beta[static_cast<size_t>(c)];
        beta[static_cast<size_t>(k)] = s / a(k, k);
    }
    return beta;
}

}  // namespace qv
