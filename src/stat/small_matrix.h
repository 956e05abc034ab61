#pragma once

// A plain dense matrix of doubles (0-based, row-major) for the state-space
// algebra of the forecasting models: products, sums, transpose, Kronecker
// product and a least-squares solve. No checks beyond assertions of shape in
// debug builds; the callers build matrices of matching sizes.

#include <cstddef>
#include <vector>

namespace qv {

class TSmallMatrix {
  public:
    TSmallMatrix() = default;
    TSmallMatrix(int rows, int cols, double fill = 0.0);

    int Rows() const { return fRows; }
    int Cols() const { return fCols; }
    double& operator()(int r, int c) { return fCells[Index(r, c)]; }
    double operator()(int r, int c) const { return fCells[Index(r, c)]; }

    TSmallMatrix Transposed() const;
    // The columns stacked into one column.
    TSmallMatrix Vectorised() const;

    friend TSmallMatrix operator*(const TSmallMatrix& a, const TSmallMatrix& b);
    friend TSmallMatrix operator+(const TSmallMatrix& a, const TSmallMatrix& b);
    friend TSmallMatrix operator*(const TSmallMatrix& a, double s);

  private:
    std::size_t Index(int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(fCols) +
               static_cast<std::size_t>(c);
    }
    int fRows = 0;
    int fCols = 0;
    std::vector<double> fCells;
};

TSmallMatrix Kronecker(const TSmallMatrix& a, const TSmallMatrix& b);

// The least-squares solution of x·β ≈ y by Householder QR; empty when x has
// more columns than rows or is rank deficient.
std::vector<double> LeastSquares(const TSmallMatrix& x, const std::vector<double>& y);

}  // namespace qv
