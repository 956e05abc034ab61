/*
 * Tests the regression fits reached through TStatisticCalc: linear, polynomial, exponential,
 * power, and the three partial-sums curves (modified exponential, Gompertz, logistic). Each fit
 * takes abscissas and ordinates. The linear fit returns null for unusable input; the others return
 * an object whose Calculated() flag is then false. Parameters, GetY evaluation and formula and
 * equation texts are checked against exact curves and reference least-squares values. Some tests
 * build regression objects directly, setting parameters and the Calculated flag by hand to test
 * evaluation and text alone.
 */
#include "stat/regression.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "stat/statistic_calc.h"
#include "stat/variable.h"

// Reference values marked "R" come from tests/stat/reference/regression_reference.R
// (lm() for the least-squares fits; the partial-sums curves written out in R).

namespace qv {
namespace {

// Builds a variable in which NaN marks a missing item, stored as kNull.
TVariable Numbers(std::initializer_list<double> values) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// Gives count consecutive numbers starting at first; Range(1990, 20) gives 1990 to 2009.
TVariable Range(double first, int count) {
    TVariable v;
    for (int i = 0; i < count; ++i) v.Add(first + i);
    return v;
}

// Copies doubles as numbers, without the NaN-to-null mapping of Numbers.
TVariable FromVector(const std::vector<double>& values) {
    TVariable v;
    for (double x : values) v.Add(x);
    return v;
}

// Evaluates the curve at x and reads the result as a number, for cases known to give a number
// there.
double Y(const TRegression& r, double x) {
    return r.GetY(x).AsNumber();
}

double Num(const Value& v) {
    return v.AsNumber();
}

// --- linear -----------------------------------------------------------------

TEST(LinearRegression, IndexAbscissasAndText) {
    // With the third argument false the x values are ignored and the abscissas are 0, 1, 2. So y =
    // 1, 3, 5 gives A = 1 and B = 2 although every x is 7.
    const auto r =
        TStatisticCalc::CalcLinearRegression(Numbers({7, 7, 7}), Numbers({1, 3, 5}), false);
    ASSERT_TRUE(r && r->Calculated());
    EXPECT_DOUBLE_EQ(Num(r->A()), 1);
    EXPECT_DOUBLE_EQ(Num(r->B()), 2);
    EXPECT_EQ(r->GetEquationText(), "y = 1.0000 + 2.0000x");
    EXPECT_EQ(r->GetFormulaText(), "y = A + Bx");
    EXPECT_DOUBLE_EQ(Y(*r, 10), 21);
    // The linear fit has no third or fourth parameter, so C and T are null.
    EXPECT_TRUE(r->C().IsNull());
    EXPECT_TRUE(r->T().IsNull());

    // A negative slope is written with a minus sign instead of "+ -".
    const auto falling =
        TStatisticCalc::CalcLinearRegression(Numbers({0, 1, 2}), Numbers({4, 2.5, 1}), true);
    EXPECT_EQ(falling->GetEquationText(), "y = 4.0000 - 1.5000x");
}

TEST(LinearRegression, ConstantAbscissaAndUnusableInputs) {
    // When every x is equal, the slope is 0 and A is the mean of y: (1 + 2 + 6)/3 = 3.
    const auto flat =
        TStatisticCalc::CalcLinearRegression(Numbers({0.1, 0.1, 0.1}), Numbers({1, 2, 6}), true);
    ASSERT_TRUE(flat && flat->Calculated());
    EXPECT_EQ(Num(flat->B()), 0);
    EXPECT_DOUBLE_EQ(Num(flat->A()), 3);

    // Empty input and different lengths give no regression object at all.
    EXPECT_FALSE(TStatisticCalc::CalcLinearRegression(TVariable(), TVariable(), true));
    EXPECT_FALSE(TStatisticCalc::CalcLinearRegression(Numbers({1, 2}), Numbers({1}), false));
}

TEST(LinearRegression, AgreesWithReferenceOnYears) {
    const TVariable y = Numbers({12.1, 13.4, 13.0, 14.8, 15.9, 15.2, 17.3, 18.1, 17.7, 19.6,
                                 20.2, 21.9, 21.1, 23.0, 24.4, 24.0, 25.8, 26.9, 26.1, 28.3});
    // Years as abscissas put the intercept at year 0, hence the large negative A. Both fits share
    // the slope because index and year differ only by a constant.
    const auto years = TStatisticCalc::CalcLinearRegression(Range(1990, 20), y, true);
    // R: coef(lm(yl ~ years20)), coef(lm(yl ~ I(0:19))).
    EXPECT_NEAR(Num(years->A()), -1656.6332330827659, 1e-9);
    EXPECT_NEAR(Num(years->B()), 0.83849624060153305, 1e-12);
    const auto index = TStatisticCalc::CalcLinearRegression(Range(1990, 20), y, false);
    EXPECT_NEAR(Num(index->A()), 11.97428571428571, 1e-12);
    EXPECT_NEAR(Num(index->B()), 0.83849624060150407, 1e-12);
}

// --- polynomial -------------------------------------------------------------

TEST(PolynomialRegression, DegreeZeroIsTheMeanOverAllItems) {
    // Degree 0 is a constant. The null item adds nothing to the sum but still counts in the
    // divisor, so the constant is 2 rather than 3, the mean of the two numbers.
    const auto r = TStatisticCalc::CalcPolynomialRegression(Range(1, 3), Numbers({2, NAN, 4}), 0);
    ASSERT_TRUE(r->Calculated());
    EXPECT_EQ(r->Degree(), 0);
    ASSERT_EQ(r->Coefficients().Count(), 1);
    EXPECT_DOUBLE_EQ(r->Coefficients().GetNumber(0), 2);  // (2 + 4) / 3
    // The degree-0 formula holds only A, and every x gives the same value.
    EXPECT_EQ(r->GetFormulaText(), "y = A");
    EXPECT_DOUBLE_EQ(Y(*r, 123), 2);
}

TEST(PolynomialRegression, AgreesWithReferenceCoefficients) {
    // Each case fits the given degree and compares every coefficient, highest power first, at
    // absolute 1e-11.
    const struct {
        const char* what;
        TVariable x, y;
        int degree;
        std::vector<double> coefficients;  // highest power first
    } kCases[] = {
        // R: rev(coef(lm(yq ~ xq + I(xq^2)))).
        {"quadratic",
         Range(1, 12),
         Numbers({3.1, 4.9, 9.2, 15.8, 24.1, 35.5, 48.0, 62.9, 81.2, 100.7, 122.1, 146.0}),
         2,
         {1.0966283716283716, -1.2383366633366579, 3.1068181818181513}},
        // Negative and zero abscissas take part in every power sum.
        // R: rev(coef(lm(yn ~ xn + I(xn^2) + I(xn^3)))).
        {"cubic with negative x",
         Numbers({-3, -2.5, -1, -0.5, 0, 0.5, 1, 2, 2.5, 3}),
         Numbers({-20.1, -11.2, -1.9, 0.8, 1.1, 1.3, 2.2, 9.8, 16.5, 28.0}),
         3,
         {0.80149141862059936, 0.36131515234950112, 0.71804476283096874, 0.52833184884417295}},
    };
    for (const auto& c : kCases) {
        const auto r = TStatisticCalc::CalcPolynomialRegression(c.x, c.y, c.degree);
        ASSERT_TRUE(r->Calculated()) << c.what;
        // The coefficient count is degree + 1.
        ASSERT_EQ(static_cast<size_t>(r->Coefficients().Count()), c.coefficients.size());
        for (size_t i = 0; i < c.coefficients.size(); ++i)
            EXPECT_NEAR(r->Coefficients().GetNumber(static_cast<int>(i)), c.coefficients[i], 1e-11)
                << c.what << ", coefficient " << i;
    }
}

// With years as x, 1990^5 is about 3.1e16, so the digits matter. The fitted values at each year
// must match the reference at absolute 1e-9.
TEST(PolynomialRegression, YearsAsAbscissasKeepTheirDigits) {
    const TVariable x = Range(1990, 31);
    const TVariable y = Numbers({50.2, 51.8, 52.1, 54.9, 55.0, 57.7, 58.1, 60.6, 60.2, 62.9, 63.1,
                                 63.8, 65.9, 66.0, 66.4, 68.8, 68.1, 69.9, 71.2, 70.5, 72.8, 72.2,
                                 74.9, 75.1, 77.6, 77.0, 79.9, 81.8, 82.2, 85.1, 86.9});
    // R: fitted(lm(yp ~ poly(years31, 3))) and (…, 5), orthogonal polynomials.
    const struct {
        int degree;
        std::vector<double> fitted;
    } kCases[] = {
        {3, {49.483465585647778, 51.32719078833879,  53.039254400314064, 54.629292499687701,
             56.106941164573826, 57.481836473086553, 58.763614503340015, 59.961911333448334,
             61.086363041525644, 62.146605705686063, 63.152275404043714, 64.113008214712721,
             65.038440215807228, 65.938207485441339, 66.821946101729196, 67.699292142784913,
             68.579881686722629, 69.473350811656445, 70.389335595700516, 71.337472116968939,
             72.327396453575872, 73.368744683635413, 74.471152885261702, 75.644257136568854,
             76.897693515671008, 78.241098100682279, 79.684106969716794, 81.236356200888693,
             82.907481872312076, 84.707120062101097, 86.644906848369857}},
        {5, {50.176757374504071, 51.481097981714669, 52.861098115553219, 54.278531701890991,
             55.701675485139958, 57.1048995318625,   58.468257734381048, 59.777078314387751,
             61.021554326554167, 62.196334162140943, 63.300112052607474, 64.335218573221582,
             65.307211146669204, 66.224464546664052, 67.097761401557278, 67.939882697947212,
             68.765198284288942, 69.589257374504058, 70.428379051590298, 71.299242771231263,
             72.218478865406013, 73.202259045998829, 74.265886908408831, 75.42338843515968,
             76.687102499509265, 78.067271369059299, 79.571631209365123, 81.20500258754528,
             82.96888097589121,  84.861027255476969, 86.875058219768846}},
    };
    for (const auto& c : kCases) {
        const auto r = TStatisticCalc::CalcPolynomialRegression(x, y, c.degree);
        ASSERT_TRUE(r->Calculated()) << c.degree;
        for (int i = 0; i < x.Count(); ++i)
            EXPECT_NEAR(Y(*r, x.GetNumber(i)), c.fitted[static_cast<size_t>(i)], 1e-9)
                << "degree " << c.degree << ", x = " << x.GetNumber(i);
    }

    // The coefficients in x describe the same cubic: evaluated directly at the
    // years they still give the fitted values to 6 significant digits.
    const auto cubic = TStatisticCalc::CalcPolynomialRegression(x, y, 3);
    // SetCalculated(true) is needed before GetY evaluates anything; the plain object then
    // evaluates the four returned coefficients directly in x.
    TPolynomialRegression plain;
    plain.SetDegree(3);
    std::vector<double> coefficients;
    for (int i = 0; i < 4; ++i) coefficients.push_back(cubic->Coefficients().GetNumber(i));
    plain.SetCoefficients(coefficients);
    plain.SetCalculated(true);
    for (int i = 0; i < x.Count(); ++i)
        EXPECT_NEAR(Y(plain, x.GetNumber(i)), Y(*cubic, x.GetNumber(i)),
                    1e-6 * Y(*cubic, x.GetNumber(i)));
}

TEST(PolynomialRegression, TooFewDistinctAbscissasOrBadInput) {
    // Three distinct x cannot carry a cubic.
    const auto r =
        TStatisticCalc::CalcPolynomialRegression(Numbers({1, 2, 3, 3}), Numbers({1, 4, 9, 9}), 3);
    // A failed fit keeps the requested degree but gives null from GetY and an empty right side in
    // the formula text.
    EXPECT_FALSE(r->Calculated());
    EXPECT_EQ(r->Degree(), 3);
    EXPECT_TRUE(r->GetY(2).IsNull());
    EXPECT_EQ(r->GetFormulaText(), "y = ");
    // Empty input, different lengths and a negative degree each return an object that is not
    // calculated.
    EXPECT_FALSE(
        TStatisticCalc::CalcPolynomialRegression(TVariable(), TVariable(), 1)->Calculated());
    EXPECT_FALSE(
        TStatisticCalc::CalcPolynomialRegression(Range(1, 3), Range(1, 2), 1)->Calculated());
    EXPECT_FALSE(
        TStatisticCalc::CalcPolynomialRegression(Range(1, 3), Range(1, 3), -1)->Calculated());
    // Exactly enough distinct points: the curve passes through them.
    const auto exact =
        TStatisticCalc::CalcPolynomialRegression(Numbers({1, 2, 3, 3}), Numbers({1, 4, 9, 9}), 2);
    // The distinct x values 1, 2, 3 with y = x² fix the quadratic, and the duplicate point agrees.
    // The fit is exactly x², which gives 25 at 5.
    ASSERT_TRUE(exact->Calculated());
    EXPECT_NEAR(Y(*exact, 5), 25, 1e-12);
}

TEST(PolynomialRegression, Texts) {
    // Coefficients are set by hand, highest power first, and named A, B, C … in that order. The
    // equation text shows four decimals and joins negative terms with a minus.
    TPolynomialRegression r;
    r.SetDegree(2);
    r.SetCoefficients({1.5, -2, 0.25});
    EXPECT_EQ(r.GetFormulaText(), "y = Ax^2 + Bx + C");
    EXPECT_EQ(r.GetEquationText(), "y = 1.5000x^2 - 2.0000x + 0.2500");

    r.SetDegree(1);
    r.SetCoefficients({-1, 3});
    EXPECT_EQ(r.GetFormulaText(), "y = Ax + B");
    EXPECT_EQ(r.GetEquationText(), "y = -1.0000x + 3.0000");

    r.SetDegree(3);
    r.SetCoefficients({2, 0, -0.5, -1});
    EXPECT_EQ(r.GetFormulaText(), "y = Ax^3 + Bx^2 + Cx + D");
    EXPECT_EQ(r.GetEquationText(), "y = 2.0000x^3 + 0.0000x^2 - 0.5000x - 1.0000");
    // Once marked calculated, GetY evaluates: 2·8 + 0·4 − 0.5·2 − 1 = 14.
    r.SetCalculated(true);
    EXPECT_DOUBLE_EQ(Y(r, 2), 16 - 1 - 1);
    // Four decimals turn 2.5e-7 into 0.0000, while the readable text keeps six significant digits.
    r.SetCoefficients({2.5e-7, 0, -1234567.891, 0.000123456789});
    EXPECT_EQ(r.GetEquationText(), "y = 0.0000x^3 + 0.0000x^2 - 1234567.8910x + 0.0001");
    EXPECT_EQ(r.GetReadableEquationText(), "y = 2.5E-7x^3 + 0x^2 - 1234570x + 0.000123457")
        << "six significant digits keep small and large parameters";

    // Fewer coefficients than the degree asks for: no value.
    r.SetCoefficients({1, 2});
    EXPECT_TRUE(r.GetY(1).IsNull());
    // The formula text follows the coefficients set, not the degree: degree 3 with none gives only
    // "y = ".
    r.SetCoefficients({});
    EXPECT_EQ(r.GetFormulaText(), "y = ");
}

// --- exponential and power --------------------------------------------------

TEST(ExponentialRegression, RecoversExactCurve) {
    // y = 2·3^t for t = 1 … 5 must come back to A = 2 and B = 3; at 6 the curve gives 2·729 =
    // 1458.
    TVariable y;
    for (int t = 1; t <= 5; ++t) y.Add(2 * std::pow(3.0, t));
    const auto r = TStatisticCalc::CalcExponentialRegression(Range(1, 5), y);
    ASSERT_TRUE(r->Calculated());
    EXPECT_NEAR(Num(r->A()), 2, 1e-12);
    EXPECT_NEAR(Num(r->B()), 3, 1e-12);
    EXPECT_EQ(r->GetFormulaText(), "y = A * B^x");
    EXPECT_EQ(r->GetEquationText(), "y = 2.0000 * 3.0000^x");
    EXPECT_NEAR(Y(*r, 6), 1458, 1e-9);
}

TEST(ExponentialRegression, UsesOnlyPositiveObservations) {
    // y holds −1 and 0: both are left out, and n counts the eight others.
    // R: exp(coef(lm(log(ye[ok]) ~ xe[ok]))), ok = ye > 0.
    const auto r = TStatisticCalc::CalcExponentialRegression(
        Range(1, 10), Numbers({2.9, 4.1, -1.0, 8.7, 0.0, 17.9, 26.2, 37.5, 55.1, 80.3}));
    ASSERT_TRUE(r->Calculated());
    EXPECT_NEAR(Num(r->A()), 1.9782370579450517, 1e-13);
    EXPECT_NEAR(Num(r->B()), 1.4465397272266787, 1e-13);

    // Fewer than two usable points.
    EXPECT_FALSE(
        TStatisticCalc::CalcExponentialRegression(Range(1, 3), Numbers({-1, 0, 5}))->Calculated());
    // Different lengths also give an object that is not calculated.
    EXPECT_FALSE(TStatisticCalc::CalcExponentialRegression(Range(1, 3), Range(1, 2))->Calculated());
    // One abscissa only: the slope cannot be had, B = 1.
    const auto flat = TStatisticCalc::CalcExponentialRegression(
        Numbers({4, 4}), Numbers({std::exp(1.0), std::exp(3.0)}));
    ASSERT_TRUE(flat->Calculated());
    EXPECT_EQ(Num(flat->B()), 1);
    EXPECT_NEAR(Num(flat->A()), std::exp(2.0), 1e-12);
}

TEST(PowerRegression, ExactReferenceAndUnusable) {
    // y = 3·x^1.5 on five positive x; at 16 the curve gives 3·64 = 192.
    TVariable x, y;
    for (double v : {0.5, 1.0, 2.0, 4.0, 9.0}) {
        x.Add(v);
        y.Add(3 * std::pow(v, 1.5));
    }
    const auto exact = TStatisticCalc::CalcPowerRegression(x, y);
    ASSERT_TRUE(exact->Calculated());
    EXPECT_NEAR(Num(exact->A()), 3, 1e-12);
    EXPECT_NEAR(Num(exact->B()), 1.5, 1e-12);
    EXPECT_EQ(exact->GetFormulaText(), "y = A * ( x^B )");
    EXPECT_EQ(exact->GetEquationText(), "y = 3.0000 * x^1.5000");
    EXPECT_NEAR(Y(*exact, 16), 192, 1e-9);
    // No finite value at a negative x.
    EXPECT_THROW(exact->GetY(-1), ERegressionError);

    // x = 0 is left out. R: lm(log(yw[ok]) ~ log(xw[ok])), ok = xw > 0 & yw > 0.
    const auto r = TStatisticCalc::CalcPowerRegression(
        Range(0, 10), Numbers({0.5, 3.2, 8.7, 16.1, 24.9, 36.8, 49.0, 64.5, 80.2, 99.6}));
    ASSERT_TRUE(r->Calculated());
    EXPECT_NEAR(Num(r->A()), 3.002086863563707, 1e-13);
    EXPECT_NEAR(Num(r->B()), 1.5682183638625453, 1e-13);

    // Dropping x = 0 and x = −1 leaves only the point at x = 2, too few to fit.
    EXPECT_FALSE(
        TStatisticCalc::CalcPowerRegression(Numbers({0, -1, 2}), Numbers({1, 1, 1}))->Calculated());
    EXPECT_FALSE(TStatisticCalc::CalcPowerRegression(TVariable(), TVariable())->Calculated());
}

// --- the partial-sums curves ------------------------------------------------

TEST(ExponentialModifiedRegression, RecoversExactCurve) {
    // y = 5 + 2·0.5^t on nine values. The fit recovers Gamma, A and B and reproduces every value
    // at its own t.
    TVariable y;
    for (int t = 1; t <= 9; ++t) y.Add(5 + 2 * std::pow(0.5, t));
    const auto r = TStatisticCalc::CalcExponentialModifiedRegression(Range(1, 9), y);
    ASSERT_TRUE(r->Calculated());
    EXPECT_NEAR(Num(r->Gamma()), 5, 1e-12);
    EXPECT_NEAR(Num(r->A()), 2, 1e-12);
    EXPECT_NEAR(Num(r->B()), 0.5, 1e-12);
    EXPECT_EQ(r->GetFormulaText(), "y = Gamma + ( A * B^x )");
    EXPECT_EQ(r->GetEquationText(), "y = 5.0000 + 2.0000 * 0.5000^x");
    // XFirst and XStep give the abscissa of t = 1 and the spacing of the abscissas.
    EXPECT_EQ(r->XFirst(), 1);
    EXPECT_EQ(r->XStep(), 1);
    for (int t = 1; t <= 9; ++t) EXPECT_DOUBLE_EQ(Y(*r, t), y.GetNumber(t - 1));
}

TEST(ExponentialModifiedRegression, CurvePassesThroughTheDataForAnyAbscissas) {
    // 10 values: the first is dropped and t = 1 falls on the second, so the
    // parameters describe the curve from there (A = 2·0.5 = 1); evaluated at the
    // caller's x the curve still meets every value. The same with years as x.
    for (double first : {1.0, 1991.0}) {
        TVariable y;
        for (int t = 1; t <= 10; ++t) y.Add(5 + 2 * std::pow(0.5, t));
        const TVariable x = Range(first, 10);
        const auto r = TStatisticCalc::CalcExponentialModifiedRegression(x, y);
        ASSERT_TRUE(r->Calculated()) << first;
        EXPECT_NEAR(Num(r->Gamma()), 5, 1e-12);
        EXPECT_NEAR(Num(r->A()), 1, 1e-12);
        EXPECT_NEAR(Num(r->B()), 0.5, 1e-12);
        // With the first item dropped, t = 1 sits on the second abscissa: 2 when first is 1, and
        // 1992 when first is 1991.
        EXPECT_EQ(r->XFirst(), first + 1);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(Y(*r, x.GetNumber(i)), y.GetNumber(i), 1e-12) << first << ", item " << i;
    }

    // Abscissas in steps of 0.5.
    TVariable x, y;
    // x = 10, 10.5, …, 12.5 and y = 1 − 3·0.8^t. The step comes from the abscissas, so half steps
    // still land each x on its t.
    for (int t = 1; t <= 6; ++t) {
        x.Add(10 + 0.5 * (t - 1));
        y.Add(1 - 3 * std::pow(0.8, t));
    }
    const auto r = TStatisticCalc::CalcExponentialModifiedRegression(x, y);
    ASSERT_TRUE(r->Calculated());
    EXPECT_EQ(r->XStep(), 0.5);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Y(*r, x.GetNumber(i)), y.GetNumber(i), 1e-12);
}

// R: the three-partial-sums formulas applied to one saturating serie on years
// 2001 … 2014 (14 values: the first two dropped, t = x − 2002).
const std::vector<double> kSaturating = {12.0, 17.5, 22.1, 30.8, 38.0, 47.9, 55.6,
                                         63.1, 70.2, 75.3, 79.8, 83.0, 85.9, 87.7};

// One reference case: the fitting function, three parameters in the listed order, and the fitted
// value at each of the 14 years.
struct TCurveReference {
    const char* what;
    std::unique_ptr<TRegression> (*fit)(const TVariable&, const TVariable&);
    std::vector<double> parameters;  // Gamma, A, B or K, A, B
    std::vector<double> fitted;
};

// These wrappers give the three partial-sums fits one function-pointer type for the reference
// table.
std::unique_ptr<TRegression> FitModified(const TVariable& x, const TVariable& y) {
    return TStatisticCalc::CalcExponentialModifiedRegression(x, y);
}
std::unique_ptr<TRegression> FitGompertz(const TVariable& x, const TVariable& y) {
    return TStatisticCalc::CalcGompertzRegression(x, y);
}
std::unique_ptr<TRegression> FitLogistic(const TVariable& x, const TVariable& y) {
    return TStatisticCalc::CalcLogisticRegression(x, y);
}

// Parameters are compared at relative 1e-11, and fitted values at each year from 2001 on at
// absolute 1e-10.
TEST(PartialSumsCurves, AgreeWithReferenceOnYears) {
    const TCurveReference kCases[] = {
        {"modified exponential",
         FitModified,
         {108.59642857142856, -103.11386650642972, 0.87108375638587598},
         {-9.7777986489811752, 5.4825620649988451, 18.775614399535996, 30.354976360938664,
          40.441570474829021, 49.227838764696294, 56.88141435124799, 63.548319722964678,
          69.35575269762883, 74.414513228158469, 78.821117353748832, 82.6596386283736,
          86.003312159240835, 88.915931858636696}},
        {"Gompertz",
         FitGompertz,
         {96.937212176479278, 0.14615641381901043, 0.77767926457264602},
         {8.1761512235179215, 14.167995297326723, 21.72634679909094, 30.295970835502104,
          39.235603220459588, 47.974469903685502, 56.095083489331792, 63.349119927971365,
          69.632875267319108, 74.947392210594714, 79.359205477859746, 82.968927171877809,
          85.889249830337889, 88.231191830843841}},
        {"logistic",
         FitLogistic,
         {91.24849509108337, 4.4038185885952519, 0.6818353538436942},
         {12.233716773166057, 16.885928643804426, 22.796854407668796, 29.943724536421705,
          38.084570633015709, 46.750851669541802, 55.336542400408284, 63.25749093663115,
          70.099080372909413, 75.679998862799721, 80.024033852787554, 83.283532862743058,
          85.66256891944164, 87.36415802585347}},
    };
    const TVariable x = Range(2001, 14);
    const TVariable y = FromVector(kSaturating);
    for (const TCurveReference& c : kCases) {
        const auto r = c.fit(x, y);
        ASSERT_TRUE(r->Calculated()) << c.what;
        // The modified exponential reports Gamma and the other two report K; whichever is numeric
        // is taken as the first parameter.
        const Value& first = r->Gamma().IsNumber() ? r->Gamma() : r->K();
        const double actual[] = {Num(first), Num(r->A()), Num(r->B())};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(actual[i], c.parameters[static_cast<size_t>(i)],
                        1e-11 * std::fabs(c.parameters[static_cast<size_t>(i)]))
                << c.what << ", parameter " << i;
        for (int i = 0; i < 14; ++i)
            EXPECT_NEAR(Y(*r, 2001 + i), c.fitted[static_cast<size_t>(i)], 1e-10)
                << c.what << ", x = " << 2001 + i;
    }
}

TEST(PartialSumsCurves, ExactGompertzAndLogistic) {
    TVariable gompertz, logistic;
    for (int t = 1; t <= 12; ++t) {
        // Gompertz 50·0.2^(0.7^t) and logistic 80/(1 + 9·0.6^t) on t = 1 … 12 must return their
        // own parameters.
        gompertz.Add(50 * std::pow(0.2, std::pow(0.7, t)));
        logistic.Add(80 / (1 + 9 * std::pow(0.6, t)));
    }
    const auto g = TStatisticCalc::CalcGompertzRegression(Range(1, 12), gompertz);
    ASSERT_TRUE(g->Calculated());
    EXPECT_NEAR(Num(g->K()), 50, 1e-10);
    EXPECT_NEAR(Num(g->A()), 0.2, 1e-12);
    EXPECT_NEAR(Num(g->B()), 0.7, 1e-12);
    EXPECT_EQ(g->GetFormulaText(), "y = K * ( A^( (B^x) ) )");
    EXPECT_EQ(g->GetEquationText(), "y = 50.0000 * (0.2000^((0.7000^x)))");

    const auto l = TStatisticCalc::CalcLogisticRegression(Range(1, 12), logistic);
    ASSERT_TRUE(l->Calculated());
    EXPECT_NEAR(Num(l->K()), 80, 1e-10);
    EXPECT_NEAR(Num(l->A()), 9, 1e-10);
    EXPECT_NEAR(Num(l->B()), 0.6, 1e-12);
    EXPECT_EQ(l->GetFormulaText(), "y = K / ( 1 + A(B^x) )");
    EXPECT_EQ(l->GetEquationText(), "y = 80.0000 / ( 1 + 9.0000*(0.6000^x) )");
}

TEST(PartialSumsCurves, UnusableInputs) {
    const TVariable x = Range(1, 6);
    // Gompertz needs every y above 0 (a null counts as 0).
    EXPECT_FALSE(
        TStatisticCalc::CalcGompertzRegression(x, Numbers({1, 2, 0, 4, 5, 6}))->Calculated());
    EXPECT_FALSE(
        TStatisticCalc::CalcGompertzRegression(x, Numbers({1, 2, NAN, 4, 5, 6}))->Calculated());
    EXPECT_FALSE(
        TStatisticCalc::CalcGompertzRegression(x, Numbers({1, 2, -3, 4, 5, 6}))->Calculated());
    // The logistic curve refuses a zero but takes negative values.
    EXPECT_FALSE(
        TStatisticCalc::CalcLogisticRegression(x, Numbers({1, 2, 0, 4, 5, 6}))->Calculated());
    EXPECT_FALSE(
        TStatisticCalc::CalcLogisticRegression(x, Numbers({1, NAN, 3, 4, 5, 6}))->Calculated());
    // −10/(1 + 2·0.5^t) is negative throughout, and the fit still returns K = −10.
    TVariable negative;
    for (int t = 1; t <= 6; ++t) negative.Add(-10 / (1 + 2 * std::pow(0.5, t)));
    const auto l = TStatisticCalc::CalcLogisticRegression(x, negative);
    ASSERT_TRUE(l->Calculated());
    EXPECT_NEAR(Num(l->K()), -10, 1e-10);
    EXPECT_EQ(l->GetEquationText(), "y = -10.0000 / ( 1 + 2.0000*(0.5000^x) )");

    // Fewer than three values, S2 = S1 (a constant serie), different counts, and
    // abscissas that do not advance.
    const auto kFits = {FitModified, FitGompertz, FitLogistic};
    for (auto fit : kFits) {
        // Each of the three fits refuses two values, a constant serie, six abscissas against five
        // values, equal abscissas, and empty input.
        EXPECT_FALSE(fit(Range(1, 2), Numbers({1, 2}))->Calculated());
        EXPECT_FALSE(fit(x, Numbers({4, 4, 4, 4, 4, 4}))->Calculated());
        EXPECT_FALSE(fit(x, Range(1, 5))->Calculated());
        EXPECT_FALSE(fit(Numbers({3, 3, 3, 3, 3, 3}), Numbers({1, 2, 4, 7, 9, 10}))->Calculated());
        EXPECT_FALSE(fit(TVariable(), TVariable())->Calculated());
    }
    // A negative ratio of part differences has no real root for parts of two.
    EXPECT_FALSE(TStatisticCalc::CalcExponentialModifiedRegression(x, Numbers({1, 2, 5, 6, 3, 2}))
                     ->Calculated());
}

// With negative parameters the sign goes before the number. A negative base is shown as "* -
// 0.5000^x" in the exponential texts but as "(-0.2500^x)" in the logistic one.
TEST(PartialSumsCurves, EquationSigns) {
    TExponentialModifiedRegression m;
    m.SetGamma(-1.25);
    m.SetA(-3);
    m.SetB(-0.5);
    EXPECT_EQ(m.GetEquationText(), "y = -1.2500 - 3.0000 * - 0.5000^x");
    TLogisticRegression l;
    l.SetK(-2);
    l.SetA(-1);
    l.SetB(-0.25);
    EXPECT_EQ(l.GetEquationText(), "y = -2.0000 / ( 1 - 1.0000*(-0.2500^x) )");
    TExponentialRegression e;
    e.SetA(1);
    e.SetB(-2);
    EXPECT_EQ(e.GetEquationText(), "y = 1.0000 * - 2.0000^x");
}

TEST(Regression, EvaluationOutsideTheCurve) {
    // Not calculated: no value.
    TLinearRegression linear;
    linear.SetA(1);
    linear.SetB(2);
    EXPECT_TRUE(linear.GetY(1).IsNull());
    linear.SetCalculated(true);
    EXPECT_EQ(Num(linear.GetY(1)), 3);

    // A zero denominator of the logistic curve gives no value.
    TLogisticRegression logistic;
    logistic.SetK(1);
    logistic.SetA(-1);
    logistic.SetB(2);
    logistic.SetCalculated(true);
    EXPECT_TRUE(logistic.GetY(0).IsNull());  // t = 0: 1 − 2^0 = 0
    // At x = 1 the denominator is 1 − 2 = −1, so y = 1/−1 = −1.
    EXPECT_NEAR(Num(logistic.GetY(1)), -1, 1e-15);

    // An overflow raises the evaluation error.
    TExponentialRegression exponential;
    exponential.SetA(1);
    exponential.SetB(10);
    exponential.SetCalculated(true);
    // 10^400 is beyond the largest double, about 1.8e308, and GetY throws.
    EXPECT_THROW(exponential.GetY(400), ERegressionError);
}

}  // namespace
}  // namespace qv
