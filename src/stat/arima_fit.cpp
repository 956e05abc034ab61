/*
 * Fits seasonal ARIMA models, evaluates them and forecasts from them. FitArima runs FitArimaBy
 * with the quasi-Newton search, then with the simplex search if the first gives no fit. Each run
 * minimises the conditional sum of squares on the raw coefficients and rejects a nonstationary AR
 * estimate. When exact, it then minimises the concentrated likelihood over the mapping of
 * TParameterMap and passes the result to EvaluateArima, which computes the criteria, residuals and
 * final filter state used by ForecastArima. Coefficients are laid out as p AR, q MA, P seasonal AR
 * and Q seasonal MA values, then the optional mean or drift.
 */
#include "stat/arima_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "stat/nelder_mead.h"
#include "stat/probability.h"
#include "stat/quasi_newton.h"

namespace qv {
namespace {

// The number of extra simplex runs, each starting from the best point so far and kept only while
// it lowers the value.
constexpr int kRestarts = 2;

int Differences(const TArimaOrder& o) {
    return o.d + o.D;
}

// The regression column at time index t (0-based).
double Regressor(const TArimaOrder& o, size_t t) {
    // The column is 1 for a mean; with a difference it is t + 1, a drift. A constant is only
    // estimated when d + D ≤ 1.
    return Differences(o) == 0 ? 1.0 : static_cast<double>(t + 1);
}

std::vector<double> Residual(const std::vector<double>& y, const TArimaFit& fit) {
    std::vector<double> w = y;
    // Without a constant, the series itself is the input to the filter.
    if (!fit.Constant) return w;
    const double beta = fit.Coefficients.back();
    for (size_t t = 0; t < w.size(); ++t) w[t] -= beta * Regressor(fit.Order, t);
    return w;
}

std::vector<double> Difference(std::vector<double> w, const TArimaOrder& o) {
    const auto difference = [&w](size_t lag) {
        // A series shorter than the lag becomes empty. Index t + lag is read before the loop
        // overwrites it, so the in-place loop uses only original values, and a missing value
        // spreads to each difference it enters.
        if (w.size() < lag) return w.clear();
        for (size_t t = 0; t + lag < w.size(); ++t) w[t] = w[t + lag] - w[t];
        w.resize(w.size() - lag);
    };
    for (int i = 0; i < o.d; ++i) difference(1);
    for (int i = 0; i < o.D; ++i) difference(static_cast<size_t>(o.Period));
    return w;
}

// Least squares of the differenced serie on the differenced regressor
// (no intercept): the coefficient and its standard error.
bool RegressionStart(const std::vector<double>& y, const TArimaOrder& o, double& beta, double& se) {
    std::vector<double> x(y.size());
    for (size_t t = 0; t < y.size(); ++t) x[t] = Regressor(o, t);
    const std::vector<double> dy = Difference(y, o), dx = Difference(x, o);
    double sxy = 0, sxx = 0;
    int n = 0;
    for (size_t t = 0; t < dy.size(); ++t) {
        // Missing values are skipped, so n counts only the pairs used.
        if (std::isnan(dy[t])) continue;
        sxy += dx[t] * dy[t];
        sxx += dx[t] * dx[t];
        ++n;
    }
    // A fit needs a nonzero regressor sum and at least two points, so that rss / (n − 1) is
    // defined.
    if (sxx == 0 || n < 2) return false;
    beta = sxy / sxx;
    double rss = 0;
    for (size_t t = 0; t < dy.size(); ++t)
        if (!std::isnan(dy[t])) rss += (dy[t] - beta * dx[t]) * (dy[t] - beta * dx[t]);
    se = std::sqrt(rss / (n - 1) / sxx);
    // When the standard error is zero or NaN it falls back to a tenth of |beta|, or to 1, so the
    // scale that comes from it stays positive.
    if (!(se > 0)) se = std::fabs(beta) > 0 ? std::fabs(beta) * 0.1 : 1.0;
    return true;
}

// The optimiser works on: AR parts as unconstrained values (when `transform`),
// MA parts as they are, the regression coefficient divided by its scale.
struct TParameterMap {
    TArimaOrder Order;
    bool Constant = false;
    bool Transform = true;
    double Scale = 1;

