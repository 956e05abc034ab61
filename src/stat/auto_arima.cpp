/*
 * Chooses a seasonal ARIMA model for a series. AutoArima fixes the seasonal differencing count
 * with SeasonalDifferencesByStrength and the ordinary count with DifferencesByKpss. It then drives
 * a TStepwiseSearch from a few starting candidates through neighbour moves while the score falls.
 * TStepwiseSearch records each candidate and its score. It either keeps the best exact fit as it
 * goes or, in approximate mode, refits candidates exactly in score order when Result is called.
 * SmallestRoot screens every fit, so near-unit roots score infinite. Result moves the kept fit
 * out, so it belongs after the last Try.
 */
#include "stat/auto_arima.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stat/polynomial_roots.h"
#include "stat/unit_root.h"

namespace qv {
namespace {

// Fits whose smallest AR or MA root modulus is below this get an infinite score in Try and are
// passed over in Result.
constexpr double kMinRoot = 1.01;
// Longer series, or longer periods, are searched on the conditional sum of
// squares and only the chosen order is fitted exactly.
constexpr size_t kLongSerie = 150;
// With 100 values and period 24 the search is approximate through this bound alone; with 200
// values and period 12 it is approximate through kLongSerie.
constexpr int kLongestExactPeriod = 12;

// One point of the search. The differencing orders and the period are held by TStepwiseSearch, so
// candidates differ only in these five fields, and the defaulted equality lets Tried match repeats
// exactly.
struct TCandidate {
    int p, q, P, Q;
    bool Constant;
    bool operator==(const TCandidate&) const = default;
};

// The smallest root modulus of the expanded AR and MA polynomials, above 1
// for a usable model (2 when neither has a nonzero coefficient).
double SmallestRoot(const TArimaFit& fit) {
    // The AR polynomial is taken as 1 − Σφ_i·z^i and the MA polynomial as 1 + Σθ_i·z^i, hence the
    // signs −1 and +1 passed to check.
    const TArmaPolynomials arma = ExpandArma(fit.Order, fit.Coefficients);
    double smallest = 2;
    const auto check = [&](const std::vector<double>& coef, double sign) {
        // last is one past the highest coefficient above 1e-8 in magnitude, so trailing near-zero
        // terms add no roots of huge modulus. For example, Phi = {0.5, 0, 1e-9} gives last = 1 and
        // poly {1, −0.5}.
        size_t last = 0;
        for (size_t i = 0; i < coef.size(); ++i)
            if (std::fabs(coef[i]) > 1e-8) last = i + 1;
        if (last == 0) return;
        std::vector<double> poly{1.0};
        for (size_t i = 0; i < last; ++i) poly.push_back(sign * coef[i]);
        for (const auto& r : PolynomialRoots(poly)) smallest = std::min(smallest, std::abs(r));
    };
    check(arma.Phi, -1.0);
    check(arma.Theta, 1.0);
    return smallest;
}

// Holds the series by reference, so y must outlive the search. fTried and fScores grow together
// and share indexes.
class TStepwiseSearch {
  public:
    TStepwiseSearch(const std::vector<double>& y, int d, int D, int period, bool approximate)
        : fY(y), fD(d), fSeasonalD(D), fPeriod(period), fApproximate(approximate) {}

    // Fits the candidate once; its AICc (infinite when it failed or is unusable).
    double Try(const TCandidate& c) {
        // The candidate is recorded before fitting, so a failed fit still counts toward Count and
        // is never tried again.
        fTried.push_back(c);
        std::optional<TArimaFit> fit = FitArima(fY, Order(c), c.Constant, !fApproximate);
        double aicc = std::numeric_limits<double>::infinity();
        // A fit scores only when it exists, its AICc is finite and no root lies inside 1.01.
        if (fit && std::isfinite(fit->AICc) && SmallestRoot(*fit) >= kMinRoot) aicc = fit->AICc;
        fScores.push_back(aicc);
        // Only exact fits are kept, so fBest stays empty in approximate mode. The strict < keeps
        // the earliest of equal scores.
        if (!fApproximate && std::isfinite(aicc) && (!fBest || aicc < fBest->AICc))
            fBest = std::move(fit);
        return aicc;
    }

