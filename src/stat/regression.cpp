/*
 * Evaluates and prints the fitted curves of several regression kinds. Each GetY returns a null
 * when the fit is not calculated or a parameter is missing, and throws through Checked when the
 * curve value is not finite; the equation texts print each parameter through TEquationNumber,
 * mostly writing a negative coefficient as a minus sign and its magnitude. A polynomial keeps its
 * coefficients in powers of x, highest first, and may also keep a centred form, which GetY
 * prefers.
 */
#include "stat/regression.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/number_text.h"

namespace qv {
namespace {

constexpr int kDecimals = 4;

bool Negative(const Value& v) {
    return v.IsNumber() && v.AsNumber() < 0;
}

// Every parameter a curve needs is a number.
bool Numbers(std::initializer_list<const Value*> values) {
    for (const Value* v : values)
        if (!v->IsNumber()) return false;
    return true;
}

constexpr int kReadableDigits = 6;

}  // namespace

// A parameter in the equation texts; a missing one reads "<null>".
std::string TRegression::TEquationNumber::operator()(const Value& v) const {
    if (!v.IsNumber()) return "<null>";
    // A positive significantDigits gives that many significant digits, as in the readable text;
    // otherwise a fixed 4 decimals.
    return significantDigits > 0 ? FormatSignificant(v.AsNumber(), significantDigits)
                                 : FormatFixed(v.AsNumber(), kDecimals);
}

std::string TRegression::TEquationNumber::Abs(const Value& v) const {
    // The magnitude, for texts that print the sign themselves.
    return v.IsNumber() ? (*this)(Value(std::fabs(v.AsNumber()))) : "<null>";
}

std::string TRegression::GetEquationText() const {
    return EquationText(TEquationNumber{});
}

std::string TRegression::GetReadableEquationText() const {
    return EquationText(TEquationNumber{kReadableDigits});
}

Value TRegression::Checked(double y, double x) {
    // A curve value that is not finite throws rather than returning a null, and the message names
    // the x.
    if (!std::isfinite(y))
        throw ERegressionError("The curve has no finite value at x = " + FormatFloat(x) + ".");
    return y;
}

// --- linear -----------------------------------------------------------------

Value TLinearRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&A(), &B()})) return kNull;
    return Checked(A().AsNumber() + B().AsNumber() * x, x);
}

bool TLinearRegression::GetYs(std::span<const double> x, std::vector<double>& ys) const {
    if (!Calculated() || !Numbers({&A(), &B()})) return false;
    const double a = A().AsNumber(), b = B().AsNumber();
    ys.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i) ys[i] = a + b * x[i];
    // ys is filled even when false is returned for a value that is not finite.
    return std::all_of(ys.begin(), ys.end(), [](double y) { return std::isfinite(y); });
}

std::string TLinearRegression::GetFormulaText() const {
    return "y = A + Bx";
}

std::string TLinearRegression::EquationText(const TEquationNumber& num) const {
    // A negative B prints as " - " and its magnitude, so B = −2 gives "- 2x" (in num's format) in
    // place of "+ -2x".
    return "y = " + num(A()) + (Negative(B()) ? " - " : " + ") + num.Abs(B()) + "x";
}

// --- polynomial -------------------------------------------------------------

void TPolynomialRegression::SetCoefficients(const std::vector<double>& coefficients) {
    // Plain coefficients drop any centred form, so GetY falls back to powers of x.
    fCoefficients.Clear();
    for (double c : coefficients) fCoefficients.Add(c);
    fCentred.clear();
    fCentre = 0;
    fScale = 1;
}

namespace {

// T with Σ_j a_j·((x − c)/s)^j = Σ_m x^m·(T·a)_m: T[m][j] = C(j, m)·(−c)^(j−m) / s^j.
std::vector<std::vector<long double>> CentredToX(double centre, double scale, size_t k) {
    std::vector<std::vector<long double>> t(k + 1, std::vector<long double>(k + 1, 0.0L));
    for (size_t j = 0; j <= k; ++j) {
        // Column j holds the expansion of ((x − c)/s)^j; e.g. c = 1, s = 1, j = 2 gives 1, −2, 1,
        // i.e. (x − 1)² = 1 − 2x + x².
        const long double perScale = 1 / std::pow(static_cast<long double>(scale), j);
        long double binomial = 1;  // C(j, m), m from 0
        for (size_t m = 0; m <= j; ++m) {
            t[m][j] = perScale * binomial * std::pow(-static_cast<long double>(centre), j - m);
            // C(j, m + 1) = C(j, m)·(j − m)/(m + 1), so no factorials are formed.
            binomial = binomial * static_cast<long double>(j - m) / static_cast<long double>(m + 1);
        }
    }
    return t;
}

}  // namespace

