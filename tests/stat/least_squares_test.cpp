/*
 * Checks the least-squares fitting against certified reference sets, exact polynomials and designs
 * built in code. Reference files are parsed into TReferenceSet and fitted with TRegressionCalc
 * polynomial regression; coefficients, fitted values and standard errors are scored with Digits
 * against kDigits. RandomDesign makes repeatable designs from a small linear congruential
 * generator. These designs feed TLeastSquares::Fit, FitRows and FitNested so that single-thread
 * and threaded runs, row-wise and whole-design reduction, and nested and separate fits can be
 * compared, many of them to the bit. Tests that change the thread count with SetTaskThreadCount
 * reset it with 0 after their fits.
 */
#include "stat/least_squares.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/task_pool.h"
#include "stat/regression_calc.h"
#include "stat/variable.h"

// The certified values are NIST's linear least-squares reference sets
// (tests/data/nist/README.md tells their provenance and layout).

namespace qv {
namespace {

// One parsed reference file. Certified coefficients and their deviations are ordered from the
// constant term upward. residualSd stays 0 when the file gives none, and that skips the
// standard-error checks. The data points are stored as x and y.
struct TReferenceSet {
    std::vector<double> certified, deviations;  // constant first
    double residualSd = 0;
    TVariable x, y;
};

// Reads every remaining number on the line and stops at the first token that does not parse as a
// double, so trailing text ends the list.
std::vector<double> Numbers(std::istringstream& line) {
    std::vector<double> out;
    for (double v; line >> v;) out.push_back(v);
    return out;
}

// Skips blank lines and lines starting with '#'. A line headed by certified, deviation or
// residual-sd fills that field. Any other line is a data point whose head is x and whose next
// number is y. std::stod throws on a head that is not a number, and at(0) throws when a point has
// no y.
TReferenceSet ReadSet(const std::string& name) {
    // The data directory comes from the QUORVANE_TEST_DATA macro. A file that cannot be opened
    // records a failure and yields an empty set, and the caller's ASSERT_GT on the point count
    // then stops that set.
    std::ifstream in(std::filesystem::path(QUORVANE_TEST_DATA) / "nist" / (name + ".txt"));
    EXPECT_TRUE(in) << name;
    TReferenceSet set;
    for (std::string text; std::getline(in, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream line(text);
        std::string head;
        line >> head;
        if (head == "certified") {
            set.certified = Numbers(line);
        } else if (head == "deviation") {
            set.deviations = Numbers(line);
        } else if (head == "residual-sd") {
            line >> set.residualSd;
        } else {
            set.x.Add(std::stod(head));
            set.y.Add(Numbers(line).at(0));
        }
    }
    return set;
}

// Correct significant digits of `value` against `reference` (16 when equal).
double Digits(double value, double reference) {
    // Equal values score 16 directly, since the log of a zero difference would be infinite.
    // Example: 1.000000001 against 1 is a relative error of 1e-9, so the score is 9 digits.
    if (value == reference) return 16;
    return -std::log10(std::fabs(value - reference) / std::fabs(reference));
}

// The minimum count of correct significant digits for each certified coefficient, fitted value and
// standard error.
constexpr double kDigits = 9;

struct TDesign {
    std::vector<std::vector<double>> columns;
    std::vector<double> y;
};

// Row i of column j is value(i, j, uniform) and y = noise·uniform() + Σ weight(j)·column j,
// with uniform numbers in −½ … ½ from a fixed seed.
template <class ValueOf, class Weight>
TDesign RandomDesign(size_t rows, size_t columns, unsigned seed, double noise, ValueOf value,
                     Weight weight) {
    // Stored column by column: columns[j][i] is row i of column j, the same layout the tests hand
    // to TLeastSquares::Fit.
    TDesign d{std::vector<std::vector<double>>(columns, std::vector<double>(rows)),
              std::vector<double>(rows)};
    // A linear congruential generator on the captured seed. Each call advances the seed and keeps
    // bits 8 to 23, which are scaled to 0 … 1 and shifted to −½ … ½. The same seed gives the same
    // design on every run, and the bit-for-bit comparisons depend on that.
    const auto uniform = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double(seed >> 8 & 0xffff) / 0xffff - 0.5;
    };
    for (size_t i = 0; i < rows; ++i) {
        // Each row draws its noise first and then calls value once per column. The order of those
        // calls therefore decides which numbers each column receives.
        d.y[i] = noise * uniform();
        for (size_t j = 0; j < columns; ++j) {
            d.columns[j][i] = value(i, j, uniform);
            d.y[i] += weight(j) * d.columns[j][i];
        }
    }
    return d;
}

TEST(LeastSquares, ReferenceSetsHoldNineDigits) {
    for (const char* name :
         {"Norris", "Pontius", "Wampler1", "Wampler2", "Wampler3", "Wampler4", "Wampler5"}) {
        const TReferenceSet set = ReadSet(name);
        // The degree is the certified count minus one: six certified coefficients mean degree 5.
        const int degree = static_cast<int>(set.certified.size()) - 1;
        // More points than coefficients are required, so the fit is overdetermined and has
        // residual degrees of freedom.
        ASSERT_GT(set.x.Count(), degree + 1) << name;
        const auto r = TRegressionCalc::CalcPolynomialRegression(set.x, set.y, degree);
        ASSERT_TRUE(r->Calculated()) << name;

        const TVariable& coefficients = r->Coefficients();  // highest power first
        for (int j = 0; j <= degree; ++j) {
            // Coefficients come highest power first, while certified lists the constant first, so
            // entry j is paired with certified[degree − j]. At degree 5, j = 0 pairs with B5.
            const double certified = set.certified[static_cast<size_t>(degree - j)];
            EXPECT_GE(Digits(coefficients.GetNumber(j), certified), kDigits)
                << name << ", B" << degree - j << " = " << coefficients.GetNumber(j);
        }
        for (int i = 0; i < set.x.Count(); ++i) {
            long double fitted = 0;  // the certified curve, by Horner in long double
            // j runs from the last certified coefficient, the highest power, down to 0. The test
            // j-- > 0 stops before the unsigned index would wrap below 0.
            for (size_t j = set.certified.size(); j-- > 0;)
                fitted = fitted * set.x.GetNumber(i) + set.certified[j];
            EXPECT_GE(Digits(r->GetY(set.x.GetNumber(i)).AsNumber(), static_cast<double>(fitted)),
                      kDigits)
                << name << ", x = " << set.x.GetNumber(i);
        }
        // Sets without a certified residual standard deviation skip the standard-error and
        // degrees-of-freedom checks.
        if (set.residualSd == 0) continue;
        const TVariable& errors = r->StandardErrors();
        ASSERT_EQ(errors.Count(), degree + 1) << name;
        // Residual degrees of freedom are points minus coefficients: 21 points at degree 5 would
        // leave 15.
        EXPECT_EQ(r->ResidualDegreesOfFreedom(), set.x.Count() - degree - 1);
        for (int j = 0; j <= degree; ++j)
            EXPECT_GE(Digits(errors.GetNumber(j), set.deviations[static_cast<size_t>(degree - j)]),
                      kDigits)
                << name << ", deviation of B" << degree - j;
    }
}

// y = 1 + t + … + t⁵ exactly, t = x − first. lm() in R reproduces it to 9.96
// significant digits at degree 5 and 10.7 at degree 7 on x = 0 … 20, and not
// at all with raw powers of the years (tests/stat/reference/wampler1_digits.R).
TEST(LeastSquares, ExactQuinticKeepsItsDigitsAtAnyOrigin) {
    // Starting at 1990 puts x far from 0 while y stays a function of t, so the raw powers of x
    // become large. At degree 7 the two extra terms have true coefficients of 0.
    for (const double first : {0.0, 1990.0})
        for (const int degree : {5, 7}) {
            TVariable x, y;
            for (int t = 0; t <= 20; ++t) {
                x.Add(first + t);
                y.Add(1.0 + t + t * t + std::pow(t, 3) + std::pow(t, 4) + std::pow(t, 5));
            }
            const auto r = TRegressionCalc::CalcPolynomialRegression(x, y, degree);
            ASSERT_TRUE(r->Calculated());
            // Starts at 16, the score Digits gives an exact match, and keeps the lowest score over
            // the 21 points t = 0 … 20.
            double worst = 16;
            for (int i = 0; i < x.Count(); ++i)
                worst = std::min(worst, Digits(r->GetY(x.GetNumber(i)).AsNumber(), y.GetNumber(i)));
            EXPECT_GE(worst, 11) << "first x " << first << ", degree " << degree;
        }
}

TEST(LeastSquares, SolvesAndRefusesDependentColumns) {
    // y = 2 + 3a exactly, a second column twice the first: dependent.
    const std::vector<double> one(4, 1.0), a{1, 2, 4, 7}, twice{2, 4, 8, 14}, y{5, 8, 14, 23};
    // Each design is a list of columns. y = 2 + 3a leaves no residual, so the residual sum of
    // squares is near 0, and the degrees of freedom are 4 rows minus 2 columns.
    const auto fit = TLeastSquares::Fit({one, a}, y);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->coefficients[0], 2, 1e-14);
    EXPECT_NEAR(fit->coefficients[1], 3, 1e-14);
    EXPECT_NEAR(fit->residualSumOfSquares, 0, 1e-24);
    EXPECT_EQ(fit->residualDegreesOfFreedom, 2);
    // Fit returns an empty result for a dependent column, for no columns, for lengths that differ
    // and for a y that is not finite.
    EXPECT_FALSE(TLeastSquares::Fit({one, a, twice}, y));
    EXPECT_FALSE(TLeastSquares::Fit(std::vector<std::vector<double>>{}, y));
    EXPECT_FALSE(TLeastSquares::Fit({one, a}, {1, 2}));          // length differs
    EXPECT_FALSE(TLeastSquares::Fit({one, a}, {1, 2, NAN, 4}));  // not finite
    // A y that the columns do not fit exactly still gets one standard error per coefficient.
    EXPECT_TRUE(TLeastSquares::Fit({one, a}, {1, 2, 3, 4})->standardErrors.size() == 2);
    // As many rows as columns: an exact solve, no standard errors.
    const auto square =
        TLeastSquares::Fit(std::vector<std::vector<double>>{{1, 1}, {1, 2}}, {3, 5});
    ASSERT_TRUE(square);
    // The columns (1, 1) and (1, 2) give b0 + b1 = 3 and b0 + 2·b1 = 5, so b1 = 2 and b0 = 1.
    EXPECT_NEAR(square->coefficients[1], 2, 1e-14);
    EXPECT_TRUE(square->standardErrors.empty());
}

TEST(LeastSquares, LongDesignGivesTheSameFitOnOneThreadAndOnMany) {
    // Long enough (16 columns of 140,000 rows) for the reduction to share its
    // columns out over threads.
    constexpr size_t kRows = 140'000, kColumns = 16;
    // Column 0 is the constant and the other columns are uniform. The weights j + 1 make the true
    // coefficient of column j equal to j + 1, which the 1e-3 tolerance checks at a noise of 0.01.
    const auto [columns, y] = RandomDesign(
        kRows, kColumns, 11, 0.01,
        [](size_t, size_t j, const auto& uniform) { return j == 0 ? 1.0 : uniform(); },
        [](size_t j) { return double(j + 1); });
    // The thread count is set before each fit and reset with 0 afterwards, so later tests do not
    // start with 4 threads.
    SetTaskThreadCount(1);
    const auto serial = TLeastSquares::Fit(columns, y);
    SetTaskThreadCount(4);
    const auto parallel = TLeastSquares::Fit(columns, y);
    SetTaskThreadCount(0);
    ASSERT_TRUE(serial && parallel);
    for (size_t j = 0; j < kColumns; ++j) EXPECT_NEAR(serial->coefficients[j], double(j + 1), 1e-3);
    // Exact equality is required: sharing the columns out over threads must not change any
    // rounding.
    EXPECT_EQ(serial->preciseCoefficients, parallel->preciseCoefficients);
    EXPECT_EQ(serial->covariance, parallel->covariance);
    EXPECT_EQ(serial->residualSumOfSquares, parallel->residualSumOfSquares);
}

TEST(LeastSquares, RowsGiveTheFitOfTheWholeDesign) {
    // Long enough to be reduced in parts, with a short last block; a trend
    // column makes the condition realistic.
    constexpr int kRows = 50'003, kColumns = 7;
    const auto [columns, y] = RandomDesign(
        kRows, kColumns, 5, 1.0,
        [](size_t i, size_t j, const auto& uniform) {
            // Column 1 is the trend i + 1. Columns 2 and up lie near 100 + 0.05·i with uniform
            // jitter, so they are nearly collinear with the constant and the trend.
            return j == 0 ? 1.0 : j == 1 ? double(i) + 1 : 100 + 0.05 * double(i) + uniform();
        },
        [](size_t j) { return 0.5 * double(j); });
    // Supplies row i to FitRows. It fills values with the row's kColumns entries and out with the
    // row's y.
    const auto source = [&](int i, double* values, double& out) {
        for (int j = 0; j < kColumns; ++j) values[j] = columns[size_t(j)][size_t(i)];
        out = y[size_t(i)];
    };
    const auto whole = TLeastSquares::Fit(columns, y);
    SetTaskThreadCount(1);
    const auto serial = TLeastSquares::FitRows(kRows, kColumns, source);
    SetTaskThreadCount(3);
    const auto rows = TLeastSquares::FitRows(kRows, kColumns, source);
    SetTaskThreadCount(0);
    ASSERT_TRUE(whole && serial && rows);
    EXPECT_EQ(serial->preciseCoefficients, rows->preciseCoefficients);
    EXPECT_EQ(serial->covariance, rows->covariance);
    EXPECT_EQ(rows->residualDegreesOfFreedom, whole->residualDegreesOfFreedom);
    // FitRows is compared with Fit only within relative tolerances, because reducing the rows in
    // parts rounds differently. The single-thread and threaded FitRows results must match exactly.
    EXPECT_NEAR(rows->residualSumOfSquares, whole->residualSumOfSquares,
                1e-11 * whole->residualSumOfSquares);
    for (size_t j = 0; j < kColumns; ++j) {
        EXPECT_NEAR(rows->coefficients[j], whole->coefficients[j],
                    1e-9 * std::fabs(whole->coefficients[j]));
        EXPECT_NEAR(rows->standardErrors[j], whole->standardErrors[j],
                    1e-9 * whole->standardErrors[j]);
    }
}

TEST(LeastSquares, RowsRefuseWhatTheWholeDesignRefuses) {
    // y = 2 + 3a; the third column is twice the second.
    const std::vector<double> a{1, 2, 4, 7, 11}, y{5, 8, 14, 23, 35};
    // Runs FitRows over the first rows of a. The column count selects the constant, a and 2a in
    // turn, and row 3's y is replaced by bad. 23 is row 3's true y, so bad = 23 keeps the fit
    // exact.
    const auto fit = [&](int rows, int columns, double bad) {
        return TLeastSquares::FitRows(rows, columns, [&](int i, double* values, double& out) {
            values[0] = 1;
            if (columns > 1) values[1] = a[size_t(i)];
            if (columns > 2) values[2] = 2 * a[size_t(i)];
            out = i == 3 ? bad : y[size_t(i)];
        });
    };
    const auto exact = fit(5, 2, 23);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(exact->coefficients[0], 2, 1e-13);
    EXPECT_NEAR(exact->coefficients[1], 3, 1e-13);
    EXPECT_FALSE(fit(5, 3, 23));   // dependent columns
    EXPECT_FALSE(fit(5, 2, NAN));  // not finite
    EXPECT_FALSE(fit(1, 2, 23));   // fewer rows than columns
    EXPECT_FALSE(fit(5, 0, 23));
}

}  // namespace
// The nested fits against the fit of each leading part of the columns alone:
// the same to the bit, and present exactly where that fit is.
TEST(LeastSquares, NestedFitsAreTheSeparateFitsToTheBit) {
    const auto random = [](size_t, size_t j, const auto& uniform) {
        return j == 0 ? 1.0 : uniform();
    };
    const auto weight = [](size_t j) { return 1.0 + double(j); };
    struct TCase {
        const char* name;
        TDesign design;
        size_t fitted;  // the leading fits present
    };
    std::vector<TCase> cases;
    // Powers 0 … 7 of u = i/30 − 1 over 61 rows, so u runs from −1 to 1. The columns are
    // independent, so all 8 leading fits exist.
    cases.push_back({"powers of u",
                     RandomDesign(
                         61, 8, 3, 0.1,
                         [](size_t i, size_t j, const auto&) {
                             return std::pow(double(i) / 30 - 1, double(j));
                         },
                         weight),
                     8});
    cases.push_back({"fourth column the second plus twice the third",
                     RandomDesign(40, 5, 7, 0.1, random, weight), 3});
    // Column 3 is overwritten after y was built, which makes it dependent on columns 1 and 2. Fits
    // of 1 to 3 columns exist, and every fit that includes column 3 fails.
    for (size_t i = 0; i < 40; ++i) {
        auto& c = cases.back().design.columns;
        c[3][i] = c[1][i] + 2 * c[2][i];
    }
    cases.push_back({"fifth column not finite", RandomDesign(30, 6, 9, 0.1, random, weight), 4});
    // One infinite cell in column 4 makes every fit of 5 or more columns fail.
    cases.back().design.columns[4][17] = INFINITY;
    // With 3 rows, only fits of up to 3 columns exist.
    cases.push_back({"fewer rows than columns", RandomDesign(3, 5, 13, 0.1, random, weight), 3});
    // Long enough for the first reflections to share their blocks out over threads.
    cases.push_back({"long design", RandomDesign(220'000, 9, 17, 0.1, random, weight), 9});

    SetTaskThreadCount(4);
    for (const auto& [name, design, fitted] : cases) {
        using TReal = std::vector<std::vector<long double>>;
        // Copies the first count columns into long double. FitNested takes that type, and Fit is
        // given the same copy, so both fits see identical input.
        const auto extended = [&](size_t count) {
            TReal out;
            for (size_t j = 0; j < count; ++j)
                out.emplace_back(design.columns[j].begin(), design.columns[j].end());
            return out;
        };
        const auto nested = TLeastSquares::FitNested(extended(design.columns.size()), design.y);
        ASSERT_EQ(nested.size(), design.columns.size()) << name;
        for (size_t j = 0; j < nested.size(); ++j) {
            const auto alone = TLeastSquares::Fit(extended(j + 1), design.y);
            // nested[j] is the fit of columns 0 … j, and it must be present exactly when j is
            // below fitted.
            ASSERT_EQ(bool(nested[j]), j < fitted) << name << ", columns 0 … " << j;
            ASSERT_EQ(bool(alone), j < fitted) << name << ", columns 0 … " << j;
            if (!alone) continue;
            EXPECT_EQ(nested[j]->preciseCoefficients, alone->preciseCoefficients) << name << j;
            EXPECT_EQ(nested[j]->coefficients, alone->coefficients) << name << j;
            EXPECT_EQ(nested[j]->covariance, alone->covariance) << name << j;
            EXPECT_EQ(nested[j]->standardErrors, alone->standardErrors) << name << j;
            EXPECT_EQ(nested[j]->residualSumOfSquares, alone->residualSumOfSquares) << name << j;
            EXPECT_EQ(nested[j]->residualDegreesOfFreedom, alone->residualDegreesOfFreedom)
                << name << j;
        }
    }
    SetTaskThreadCount(0);
}

// Each polynomial of the nested fits against its own fit, with x of fewer
// distinct values than the highest degree needs.
TEST(LeastSquares, NestedPolynomialsAreEachDegreesOwnFit) {
    // Copies a variable's numbers into a vector so that two results can be compared with
    // EXPECT_EQ.
    const auto numbers = [](const TVariable& v) {
        const auto span = v.Numbers();
        return std::vector<double>(span.begin(), span.end());
    };
    // With 4 distinct x values only degrees 0 … 3 can be fitted. With 40 distinct values every
    // degree up to 7 can be fitted.
    for (const int distinct : {4, 40}) {
        TVariable x, y;
        for (int i = 0; i < 40; ++i) {
            x.Add(1990 + i % distinct);
            y.Add(std::sin(0.3 * i) + 0.01 * i * i);
        }
        const auto nested = TRegressionCalc::CalcPolynomialRegressions(x, y, 7);
        ASSERT_EQ(nested.size(), 8u);
        for (int d = 0; d <= 7; ++d) {
            const auto alone = TRegressionCalc::CalcPolynomialRegression(x, y, d);
            const auto& r = *nested[size_t(d)];
            EXPECT_EQ(r.Degree(), d);
            ASSERT_EQ(r.Calculated(), d < distinct) << "degree " << d;
            ASSERT_EQ(alone->Calculated(), d < distinct) << "degree " << d;
            // Coefficients and standard errors are compared even for degrees that were not
            // calculated, so a failed degree must leave the same values in both results.
            EXPECT_EQ(numbers(r.Coefficients()), numbers(alone->Coefficients())) << "degree " << d;
            EXPECT_EQ(numbers(r.StandardErrors()), numbers(alone->StandardErrors())) << d;
            EXPECT_EQ(r.ResidualDegreesOfFreedom(), alone->ResidualDegreesOfFreedom()) << d;
            if (r.Calculated()) {
                // 1995.5 lies among the x values when there are 40 distinct ones, and beyond them
                // (1990 … 1993) when there are 4.
                EXPECT_EQ(r.GetY(1995.5).AsNumber(), alone->GetY(1995.5).AsNumber());
            }
        }
    }
}

}  // namespace qv