    // Turns optimiser values into model coefficients. With Transform the AR and seasonal AR slices
    // pass through ArFromUnconstrained; the MA slices are copied as they are.
    std::vector<double> Coefficients(const std::vector<double>& u) const {
        std::vector<double> c = u;
        if (Transform) {
            Replace(c, 0, Order.p, ArFromUnconstrained(Slice(u, 0, Order.p)));
            const int sar = Order.p + Order.q;
            Replace(c, sar, Order.P, ArFromUnconstrained(Slice(u, sar, Order.P)));
        }
        // The constant is the last element; the optimiser sees it divided by Scale.
        if (Constant) c.back() = u.back() * Scale;
        return c;
    }
    // The inverse of Coefficients, used to turn starting coefficients into the optimiser's values.
    std::vector<double> Unconstrained(const std::vector<double>& c) const {
        std::vector<double> u = c;
        if (Transform) {
            Replace(u, 0, Order.p, UnconstrainedFromAr(Slice(c, 0, Order.p)));
            const int sar = Order.p + Order.q;
            Replace(u, sar, Order.P, UnconstrainedFromAr(Slice(c, sar, Order.P)));
        }
        if (Constant) u.back() = c.back() / Scale;
        return u;
    }
    static std::vector<double> Slice(const std::vector<double>& v, int from, int count) {
        // Requires from + count ≤ v.size().
        return {v.begin() + from, v.begin() + from + count};
    }
    static void Replace(std::vector<double>& v, int from, int count,
                        const std::vector<double>& by) {
        for (int i = 0; i < count; ++i)
            v[static_cast<size_t>(from + i)] = by[static_cast<size_t>(i)];
    }
};

// The filter's sums for the search. With no value missing, the model is run
// on its differenced serie with the ARMA part's state alone: the exact
// likelihood, which the diffuse start of the differencing states approaches
// (to about a millionth), by the recursions of a stationary start, whose
// steps cost the state's width instead of its square.
TArimaFilter SearchSums(const TArimaOrder& o, const TArmaPolynomials& arma, std::vector<double> w) {
    // A missing value needs the full state with its differencing part; otherwise the shorter
    // stationary recursion over the differenced series is used.
    if (std::any_of(w.begin(), w.end(), [](double v) { return std::isnan(v); }))
        return ArimaLikelihoodSums(arma, DifferencingCoefficients(o), w);
    return StationaryArmaLikelihoodSums(arma, Difference(std::move(w), o));
}

double LikelihoodObjective(const std::vector<double>& y, const TParameterMap& map,
                           const std::vector<double>& u) {
    TArimaFit probe;
    probe.Order = map.Order;
    probe.Constant = map.Constant;
    probe.Coefficients = map.Coefficients(u);
    for (double c : probe.Coefficients)
        if (!std::isfinite(c)) return INFINITY;
    const TArimaFilter f =
        SearchSums(map.Order, ExpandArma(map.Order, probe.Coefficients), Residual(y, probe));
    if (f.Used == 0) return INFINITY;
    // Half of log(mean standardised squared innovation) + mean log F: the negative log-likelihood
    // per used value with the variance concentrated out.
    return 0.5 * (std::log(f.SumSquares / f.Used) + f.SumLog / f.Used);
}

double CssObjective(const std::vector<double>& y, const TParameterMap& map,
                    const std::vector<double>& u) {
    TArimaFit probe;
    probe.Order = map.Order;
    probe.Constant = map.Constant;
    probe.Coefficients = map.Coefficients(u);
    const TArimaOrder& o = map.Order;
    // The leading values the conditional sums skip: d + D·s are lost to differencing and p + P·s
    // to the AR lags. Example: p = 1, d = 1, P = 1, s = 12 gives 1 + 1 + 12 = 14.
    const int conditioning = o.d + o.D * o.Period + o.p + o.P * o.Period;
    return ArimaCssObjective(o, ExpandArma(o, probe.Coefficients), Residual(y, probe),
                             conditioning);
}

void InvertMovingAverages(const TArimaOrder& order, std::vector<double>& coef) {
    TParameterMap::Replace(coef, order.p, order.q,
                           InvertMa(TParameterMap::Slice(coef, order.p, order.q)));
    const int sma = order.p + order.q + order.P;
    TParameterMap::Replace(coef, sma, order.Q, InvertMa(TParameterMap::Slice(coef, sma, order.Q)));
}

// The criteria of the conditional fit: n·log(mean squared error) + 2k and
// the same corrections as the exact ones (the likelihood's constant left out).
std::optional<TArimaFit> ConditionalFit(const std::vector<double>& y, const TParameterMap& css,
                                        const std::vector<double>& coef) {
    TArimaFit fit;
    fit.Order = css.Order;
    fit.Constant = css.Constant;
    fit.Coefficients = coef;
    const double value = CssObjective(y, css, css.Unconstrained(coef));
    // The number of values left after differencing.
    const double nStar = static_cast<double>(y.size()) - fit.Order.DifferenceCount();
    // The + 1 counts the innovation variance.
    const double npar = static_cast<double>(coef.size()) + 1;
    if (!std::isfinite(value) || nStar - npar - 1 <= 0) return std::nullopt;
    // value is 0.5·log(mean squared residual), so exp(2·value) is that mean.
    fit.Sigma2 = std::exp(2 * value);
    fit.LogLikelihood = -0.5 * nStar * 2 * value;
    fit.AIC = -2 * fit.LogLikelihood + 2 * npar;
    fit.AICc = fit.AIC + 2 * npar * (npar + 1) / (nStar - npar - 1);
    // AIC + npar·(log n − 2) equals −2ℓ + npar·log n.
    fit.BIC = fit.AIC + npar * (std::log(nStar) - 2);
    return fit;
}

// The quasi-Newton search, or the simplex search with its restarts (slower,
// but it needs no gradient and steps over rough ground).
enum class TSearch { QuasiNewton, Simplex };

TNelderMeadResult Minimize(const TObjective& f, std::vector<double> start, TSearch search) {
    if (search == TSearch::QuasiNewton) {
        // The simplex search below runs only when this result is not finite.
        const TNelderMeadResult quick = MinimizeQuasiNewton(f, start);
        if (std::isfinite(quick.Value)) return quick;
    }
    TNelderMeadResult best = MinimizeNelderMead(f, start);
    for (int i = 0; i < kRestarts && std::isfinite(best.Value); ++i) {
        const TNelderMeadResult again = MinimizeNelderMead(f, best.Point);
        if (!(again.Value < best.Value)) break;
        best = again;
    }
    return best;
}

std::optional<TArimaFit> FitArimaBy(const std::vector<double>& y, const TArimaOrder& order,
                                    bool constant, bool exact, TSearch search) {
    TParameterMap map;
    map.Order = order;
    // The mean or drift is estimated only when the differencing order is at most 1.
    map.Constant = ArimaRegressionCount(order, constant) == 1;
    std::vector<double> start(static_cast<size_t>(order.ArmaCount()), 0.0);
    if (map.Constant) {
        double beta = 0, se = 1;
        if (!RegressionStart(y, order, beta, se)) return std::nullopt;
        // Dividing by ten standard errors puts the optimiser's coordinate for the constant near
        // unit size.
        map.Scale = 10 * se;
        start.push_back(beta);
    }
    // The differenced series must be longer than the ARMA count plus 2, or the fit is refused.
    if (static_cast<int>(y.size()) - order.DifferenceCount() <= order.ArmaCount() + 2)
        return std::nullopt;
    // Conditional sum of squares on the coefficients as they are.
    TParameterMap css = map;
    css.Transform = false;
    std::vector<double> coef = start;
    // With no coefficients at all there is nothing to search, and coef stays empty.
    if (order.ArmaCount() + (map.Constant ? 1 : 0) > 0) {
        const TNelderMeadResult r =
            Minimize([&](const std::vector<double>& u) { return CssObjective(y, css, u); },
                     css.Unconstrained(start), search);
        if (!std::isfinite(r.Value)) return std::nullopt;
        coef = css.Coefficients(r.Point);
    }
    // The roots of both AR polynomials must lie outside the unit circle; otherwise this search
    // gives no fit, and FitArima can then try the simplex.
    if (!ArStationary(TParameterMap::Slice(coef, 0, order.p)) ||
        !ArStationary(TParameterMap::Slice(coef, order.p + order.q, order.P)))
        return std::nullopt;
    if (!exact) return ConditionalFit(y, css, coef);
    // The exact search starts from the invertible MA representation.
    InvertMovingAverages(order, coef);
    if (!coef.empty()) {
        const TNelderMeadResult r =
            Minimize([&](const std::vector<double>& u) { return LikelihoodObjective(y, map, u); },
                     map.Unconstrained(coef), search);
        if (!std::isfinite(r.Value)) return std::nullopt;
        coef = map.Coefficients(r.Point);
    }
    // The likelihood does not tell a root from its inverse; keep the invertible one.
    InvertMovingAverages(order, coef);
    // EvaluateArima recomputes the criteria, residuals and state from the final coefficients
    // alone.
    return EvaluateArima(y, order, constant, coef);
}

}  // namespace

// For example, constant with d = 1, D = 0 gives 1 (a drift), and with d = 1, D = 1 gives 0.
int ArimaRegressionCount(const TArimaOrder& order, bool constant) {
    return constant && Differences(order) <= 1 ? 1 : 0;
}

std::optional<TArimaFit> EvaluateArima(const std::vector<double>& y, const TArimaOrder& order,
                                       bool constant, const std::vector<double>& coefficients) {
    TArimaFit fit;
    fit.Order = order;
    fit.Constant = ArimaRegressionCount(order, constant) == 1;
    fit.Coefficients = coefficients;
    const int k = order.ArmaCount() + (fit.Constant ? 1 : 0);
    // Coefficients from another order, or with the constant in the wrong place, are refused.
    if (static_cast<int>(coefficients.size()) != k) return std::nullopt;
    int observed = 0;
    for (double v : y) observed += std::isnan(v) ? 0 : 1;
    // Only observed values enter, less those lost to differencing.
    const int used = observed - order.DifferenceCount();
    const int nStar = used;
    const int npar = k + 1;
    if (nStar - npar - 1 <= 0) return std::nullopt;
    fit.FinalState =
        MakeArimaState(ExpandArma(order, coefficients), DifferencingCoefficients(order));
    const TArimaFilter f = RunArimaFilter(fit.FinalState, Residual(y, fit));
    if (f.Used == 0 || !(f.SumSquares > 0)) return std::nullopt;
    const double value = 0.5 * (std::log(f.SumSquares / f.Used) + f.SumLog / f.Used);
    fit.ObservationCount = observed;
    // Since 2·used·value = used·log(SS/used) + Σlog F, this is the full Gaussian log-likelihood,
    // including its constant used·(1 + log 2π).
    fit.LogLikelihood = -0.5 * (2 * used * value + used + used * std::log(2 * std::numbers::pi));
    fit.AIC = -2 * fit.LogLikelihood + 2 * npar;
    fit.AICc = fit.AIC + 2.0 * npar * (npar + 1) / (nStar - npar - 1);
    fit.BIC = fit.AIC + npar * (std::log(static_cast<double>(nStar)) - 2);
    fit.Residuals = f.Residuals;
    double sse = 0;
    for (size_t t = 0; t < y.size(); ++t) {
        // Residuals has one entry per value of y, NaN where the value is missing, so a missing
        // value gives a NaN fitted value.
        fit.Fitted.push_back(y[t] - f.Residuals[t]);
        if (!std::isnan(f.Residuals[t])) sse += f.Residuals[t] * f.Residuals[t];
    }
    // The divisor nStar − npar + 1 equals nStar − k, the used values less the coefficients.
    fit.Sigma2 = sse / (nStar - npar + 1);
    return fit;
}

std::optional<TArimaFit> FitArima(const std::vector<double>& y, const TArimaOrder& order,
                                  bool constant) {
    // The default is the exact fit.
    return FitArima(y, order, constant, true);
}

std::optional<TArimaFit> FitArima(const std::vector<double>& y, const TArimaOrder& order,
                                  bool constant, bool exact) {
    // The simplex search gets another chance where the quasi-Newton one ends
    // with a nonstationary conditional estimate or cannot go on.
    std::optional<TArimaFit> fit = FitArimaBy(y, order, constant, exact, TSearch::QuasiNewton);
    return fit ? fit : FitArimaBy(y, order, constant, exact, TSearch::Simplex);
}

TArimaForecast ForecastArima(const TArimaFit& fit, int h, double level) {
    TArimaForecast f;
    // A horizon of 0 or below gives empty vectors.
    if (h <= 0) return f;
    const TArimaForecastMoments m = ForecastArimaState(fit.FinalState, h);
    // The quantile is two-sided: a level of 0.95 asks for the 0.975 quantile.
    const double z = NormalQuantile(0.5 + level / 2);
    const size_t n = fit.Residuals.size();
    for (size_t i = 0; i < m.Mean.size(); ++i) {
        double mean = m.Mean[i];
        // The regressor continues past the n fitted values; with a drift the first forecast after
        // 100 values uses 101.
        if (fit.Constant) mean += fit.Coefficients.back() * Regressor(fit.Order, n + i);
        // The variance is clamped at 0 against rounding below zero, then scaled by Sigma2.
        const double half = z * std::sqrt(std::max(m.Variance[i], 0.0) * fit.Sigma2);
        f.Mean.push_back(mean);
        f.Lower.push_back(mean - half);
        f.Upper.push_back(mean + half);
    }
    return f;
}

}  // namespace qv
