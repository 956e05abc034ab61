/*
 * Fits each trend curve of regression.h to a pair of variables and fills a newly made regression
 * with the parameters. Straight lines, and the exponential and power curves made straight by
 * logarithms, go through FitLine. Polynomials are solved by TLeastSquares over a basis in a
 * centred and scaled x. The modified exponential, Gompertz and logistic curves transform y and go
 * through FitThreeSums, which also records the abscissa mapping on the regression.
 * SetCalculated(true) always comes last, after the finiteness checks, so any early return leaves
 * the regression uncalculated.
 */
#include "stat/regression_calc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "stat/least_squares.h"
#include "stat/partial_sum.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

// The counts must match because every fit pairs x and y by index. Empty input is refused because
// Means divides by the count and FitLine reads the first item.
bool Usable(const TVariable& x, const TVariable& y) {
    return x.Count() > 0 && x.Count() == y.Count();
}

bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The means of a and b (of equal sizes), in one pass: two independent sums.
std::pair<double, double> Means(std::span<const double> a, std::span<const double> b) {
    double sumA = 0, sumB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sumA += a[i];
        sumB += b[i];
    }
    const double n = static_cast<double>(a.size());
    return {sumA / n, sumB / n};
}

struct TLine {
    double intercept, slope;
};

// The least-squares line of b on a. The sums are taken about the means, which
// gives the textbook (n·Σab − Σa·Σb) / (n·Σa² − (Σa)²) without its loss of
// digits; a constant abscissa (a zero denominator) gives slope 0.
TLine FitLine(std::span<const double> a, std::span<const double> b) {
    const auto [ma, mb] = Means(a, b);
    // This is exact equality with the first item: abscissas 2, 2, 2 give slope 0 and the mean of
    // b, instead of the 0/0 that saa would give. Example: a = 1, 2, 3 and b = 2, 4, 6 give means 2
    // and 4, saa = 2 and sab = 4, so slope 2 and intercept 4 − 2·2 = 0.
    const bool constant = std::all_of(a.begin(), a.end(), [&](double v) { return v == a.front(); });
    double slope = 0;
    if (!constant) {
        double saa = 0, sab = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            saa += (a[i] - ma) * (a[i] - ma);
            sab += (a[i] - ma) * (b[i] - mb);
        }
        slope = sab / saa;
    }
    return {constant ? mb : mb - slope * ma, slope};
}

struct TThreeSums {
    double alpha, beta, gamma;
};

// z = γ + α·β^t through the three partial sums of z, t = 1 at the first value
// kept. Records on the regression the x of that value and the x step.
std::optional<TThreeSums> FitThreeSums(const TVariable& x, const std::vector<double>& z,
                                       TRegression& regression) {
    TPartialSum sums(3);
    for (double v : z) sums.Input().Add(v);
    if (!sums.Calc()) return std::nullopt;

    const int first = sums.Remainder(), last = x.Count() - 1;
    if (x.IsNull(first) || x.IsNull(last)) return std::nullopt;
    const double xFirst = x.GetNumber(first);
    // The kept x are spread evenly between the first kept value and the last. With a single kept
    // value, last − first is 0, and the division gives a non-finite step, which the next line
    // refuses.
    const double xStep = (x.GetNumber(last) - xFirst) / (last - first);
    if (!std::isfinite(xStep) || xStep == 0) return std::nullopt;

    const double s1 = sums.Sums().GetNumber(0), s2 = sums.Sums().GetNumber(1),
                 s3 = sums.Sums().GetNumber(2);
    const double m = sums.PartLength();
    if (s2 - s1 == 0) return std::nullopt;
    // The ratio of successive differences of the partial sums is β^m, m being the length of a
    // part. Example with m = 1 and sums 1, 2, 4: ratio 2, β = 2, d = 2·1·1 = 2, α = 1·1/2 = 0.5
    // and γ = (1 − 0.5·2·1/1)/1 = 0, which gives the curve 0.5·2^t.
    const double ratio = (s3 - s2) / (s2 - s1);
    // With m = 1 the root is the ratio itself, so a negative β can only come from that case.
    if (ratio < 0 && m != 1) return std::nullopt;  // no real root of a negative ratio here
    const double beta = std::pow(ratio, 1 / m);
    const double betaM = std::pow(beta, m);
    const double d = beta * (betaM - 1) * (betaM - 1);
    // Both are divisors below; when β is 1, α and γ cannot be told apart.
    if (d == 0 || beta - 1 == 0) return std::nullopt;
    const double alpha = (beta - 1) * (s2 - s1) / d;
    const double gamma = (s1 - alpha * beta * (betaM - 1) / (beta - 1)) / m;
    if (!AllFinite({beta, alpha, gamma})) return std::nullopt;
    // The abscissa is recorded only on success, so a failed fit keeps the default t = x.
    regression.SetAbscissa(xFirst, xStep);
    return TThreeSums{alpha, beta, gamma};
}

