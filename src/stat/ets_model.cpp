/*
 * Runs the exponential smoothing recursion that turns parameters and a starting state into a fit
 * criterion and a final state, and computes forecast means and variances. RunEts dispatches the
 * form to a Recurse specialised at compile time for error, trend and season. RunEtsLanes runs
 * several parameter sets at once through RecurseLanes, and falls back to RunEts for single sets
 * and unusable lanes. States are laid out as level, then trend when present, then seasonal states
 * newest first. Forecast variances come from the psi weights of the linear form, or from a matrix
 * recursion when the season is multiplicative.
 */
#include "stat/ets_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "stat/small_matrix.h"

namespace qv {
namespace {

// kTiny guards the divisions by a seasonal state or by q in the multiplicative updates; kHuge then
// replaces their quotient.
constexpr double kTiny = 1e-10;
constexpr double kHuge = 1e10;

struct TStateView {
    double Level = 0;
    double Trend = 0;
    std::vector<double> Season;
};

// Splits the layout into level, then trend when the form has one, then the seasonal states; Season
// stays empty without a season.
TStateView Unpack(const TEtsForm& form, const std::vector<double>& x) {
    TStateView v;
    v.Level = x[0];
    size_t next = 1;
    if (form.HasTrend()) v.Trend = x[next++];
    v.Season.assign(x.begin() + static_cast<std::ptrdiff_t>(next), x.end());
    return v;
}

double Phi(const TEtsForm& form, const TEtsParameters& par) {
    return form.Damped ? par.Phi : 1.0;
}

std::vector<double> Forecast(const TEtsForm& form, const TEtsParameters& par, const TStateView& s,
                             int h) {
    std::vector<double> f(static_cast<size_t>(std::max(h, 0)));
    const double phi = Phi(form, par);
    const int m = form.SeasonLength();
    // phiStar holds phi + phi² + … + phi^(i+1), the trend multiplier for step i + 1, which is i +
    // 1 when phi = 1. Season is ordered newest first, so step i reads index (m − 1 − i) mod m:
    // with m = 4, steps 0 to 4 read 3, 2, 1, 0, 3, i.e. the state from one period before the
    // forecast date.
    double phiStar = phi;
    double phiPower = phi;
    for (int i = 0; i < h; ++i) {
        double v = s.Level + (form.HasTrend() ? phiStar * s.Trend : 0.0);
        if (m > 0) {
            const double season = s.Season[static_cast<size_t>(((m - 1 - i) % m + m) % m)];
            v = form.Season == EtsComponent::Additive ? v + season : v * season;
        }
        f[static_cast<size_t>(i)] = v;
        phiPower *= phi;
        phiStar += phiPower;
    }
    return f;
}

// The linear innovations form x_t = F x_(t−1) + G e_t, y_t = H x_(t−1) + e_t
// of the additive models (the state in the order of the layout above).
struct TLinearForm {
    TSmallMatrix F, G, H;
};

TLinearForm LinearForm(const TEtsForm& form, const TEtsParameters& par) {
    const int p = form.StateCount();
    const int m = form.SeasonLength();
    const double phi = Phi(form, par);
    // Index 0 is the level, 1 the trend, and the last m are the seasons with the newest at p − m.
    // H reads the level, phi times the trend and the oldest season. F moves the oldest season into
    // the newest slot and shifts the rest down. G feeds the error into level (alpha), trend (beta)
    // and the newest season (gamma).
    TLinearForm lf{TSmallMatrix(p, p), TSmallMatrix(p, 1), TSmallMatrix(1, p)};
    lf.F(0, 0) = 1;
    lf.G(0, 0) = par.Alpha;
    lf.H(0, 0) = 1;
    if (form.HasTrend()) {
        lf.F(0, 1) = lf.F(1, 1) = phi;
        lf.G(1, 0) = par.Beta;
        lf.H(0, 1) = phi;
    }
    if (m > 0) {
        const int first = p - m;
        lf.H(0, p - 1) = 1;
        lf.G(first, 0) = par.Gamma;
        lf.F(first, p - 1) = 1;
        for (int j = 1; j < m; ++j) lf.F(first + j, first + j - 1) = 1;
    }
    return lf;
}

// c_j = H F^(j−1) G for j = 1 … h−1 (c_0 = 1 is implied).
std::vector<double> PsiWeights(const TEtsForm& form, const TEtsParameters& par, int h) {
    const TLinearForm lf = LinearForm(form, par);
    std::vector<double> c;
    TSmallMatrix fj(lf.F.Rows(), lf.F.Cols());
    // fj starts as the identity, so the first weight is H G and each later one carries one more
    // factor of F; h ≤ 1 gives no weights.
    for (int i = 0; i < fj.Rows(); ++i) fj(i, i) = 1;
    for (int j = 1; j < h; ++j) {
        c.push_back((lf.H * fj * lf.G)(0, 0));
        fj = fj * lf.F;
    }
    return c;
}

// v_i = sigma2 (1 + c_1² + … + c_i²), e.g. v_0 = sigma2 and v_1 = sigma2 (1 + c_1²); the next
// weight is added only after the current variance is written, so c needs h − 1 entries.
std::vector<double> AdditiveErrorVariance(const std::vector<double>& c, double sigma2, int h) {
    std::vector<double> v(static_cast<size_t>(h));
    double sum = 1;
    for (int i = 0; i < h; ++i) {
        v[static_cast<size_t>(i)] = sigma2 * sum;
        if (i < h - 1) sum += c[static_cast<size_t>(i)] * c[static_cast<size_t>(i)];
    }
    return v;
}

std::vector<double> MultiplicativeErrorVariance(const std::vector<double>& mu,
                                                const std::vector<double>& c, double sigma2) {
    const size_t h = mu.size();
    std::vector<double> theta(h), v(h);
    for (size_t j = 0; j < h; ++j) {
        double sum = 0;
        // theta_j is the second moment of the step-j value: mu_j² plus sigma2 times earlier
        // moments weighted by squared psi weights. For j = 0 the sum is empty, giving theta_0 =
        // mu_0² and v_0 = sigma2 · mu_0².
        for (size_t i = 0; i < j; ++i) sum += c[i] * c[i] * theta[j - 1 - i];
        theta[j] = mu[j] * mu[j] + sigma2 * sum;
        v[j] = (1 + sigma2) * theta[j] - mu[j] * mu[j];
    }
    return v;
}

// Second moments of the product of the level-trend and seasonal parts.
TEtsMoments MultiplicativeSeasonMoments(const TEtsForm& form, const TEtsParameters& par,
                                        const std::vector<double>& state, double sigma2, int h) {
    // The state is read as k level-trend values followed by m seasonal states. h2 picks the last
    // seasonal state, f2 rotates the seasonal states, and g2 feeds gamma into the first.
    const int m = form.Period;
    const int k = form.HasTrend() ? 2 : 1;
    TSmallMatrix h1(1, k, 1.0), h2(1, m), f1(k, k), g1(k, k), f2(m, m), g2(m, m);
    h2(0, m - 1) = 1;
    f1(0, 0) = 1;
    g1(0, 0) = par.Alpha;
    if (k == 2) {
        f1(0, 1) = 1;
        f1(1, 1) = Phi(form, par);
        g1(0, 1) = par.Alpha;
        g1(1, 0) = g1(1, 1) = par.Beta;
    }
    f2(0, m - 1) = 1;
    for (int j = 1; j < m; ++j) f2(j, j - 1) = 1;
    g2(0, m - 1) = par.Gamma;
    TSmallMatrix levelTrend(k, 1), season(1, m);
    for (int i = 0; i < k; ++i) levelTrend(i, 0) = state[static_cast<size_t>(i)];
    for (int j = 0; j < m; ++j) season(0, j) = state[static_cast<size_t>(k + j)];
    // mh holds the expected products of each level-trend state with each seasonal state as a k × m
    // matrix. vh holds the covariance of mh's vectorised form and starts at zero for the given
    // state.
    TSmallMatrix mh = levelTrend * season;
    TSmallMatrix vh(k * m, k * m);
    const TSmallMatrix h21 = Kronecker(h2, h1);
    const TSmallMatrix f21 = Kronecker(f2, f1);
    const TSmallMatrix g21 = Kronecker(g2, g1);
    const TSmallMatrix kk = Kronecker(g2, f1) + Kronecker(f2, g1);
    const TSmallMatrix h2t = h2.Transposed(), f2t = f2.Transposed(), g2t = g2.Transposed();
    const TSmallMatrix h21t = h21.Transposed(), f21t = f21.Transposed(), g21t = g21.Transposed();
    const TSmallMatrix kkt = kk.Transposed();
    TEtsMoments moments;
    for (int i = 0; i < h; ++i) {
        const double mu = (h1 * mh * h2t)(0, 0);
        moments.Mean.push_back(mu);
        moments.Variance.push_back((1 + sigma2) * (h21 * vh * h21t)(0, 0) + sigma2 * mu * mu);
        const TSmallMatrix vec = mh.Vectorised();
        const TSmallMatrix outer = vec * vec.Transposed();
        // vh must advance before mh, because its terms use the current mh through outer.
        vh = f21 * vh * f21t + (f21 * vh * g21t + g21 * vh * f21t + kk * (vh + outer) * kkt +
                                g21 * (vh * 3.0 + outer * 2.0) * g21t * sigma2) *
                                   sigma2;
        mh = f1 * mh * f2t + g1 * mh * g2t * sigma2;
    }
    return moments;
}

// The recursion of RunEts for one form, the form's choices fixed at compile
// time: the one-step forecast and the update of the states after observing
// y, with the seasonal states in a ring instead of shifted every step
// (ring[head] is the newest, the one before it, cyclically, the oldest). The
// logarithms of the multiplicative error's likelihood are summed in blocks
// after the steps that need them, in the same order, which keeps the loop's
// values in registers.
template <bool kMultError, bool kTrend, EtsComponent kSeason, bool kKeepSeries>
void Recurse(const TEtsParameters& par, double phi, const std::vector<double>& initial,
             const std::vector<double>& y, TEtsRun& run) {
    // Logarithms of |f| are buffered 256 at a time and summed in step order.
    constexpr size_t kBlock = 256;
    // Needs alpha ≠ 0. The level change minus phiB equals alpha(p − q), so dividing by alpha here
    // makes the trend move by beta(p − q).
    const double betaByAlpha = par.Beta / par.Alpha;
    double level = initial[0];
    double trend = kTrend ? initial[1] : 0.0;
    std::vector<double> ring(initial.begin() + (kTrend ? 2 : 1), initial.end());
    const size_t m = ring.size();
    size_t head = 0;
    double sse = 0, logSum = 0;
    std::array<double, kBlock> magnitudes;
    size_t pending = 0;
    const auto sumLogs = [&] {
        for (size_t i = 0; i < pending; ++i) logSum += std::log(magnitudes[i]);
        pending = 0;
    };
    if constexpr (kKeepSeries) {
        run.Fitted.reserve(y.size());
        run.Errors.reserve(y.size());
    }
    for (const double obs : y) {
        const double phiB = kTrend ? phi * trend : 0.0;
        const double q = level + phiB;
        double oldSeason = 0.0;
        double f = q;
        if constexpr (kSeason != EtsComponent::None) {
            // Stepping head back first makes ring[head] the oldest state, from m steps ago. That
            // state gives the forecast and is then overwritten by the updated one, which becomes
            // the newest.
            head = head == 0 ? m - 1 : head - 1;
            oldSeason = ring[head];
            f = kSeason == EtsComponent::Additive ? q + oldSeason : q * oldSeason;
        }
        // A non-finite forecast stops the recursion before Criterion, FinalState and Ok are set.
        if (!std::isfinite(f)) return;
        const double e = kMultError ? (obs - f) / f : obs - f;
        if constexpr (kKeepSeries) {
            run.Fitted.push_back(f);
            run.Errors.push_back(e);
        }
        sse += e * e;
        if constexpr (kMultError) {
            magnitudes[pending++] = std::fabs(f);
            if (pending == kBlock) sumLogs();
        }
        // p is the observation with the season removed; a near-zero multiplicative season gives
        // kHuge instead of a division.
        double p = obs;
        if constexpr (kSeason == EtsComponent::Additive) p = obs - oldSeason;
        if constexpr (kSeason == EtsComponent::Multiplicative)
            p = std::fabs(oldSeason) < kTiny ? kHuge : obs / oldSeason;
        const double oldLevel = level;
        level = q + par.Alpha * (p - q);
        if constexpr (kTrend) trend = phiB + betaByAlpha * ((level - oldLevel) - phiB);
        if constexpr (kSeason != EtsComponent::None) {
            double t = obs - q;
            if constexpr (kSeason == EtsComponent::Multiplicative)
                t = std::fabs(q) < kTiny ? kHuge : obs / q;
            ring[head] = oldSeason + par.Gamma * (t - oldSeason);
        }
    }
    sumLogs();
    run.Criterion = static_cast<double>(y.size()) * std::log(sse) + (kMultError ? 2 * logSum : 0.0);
    run.FinalState = {level};
    if constexpr (kTrend) run.FinalState.push_back(trend);
    // Reading from head onward gives the seasonal states newest first, the layout that Unpack and
    // Forecast expect.
    for (size_t j = 0; j < m; ++j) run.FinalState.push_back(ring[(head + j) % m]);
    // A perfect fit gives sse = 0 and a criterion of −∞, which is accepted; NaN and +∞ are not.
    run.Ok = std::isfinite(run.Criterion) || run.Criterion == -INFINITY;
}

// Two lanes' doubles in one processor register: the arithmetic operators act
// lane by lane.
using TLanePair = double __attribute__((vector_size(2 * sizeof(double))));

// Lane by lane, whether |x| < kTiny (false for NaN, as std::fabs(x) < kTiny).
auto Tiny(TLanePair x) {
    // Each comparison gives a per-lane mask of all ones or all zeros, so the result works as a
    // lane-wise condition in the vector ternaries below.
    return (x < kTiny) & (x > -kTiny);
}

// Recurse for 2·kPairs parameter sets at once, the lanes in pairs: every
// operation of a step runs on all lanes and gives each lane what it gives
// the one set, in the same order (the logarithms too, lane by lane); the
// forecasts are kept for the logarithms of the lanes wanted in the end. A
// lane whose forecast stops being a finite number goes on computing, without
// a branch between the lanes: its error is then not finite, nor its sum of
// squares, nor its criterion. The few lanes whose criterion is not usable
// run again alone, which tells a failed recursion (that stops at the
// forecast) from a criterion out of range. Lanes from `count` on repeat the
// last set.
template <int kPairs, bool kMultError, bool kTrend, EtsComponent kSeason>
void RecurseLanes(const TEtsForm& form, const TEtsParameters* par,
                  const std::vector<double>* initial, int count, const std::vector<double>& y,
                  TEtsRun* runs, const std::function<bool(int)>& wanted) {
    using V = TLanePair;
    constexpr size_t kPairCount = kPairs;
    const size_t first = kTrend ? 2 : 1;
    const size_t m = initial[0].size() - first;
    const V zero{}, huge = zero + kHuge;
    V alpha[kPairs], betaByAlpha[kPairs], gamma[kPairs], phi[kPairs], level[kPairs], trend[kPairs],
        sse[kPairs];
    // Seasonal state j of pair h at ring[j·pairs + h].
    std::vector<V> ring(m * kPairCount);
    // Lane l goes to slot l % 2 of pair l / 2, e.g. lane 5 to pair 2, slot 1. Lanes from count on
    // copy set count − 1, so they compute ordinary values that are never read.
    for (int l = 0; l < 2 * kPairs; ++l) {
        const size_t k = static_cast<size_t>(std::min(l, count - 1));
        const int h = l / 2, i = l % 2;
        alpha[h][i] = par[k].Alpha;
        betaByAlpha[h][i] = par[k].Beta / par[k].Alpha;
        gamma[h][i] = par[k].Gamma;
        phi[h][i] = Phi(form, par[k]);
        level[h][i] = initial[k][0];
        trend[h][i] = kTrend ? initial[k][1] : 0.0;
        sse[h][i] = 0;
        for (size_t j = 0; j < m; ++j) ring[j * kPairCount + size_t(h)][i] = initial[k][first + j];
    }
    size_t head = 0;
    // Forecast t of pair h at forecasts[t·pairs + h].
    const std::unique_ptr<V[]> forecasts(new V[kMultError ? y.size() * kPairCount : 0]);
    V* nextForecast = forecasts.get();
    for (const double obs : y) {
        // One head serves all pairs, since every lane has the same period and steps in lockstep.
        if constexpr (kSeason != EtsComponent::None) head = head == 0 ? m - 1 : head - 1;
#pragma GCC unroll 4
        for (size_t h = 0; h < kPairCount; ++h) {
            const V phiB = kTrend ? phi[h] * trend[h] : zero;
            const V q = level[h] + phiB;
            V oldSeason = zero, f = q;
            if constexpr (kSeason != EtsComponent::None) {
                oldSeason = ring[head * kPairCount + h];
                f = kSeason == EtsComponent::Additive ? q + oldSeason : q * oldSeason;
            }
            const V e = kMultError ? (obs - f) / f : obs - f;
            sse[h] += e * e;
            if constexpr (kMultError) *nextForecast++ = f;
            // pq is p − q directly, so the level becomes q + alpha(p − q), as in Recurse.
            V pq = obs - q;  // p − q, with p = obs without season
            if constexpr (kSeason == EtsComponent::Additive) pq = (obs - oldSeason) - q;
            if constexpr (kSeason == EtsComponent::Multiplicative)
                pq = (Tiny(oldSeason) ? huge : obs / oldSeason) - q;
            const V oldLevel = level[h];
            level[h] = q + alpha[h] * pq;
            if constexpr (kTrend) trend[h] = phiB + betaByAlpha[h] * ((level[h] - oldLevel) - phiB);
            if constexpr (kSeason != EtsComponent::None) {
                V t = obs - q;
                if constexpr (kSeason == EtsComponent::Multiplicative) t = Tiny(q) ? huge : obs / q;
                ring[head * kPairCount + h] = oldSeason + gamma[h] * (t - oldSeason);
            }
        }
    }
    // Only the first count lanes get runs; an unwanted lane keeps a default TEtsRun and skips its
    // sum of logarithms.
    for (int l = 0; l < count; ++l) {
        const size_t h = size_t(l / 2);
        const int i = l % 2;
        TEtsRun& run = runs[l];
        run = TEtsRun{};
        if (wanted && !wanted(l)) continue;
        double logSum = 0;
        if constexpr (kMultError)
            for (size_t t = 0; t < y.size(); ++t)
                logSum += std::log(std::fabs(forecasts[t * kPairCount + h][i]));
        run.Criterion =
            static_cast<double>(y.size()) * std::log(sse[h][i]) + (kMultError ? 2 * logSum : 0.0);
        run.Ok = std::isfinite(run.Criterion) || run.Criterion == -INFINITY;
        // A lane whose criterion is NaN or +∞ runs again through RunEts, and that result replaces
        // the lane's run whole.
        if (!run.Ok) {
            run = RunEts(form, par[l], initial[l], y, false);
            continue;
        }
        run.FinalState = {level[h][i]};
        if constexpr (kTrend) run.FinalState.push_back(trend[h][i]);
        for (size_t j = 0; j < m; ++j)
            run.FinalState.push_back(ring[((head + j) % m) * kPairCount + h][i]);
    }
}

using TLaneRecursion = void (*)(const TEtsForm&, const TEtsParameters*, const std::vector<double>*,
                                int, const std::vector<double>&, TEtsRun*,
                                const std::function<bool(int)>&);

// Maps the runtime season to the instantiation whose error and trend PickLanes has already fixed.
template <int kPairs, bool kMult, bool kTrend>
TLaneRecursion PickLaneSeason(EtsComponent season) {
    switch (season) {
        case EtsComponent::Additive:
            return &RecurseLanes<kPairs, kMult, kTrend, EtsComponent::Additive>;
        case EtsComponent::Multiplicative:
            return &RecurseLanes<kPairs, kMult, kTrend, EtsComponent::Multiplicative>;
        default:
            return &RecurseLanes<kPairs, kMult, kTrend, EtsComponent::None>;
    }
}

template <int kPairs>
TLaneRecursion PickLanes(const TEtsForm& form) {
    const bool trend = form.HasTrend();
    if (form.Error == EtsComponent::Multiplicative)
        return trend ? PickLaneSeason<kPairs, true, true>(form.Season)
                     : PickLaneSeason<kPairs, true, false>(form.Season);
    return trend ? PickLaneSeason<kPairs, false, true>(form.Season)
                 : PickLaneSeason<kPairs, false, false>(form.Season);
}

}  // namespace

// e.g. multiplicative error, damped additive trend and no season give "ETS(M,Ad,N)"; Damped
// without a trend adds no "d".
std::string TEtsForm::Name() const {
    const auto letter = [](EtsComponent c) {
        return c == EtsComponent::None ? "N" : c == EtsComponent::Additive ? "A" : "M";
    };
    std::string name = "ETS(";
    name += letter(Error);
    name += ",";
    name += letter(Trend);
    if (Damped && HasTrend()) name += "d";
    name += ",";
    name += letter(Season);
    name += ")";
    return name;
}

TEtsRun RunEts(const TEtsForm& form, const TEtsParameters& par, const std::vector<double>& initial,
               const std::vector<double>& y, bool keepSeries) {
    TEtsRun run;
    // A state of the wrong length, or an empty series, returns a default run without recursing.
    if (static_cast<int>(initial.size()) != form.StateCount() || y.empty()) return run;
    const bool mult = form.Error == EtsComponent::Multiplicative;
    const bool trend = form.HasTrend();
    // The lambda's template parameters carry error and trend, the switch carries the season, and
    // keepSeries decides whether fitted values and errors are recorded. Each of the 2 × 2 × 3 × 2
    // combinations thus has its own compiled loop.
    const auto pick = [&]<bool kMult, bool kTrend>() {
        switch (form.Season) {
            case EtsComponent::Additive:
                return keepSeries ? &Recurse<kMult, kTrend, EtsComponent::Additive, true>
                                  : &Recurse<kMult, kTrend, EtsComponent::Additive, false>;
            case EtsComponent::Multiplicative:
                return keepSeries ? &Recurse<kMult, kTrend, EtsComponent::Multiplicative, true>
                                  : &Recurse<kMult, kTrend, EtsComponent::Multiplicative, false>;
            default:
                return keepSeries ? &Recurse<kMult, kTrend, EtsComponent::None, true>
                                  : &Recurse<kMult, kTrend, EtsComponent::None, false>;
        }
    };
    const auto recurse = mult ? (trend ? pick.template operator()<true, true>()
                                       : pick.template operator()<true, false>())
                              : (trend ? pick.template operator()<false, true>()
                                       : pick.template operator()<false, false>());
    recurse(par, Phi(form, par), initial, y, run);
    return run;
}

void RunEtsLanes(const TEtsForm& form, const TEtsParameters* par,
                 const std::vector<double>* initial, int count, const std::vector<double>& y,
                 TEtsRun* runs, const std::function<bool(int lane)>& wanted) {
    // The lane path needs a non-empty y and every initial state of the form's length; otherwise
    // each lane goes through RunEts, which returns a default run for the bad ones.
    const bool valid = !y.empty() && std::all_of(initial, initial + count, [&](const auto& x) {
        return static_cast<int>(x.size()) == form.StateCount();
    });
    if (count <= 1 || !valid) {
        for (int l = 0; l < count; ++l)
            runs[l] = !wanted || wanted(l) ? RunEts(form, par[l], initial[l], y, false) : TEtsRun{};
        return;
    }
    // Two sets use a single pair. Three or more use kEtsLanes / 2 pairs, with the unused lanes
    // repeating the last set, and at most kEtsLanes sets are run.
    const TLaneRecursion recurse = count == 2 ? PickLanes<1>(form) : PickLanes<kEtsLanes / 2>(form);
    recurse(form, par, initial, std::min(count, kEtsLanes), y, runs, wanted);
}

std::vector<double> EtsPointForecast(const TEtsForm& form, const TEtsParameters& par,
                                     const std::vector<double>& state, int h) {
    return Forecast(form, par, Unpack(form, state), h);
}

TEtsMoments EtsForecastMoments(const TEtsForm& form, const TEtsParameters& par,
                               const std::vector<double>& state, double sigma2, int h) {
    // A non-positive h gives empty moments.
    if (h <= 0) return {};
    // Only a multiplicative season needs the matrix recursion. Otherwise the mean is the point
    // forecast, and the variance follows from the psi weights through the additive- or
    // multiplicative-error formula.
    if (form.Season == EtsComponent::Multiplicative)
        return MultiplicativeSeasonMoments(form, par, state, sigma2, h);
    TEtsMoments moments;
    moments.Mean = EtsPointForecast(form, par, state, h);
    const std::vector<double> c = PsiWeights(form, par, h);
    moments.Variance = form.Error == EtsComponent::Additive
                           ? AdditiveErrorVariance(c, sigma2, h)
                           : MultiplicativeErrorVariance(moments.Mean, c, sigma2);
    return moments;
}

}  // namespace qv
