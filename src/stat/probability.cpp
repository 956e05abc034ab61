/*
 * Computes normal, chi-square and Student t probabilities. Chi-square tails go through the upper
 * regularised gamma Q, by a series below x = a + 1 and a continued fraction above; t tails go
 * through the regularised incomplete beta, whose fraction runs on the side of its symmetry picked
 * by a split point. The chi-square quantile bisects on the tail.
 */
#include "stat/probability.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Relative size of a term or correction below which a series or continued fraction is taken as
// converged.
constexpr double kEpsilon = 1e-16;
constexpr int kMaxIterations = 10000;
constexpr double kTiny = 1e-300;

// P(a, x) by its series, for x < a + 1.
double LowerGammaSeries(double a, double x) {
    double term = 1 / a, sum = term;
    for (int n = 1; n < kMaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kEpsilon) break;
    }
    // The prefactor e^(−x)·x^a / Γ(a) is built in logarithms so large a or x cannot overflow it.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Q(a, x) by its continued fraction (modified Lentz), for x ≥ a + 1.
double UpperGammaFraction(double a, double x) {
    double b = x + 1 - a, c = 1 / kTiny, d = 1 / b, h = d;
    for (int i = 1; i < kMaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return std::exp(-x + a * std::log(x) - std::lgamma(a)) * h;
}

// Q(a, x) = Γ(a, x) / Γ(a).
double UpperRegularisedGamma(double a, double x) {
    // Q(a, 0) = 1 since the whole mass lies above 0; negative x is treated the same.
    if (x <= 0) return 1;
    // The series for P converges quickly when x < a + 1, and Q then comes as 1 − P; above that the
    // fraction gives Q directly.
    return x < a + 1 ? 1 - LowerGammaSeries(a, x) : UpperGammaFraction(a, x);
}

// The continued fraction of I_x(a, b) (modified Lentz).
double BetaFraction(double a, double b, double x) {
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double c = 1, d = 1 - qab * x / qap;
    if (std::fabs(d) < kTiny) d = kTiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m < kMaxIterations; ++m) {
        const int m2 = 2 * m;
        // The fraction's coefficients alternate: even steps m(b − m)x / ((a + 2m − 1)(a + 2m)),
        // odd steps −(a + m)(a + b + m)x / ((a + 2m)(a + 2m + 1)), each applied by Lentz's update.
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 + aa * d;
        if (std::fabs(d) < kTiny) d = kTiny;
        c = 1 + aa / c;
        if (std::fabs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < kEpsilon) break;
    }
    return h;
}

// I_x(a, b), the regularised incomplete beta function.
double RegularisedBeta(double a, double b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    // Above the split point the symmetry I_x(a, b) = 1 − I_(1−x)(b, a) is used instead.
    if (x < (a + 1) / (a + b + 2)) return front * BetaFraction(a, b, x) / a;
    return 1 - front * BetaFraction(b, a, 1 - x) / b;
}

double Polynomial(const double* c, int count, double x) {
    double y = 0;
    // Horner's scheme with c[0] the constant term, so the loop starts at the highest power.
    for (int i = count; i-- > 0;) y = y * x + c[i];
    return y;
}

}  // namespace

double NormalUpperTail(double z) {
    // P(Z > z) = erfc(z/√2)/2; e.g. z = 0 gives 0.5.
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

double NormalQuantile(double p) {
    if (std::isnan(p) || p < 0 || p > 1) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0) return -std::numeric_limits<double>::infinity();
    if (p == 1) return std::numeric_limits<double>::infinity();
    // Coefficients of AS 241 (PPND16), lowest power first.
    static const double a[] = {3.387132872796366608,  133.14166789178437745, 1971.5909503065514427,
                               13731.693765509461125, 45921.953931549871457, 67265.770927008700853,
                               33430.575583588128105, 2509.0809287301226727};
    static const double b[] = {1.0,
                               42.313330701600911252,
                               687.1870074920579083,
                               5394.1960214247511077,
                               21213.794301586595867,
                               39307.89580009271061,
                               28729.085735721942674,
                               5226.495278852545925};
    static const double c[] = {1.42343711074968357734,   4.6303378461565452959,
                               5.7694972214606914055,    3.64784832476320460504,
                               1.27045825245236838258,   0.24178072517745061177,
                               0.0227238449892691845833, 7.7454501427834140764e-4};
    static const double d[] = {1.0,
                               2.05319162663775882187,
                               1.6763848301838038494,
                               0.68976733498510000455,
                               0.14810397642748007459,
                               0.0151986665636164571966,
                               5.475938084995344946e-4,
                               1.05075007164441684324e-9};
    static const double e[] = {6.6579046435011037772,     5.4637849111641143699,
                               1.7848265399172913358,     0.29656057182850489123,
                               0.026532189526576123093,   0.0012426609473880784386,
                               2.71155556874348757815e-5, 2.01033439929228813265e-7};
    static const double f[] = {1.0,
                               0.59983220655588793769,
                               0.13692988092273580531,
                               0.0148753612908506148525,
                               7.868691311456132591e-4,
                               1.8463183175100546818e-5,
                               1.4215117583164458887e-7,
                               2.04426310338993978564e-15};
    const double q = p - 0.5;
    // Central region: a rational function of r = 0.425² − q².
    if (std::fabs(q) <= 0.425) {
        const double r = 0.180625 - q * q;
        return q * Polynomial(a, 8, r) / Polynomial(b, 8, r);
    }
    // Tails: r = √(−log of the smaller tail probability); e.g. p = 0.975 gives r ≈ 1.92, in the
    // first branch. The sign comes from q.
    double r = std::sqrt(-std::log(q < 0 ? p : 1 - p));
    double z;
    if (r <= 5) {
        r -= 1.6;
        z = Polynomial(c, 8, r) / Polynomial(d, 8, r);
    } else {
        r -= 5;
        z = Polynomial(e, 8, r) / Polynomial(f, 8, r);
    }
    return q < 0 ? -z : z;
}

double ChiSquareUpperTail(double x, double df) {
    if (!(df > 0)) return std::numeric_limits<double>::quiet_NaN();
    // A chi-square with df degrees of freedom is a gamma with shape df/2 at x/2; e.g. df = 2, x =
    // 2 gives Q(1, 1) = e^(−1) ≈ 0.368.
    return UpperRegularisedGamma(df / 2, x / 2);
}

double StudentTwoSidedTail(double t, double df) {
    if (!(df > 0)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(t)) return 0;
    // P(|T| > |t|) = I_(df/(df + t²))(df/2, 1/2); t = 0 gives x = 1 and so 1.
    return RegularisedBeta(df / 2, 0.5, df / (df + t * t));
}

double ChiSquareQuantile(double p, double df) {
    if (!(df > 0) || !(p >= 0 && p < 1)) return std::numeric_limits<double>::quiet_NaN();
    const double upper = 1 - p;
    // The upper bracket is doubled until its tail drops to 1 − p or below, so the quantile lies in
    // [low, high].
    double low = 0, high = std::max(1.0, df);
    while (ChiSquareUpperTail(high, df) > upper) high *= 2;
    // Bisection to a relative width of 1e-13, capped at 200 halvings.
    for (int i = 0; i < 200 && high - low > 1e-13 * high; ++i) {
        // The tail falls as x grows, so a tail still above 1 − p means the quantile lies right of
        // middle.
        const double middle = 0.5 * (low + high);
        (ChiSquareUpperTail(middle, df) > upper ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

}  // namespace qv
