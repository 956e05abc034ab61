/*
 * Keeps a dense matrix row-major in one vector, with 1-based checked cell access through
 * CellIndex, which reports any outside position to the sink, and 0-based At accessors without a
 * check for loops that bound themselves. On these rest the column transfers from and to variables,
 * product, transpose, minors, a determinant by recursive cofactor expansion, and the inverse,
 * which runs GaussJordan on a copy. Operations that can fail return a null pointer, false or a
 * null value.
 */
#include "stat/matrix.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "stat/variable.h"

namespace qv {

TMatrix::TMatrix(IMessageSink& sink, int rows, int cols) : fSink(&sink) {
    SetSize(rows, cols);
}

void TMatrix::SetSize(int rows, int cols) {
    fRows = rows > 0 ? rows : 0;
    fCols = cols > 0 ? cols : 0;
    // Every resize zeroes all cells, even when the size stays the same.
    fCells.assign(static_cast<size_t>(fRows) * static_cast<size_t>(fCols), 0.0);
}

void TMatrix::CopyTo(TMatrix& target) const {
    if (&target == this) return;
    target.fRows = fRows;
    target.fCols = fCols;
    target.fCells = fCells;
}

bool TMatrix::CellIndex(int row, int col, size_t& index) const {
    // The row and the column are checked on their own: (1, 3) of a 2×2 matrix
    // is outside it, not the cell (2, 1).
    const long long item = (static_cast<long long>(row) - 1) * fCols + col - 1;
    // The index is formed in 64 bits before the check so the message can show it even for
    // positions far outside; the count shown is the number of cells.
    if (row >= 1 && row <= fRows && col >= 1 && col <= fCols) {
        index = static_cast<size_t>(item);
        return true;
    }
    fSink->ShowError("Matrix desired index is out of range: " + FormatInt(item) + "/" +
                     FormatInt(static_cast<long long>(fCells.size())));
    return false;
}

Value TMatrix::GetCell(int row, int col) const {
    size_t index = 0;
    if (!CellIndex(row, col, index)) return Value();
    return fCells[index];
}

bool TMatrix::SetCell(int row, int col, double number) {
    size_t index = 0;
    if (!CellIndex(row, col, index)) return false;
    fCells[index] = number;
    return true;
}

void TMatrix::Fill(double number) {
    fCells.assign(fCells.size(), number);
}

void TMatrix::SetColumnFromVariable(int col, const TVariable& variable) {
    const int count = variable.Count();
    const std::span<const Value::Kind> kinds = variable.Kinds();
    const bool numbersAndNulls = std::all_of(kinds.begin(), kinds.end(), [](Value::Kind kind) {
        return kind == Value::Kind::Number || kind == Value::Kind::Null;
    });
    // The fast path needs every item to be a number or a null and the whole column inside;
    // otherwise each row goes through SetCell, so each row past the matrix is reported and
    // skipped. Rows beyond the variable's count keep their old cells either way.
    if (numbersAndNulls && col >= 1 && col <= fCols && count <= fRows) {
        // No item to convert and every cell inside: no check per cell.
        const std::span<const double> numbers = variable.Numbers();
        for (int r = 0; r < count; ++r) {
            const size_t i = static_cast<size_t>(r);
            // A null becomes 0; with an empty kind list every item is taken as a number.
            At(r, col - 1) = kinds.empty() || kinds[i] == Value::Kind::Number ? numbers[i] : 0.0;
        }
        return;
    }
    for (int r = 1; r <= count; ++r) SetCell(r, col, variable.GetValueOrZero(r - 1));
}

void TMatrix::GetColumnToVariable(int col, TVariable& variable) const {
    variable.Clear();
    variable.Reserve(fRows);
    // Each cell goes through GetCell, so an invalid column appends Rows unset values, each with a
    // message.
    for (int r = 1; r <= fRows; ++r) variable.Add(GetCell(r, col));
}

bool TMatrix::SetColumnFrom(int col, const TMatrix& source, int sourceCol) {
    if (source.fRows != fRows || sourceCol < 1 || sourceCol > source.fCols || col < 1 ||
        col > fCols)
        return false;
    for (int r = 0; r < fRows; ++r) At(r, col - 1) = source.At(r, sourceCol - 1);
    return true;
}

void TMatrix::SwapCells(int r1, int c1, int c2, int r2) {
    size_t first = 0, second = 0;
    const bool firstValid = CellIndex(r1, c1, first);
    const bool secondValid = CellIndex(r2, c2, second);
    // Both positions are checked, and each invalid one reported, before anything moves; with
    // either invalid nothing changes. The second column comes before the second row in the
    // parameters.
    if (firstValid && secondValid) std::swap(fCells[first], fCells[second]);
}

std::unique_ptr<TMatrix> TMatrix::Multiply(const TMatrix* other) const {
    if (!other || fRows == 0 || fCols == 0 || other->fRows == 0 || other->fCols == 0 ||
        fCols != other->fRows)
        return nullptr;
    auto product = std::make_unique<TMatrix>(*fSink, fRows, other->fCols);
    for (int i = 0; i < fRows; ++i)
        for (int j = 0; j < other->fCols; ++j) {
            double sum = 0;
            for (int k = 0; k < fCols; ++k) sum += At(i, k) * other->At(k, j);
            product->At(i, j) = sum;
        }
    return product;
}

std::unique_ptr<TMatrix> TMatrix::Transpose() const {
    auto transposed = std::make_unique<TMatrix>(*fSink, fCols, fRows);
    for (int i = 0; i < fRows; ++i)
        for (int j = 0; j < fCols; ++j) transposed->At(j, i) = At(i, j);
    return transposed;
}

bool TMatrix::GetMinor(const TMatrix& source, TMatrix& out, int skipCol, int skipRow) {
    // Column comes before row in the parameters. Example: skipping row 1 and column 2 of a 3×3
    // leaves rows 2–3 and columns 1 and 3 as a 2×2.
    if (source.fRows < 2 || skipRow < 1 || skipRow > source.fRows || skipCol < 1 ||
        skipCol > source.fCols)
        return false;
    // Read everything first: `out` may be the source itself.
    TMatrix minor(*out.fSink, source.fRows - 1, source.fCols - 1);
    for (int r = 0, mr = 0; r < source.fRows; ++r) {
        if (r == skipRow - 1) continue;
        for (int c = 0, mc = 0; c < source.fCols; ++c) {
            if (c == skipCol - 1) continue;
            minor.At(mr, mc++) = source.At(r, c);
        }
        ++mr;
    }
    out = std::move(minor);
    return true;
}

namespace {

// Cofactor expansion along the first remaining row: `cols` holds the columns
// still in the minor, `row` its first row; `scratch` one column list per level.
double Cofactors(const TMatrix& m, int row, const std::vector<int>& cols,
                 std::vector<std::vector<int>>& scratch) {
    const size_t n = cols.size();
    // Example for a 2×2 with cols {0, 1}: j = 0 adds m(0,0)·m(1,1), j = 1 subtracts m(0,1)·m(1,0).
    // The expansion takes n! products.
    if (n == 1) return m.At(row, cols[0]);
    // Each depth refills only its own row's list, and only after the recursion has read it, so one
    // list per row is enough.
    std::vector<int>& rest = scratch[static_cast<size_t>(row)];
    double det = 0;
    for (size_t j = 0; j < n; ++j) {
        rest.clear();
        for (size_t c = 0; c < n; ++c)
            if (c != j) rest.push_back(cols[c]);
        const double sign = j % 2 == 0 ? 1.0 : -1.0;
        det += sign * m.At(row, cols[j]) * Cofactors(m, row + 1, rest, scratch);
    }
    return det;
}

}  // namespace

Value TMatrix::GetDeterminant() const {
    if (!IsSquare()) return kNull;
    std::vector<int> cols(static_cast<size_t>(fCols));
    for (int c = 0; c < fCols; ++c) cols[static_cast<size_t>(c)] = c;
    std::vector<std::vector<int>> scratch(static_cast<size_t>(fRows));
    const double det = Cofactors(*this, 0, cols, scratch);
    // An overflowing or NaN determinant comes back as null.
    if (!std::isfinite(det)) return kNull;
    return det;
}

std::unique_ptr<TMatrix> TMatrix::Inverse() const {
    auto inverse = std::make_unique<TMatrix>(*fSink);
    // GaussJordan works in place, so it runs on a copy; the zero column only meets its need for a
    // right-hand side and is discarded.
    CopyTo(*inverse);
    TMatrix column(*fSink, fRows, 1);
    if (!GaussJordan(*inverse, column)) return nullptr;
    for (double cell : inverse->fCells)
        if (!std::isfinite(cell)) return nullptr;
    return inverse;
}

bool GaussJordan(TMatrix& a, TMatrix& b) {
    if (!a.IsSquare() || b.Cols() != 1 || b.Rows() != a.Rows()) return false;
    const int n = a.Rows();
    std::vector<bool> used(static_cast<size_t>(n), false);  // rows/columns used as pivots
    std::vector<int> pivotRows(static_cast<size_t>(n)), pivotCols(static_cast<size_t>(n));

    for (int step = 0; step < n; ++step) {
        // The largest remaining magnitude; among equal ones the last scanned wins.
        // Rows and columns that already hold a pivot are out of the search.
        double largest = 0;
        int pivotRow = 0, pivotCol = 0;
        bool found = false;
        for (int j = 0; j < n; ++j) {
            if (used[static_cast<size_t>(j)]) continue;
            for (int k = 0; k < n; ++k) {
                if (used[static_cast<size_t>(k)]) continue;
                const double magnitude = std::fabs(a.At(j, k));
                if (!found || magnitude >= largest) {
                    largest = magnitude;
                    pivotRow = j;
                    pivotCol = k;
                    found = true;
                }
            }
        }
        // Only the column's flag is set: after the swap below the pivot sits at (pivotCol,
        // pivotCol), so that one index now marks both the used row and the used column.
        used[static_cast<size_t>(pivotCol)] = true;
        if (pivotRow != pivotCol) {
            for (int c = 0; c < n; ++c) std::swap(a.At(pivotRow, c), a.At(pivotCol, c));
            std::swap(b.At(pivotRow, 0), b.At(pivotCol, 0));
        }
        pivotRows[static_cast<size_t>(step)] = pivotRow;
        pivotCols[static_cast<size_t>(step)] = pivotCol;

        const int k = pivotCol;
        const double pivot = a.At(k, k);
        if (!(static_cast<float>(std::fabs(pivot)) >= 1e-8f)) return false;  // NaN too
        const double p = 1.0 / pivot;
        // Setting the pivot cell to 1 before scaling the row leaves p there, building the inverse
        // in the same storage.
        a.At(k, k) = 1.0;
        for (int c = 0; c < n; ++c) a.At(k, c) *= p;
        b.At(k, 0) *= p;
        for (int l = 0; l < n; ++l) {
            if (l == k) continue;
            const double d = a.At(l, k);
            // Likewise the eliminated cell is set to 0 so the row update leaves −d·p in it, the
            // inverse's entry.
            a.At(l, k) = 0.0;
            for (int c = 0; c < n; ++c) a.At(l, c) -= a.At(k, c) * d;
            b.At(l, 0) -= b.At(k, 0) * d;
        }
    }
    // The row swaps permuted the inverse's columns; they are swapped back in reverse step order.
    // Example: if step 0 swapped rows 0 and 2, columns 0 and 2 are exchanged last.
    for (int step = n - 1; step >= 0; --step) {
        const int r = pivotRows[static_cast<size_t>(step)];
        const int c = pivotCols[static_cast<size_t>(step)];
        if (r != c)
            for (int row = 0; row < n; ++row) std::swap(a.At(row, r), a.At(row, c));
    }
    return true;
}

}  // namespace qv