// The distinct values of v, up to `enough` of them.
int DistinctCount(std::vector<double> v, int enough) {
    // v is a copy, so sorting leaves the caller's order alone. Equal values become neighbours, and
    // each run counts once; counting stops at enough.
    std::sort(v.begin(), v.end());
    int distinct = 0;
    for (size_t i = 0; i < v.size() && distinct < enough; ++i)
        if (i == 0 || v[i] != v[i - 1]) ++distinct;
    return distinct;
}

// u = (x − centre) / scale lies in −1 … 1; both depend on x alone.
struct TCentring {
    double centre, scale;
};

TCentring CentringOf(const std::vector<double>& xs) {
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    // Halving before adding or subtracting keeps the midpoint and the half-range finite even for x
    // near the largest doubles. Example: x from 2000 to 2020 gives centre 2010 and scale 10, so
    // 2000 maps to u = −1. A constant x gives scale 1 and u = 0.
    return {*lo / 2 + *hi / 2, *hi == *lo ? 1.0 : *hi / 2 - *lo / 2};
}

// The basis 1, u, …, u^degree; QR keeps the digits that normal equations lose.
std::vector<std::vector<long double>> Basis(const std::vector<double>& xs, TCentring centring,
                                            int degree) {
    const size_t k = static_cast<size_t>(degree);
    // There is one row per power: basis[j][i] is u_i^j, which is column j of the design matrix,
    // kept in long double.
    std::vector<std::vector<long double>> basis(k + 1, std::vector<long double>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i) {
        const long double u =
            TPolynomialRegression::Centred(xs[i], centring.centre, centring.scale);
        long double power = 1;
        for (size_t j = 0; j <= k; ++j) {
            basis[j][i] = power;
            power *= u;
        }
    }
    return basis;
}

// Makes the regression the polynomial of a fit over the basis in u.
void SetPolynomialFit(TPolynomialRegression& regression, TCentring centring,
                      const TLeastSquaresFit& fit) {
    // When SetCentredFit refuses, nothing is changed and the regression stays uncalculated. The
    // covariance is converted only after the centred fit is in place.
    if (!regression.SetCentredFit(centring.centre, centring.scale, fit.preciseCoefficients)) return;
    regression.SetCentredCovariance(fit.covariance, fit.residualDegreesOfFreedom);
    regression.SetCalculated(true);
}

}  // namespace

std::unique_ptr<TLinearRegression> TRegressionCalc::CalcLinearRegression(const TVariable& x,
                                                                         const TVariable& y,
                                                                         bool useX) {
    // Unlike the other fits, unusable input gives no regression at all, while a non-finite line
    // below still returns an uncalculated one.
    if (!Usable(x, y)) return nullptr;
    auto regression = std::make_unique<TLinearRegression>();
    std::vector<double> a, b;  // copies only where the items cannot be read in place
    std::span<const double> xs;
    if (useX) {
        xs = NumbersOrZero(x, a);
    } else {
        a.resize(static_cast<size_t>(x.Count()));
        for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<double>(i);
        xs = a;
    }
    const TLine line = FitLine(xs, NumbersOrZero(y, b));
    if (!AllFinite({line.intercept, line.slope})) return regression;
    regression->SetA(line.intercept);
    regression->SetB(line.slope);
    regression->SetCalculated(true);
    return regression;
}

std::unique_ptr<TPolynomialRegression> TRegressionCalc::CalcPolynomialRegression(const TVariable& x,
                                                                                 const TVariable& y,
                                                                                 int degree) {
    auto regression = std::make_unique<TPolynomialRegression>();
    // The degree is set before any check, so an uncalculated result still reports the degree asked
    // for.
    regression->SetDegree(degree);
    if (!Usable(x, y) || degree < 0) return regression;
    const std::vector<double> xs = NumbersOrZero(x), ys = NumbersOrZero(y);
    // Degree d needs d + 1 distinct abscissas; for example, x = 1, 1, 2 cannot fix a parabola.
    if (DistinctCount(xs, degree + 1) < degree + 1) return regression;  // singular system

    const TCentring centring = CentringOf(xs);
    const auto fit = TLeastSquares::Fit(Basis(xs, centring, degree), ys);
    if (fit) SetPolynomialFit(*regression, centring, *fit);
    return regression;
}

std::vector<std::unique_ptr<TPolynomialRegression>> TRegressionCalc::CalcPolynomialRegressions(
    const TVariable& x, const TVariable& y, int maxDegree) {
    std::vector<std::unique_ptr<TPolynomialRegression>> regressions;
    for (int d = 0; d <= maxDegree; ++d) {
        regressions.push_back(std::make_unique<TPolynomialRegression>());
        regressions.back()->SetDegree(d);
    }
    // All maxDegree + 1 results exist, each with its degree, before any check, so index d is
    // always degree d even when nothing can be fitted.
    if (!Usable(x, y) || maxDegree < 0) return regressions;
    const std::vector<double> xs = NumbersOrZero(x), ys = NumbersOrZero(y);
    // Degrees from x's distinct values on have a singular system.
    const int degrees = DistinctCount(xs, maxDegree + 1);
    if (degrees == 0) return regressions;

    const TCentring centring = CentringOf(xs);
    // The basis goes no higher than the top solvable degree. Example: 3 distinct x with maxDegree
    // 5 give degrees = 3 and the basis 1, u, u², so degrees 3 to 5 stay uncalculated.
    const auto fits = TLeastSquares::FitNested(Basis(xs, centring, degrees - 1), ys);
    for (size_t d = 0; d < fits.size(); ++d)
        if (fits[d]) SetPolynomialFit(*regressions[d], centring, *fits[d]);
    return regressions;
}

