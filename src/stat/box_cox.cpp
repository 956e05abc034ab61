/*
 * Provides a sign-keeping Box–Cox transform, its inverse, and Guerrero's choice of λ.
 * GuerreroLambda first settles short or nonpositive input, then minimises GuerreroCriterion over λ
 * with BrentMinimum. The criterion cuts the series into equal blocks, summarises each with
 * MeanAndSd, and summarises the block ratios with MeanAndSd again. No state is kept between calls.
 */
#include "stat/box_cox.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace qv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sign is 0 at 0, so BoxCox(0, λ) for λ > 0 gives −1/λ.
double Sign(double x) {
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Mean and standard deviation (n − 1) of the finite values; NaN without two.
void MeanAndSd(const std::vector<double>& v, double& mean, double& sd) {
    double sum = 0;
    int count = 0;
    for (double x : v)
        if (std::isfinite(x)) {
            sum += x;
            ++count;
        }
    mean = count > 0 ? sum / count : kNaN;
    double ss = 0;
    for (double x : v)
        if (std::isfinite(x)) ss += (x - mean) * (x - mean);
    sd = count > 1 ? std::sqrt(ss / (count - 1)) : kNaN;
}

// Guerrero's criterion at λ: the coefficient of variation of sd/mean^(1−λ)
// over the subseries of `period` values, the last ⌊n/period⌋ of them.
double GuerreroCriterion(double lambda, const std::vector<double>& x, size_t period) {
    // The first n mod period values are left out. For n = 27 and period 12, count is 2 and start
    // is 3, giving blocks 3–14 and 15–26.
    const size_t count = x.size() / period, start = x.size() - count * period;
    std::vector<double> ratios;
    for (size_t j = 0; j < count; ++j) {
        const std::vector<double> part(x.begin() + long(start + j * period),
                                       x.begin() + long(start + (j + 1) * period));
        double mean, sd;
        MeanAndSd(part, mean, sd);
        // At λ = 1 the exponent is 0 and the ratio is the plain standard deviation.
        ratios.push_back(sd / std::pow(mean, 1 - lambda));
    }
    double mean, sd;
    MeanAndSd(ratios, mean, sd);
    return sd / mean;
}

// Brent's minimiser without derivatives on [a, b] (golden section with
// parabolic steps), tolerance `tol` relative to |x| plus tol/3 absolute.
template <class F>
double BrentMinimum(double a, double b, F&& f, double tol) {
    // c ≈ 0.382 is the golden-section fraction, and the search starts at that fraction of the
    // interval.
    const double c = (3 - std::sqrt(5.0)) * 0.5, eps = std::sqrt(DBL_EPSILON), tol3 = tol / 3;
    double v = a + c * (b - a), w = v, x = v, d = 0, e = 0;
    double fx = f(x), fv = fx, fw = fx;
    for (;;) {
        const double xm = (a + b) * 0.5, tol1 = eps * std::fabs(x) + tol3, t2 = tol1 * 2;
        // The search stops once the interval around x is within twice the tolerance.
        if (std::fabs(x - xm) <= t2 - (b - a) * 0.5) break;
        double p = 0, q = 0, r = 0;
        if (std::fabs(e) > tol1) {  // fit a parabola
            r = (x - w) * (fx - fv);
            q = (x - v) * (fx - fw);
            p = (x - v) * q - (x - w) * r;
            q = (q - r) * 2;
            if (q > 0)
                p = -p;
            else
                q = -q;
            r = e;
            e = d;
        }
        double u;
        // The parabolic step is refused when it is not under half the step before last or would
        // leave (a, b); a golden-section step into the larger part is taken instead.
        if (std::fabs(p) >= std::fabs(q * 0.5 * r) || p <= q * (a - x) || p >= q * (b - x)) {
            e = x < xm ? b - x : a - x;  // golden section
            d = c * e;
        } else {
            d = p / q;  // parabolic step, kept away from the ends
            u = x + d;
            if (u - a < t2 || b - u < t2) d = x >= xm ? -tol1 : tol1;
        }
        // Steps never shrink below tol1, so f is not evaluated at points closer together than the
        // tolerance.
        if (std::fabs(d) >= tol1)
            u = x + d;
        else
            u = d > 0 ? x + tol1 : x - tol1;
        const double fu = f(u);
        // A better point moves the bracket end on its far side to x; a worse point becomes the new
        // end on its own side.
        if (fu <= fx) {
            (u < x ? b : a) = x;
            v = w;
            w = x;
            x = u;
            fv = fw;
            fw = fx;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return x;
}

}  // namespace

double BoxCox(double x, double lambda) {
    if (lambda < 0 && x < 0) return kNaN;
    if (lambda == 0) return std::log(x);
    return (Sign(x) * std::pow(std::fabs(x), lambda) - 1) / lambda;
}

double InverseBoxCox(double y, double lambda) {
    // For λ < 0, z = yλ + 1 turns negative past −1/λ; with λ = −0.5 that is any y above 2.
    if (lambda < 0 && y > -1 / lambda) return kNaN;
    if (lambda == 0) return std::exp(y);
    const double z = y * lambda + 1;
    return Sign(z) * std::pow(std::fabs(z), 1 / lambda);
}

std::optional<double> GuerreroLambda(const std::vector<double>& x, int period, double lower,
                                     double upper) {
    if (x.size() < 2) return std::nullopt;
    for (double v : x)
        if (v <= 0) lower = std::max(lower, 0.0);
    const int seasons = std::max(period, 1);
    // At period 12, at least 25 values are needed before λ is searched.
    if (x.size() <= size_t(2 * seasons)) return 1.0;
    // A non-seasonal series is cut into blocks of 2.
    const size_t length = size_t(std::max(seasons, 2));
    return BrentMinimum(
        lower, upper, [&](double lambda) { return GuerreroCriterion(lambda, x, length); },
        std::pow(DBL_EPSILON, 0.25));
}

}  // namespace qv
