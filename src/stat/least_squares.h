#pragma once

// Linear least squares by Householder QR: the design matrix is reduced to
// R without forming XᵀX, so the fit loses the digits of cond(X), not of
// cond(X)². Also the parameter standard errors σ·√diag((XᵀX)⁻¹), taken from
// R⁻¹, for the reports' t statistics.

#include <functional>
#include <optional>
#include <vector>

namespace qv {

struct TLeastSquaresFit {
    std::vector<double> coefficients;              // one per column, in column order
    std::vector<long double> preciseCoefficients;  // the same before rounding to double
    std::vector<double> standardErrors;            // empty without residual degrees of freedom
    // σ²·(XᵀX)⁻¹, row by row; empty without residual degrees of freedom.
    std::vector<std::vector<double>> covariance;
    double residualSumOfSquares = 0;
    int residualDegreesOfFreedom = 0;  // rows − columns
};

class TLeastSquares {
  public:
    // Minimises ‖y − Σ b_j·column_j‖. Every column has y's length. None when
    // there are no columns, fewer rows than columns, a length differs, a value
    // is not finite, or the columns are (numerically) linearly dependent.
    static std::optional<TLeastSquaresFit> Fit(const std::vector<std::vector<double>>& columns,
                                               const std::vector<double>& y);
    // The same with columns given in extended precision (the reduction runs in
    // it either way, where the platform has it).
    static std::optional<TLeastSquaresFit> Fit(const std::vector<std::vector<long double>>& columns,
                                               const std::vector<double>& y);
    // The same, reducing the given columns in place (no copy of a long design).
    static std::optional<TLeastSquaresFit> Fit(std::vector<std::vector<long double>>&& columns,
                                               const std::vector<double>& y);
    // The fits of the leading columns from one reduction of them all: element
    // j is the fit of columns 0 … j, the same to the bit as Fit of those
    // columns alone (a column's reduction reads only the columns before it).
    // Empty where Fit would give none: from the first column that is of
    // another length, not finite, beyond the rows or dependent on the columns
    // before it on, and all of them when a y is not finite.
    static std::vector<std::optional<TLeastSquaresFit>> FitNested(
        std::vector<std::vector<long double>>&& columns, const std::vector<double>& y);

    // Writes row `row`'s value of every column to `values` and its y to `y`;
    // called from several threads at once.
    using TRowSource = std::function<void(int row, double* values, double& y)>;
    // The same fit over a design given a row at a time (rows 0 … rows−1 of
    // `columns` values), reduced in double precision: for a design of data,
    // whose condition is moderate, not of powers. The rows are reduced a block
    // at a time under the triangle of the rows before them, so a long design
    // is never held whole and the work stays in the cache; a long one is
    // reduced in parts side by side whose triangles are then merged.
    static std::optional<TLeastSquaresFit> FitRows(int rows, int columns, const TRowSource& row);
};

}  // namespace qv
