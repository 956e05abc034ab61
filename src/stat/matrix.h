#pragma once

// A small dense matrix of doubles, numbered from 1 in rows and columns, with
// the operations the regressions need: products, transpose, minors,
// determinants by cofactor expansion and the inverse by Gauss–Jordan
// elimination with full pivoting.
//
// A cell access outside the matrix tells the user through the message sink
// ("Matrix desired index is out of range: " index "/" count) and has no effect.

#include <memory>
#include <vector>

#include "stat/value.h"

namespace qv {

class IMessageSink;
class TVariable;

class TMatrix {
  public:
    // A rows×cols matrix of zeros.
    explicit TMatrix(IMessageSink& sink, int rows = 0, int cols = 0);

    int Rows() const { return fRows; }
    int Cols() const { return fCols; }
    IMessageSink& Sink() const { return *fSink; }

    // Discards every cell: the new size, all cells 0. Negative sizes count as 0.
    void SetSize(int rows, int cols);
    // The target gets this size and a copy of every cell.
    void CopyTo(TMatrix& target) const;

    // The cell (row, col); unset when the position is outside the matrix.
    Value GetCell(int row, int col) const;
    // False when the position is outside the matrix.
    bool SetCell(int row, int col, double number);
    void Fill(double number);

    // Cell (r, col) = variable item r−1 (a null counts as 0), for every row the
    // variable reaches.
    void SetColumnFromVariable(int col, const TVariable& variable);
    // Clears the variable and appends the cells (1, col) … (Rows, col).
    void GetColumnToVariable(int col, TVariable& variable) const;
    // Copies column `sourceCol` of the source into column `col`; false when the
    // row counts differ or either column does not exist.
    bool SetColumnFrom(int col, const TMatrix& source, int sourceCol);
    // Exchanges cell (r1, c1) with cell (r2, c2).
    void SwapCells(int r1, int c1, int c2, int r2);

    bool IsSquare() const { return fRows > 0 && fRows == fCols; }

    // this·other; none when other is missing, a dimension is 0 or Cols ≠ other.Rows.
    std::unique_ptr<TMatrix> Multiply(const TMatrix* other) const;
    std::unique_ptr<TMatrix> Transpose() const;
    // `out` becomes the source without row `skipRow` and column `skipCol`; false
    // when the source has fewer than 2 rows or has no such row or column.
    static bool GetMinor(const TMatrix& source, TMatrix& out, int skipCol, int skipRow);
    // Null when the matrix is not square or the determinant is not a finite number.
    Value GetDeterminant() const;
    // None when the matrix is singular (or not square).
    std::unique_ptr<TMatrix> Inverse() const;

    // Direct access for loops that have checked their bounds (0-based, row-major).
    double At(int row0, int col0) const {
        return fCells[static_cast<size_t>(row0) * static_cast<size_t>(fCols) +
                      static_cast<size_t>(col0)];
    }
    double& At(int row0, int col0) {
        return fCells[static_cast<size_t>(row0) * static_cast<size_t>(fCols) +
                      static_cast<size_t>(col0)];
    }

  private:
    // The item index of a valid position; none (after the message) otherwise.
    bool CellIndex(int row, int col, size_t& index) const;

    IMessageSink* fSink;
    int fRows = 0;
    int fCols = 0;
    std::vector<double> fCells;  // row-major, Rows·Cols items
};

// Solves a·x = b in place by Gauss–Jordan elimination with full pivoting: on
// success a holds its inverse and b the solution. a must be square and b one
// column of as many rows; otherwise false and nothing changes. A pivot whose
// magnitude (in single precision) is below 1e-8 means a singular matrix: false,
// with a and b left partly transformed.
bool GaussJordan(TMatrix& a, TMatrix& b);

}  // namespace qv