bool TPolynomialRegression::SetCentredFit(double centre, double scale,
                                          const std::vector<long double>& centred) {
    // A zero or non-finite scale or centre, or no coefficients, leaves the regression unchanged.
    if (scale == 0 || !std::isfinite(scale) || !std::isfinite(centre) || centred.empty())
        return false;
    const size_t k = centred.size() - 1;
    const auto t = CentredToX(centre, scale, k);
    std::vector<double> highestFirst;  // the coefficients of x^k … x^0
    // m runs down from k so the coefficients come out highest power first; t is upper triangular,
    // so j starts at m.
    for (size_t m = k + 1; m-- > 0;) {
        long double c = 0;
        for (size_t j = m; j <= k; ++j) c += t[m][j] * centred[j];
        // Any coefficient that overflows double rejects the whole fit before anything is stored.
        if (!std::isfinite(static_cast<double>(c))) return false;
        highestFirst.push_back(static_cast<double>(c));
    }
    // SetCoefficients clears the centred form, so centre, scale and centred values are stored
    // after it.
    SetCoefficients(highestFirst);
    fCentre = centre;
    fScale = scale;
    fCentred = centred;
    return true;
}

void TPolynomialRegression::SetCentredCovariance(const std::vector<std::vector<double>>& covariance,
                                                 int residualDegreesOfFreedom) {
    // Without a centred fit, or with a covariance of the wrong size, nothing is set.
    if (fCentred.empty() || covariance.size() != fCentred.size()) return;
    const size_t k = fCentred.size() - 1;
    // Var(T·a) = T·C·Tᵀ; only its diagonal is needed.
    const auto t = CentredToX(fCentre, fScale, k);
    std::vector<double> errors;  // highest power first
    for (size_t m = k + 1; m-- > 0;) {
        long double variance = 0;
        for (size_t i = 0; i <= k; ++i)
            for (size_t j = 0; j <= k; ++j) variance += t[m][i] * covariance[i][j] * t[m][j];
        // Rounding can make the variance slightly negative; it is clamped to 0 before the root.
        errors.push_back(std::sqrt(std::max(static_cast<double>(variance), 0.0)));
    }
    SetStandardErrors(errors, residualDegreesOfFreedom);
}

Value TPolynomialRegression::GetY(double x) const {
    const int k = Degree();
    // A fit needs Degree() + 1 coefficients.
    if (!Calculated() || k < 0 || fCoefficients.Count() < k + 1) return kNull;
    double y = 0;
    // The centred form is used when its length matches the degree; it is evaluated in long double
    // by Horner's scheme on u from Centred(x, fCentre, fScale), lowest coefficient stored first.
    if (fCentred.size() == static_cast<size_t>(k) + 1) {
        const long double u = Centred(x, fCentre, fScale);
        long double sum = 0;
        for (size_t j = fCentred.size(); j-- > 0;) sum = sum * u + fCentred[j];
        y = static_cast<double>(sum);
    } else {
        // Horner's scheme over coefficients stored highest power first.
        for (int i = 0; i <= k; ++i) y = y * x + fCoefficients.GetValueOrZero(i);
    }
    return Checked(y, x);
}

std::string TPolynomialRegression::GetFormulaText() const {
    std::string text = "y = ";
    const int count = fCoefficients.Count();
    for (int i = 0; i < count; ++i) {
        const int e = Degree() - i;
        if (i > 0) text += " + ";
        // Coefficients are named by consecutive character codes from 65, highest power first.
        text += static_cast<char>(65 + i);
        // Only the last, constant term has no x, and exponents print only above 1.
        if (i < count - 1) text += "x";
        if (e > 1) {
            text += '^';
            text += FormatInt(e);
        }
    }
    return text;
}

