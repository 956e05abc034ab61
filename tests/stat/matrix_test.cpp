/*
 * Tests TMatrix cell access, shape operations, products, determinants and inverses, and the
 * solvers built on it: GaussJordan, TCramersRule and TMultipleRegression. Each matrix reports
 * problems to an IMessageSink. The tests pass a TRecordingMessageSink and check either the exact
 * messages or that none were recorded. Cells are written 1-based through SetCell but read 0-based
 * through At, which ExpectCells walks in row-major order. kReference supplies matrices with known
 * determinants and inverses for GetDeterminant, Inverse and TCramersRule.
 */
#include "stat/matrix.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "stat/cramers_rule.h"
#include "stat/multiple_regression.h"
#include "stat/variable.h"

namespace qv {
namespace {

// A square or rectangular matrix from its rows.
TMatrix MakeMatrix(IMessageSink& sink, std::initializer_list<std::initializer_list<double>> rows) {
    // The column count comes from the first row, and an empty list gives a 0×0 matrix. SetCell
    // numbers rows and columns from 1.
    const int cols = rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size());
    TMatrix m(sink, static_cast<int>(rows.size()), cols);
    int r = 1;
    for (const auto& row : rows) {
        int c = 1;
        for (double v : row) m.SetCell(r, c++, v);
        ++r;
    }
    return m;
}

TMatrix FromRowMajor(IMessageSink& sink, int n, const std::vector<double>& cells) {
    TMatrix m(sink, n, n);
    // Cell i of the row-major list goes to row i / n + 1, column i % n + 1. For n = 3, i = 5 lands
    // at (2, 3).
    for (int i = 0; i < n * n; ++i) m.SetCell(i / n + 1, i % n + 1, cells[static_cast<size_t>(i)]);
    return m;
}

TVariable Numbers(std::initializer_list<double> values) {
    TVariable v;
    // NaN marks a missing value and is stored as kNull, so tests can write nulls inline.
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// Checks the cell count first, then compares every cell through the 0-based At. A failure names
// the cell 1-based.
void ExpectCells(const TMatrix& m, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(static_cast<size_t>(m.Rows() * m.Cols()), expected.size());
    for (int i = 0; i < m.Rows() * m.Cols(); ++i)
        EXPECT_NEAR(m.At(i / m.Cols(), i % m.Cols()), expected[static_cast<size_t>(i)], tolerance)
            << "cell " << i / m.Cols() + 1 << "," << i % m.Cols() + 1;
}

// Three matrices with their determinants and inverses (row-major), from R's
// det() and solve(); the R script is tests/stat/reference/regression_reference.R.
struct TReferenceMatrix {
    int n;
    std::vector<double> cells;
    double det;
    std::vector<double> inverse;
};

const TReferenceMatrix kReference[] = {
    {3,
     {2, -1, 0.5, 1.5, 3, -2, 0.25, 4, 1},
     26.625000000000004,
     {0.41314553990610331, 0.11267605633802816, 0.018779342723004688, -0.075117370892018767,
      0.070422535211267609, 0.17840375586854459, 0.19718309859154928, -0.30985915492957744,
      0.28169014084507044}},
    {4,
     {4, 1, 2, 0.5, 1, 5, -1, 2, 2, -1, 6, 1, 0.5, 2, 1, 3},
     154.75,
     {0.3489499192245557, -0.13247172859450729, -0.15185783521809371, 0.080775444264943458,
      -0.13247172859450726, 0.36510500807754448, 0.15024232633279483, -0.27140549273021003,
      -0.15185783521809371, 0.15024232633279483, 0.26978998384491115, -0.16478190630048467,
      0.080775444264943458, -0.27140549273021003, -0.16478190630048464, 0.55573505654281108}},
    {5,
     {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4, 6, 2, 6, 4, 3},
     -1812.9999999999995,
     {0.026475455046883676,  0.35907335907335908,   0.012686155543298407,  -0.054605626034197441,
      -0.36845008273579705,  -0.2101489244346387,   0.21235521235521232,   0.21180364037506891,
      -0.12906784335355762,  -0.32542746828461111,  -0.040816326530612346, -0.4285714285714286,
      -0.061224489795918359, -0.040816326530612276, 0.73469387755102045,   -0.079426365140650865,
      -0.077220077220077205, -0.038058466629895198, 0.16381687810259238,   0.10535024820739107,
      0.27468284611141758,   0.10038610038610039,   0.0066188637617209042, 0.058466629895201336,
      -0.32266960838389414}},
};

TEST(Matrix, CellsOutsideTheMatrixAreReportedAndIgnored) {
    TRecordingMessageSink sink;
    TMatrix m = MakeMatrix(sink, {{1, 2}, {3, 4}});
    ASSERT_TRUE(sink.Entries().empty());

    // (3, 1) reaches item 4 of 4; (1, 3) would be item 2, cell (2, 1), if only
    // the item index were checked.
    const struct {
        int row, col;
        const char* text;
    } kOutside[] = {{3, 1, "Matrix desired index is out of range: 4/4"},
                    {1, 3, "Matrix desired index is out of range: 2/4"},
                    {0, 2, "Matrix desired index is out of range: -1/4"},
                    {2, 0, "Matrix desired index is out of range: 1/4"}};
    // Each out-of-range read returns an unset value and each write returns false. Both report the
    // same error, so two identical texts are expected.
    for (const auto& c : kOutside) {
        sink.Clear();
        EXPECT_TRUE(m.GetCell(c.row, c.col).IsUnset());
        EXPECT_FALSE(m.SetCell(c.row, c.col, 99));
        // The reported index is (row − 1)·columns + (column − 1). (0, 2) gives −2 + 1 = −1, and
        // (2, 0) gives 2 − 1 = 1, which lies inside the 4 cells, so the row and the column must
        // each be checked.
        EXPECT_EQ(sink.Texts(TMessageKind::Error), (std::vector<std::string>{c.text, c.text}))
            << c.row << "," << c.col;
    }
    // The refused writes of 99 left every cell unchanged.
    ExpectCells(m, {1, 2, 3, 4}, 0);
    EXPECT_EQ(m.GetCell(2, 1).AsNumber(), 3);
}

TEST(Matrix, SizeCopyFillAndColumns) {
    TRecordingMessageSink sink;
    TMatrix m(sink, 3, 2);
    // A new matrix starts with every cell 0.
    ExpectCells(m, {0, 0, 0, 0, 0, 0}, 0);
    m.Fill(7);
    ExpectCells(m, {7, 7, 7, 7, 7, 7}, 0);

    // A variable fills a column as far as it reaches; nulls count as 0.
    m.SetColumnFromVariable(2, Numbers({1, NAN}));
    // Column 2 got 1, then 0 for the null. Row 3 kept its 7 because the variable has only two
    // values.
    ExpectCells(m, {7, 1, 7, 0, 7, 7}, 0);
    TVariable column = Numbers({5, 5, 5, 5});
    // Reading a column replaces the variable's contents, so its four 5s become the column's three
    // values 1, 0 and 7.
    m.GetColumnToVariable(2, column);
    ASSERT_EQ(column.Count(), 3);
    EXPECT_EQ(column.GetNumber(0), 1);
    EXPECT_EQ(column.GetNumber(2), 7);

    TMatrix other(sink, 3, 1);
    other.SetColumnFromVariable(1, Numbers({-1, -2, -3}));
    // Copies column 1 of other into column 1 of m. Both matrices must have the same row count.
    EXPECT_TRUE(m.SetColumnFrom(1, other, 1));
    ExpectCells(m, {-1, 1, -2, 0, -3, 7}, 0);
    EXPECT_FALSE(m.SetColumnFrom(1, other, 2));                // no such source column
    EXPECT_FALSE(m.SetColumnFrom(3, other, 1));                // no such target column
    EXPECT_FALSE(m.SetColumnFrom(1, TMatrix(sink, 2, 1), 1));  // other row count

    m.SwapCells(1, 1, 2, 3);  // (1,1) ↔ (3,2)
    ExpectCells(m, {7, 1, -2, 0, -3, -1}, 0);

    // CopyTo gives the target the source's 3×2 shape before copying the cells.
    TMatrix copy(sink);
    m.CopyTo(copy);
    EXPECT_EQ(copy.Rows(), 3);
    EXPECT_EQ(copy.Cols(), 2);
    ExpectCells(copy, {7, 1, -2, 0, -3, -1}, 0);

    // SetSize does not keep the old cells: resizing to 2×2 leaves every cell 0.
    m.SetSize(2, 2);
    ExpectCells(m, {0, 0, 0, 0}, 0);
    // None of these steps, not even the refused column copies, wrote a message.
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(Matrix, ProductTransposeAndMinor) {
    TRecordingMessageSink sink;
    const TMatrix a = MakeMatrix(sink, {{1, 2, 3}, {4, 5, 6}});
    const TMatrix b = MakeMatrix(sink, {{7, 8}, {9, 10}, {11, 12}});
    // Multiply returns an empty result for mismatched inner sizes, a null argument or an empty
    // left matrix. 2×3 by 3×2 gives 2×2, for example 1·7 + 2·9 + 3·11 = 58.
    const auto product = a.Multiply(&b);
    ASSERT_TRUE(product);
    EXPECT_EQ(product->Rows(), 2);
    EXPECT_EQ(product->Cols(), 2);
    ExpectCells(*product, {58, 64, 139, 154}, 0);

    EXPECT_FALSE(a.Multiply(&a));  // 2×3 by 2×3
    EXPECT_FALSE(a.Multiply(nullptr));
    const TMatrix empty(sink, 0, 3);
    EXPECT_FALSE(empty.Multiply(&b));

    const auto t = a.Transpose();
    EXPECT_EQ(t->Rows(), 3);
    EXPECT_EQ(t->Cols(), 2);
    ExpectCells(*t, {1, 4, 2, 5, 3, 6}, 0);

    const TMatrix m = MakeMatrix(sink, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    TMatrix minor(sink);
    // The arguments are column, then row, as the result shows. An index beyond 3 and a 1×1 source
    // are refused.
    EXPECT_TRUE(TMatrix::GetMinor(m, minor, 2, 1));  // without row 1 and column 2
    ExpectCells(minor, {4, 6, 7, 9}, 0);
    EXPECT_FALSE(TMatrix::GetMinor(m, minor, 4, 1));
    EXPECT_FALSE(TMatrix::GetMinor(m, minor, 1, 4));
    EXPECT_FALSE(TMatrix::GetMinor(MakeMatrix(sink, {{5}}), minor, 1, 1));
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(Matrix, Determinant) {
    TRecordingMessageSink sink;
    EXPECT_EQ(MakeMatrix(sink, {{1, 2}, {3, 4}}).GetDeterminant().AsNumber(), -2);
    EXPECT_EQ(MakeMatrix(sink, {{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}).GetDeterminant().AsNumber(), 24);
    EXPECT_EQ(MakeMatrix(sink, {{-3.5}}).GetDeterminant().AsNumber(), -3.5);
    // Non-square and empty matrices give a null determinant rather than 0.
    EXPECT_TRUE(MakeMatrix(sink, {{1, 2, 3}, {4, 5, 6}}).GetDeterminant().IsNull());
    EXPECT_TRUE(TMatrix(sink).GetDeterminant().IsNull());
    EXPECT_TRUE(MakeMatrix(sink, {{1e200, 0}, {0, 1e200}}).GetDeterminant().IsNull());  // overflow
    // Reference determinants must match to a relative 1e-12.
    for (const TReferenceMatrix& r : kReference)
        EXPECT_NEAR(FromRowMajor(sink, r.n, r.cells).GetDeterminant().AsNumber(), r.det,
                    1e-12 * std::fabs(r.det))
            << r.n << "×" << r.n;
}

TEST(Matrix, Inverse) {
    TRecordingMessageSink sink;
    // [[4, 7], [2, 6]] has determinant 24 − 14 = 10, so its inverse is [[6, −7], [−2, 4]] / 10.
    const auto inverse = MakeMatrix(sink, {{4, 7}, {2, 6}}).Inverse();
    ASSERT_TRUE(inverse);
    ExpectCells(*inverse, {0.6, -0.7, -0.2, 0.4}, 1e-15);
    // A singular matrix (second row twice the first) and a non-square one give no inverse.
    EXPECT_FALSE(MakeMatrix(sink, {{1, 2}, {2, 4}}).Inverse());
    EXPECT_FALSE(MakeMatrix(sink, {{1, 2, 3}, {4, 5, 6}}).Inverse());

    for (const TReferenceMatrix& r : kReference) {
        const auto inv = FromRowMajor(sink, r.n, r.cells).Inverse();
        ASSERT_TRUE(inv) << r.n;
        ExpectCells(*inv, r.inverse, 1e-13);
    }

    // After the first step the remaining entry of the pivot row outweighs that of
    // the other row; a pivot search that looked at used rows again would move
    // the finished row and come out wrong. Exact inverse: det = 0.5.
    const auto exact = MakeMatrix(sink, {{1, 10}, {1, 10.5}}).Inverse();
    ASSERT_TRUE(exact);
    ExpectCells(*exact, {21, -20, -2, 2}, 1e-12);
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(Matrix, GaussJordanSolvesInPlace) {
    TRecordingMessageSink sink;
    TMatrix a = MakeMatrix(sink, {{0, 2, 1}, {1, 0, 0}, {3, 0, 1}});  // zero on the diagonal
    TMatrix b = MakeMatrix(sink, {{5}, {1}, {6}});
    // GaussJordan replaces a with its inverse and b with the solution. Check: 0·1 + 2·1 + 1·3 = 5,
    // 1 = 1 and 3·1 + 1·3 = 6.
    ASSERT_TRUE(GaussJordan(a, b));
    ExpectCells(b, {1, 1, 3}, 1e-14);  // x = 1, y = 1, z = 3
    ExpectCells(a, {0, 1, 0, 0.5, 1.5, -0.5, 0, -3, 1}, 1e-14);

    // Wrong shapes leave both untouched.
    TMatrix rect = MakeMatrix(sink, {{1, 2}});
    TMatrix b1 = MakeMatrix(sink, {{1}});
    EXPECT_FALSE(GaussJordan(rect, b1));
    TMatrix square = MakeMatrix(sink, {{2, 0}, {0, 2}});
    TMatrix wide = MakeMatrix(sink, {{1, 1}, {1, 1}});
    TMatrix shortColumn = MakeMatrix(sink, {{1}});
    // A right-hand side with two columns, or with fewer rows than the square, is refused.
    EXPECT_FALSE(GaussJordan(square, wide));
    EXPECT_FALSE(GaussJordan(square, shortColumn));
    ExpectCells(square, {2, 0, 0, 2}, 0);
    ExpectCells(wide, {1, 1, 1, 1}, 0);

    // A pivot below 1e-8 counts as singular.
    TMatrix tiny = MakeMatrix(sink, {{1e-9, 0}, {0, 1e-9}});
    TMatrix zero(sink, 2, 1);
    EXPECT_FALSE(GaussJordan(tiny, zero));
}

TEST(CramersRule, SolvesSmallSystems) {
    TRecordingMessageSink sink;
    // TCramersRule holds a matrix and a column of size n, filled here by CopyTo. Solve writes the
    // answers to Solution.
    TCramersRule rule(sink, 2);
    MakeMatrix(sink, {{2, 1}, {1, 3}}).CopyTo(rule.Matrix());
    MakeMatrix(sink, {{3}, {5}}).CopyTo(rule.Column());
    // 2x + y = 3 and x + 3y = 5 have determinant 5, so x = (9 − 5)/5 = 0.8 and y = (10 − 3)/5 =
    // 1.4.
    ASSERT_TRUE(rule.Solve());
    ASSERT_EQ(rule.Solution().Count(), 2);
    EXPECT_NEAR(rule.Solution().GetNumber(0), 0.8, 1e-15);
    EXPECT_NEAR(rule.Solution().GetNumber(1), 1.4, 1e-15);
    ExpectCells(rule.Matrix(), {2, 1, 1, 3}, 0);  // restored after each column

    // R: solve(m4, c(1, 2, 3, 4)).
    TCramersRule four(sink, 4);
    FromRowMajor(sink, 4, kReference[1].cells).CopyTo(four.Matrix());
    // The right-hand side can also be set through Column directly.
    four.Column().SetColumnFromVariable(1, Numbers({1, 2, 3, 4}));
    ASSERT_TRUE(four.Solve());
    const double expected[] = {-0.04846526655896604, -0.037156704361874043, 0.29886914378029072,
                               1.2665589660743135};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(four.Solution().GetNumber(i), expected[i], 1e-14);
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(CramersRule, FailuresAndTheirMessages) {
    TRecordingMessageSink sink;
    TCramersRule singular(sink, 2);
    MakeMatrix(sink, {{1, 2}, {2, 4}}).CopyTo(singular.Matrix());
    MakeMatrix(sink, {{1}, {2}}).CopyTo(singular.Column());
    // A singular matrix fails with an empty solution.
    EXPECT_FALSE(singular.Solve());
    EXPECT_EQ(singular.Solution().Count(), 0);
    EXPECT_TRUE(sink.Entries().empty());  // silently

    TCramersRule misfit(sink, 2);
    MakeMatrix(sink, {{2, 1}, {1, 3}}).CopyTo(misfit.Matrix());
    misfit.Column().SetSize(3, 1);
    // A column of the wrong length fails with an error that names the column, and the matrix is
    // left as it was.
    EXPECT_FALSE(misfit.Solve());
    EXPECT_EQ(sink.Texts(TMessageKind::Error),
              std::vector<std::string>{"It is not possible to change matrix column: 1"});
    ExpectCells(misfit.Matrix(), {2, 1, 1, 3}, 0);
}

TEST(MultipleRegression, ExactAndReferenceFits) {
    TRecordingMessageSink sink;
    // y = 1 + 2·x1 − x2 exactly.
    const TVariable x1 = Numbers({1, 2, 3, 4, 5, 6});
    const TVariable x2 = Numbers({2, 1, 4, 3, 6, 5});
    TVariable y;
    for (int i = 0; i < 6; ++i) y.Add(1 + 2 * x1.GetNumber(i) - x2.GetNumber(i));
    // TMultipleRegression takes y and the x variables by pointer. Coefficient 0 is the intercept,
    // followed by one coefficient per x in the order given.
    TMultipleRegression exact(sink, &y, {&x1, &x2});
    ASSERT_TRUE(exact.Calc());
    ASSERT_EQ(exact.Coefficients().Count(), 3);
    EXPECT_NEAR(exact.Coefficients().GetNumber(0), 1, 1e-12);
    EXPECT_NEAR(exact.Coefficients().GetNumber(1), 2, 1e-12);
    EXPECT_NEAR(exact.Coefficients().GetNumber(2), -1, 1e-12);

    // R: coef(lm(ym ~ x1 + x2 + x3)).
    const TVariable r1 = Numbers({1.2, 2.3, 3.1, 4.8, 5.0, 6.7, 7.1, 8.4, 9.9, 10.2, 11.5, 12.3});
    const TVariable r2 = Numbers({5.5, 3.1, 4.4, 2.0, 6.6, 1.7, 3.9, 5.2, 2.8, 4.1, 6.0, 0.9});
    const TVariable r3 = Numbers({-1.0, 0.4, 2.2, -0.7, 1.5, 3.3, -2.1, 0.0, 1.1, -0.5, 2.7, 1.9});
    const TVariable ry =
        Numbers({10.3, 8.9, 14.1, 9.6, 21.0, 12.2, 11.7, 20.4, 16.9, 17.3, 29.1, 15.8});
    TMultipleRegression reference(sink, &ry, {&r1, &r2, &r3});
    ASSERT_TRUE(reference.Calc());
    const double expected[] = {-1.9106567192242283, 1.1054151791673947, 2.3540860782969761,
                               1.1673126740977728};
    ASSERT_EQ(reference.Coefficients().Count(), 4);
    // The reference coefficients must match to 1e-12 absolute.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(reference.Coefficients().GetNumber(i), expected[i], 1e-12) << i;
    EXPECT_TRUE(sink.Entries().empty());
}

TEST(MultipleRegression, UnusableInputs) {
    TRecordingMessageSink sink;
    const TVariable x = Numbers({1, 2, 3, 4});
    const TVariable y = Numbers({2, 4, 5, 9});
    const TVariable shortX = Numbers({1, 2, 3});
    const TVariable empty;
    // Two identical x columns make the design singular, and the failed fit leaves no coefficients.
    TMultipleRegression identical(sink, &y, {&x, &x});
    EXPECT_FALSE(identical.Calc());
    EXPECT_EQ(identical.Coefficients().Count(), 0);
    // No x variables, empty data, an x shorter than y, and a null y or x pointer are all refused.
    EXPECT_FALSE(TMultipleRegression(sink, &y, {}).Calc());
    EXPECT_FALSE(TMultipleRegression(sink, &empty, {&empty}).Calc());
    EXPECT_FALSE(TMultipleRegression(sink, &y, {&shortX}).Calc());
    EXPECT_FALSE(TMultipleRegression(sink, nullptr, {&x}).Calc());
    EXPECT_FALSE(TMultipleRegression(sink, &y, {&x, nullptr}).Calc());
}

}  // namespace
}  // namespace qv
