#include "stat/smoothing_recursions.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace qv {

bool SimpleSmoothing(const double* y, int n, double alpha, double first, double* out) {
    double s = first;
    out[0] = s;
    for (int t = 1; t < n; ++t) {
        s = alpha * y[t] + (1 - alpha) * s;
        if (!std::isfinite(s)) return false;
        out[t] = s;
    }
    return true;
}

bool BrownSmoothing(const double* y, int n, double alpha, double first, double* out) {
    double s = first;
    out[0] = s;
    for (int t = 1; t < n; ++t) {
        s = alpha * y[t - 1] + (1 - alpha) * s;
        if (!std::isfinite(s)) return false;
        out[t] = s;
    }
    return true;
}

bool DoubleSmoothing(const double* y, int n, double alpha, double* out, TFinalState& state) {
    if (alpha == 0) return false;
    const double c = (1 - alpha) / alpha;
    double s1 = y[0], s2 = y[0];
    out[0] = y[0];
    for (int t = 1; t < n; ++t) {
        s1 = (1 - alpha) * y[t] + alpha * s1;
        s2 = (1 - alpha) * s1 + alpha * s2;
        const double fitted = (2 + c) * s1 - (1 + c) * s2;
        if (!std::isfinite(fitted)) return false;
        out[t] = fitted;
    }
    state.level = 2 * s1 - s2;
    state.trend = c * (s1 - s2);
    return std::isfinite(state.level) && std::isfinite(state.trend);
}

bool HoltSmoothing(const double* y, int n, double alpha, double beta, double* out,
                   TFinalState& state) {
    double level = y[0], trend = 0;
    out[0] = y[0];
    for (int t = 1; t < n; ++t) {
        const double forecast = level + trend;
        const double next = alpha * y[t] + (1 - alpha) * forecast;
        trend = beta * (next - level) + (1 - beta) * trend;
        level = next;
        if (!std::isfinite(level) || !std::isfinite(trend) || !std::isfinite(forecast))
            return false;
        out[t] = forecast;
    }
    state.level = level;
    state.trend = trend;
    return true;
}

bool HoltWintersSmoothing(const double* y, int n, int s, double alpha, double beta, double gamma,
                          double* out, TFinalState& state, std::vector<double>& ring) {
    ring.assign(static_cast<size_t>(s), 1.0);
    double level = y[0], trend = 0;
    out[0] = y[0];
    int slot = 0;
    for (int t = 1; t < n; ++t) {
        slot = slot + 1 == s ? 0 : slot + 1;
        const double f = ring[size_t(slot)];
        if (f == 0) return false;
        const double forecast = level + trend;
        const double next = alpha * (y[t] / f) + (1 - alpha) * forecast;
        trend = beta * (next - level) + (1 - beta) * trend;
        level = next;
        const double index = gamma * (y[t] / level) + (1 - gamma) * f;
        const double fitted = forecast * f;
        if (!std::isfinite(level) || !std::isfinite(trend) || !std::isfinite(index) ||
            !std::isfinite(fitted))
            return false;
        ring[size_t(slot)] = index;
        out[t] = fitted;
    }
    state.level = level;
    state.trend = trend;
    return true;
}

namespace {

constexpr int kLanes = kSmoothingLanes;

// The lanes of a run, as locals the compiler keeps in registers: lane l < count
// fits parameters[l]; the others repeat the last set and write into scratch.
struct TLanes {
    double alpha[kLanes], beta[kLanes], gamma[kLanes], level[kLanes], trend[kLanes];
    double* out[kLanes];
};

TLanes StartLanes(const double* y, int n, const TSmoothingParameters* parameters, int count,
                  double* const* outs, std::vector<double>& scratch) {
    TLanes lanes{};
    if (count < kLanes) scratch.assign(static_cast<size_t>(n), 0.0);
    for (int l = 0; l < kLanes; ++l) {
        const TSmoothingParameters& p = parameters[l < count ? l : count - 1];
        lanes.alpha[l] = p.alpha;
        lanes.beta[l] = p.beta;
        lanes.gamma[l] = p.gamma;
        lanes.level[l] = y[0];
        lanes.trend[l] = 0;
        lanes.out[l] = l < count ? outs[l] : scratch.data();
        lanes.out[l][0] = y[0];
    }
    return lanes;
}

// Whether every lane's sum of x − x is no longer 0 (each has failed).
template <class T>
bool AllFailed(const T& failed) {
    for (int l = 0; l < kLanes; ++l)
        if (failed[l] == 0) return false;
    return true;
}

// Each real lane's success (its sum of x − x still 0) and final state.
template <class T>
void FinishLanes(const T& level, const T& trend, const T& failed, int count, TFinalState* state,
                 bool* ok) {
    for (int l = 0; l < count && l < kLanes; ++l) {
        ok[l] = failed[l] == 0;
        if (ok[l]) state[l] = {level[l], trend[l]};
    }
}

}  // namespace