    // The best exact fit; after an approximate search the candidates refitted
    // exactly from the best approximate criterion on until one is usable.
    std::optional<TArimaFit> Result() {
        // fBest is moved out, so a second call yields none.
        if (!fApproximate) return std::move(fBest);
        std::vector<size_t> order(fTried.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // stable_sort keeps the try order among equal scores and puts infinite scores last.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return fScores[a] < fScores[b]; });
        for (size_t i : order) {
            // Every score after the first non-finite one is non-finite too, so candidates that
            // failed the approximate fit are never refitted.
            if (!std::isfinite(fScores[i])) break;
            // The exact refit can still fail or land near the unit circle; the loop then falls
            // through to the next best score.
            auto fit = FitArima(fY, Order(fTried[i]), fTried[i].Constant, true);
            if (fit && std::isfinite(fit->AICc) && SmallestRoot(*fit) >= kMinRoot) return fit;
        }
        return std::nullopt;
    }
    bool Tried(const TCandidate& c) const {
        return std::find(fTried.begin(), fTried.end(), c) != fTried.end();
    }
    int Count() const { return static_cast<int>(fTried.size()); }

  private:
    TArimaOrder Order(const TCandidate& c) const {
        return {c.p, fD, c.q, c.P, fSeasonalD, c.Q, fPeriod};
    }

    const std::vector<double>& fY;
    int fD, fSeasonalD, fPeriod;
    bool fApproximate;
    std::vector<TCandidate> fTried;
    std::vector<double> fScores;
    std::optional<TArimaFit> fBest;
};

// The neighbours of a model in the order they are tried.
std::vector<TCandidate> Neighbours(const TCandidate& c, const TAutoArimaLimits& l,
                                   bool constantAllowed) {
    // The order decides which move wins, because AutoArima takes the first improving neighbour.
    // Seasonal single moves come first, then seasonal paired moves, then the same for p and q,
    // then the constant toggle. Each move is guarded so that orders stay within 0 and their limit.
    std::vector<TCandidate> out;
    const auto add = [&](bool ok, int dp, int dq, int dP, int dQ) {
        if (ok) out.push_back({c.p + dp, c.q + dq, c.P + dP, c.Q + dQ, c.Constant});
    };
    add(c.P > 0, 0, 0, -1, 0);
    add(c.Q > 0, 0, 0, 0, -1);
    add(c.P < l.MaxSeasonalP, 0, 0, 1, 0);
    add(c.Q < l.MaxSeasonalQ, 0, 0, 0, 1);
    add(c.Q > 0 && c.P > 0, 0, 0, -1, -1);
    add(c.Q < l.MaxSeasonalQ && c.P > 0, 0, 0, -1, 1);
    add(c.Q > 0 && c.P < l.MaxSeasonalP, 0, 0, 1, -1);
    add(c.Q < l.MaxSeasonalQ && c.P < l.MaxSeasonalP, 0, 0, 1, 1);
    add(c.p > 0, -1, 0, 0, 0);
    add(c.q > 0, 0, -1, 0, 0);
    add(c.p < l.MaxP, 1, 0, 0, 0);
    add(c.q < l.MaxQ, 0, 1, 0, 0);
    add(c.q > 0 && c.p > 0, -1, -1, 0, 0);
    add(c.q < l.MaxQ && c.p > 0, -1, 1, 0, 0);
    add(c.q > 0 && c.p < l.MaxP, 1, -1, 0, 0);
    add(c.q < l.MaxQ && c.p < l.MaxP, 1, 1, 0, 0);
    if (constantAllowed) out.push_back({c.p, c.q, c.P, c.Q, !c.Constant});
    return out;
}

}  // namespace

std::optional<TArimaFit> AutoArima(const std::vector<double>& y, int period,
                                   const TAutoArimaLimits& limitsIn) {
    TAutoArimaLimits limits = limitsIn;
    // A period of 1 or less is non-seasonal. Zeroing the seasonal limits stops Neighbours from
    // proposing any P or Q move.
    const bool seasonal = period > 1;
    if (!seasonal) limits.MaxSeasonalP = limits.MaxSeasonalQ = 0;
    const int D =
        seasonal ? std::min(limits.MaxSeasonalD, SeasonalDifferencesByStrength(y, period)) : 0;
    std::vector<double> dx = y;
    // The series is differenced seasonally D times on a copy, so that the KPSS count sees the
    // seasonally differenced data; the search itself still fits y. Each pass drops one period, so
    // 48 values at period 12 leave 36.
    for (int i = 0; i < D; ++i) {
        std::vector<double> next;
        for (size_t t = static_cast<size_t>(period); t < dx.size(); ++t)
            next.push_back(dx[t] - dx[t - static_cast<size_t>(period)]);
        dx.swap(next);
    }
    const int d = DifferencesByKpss(dx, limits.MaxD);
    if (seasonal) {
        // When seasonal terms are allowed, the non-seasonal orders stay below the period; period 4
        // caps MaxP and MaxQ at 3.
        if (limits.MaxSeasonalP > 0) limits.MaxP = std::min(limits.MaxP, period - 1);
        if (limits.MaxSeasonalQ > 0) limits.MaxQ = std::min(limits.MaxQ, period - 1);
    }
    // A mean or drift term is offered only when d + D is 0 or 1.
    const bool constantAllowed = d + D <= 1;
    const bool approximate = y.size() > kLongSerie || (seasonal && period > kLongestExactPeriod);
    TStepwiseSearch search(y, d, D, seasonal ? period : 1, approximate);
    // Series of fewer than 10 values start from (1,1)(0,0) instead of (2,2)(1,1).
    const int startP = y.size() < 10 ? 1 : 2, startSeasonal = y.size() < 10 ? 0 : 1;
    TCandidate current{std::min(startP, limits.MaxP), std::min(startP, limits.MaxQ),
                       std::min(startSeasonal, limits.MaxSeasonalP),
                       std::min(startSeasonal, limits.MaxSeasonalQ), constantAllowed};
    double best = search.Try(current);
    // The current model moves only on a strict improvement, so ties keep the earlier model.
    const auto consider = [&](const TCandidate& c) {
        const double ic = search.Try(c);
        if (ic < best) {
            best = ic;
            current = c;
        }
    };
    consider({0, 0, 0, 0, constantAllowed});
    if (limits.MaxP > 0 || limits.MaxSeasonalP > 0)
        consider({limits.MaxP > 0 ? 1 : 0, 0, seasonal && limits.MaxSeasonalP > 0 ? 1 : 0, 0,
                  constantAllowed});
    if (limits.MaxQ > 0 || limits.MaxSeasonalQ > 0)
        consider({0, limits.MaxQ > 0 ? 1 : 0, 0, seasonal && limits.MaxSeasonalQ > 0 ? 1 : 0,
                  constantAllowed});
    if (constantAllowed) {
        // The search goes on from the empty model with the constant term as
        // before; the toggle below reaches the model without it.
        const double ic = search.Try({0, 0, 0, 0, false});
        if (ic < best) {
            best = ic;
            current = {0, 0, 0, 0, constantAllowed};
        }
    }
    bool improved = true;
    // Each pass walks the neighbours of the current model and restarts from the first strict
    // improvement. The climb stops after a pass with none or once Count reaches MaxModels.
    // Neighbours already tried are skipped without a fit.
    while (improved && search.Count() < limits.MaxModels) {
        improved = false;
        for (const TCandidate& c : Neighbours(current, limits, constantAllowed)) {
            if (search.Tried(c)) continue;
            if (search.Count() >= limits.MaxModels) break;
            const double ic = search.Try(c);
            if (ic < best) {
                best = ic;
                current = c;
                improved = true;
                break;
            }
        }
    }
    return search.Result();
}

}  // namespace qv
