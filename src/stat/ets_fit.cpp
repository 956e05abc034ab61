/*
 * Fits exponential-smoothing state-space models (error, trend, season, damping) to a series and
 * forecasts from them. FitEts starts from StartingParameters followed by EtsInitialState's states,
 * and MinimizeNelderMeadBatched searches that joint vector. Objectives screens each point with
 * TrialModel (usual region, admissibility, non-negative seasonal states) and runs the rest side by
 * side through RunEtsLanes. EvaluateEts re-runs the best point and derives the likelihood,
 * information criteria and residual variance. SelectEts fits every allowed form in parallel and
 * keeps the lowest AICc, and ForecastEts turns a fit into means and normal intervals.
 */
#include "stat/ets_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/task_pool.h"
#include "stat/ets_initial_state.h"
#include "stat/nelder_mead.h"
#include "stat/polynomial_roots.h"
#include "stat/probability.h"

namespace qv {
namespace {

// Bounds of the usual region: α, β and γ within [0.0001, 0.9999], φ within [0.8, 0.98].
constexpr double kLowerSmoothing = 1e-4;
constexpr double kUpperSmoothing = 0.9999;
constexpr double kLowerPhi = 0.8;
constexpr double kUpperPhi = 0.98;
// The lowest value the objective may take, see ObjectiveValue.
constexpr double kLowestCriterion = -1e10;
// Seasonal forms are only tried for periods 2 … 24.
constexpr int kMaxSeasonalPeriod = 24;
// Roots up to this modulus count as inside the unit circle, a small margin beyond 1.
constexpr double kAdmissibleRadius = 1 + 1e-10;

bool UsualRegion(const TEtsForm& form, const TEtsParameters& p) {
    // The usual region also ties the parameters together: β ≤ α and γ ≤ 1 − α.
    if (p.Alpha < kLowerSmoothing || p.Alpha > kUpperSmoothing) return false;
    if (form.HasTrend() &&
        (p.Beta < kLowerSmoothing || p.Beta > p.Alpha || p.Beta > kUpperSmoothing))
        return false;
    if (form.Damped && (p.Phi < kLowerPhi || p.Phi > kUpperPhi)) return false;
    if (form.HasSeason() &&
        (p.Gamma < kLowerSmoothing || p.Gamma > 1 - p.Alpha || p.Gamma > kUpperSmoothing))
        return false;
    return true;
}

// The state forgets its start: the discount matrix has every eigenvalue in
// the unit circle.
bool Admissible(const TEtsForm& form, const TEtsParameters& p) {
    // Without damping φ is 1, which turns the bounds below into the undamped ones; for example α
    // must lie in [0, 2].
    const double phi = form.Damped ? p.Phi : 1.0;
    if (phi < 0 || phi > 1 + 1e-8) return false;
    const double alpha = p.Alpha;
    const double beta = form.HasTrend() ? p.Beta : 0.0;
    if (!form.HasSeason()) {
        if (alpha < 1 - 1 / phi || alpha > 1 + 1 / phi) return false;
        return !form.HasTrend() || (beta >= alpha * (phi - 1) && beta <= (1 + phi) * (2 - alpha));
    }
    const int m = form.Period;
    const double gamma = p.Gamma;
    // Linear bounds reject a point before any polynomial is looked at.
    if (gamma < std::max(1 - 1 / phi - alpha, 0.0) || gamma > 1 + 1 / phi - alpha) return false;
    if (alpha < 1 - 1 / phi - gamma * (1 - m + phi + phi * m) / (2 * phi * m)) return false;
    if (beta < -(1 - phi) * (gamma / m + alpha)) return false;
    // Characteristic polynomial, constant term first.
    std::vector<double> poly{phi * (1 - alpha - gamma), alpha + beta - alpha * phi + gamma - 1};
    for (int j = 0; j < m - 2; ++j) poly.push_back(alpha + beta - alpha * phi);
    poly.push_back(alpha + beta - phi);
    poly.push_back(1);
    // Most points are told apart without the roots, on the polynomial or,
    // without trend and damping, on its quotient by z − 1: 1 is then always a
    // root, within the radius but too near its edge for the cheap test.
    std::optional<bool> certain;
    if (beta == 0 && phi == 1) {
        // Quotient of that polynomial by z − 1, of degree m. For the example above it is −0.6,
        // 0.3, 0.3, 0.3, 1, whose product with z − 1 gives back 0.6, −0.9, 0, 0, −0.7, 1.
        std::vector<double> quotient(static_cast<size_t>(m) + 1, alpha);
        quotient.front() = alpha + gamma - 1;
        quotient.back() = 1;
        certain = CertainlyWithinRadius(quotient, kAdmissibleRadius);
    } else {
        certain = CertainlyWithinRadius(poly, kAdmissibleRadius);
    }
    // When the cheap test gives no answer, the full root test on the whole polynomial decides.
    return certain ? *certain : RootsWithinRadius(poly, kAdmissibleRadius);
}

int SmoothingCount(const TEtsForm& form) {
    // Between 1 (level only) and 4 smoothing parameters; also the offset of the free states in the
    // search vector.
    return 1 + (form.HasTrend() ? 1 : 0) + (form.HasSeason() ? 1 : 0) + (form.Damped ? 1 : 0);
}

// The search vector holds α, then β, γ and φ when the form has them, then the free starting
// states; only the leading part is read here.
TEtsParameters ParametersFrom(const TEtsForm& form, const std::vector<double>& v) {
    TEtsParameters p;
    size_t i = 0;
    p.Alpha = v[i++];
    if (form.HasTrend()) p.Beta = v[i++];
    if (form.HasSeason()) p.Gamma = v[i++];
    if (form.Damped) p.Phi = v[i++];
    return p;
}

std::vector<double> StartingParameters(const TEtsForm& form) {
    const int m = form.HasSeason() ? form.Period : 1;
    const double range = kUpperSmoothing - kLowerSmoothing;
    // With m = 12 and trend, season and damping: α = 0.0001 + 0.2 · 0.9998 / 12 ≈ 0.01676, β ≈
    // 0.0001 + 0.1 · (0.01676 − 0.0001) ≈ 0.00177, γ ≈ 0.0001 + 0.05 · (0.98324 − 0.0001) ≈
    // 0.04926, φ = 0.8 + 0.99 · 0.18 = 0.9782, all inside the usual region.
    double alpha = kLowerSmoothing + 0.2 * range / m;
    if (alpha > 1 || alpha < 0) alpha = kLowerSmoothing + 0.002;
    std::vector<double> v{alpha};
    if (form.HasTrend()) {
        const double upper = std::min(kUpperSmoothing, alpha);
        double beta = kLowerSmoothing + 0.1 * (upper - kLowerSmoothing);
        if (beta < 0 || beta > alpha) beta = alpha - 0.001;
        v.push_back(beta);
    }
    if (form.HasSeason()) {
        const double upper = std::min(kUpperSmoothing, 1 - alpha);
        double gamma = kLowerSmoothing + 0.05 * (upper - kLowerSmoothing);
        if (gamma < 0 || gamma > 1 - alpha) gamma = 1 - alpha - 0.001;
        v.push_back(gamma);
    }
    if (form.Damped) v.push_back(kLowerPhi + 0.99 * (kUpperPhi - kLowerPhi));
    return v;
}

bool SeasonalStatesPositive(const TEtsForm& form, const std::vector<double>& state) {
    if (form.Season != EtsComponent::Multiplicative) return true;
    // The entries from index 1, or 2 with a trend, are checked; zero passes.
    const size_t first = form.HasTrend() ? 2 : 1;
    return std::all_of(state.begin() + static_cast<std::ptrdiff_t>(first), state.end(),
                       [](double s) { return s >= 0; });
}

// The parameters and full starting state of a point of the search; none
// outside the region or, with multiplicative season, with a negative
// seasonal state (the objective is then +infinity without a run).
struct TTrialModel {
    TEtsParameters Parameters;
    std::vector<double> State;
};

std::optional<TTrialModel> TrialModel(const TEtsForm& form, const std::vector<double>& v) {
    const TEtsParameters par = ParametersFrom(form, v);
    // Rejected points never run, so their objective stays +infinity.
    if (!EtsParametersAllowed(form, par)) return std::nullopt;
    // The free states follow the smoothing parameters in v; CompleteEtsState builds the full
    // starting state from them.
    const std::vector<double> free(v.begin() + SmoothingCount(form), v.end());
    std::vector<double> state = CompleteEtsState(free, form);
    if (!SeasonalStatesPositive(form, state)) return std::nullopt;
    return TTrialModel{par, std::move(state)};
}

double ObjectiveValue(const TEtsRun& run) {
    // A failed run or a NaN criterion becomes +infinity, which ranks above every finite value.
    if (!run.Ok || std::isnan(run.Criterion)) return INFINITY;
    // Criteria below −1e10 are reported as −1e10.
    return std::max(run.Criterion, kLowestCriterion);
}

// The objective at up to kEtsLanes points: the points with a model run their
// recursions side by side, and the values wanted are finished.
void Objectives(const std::vector<double>& y, const TEtsForm& form,
                const std::vector<double>* const* points, int count, const TWantedValue& wanted,
                double* values) {
    TEtsParameters par[kEtsLanes];
    std::vector<double> states[kEtsLanes];
    // where[k] is the point index of lane k; runs counts the lanes in use.
    int where[kEtsLanes];
    int runs = 0;
    // While every point so far is without a run, the values before the next
    // are known: a point not wanted is left out (a reflection outside the
    // region leaves a single contraction to run).
    bool known = true;
    for (int i = 0; i < count; ++i) {
        values[i] = INFINITY;
        // wanted(i, values) decides from the values of points 0 … i − 1 whether point i is needed.
        // It is asked here only while those values are final, that is all +infinity so far.
        if (known && !wanted(i, values)) continue;
        std::optional<TTrialModel> model = TrialModel(form, *points[i]);
        if (!model) continue;
        known = false;
        par[runs] = model->Parameters;
        states[runs] = std::move(model->State);
        where[runs++] = i;
    }
    // The points before a lane's have their values when it is asked for.
    TEtsRun run[kEtsLanes];
    // The callback for lane k first stores lane k − 1's value, so wanted sees every value before
    // point where[k]. Points without a run between them already hold +infinity.
    RunEtsLanes(form, par, states, runs, y, run, [&](int k) {
        if (k > 0) values[where[k - 1]] = ObjectiveValue(run[k - 1]);
        return wanted(where[k], values);
    });
    // After the run every lane's value is stored, including the last, which no callback fills.
    for (int k = 0; k < runs; ++k) values[where[k]] = ObjectiveValue(run[k]);
}

bool PositiveData(const std::vector<double>& y) {
    return std::all_of(y.begin(), y.end(), [](double v) { return v > 0; });
}

}  // namespace

bool EtsParametersAllowed(const TEtsForm& form, const TEtsParameters& par) {
    return UsualRegion(form, par) && Admissible(form, par);
}

std::optional<TEtsFit> EvaluateEts(const std::vector<double>& y, const TEtsForm& form,
                                   const TEtsParameters& par,
                                   const std::vector<double>& initialState) {
    const TEtsRun run = RunEts(form, par, initialState, y);
    if (!run.Ok) return std::nullopt;
    TEtsFit fit;
    fit.Form = form;
    fit.Parameters = par;
    fit.InitialState = initialState;
    fit.FinalState = run.FinalState;
    fit.Fitted = run.Fitted;
    fit.Residuals = run.Errors;
    // Smoothing parameters, free starting states and the variance.
    fit.ParameterCount = SmoothingCount(form) + form.StateCount() - (form.HasSeason() ? 1 : 0) + 1;
    const double n = static_cast<double>(y.size());
    const double k = fit.ParameterCount;
    // The criterion is −2 log-likelihood, so the information criteria add their penalties to it
    // directly.
    fit.LogLikelihood = -0.5 * run.Criterion;
    fit.AIC = run.Criterion + 2 * k;
    fit.BIC = run.Criterion + std::log(n) * k;
    fit.AICc = fit.AIC + 2 * k * (k + 1) / (n - k - 1);
    double sse = 0;
    for (double e : run.Errors) sse += e * e;
    // Divided by n minus the parameters other than the variance: n = 40, k = 9 gives 40 − 8 = 32.
    fit.Sigma2 = sse / (n - (k - 1));
    return fit;
}

std::optional<TEtsFit> FitEts(const std::vector<double>& y, const TEtsForm& form, int lanes) {
    // Multiplicative error or season needs strictly positive data; a single zero or negative value
    // rules the form out.
    if (form.Error == EtsComponent::Multiplicative && !PositiveData(y)) return std::nullopt;
    if (form.Season == EtsComponent::Multiplicative && !PositiveData(y)) return std::nullopt;
    const std::vector<double> states = EtsInitialState(y, form);
    if (states.empty()) return std::nullopt;
    std::vector<double> start = StartingParameters(form);
    start.insert(start.end(), states.begin(), states.end());
    // Observations must exceed the search vector's length plus one; 10 entries need at least 12
    // observations.
    if (start.size() + 1 >= y.size()) return std::nullopt;
    const auto objective = [&](const std::vector<double>* const* points, int count,
                               const TWantedValue& wanted, double* values) {
        Objectives(y, form, points, count, wanted, values);
    };
    const TNelderMeadResult best = MinimizeNelderMeadBatched(objective, start, lanes);
    // No point with a finite objective was found: every trial was rejected or failed.
    if (!std::isfinite(best.Value)) return std::nullopt;
    const std::vector<double> free(best.Point.begin() + SmoothingCount(form), best.Point.end());
    // The best point goes through EvaluateEts again to obtain residuals, states and criteria.
    return EvaluateEts(y, form, ParametersFrom(form, best.Point), CompleteEtsState(free, form));
}

std::optional<TEtsFit> SelectEts(const std::vector<double>& y, int period, bool additiveOnly) {
    // With additiveOnly, or any value ≤ 0, only forms with additive error and no multiplicative
    // season remain.
    const bool positive = PositiveData(y) && !additiveOnly;
    const bool seasonal =
        period > 1 && period <= kMaxSeasonalPeriod && y.size() > static_cast<size_t>(period);
    std::vector<TEtsForm> forms;
    const EtsComponent kErrors[] = {EtsComponent::Additive, EtsComponent::Multiplicative};
    const EtsComponent kTrends[] = {EtsComponent::None, EtsComponent::Additive};
    const EtsComponent kSeasons[] = {EtsComponent::None, EtsComponent::Additive,
                                     EtsComponent::Multiplicative};
    // At most 15 forms: each error type crosses three trend variants (none, additive, damped
    // additive) with three seasons, and additive error skips multiplicative season (9 + 6).
    // Without a season the count is 6; without positive data it is 6, or 3 without a season.
    for (EtsComponent error : kErrors)
        for (EtsComponent trend : kTrends)
            for (EtsComponent season : kSeasons)
                for (bool damped : {true, false}) {
                    if (damped && trend == EtsComponent::None) continue;
                    if (season != EtsComponent::None && !seasonal) continue;
                    if (error == EtsComponent::Additive && season == EtsComponent::Multiplicative)
                        continue;
                    const bool multiplicative = error == EtsComponent::Multiplicative ||
                                                season == EtsComponent::Multiplicative;
                    if (multiplicative && !positive) continue;
                    forms.push_back(
                        {error, trend, damped, season, season == EtsComponent::None ? 1 : period});
                }
    // The fits are independent; the choice goes through them in the order above.
    std::vector<std::optional<TEtsFit>> fits(forms.size());
    // Each task writes only its own slot in fits.
    RunTasks(static_cast<int>(forms.size()), [&](int i) {
        fits[static_cast<size_t>(i)] = FitEts(y, forms[static_cast<size_t>(i)]);
    });
    std::optional<TEtsFit> best;
    for (std::optional<TEtsFit>& fit : fits)
        if (fit && std::isfinite(fit->AICc) && (!best || fit->AICc < best->AICc))
            best = std::move(fit);
    return best;
}

int EtsMaxForecastSteps(const TEtsForm& form) {
    const bool additive =
        form.Error == EtsComponent::Additive && form.Season != EtsComponent::Multiplicative;
    // Additive error with no multiplicative season has no step limit; the others stop at
    // kEtsMaxMultiplicativeSteps.
    return additive ? std::numeric_limits<int>::max() : kEtsMaxMultiplicativeSteps;
}

TEtsForecast ForecastEts(const TEtsFit& fit, int h, double level) {
    TEtsForecast f;
    // Zero or negative h gives empty vectors.
    if (h <= 0) return f;
    const TEtsMoments moments =
        EtsForecastMoments(fit.Form, fit.Parameters, fit.FinalState, fit.Sigma2, h);
    f.Mean = moments.Mean;
    const std::vector<double>& var = moments.Variance;
    // Two-sided level: 0.95 gives the 0.975 quantile, about 1.96.
    const double z = NormalQuantile(0.5 + level / 2);
    for (size_t i = 0; i < f.Mean.size(); ++i) {
        // A negative variance counts as 0, collapsing the interval onto the mean.
        const double half = z * std::sqrt(std::max(var[i], 0.0));
        f.Lower.push_back(f.Mean[i] - half);
        f.Upper.push_back(f.Mean[i] + half);
    }
    return f;
}

}  // namespace qv