std::string TPolynomialRegression::EquationText(const TEquationNumber& num) const {
    std::string text = "y = ";
    const int count = fCoefficients.Count();
    for (int i = 0; i < count; ++i) {
        const Value c = fCoefficients.GetValue(i);
        const int e = Degree() - i;
        // A negative first coefficient gets a bare "-", later ones " - ", each followed by the
        // magnitude.
        if (Negative(c))
            text += i == 0 ? "-" : " - ";
        else if (i > 0)
            text += " + ";
        text += num.Abs(c);
        if (i < count - 1) text += "x";
        if (e > 1) {
            text += '^';
            text += FormatInt(e);
        }
    }
    return text;
}

// --- exponential ------------------------------------------------------------

Value TExponentialRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&A(), &B()})) return kNull;
    // A·B^x; a negative B with a non-integer x gives NaN, which Checked throws on.
    return Checked(A().AsNumber() * std::pow(B().AsNumber(), x), x);
}

std::string TExponentialRegression::GetFormulaText() const {
    return "y = A * B^x";
}

std::string TExponentialRegression::EquationText(const TEquationNumber& num) const {
    return "y = " + num(A()) + (Negative(B()) ? " * - " : " * ") + num.Abs(B()) + "^x";
}

// --- modified exponential ---------------------------------------------------

Value TExponentialModifiedRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&Gamma(), &A(), &B()})) return kNull;
    // Gamma + A·B^t with t = ToT(x).
    return Checked(Gamma().AsNumber() + A().AsNumber() * std::pow(B().AsNumber(), ToT(x)), x);
}

std::string TExponentialModifiedRegression::GetFormulaText() const {
    return "y = Gamma + ( A * B^x )";
}

std::string TExponentialModifiedRegression::EquationText(const TEquationNumber& num) const {
    return "y = " + num(Gamma()) + (Negative(A()) ? " - " : " + ") + num.Abs(A()) +
           (Negative(B()) ? " * - " : " * ") + num.Abs(B()) + "^x";
}

// --- power ------------------------------------------------------------------

Value TPowerRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&A(), &B()})) return kNull;
    return Checked(A().AsNumber() * std::pow(x, B().AsNumber()), x);
}

std::string TPowerRegression::GetFormulaText() const {
    return "y = A * ( x^B )";
}

std::string TPowerRegression::EquationText(const TEquationNumber& num) const {
    // B is printed with its own sign, as an exponent.
    return "y = " + num(A()) + " * x^" + num(B());
}

// --- Gompertz ---------------------------------------------------------------

Value TGompertzRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&K(), &A(), &B()})) return kNull;
    // K·A^(B^t), the inner power first.
    const double power = std::pow(B().AsNumber(), ToT(x));
    return Checked(K().AsNumber() * std::pow(A().AsNumber(), power), x);
}

std::string TGompertzRegression::GetFormulaText() const {
    return "y = K * ( A^( (B^x) ) )";
}

std::string TGompertzRegression::EquationText(const TEquationNumber& num) const {
    return "y = " + num(K()) + " * " + "(" + num(A()) + "^((" + num(B()) + "^x)))";
}

// --- logistic ---------------------------------------------------------------

Value TLogisticRegression::GetY(double x) const {
    if (!Calculated() || !Numbers({&K(), &A(), &B()})) return kNull;
    const double denominator = 1 + A().AsNumber() * std::pow(B().AsNumber(), ToT(x));
    // A pole of the curve gives a null rather than an error.
    if (denominator == 0) return kNull;
    return Checked(K().AsNumber() / denominator, x);
}

std::string TLogisticRegression::GetFormulaText() const {
    return "y = K / ( 1 + A(B^x) )";
}

std::string TLogisticRegression::EquationText(const TEquationNumber& num) const {
    // Each of K, A and B prints as a sign and its magnitude.
    return std::string("y = ") + (Negative(K()) ? "-" : "") + num.Abs(K()) + " / ( 1" +
           (Negative(A()) ? " - " : " + ") + num.Abs(A()) + "*(" + (Negative(B()) ? "-" : "") +
           num.Abs(B()) + "^x) )";
}

}  // namespace qv