std::unique_ptr<TExponentialRegression> TRegressionCalc::CalcExponentialRegression(
    const TVariable& x, const TVariable& y) {
    auto regression = std::make_unique<TExponentialRegression>();
    if (!Usable(x, y)) return regression;
    std::vector<double> a, lnY;
    for (int i = 0; i < x.Count(); ++i) {
        // Points without a usable ln y are skipped rather than failing the fit, so at least two
        // points must remain.
        if (x.IsNull(i) || y.IsNull(i) || y.GetNumber(i) <= 0) continue;
        a.push_back(x.GetNumber(i));
        lnY.push_back(std::log(y.GetNumber(i)));
    }
    if (a.size() < 2) return regression;
    const TLine line = FitLine(a, lnY);
    // ln y = ln A + x·ln B. Example: the points (0, 2) and (1, 6) give intercept ln 2 and slope ln
    // 3, so A = 2 and B = 3.
    const double A = std::exp(line.intercept), B = std::exp(line.slope);
    if (!AllFinite({A, B})) return regression;
    regression->SetA(A);
    regression->SetB(B);
    regression->SetCalculated(true);
    return regression;
}

std::unique_ptr<TPowerRegression> TRegressionCalc::CalcPowerRegression(const TVariable& x,
                                                                       const TVariable& y) {
    auto regression = std::make_unique<TPowerRegression>();
    if (!Usable(x, y)) return regression;
    std::vector<double> lnX, lnY;
    for (int i = 0; i < x.Count(); ++i) {
        if (x.IsNull(i) || y.IsNull(i) || x.GetNumber(i) <= 0 || y.GetNumber(i) <= 0) continue;
        lnX.push_back(std::log(x.GetNumber(i)));
        lnY.push_back(std::log(y.GetNumber(i)));
    }
    if (lnX.size() < 2) return regression;
    const TLine line = FitLine(lnX, lnY);
    // ln y = ln A + B·ln x, so the slope is B itself and only A comes back through exp.
    const double A = std::exp(line.intercept);
    if (!AllFinite({A, line.slope})) return regression;
    regression->SetA(A);
    regression->SetB(line.slope);
    regression->SetCalculated(true);
    return regression;
}

std::unique_ptr<TExponentialModifiedRegression> TRegressionCalc::CalcExponentialModifiedRegression(
    const TVariable& x, const TVariable& y) {
    auto regression = std::make_unique<TExponentialModifiedRegression>();
    if (!Usable(x, y)) return regression;
    const auto fit = FitThreeSums(x, NumbersOrZero(y), *regression);
    if (!fit) return regression;
    regression->SetGamma(fit->gamma);
    regression->SetA(fit->alpha);
    regression->SetB(fit->beta);
    regression->SetCalculated(true);
    return regression;
}

std::unique_ptr<TGompertzRegression> TRegressionCalc::CalcGompertzRegression(const TVariable& x,
                                                                             const TVariable& y) {
    auto regression = std::make_unique<TGompertzRegression>();
    if (!Usable(x, y)) return regression;
    std::vector<double> z = NumbersOrZero(y);
    for (double& v : z) {
        // One non-positive y, a null read as 0, or a NaN (which fails v > 0) refuses the whole
        // fit; points are not skipped here as they are in the exponential fit.
        if (!(v > 0)) return regression;
        v = std::log(v);
    }
    const auto fit = FitThreeSums(x, z, *regression);
    if (!fit) return regression;
    // ln y = ln K + ln A·B^t, so the fitted γ and α are ln K and ln A.
    const double K = std::exp(fit->gamma), A = std::exp(fit->alpha);
    if (!AllFinite({K, A})) return regression;
    regression->SetK(K);
    regression->SetA(A);
    regression->SetB(fit->beta);
    regression->SetCalculated(true);
    return regression;
}

std::unique_ptr<TLogisticRegression> TRegressionCalc::CalcLogisticRegression(const TVariable& x,
                                                                             const TVariable& y) {
    auto regression = std::make_unique<TLogisticRegression>();
    if (!Usable(x, y)) return regression;
    std::vector<double> z = NumbersOrZero(y);
    for (double& v : z) {
        if (v == 0) return regression;
        v = 1 / v;
    }
    const auto fit = FitThreeSums(x, z, *regression);
    // 1/y = 1/K + (A/K)·B^t, so γ = 1/K and α = A/K; when γ is 0, K has no value.
    if (!fit || fit->gamma == 0) return regression;
    const double K = 1 / fit->gamma, A = fit->alpha * K;
    if (!AllFinite({K, A})) return regression;
    regression->SetK(K);
    regression->SetA(A);
    regression->SetB(fit->beta);
    regression->SetCalculated(true);
    return regression;
}

}  // namespace qv