// A lane that failed goes on computing (its values are never used) and keeps
// writing into its own output, which the caller then discards: no branch
// stands between the lanes. The unrolled loops let every lane's state live in
// registers.
void HoltLanes(const double* y, int n, const TSmoothingParameters* parameters, int count,
               double* const* out, TFinalState* state, bool* ok) {
    std::vector<double> scratch;
    TLanes lanes = StartLanes(y, n, parameters, count, out, scratch);
    // x − x is 0 exactly when x is finite, NaN for an infinity or a NaN; the
    // sum of these stays 0 while a lane's values are finite.
    double failed[kLanes] = {};
    for (int t = 1; t < n; ++t) {
        const double yt = y[t];
#pragma GCC unroll 4
        for (int l = 0; l < kLanes; ++l) {
            const double a = lanes.alpha[l], b = lanes.beta[l];
            const double level = lanes.level[l], trend = lanes.trend[l];
            const double forecast = level + trend;
            const double next = a * yt + (1 - a) * forecast;
            const double nextTrend = b * (next - level) + (1 - b) * trend;
            lanes.level[l] = next;
            lanes.trend[l] = nextTrend;
            failed[l] += ((next - next) + (nextTrend - nextTrend)) + (forecast - forecast);
            lanes.out[l][t] = forecast;
        }
        if ((t & 255) == 0 && AllFailed(failed)) break;
    }
    FinishLanes(lanes.level, lanes.trend, failed, count, state, ok);
}

void HoltWintersLanes(const double* y, int n, int s, const TSmoothingParameters* parameters,
                      int count, double* const* out, TFinalState* state, std::vector<double>* ring,
                      bool* ok) {
    // The lanes as one vector each: every operation of a step runs on all
    // lanes at once (the divisions are most of a step's time), and each
    // lane's result is that of the same operation on its own.
    using TVector = double __attribute__((vector_size(kLanes * sizeof(double))));
    std::vector<double> scratch;
    const TLanes lanes = StartLanes(y, n, parameters, count, out, scratch);
    TVector a, b, g, level, trend;
    std::memcpy(&a, lanes.alpha, sizeof a);
    std::memcpy(&b, lanes.beta, sizeof b);
    std::memcpy(&g, lanes.gamma, sizeof g);
    std::memcpy(&level, lanes.level, sizeof level);
    std::memcpy(&trend, lanes.trend, sizeof trend);
    const TVector zero = a - a, one = zero + 1;
    // x − x is 0 exactly when x is finite, NaN for an infinity or a NaN; the
    // sum of these stays 0 while a lane's values are finite. (A factor of 0
    // makes the level not finite: no need to test for it apart.)
    TVector failed = zero;
    // The lanes' rings side by side: slot k of lane l at rings[k·lanes + l].
    std::vector<double> rings(static_cast<size_t>(s) * kLanes, 1.0);
    int slot = 0;
    for (int t = 1; t < n; ++t) {
        slot = slot + 1 == s ? 0 : slot + 1;
        double* r = &rings[static_cast<size_t>(slot) * kLanes];
        TVector f;
        std::memcpy(&f, r, sizeof f);
        const TVector yt = zero + y[t];
        const TVector forecast = level + trend;
        const TVector next = a * (yt / f) + (one - a) * forecast;
        const TVector nextTrend = b * (next - level) + (one - b) * trend;
        const TVector index = g * (yt / next) + (one - g) * f;
        const TVector fitted = forecast * f;
        level = next;
        trend = nextTrend;
        failed += ((next - next) + (nextTrend - nextTrend)) + ((index - index) + (fitted - fitted));
        std::memcpy(r, &index, sizeof index);
        for (int l = 0; l < kLanes; ++l) lanes.out[l][t] = fitted[l];
        if ((t & 255) == 0 && AllFailed(failed)) break;
    }
    FinishLanes(level, trend, failed, count, state, ok);
    for (int l = 0; l < count && l < kLanes; ++l) {
        if (!ok[l]) continue;
        ring[l].resize(static_cast<size_t>(s));
        for (int k = 0; k < s; ++k)
            ring[l][size_t(k)] = rings[static_cast<size_t>(k) * kLanes + size_t(l)];
    }
}

}  // namespace qv
