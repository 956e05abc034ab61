#pragma once

// Maximum-likelihood fitting of the exponential smoothing state-space models
// and the choice of the best by AICc.
//
// The smoothing parameters live in the usual region (α, β, γ in
// [0.0001, 0.9999], β ≤ α, γ ≤ 1 − α, φ in [0.8, 0.98]) intersected with the
// region where the model forgets its starting state (the admissible region).
// The parameters and the starting states are estimated together by
// Nelder–Mead on n·log(Σe²) (+ 2·Σlog|ŷ| with multiplicative error).

#include <optional>
#include <vector>

#include "stat/ets_model.h"

namespace qv {

struct TEtsFit {
    TEtsForm Form;
    TEtsParameters Parameters;
    std::vector<double> InitialState;  // full state before the first observation
    std::vector<double> FinalState;
    std::vector<double> Fitted;
    std::vector<double> Residuals;  // on the error scale of the model
    int ParameterCount = 0;         // estimated parameters and states, plus the variance
    double LogLikelihood = 0;       // up to the constant the criteria leave out
    double AIC = 0;
    double AICc = 0;
    double BIC = 0;
    double Sigma2 = 0;  // Σe² / (n − ParameterCount + 1)
};

struct TEtsForecast {
    std::vector<double> Mean;
    std::vector<double> Lower;
    std::vector<double> Upper;
};

// True when the parameters lie in the region described above.
bool EtsParametersAllowed(const TEtsForm& form, const TEtsParameters& par);

// The model evaluated at given parameters and full starting state; none when
// the recursion fails.
std::optional<TEtsFit> EvaluateEts(const std::vector<double>& y, const TEtsForm& form,
                                   const TEtsParameters& par,
                                   const std::vector<double>& initialState);

// One model fitted by maximum likelihood; none when y is too short for its
// parameters or the fit fails. The search evaluates up to `lanes` points in
// one pass (1: one at a time); the fit is the same for every count.
std::optional<TEtsFit> FitEts(const std::vector<double>& y, const TEtsForm& form,
                              int lanes = kEtsLanes);

// Every admissible member of the family (multiplicative error and season only
// for positive data, no additive error with multiplicative season, seasonal
// models only for 1 < period ≤ 24 and more than one period of data), the one
// with the smallest AICc first-found kept. With additiveOnly (values on a
// transformed scale) no multiplicative component.
std::optional<TEtsFit> SelectEts(const std::vector<double>& y, int period,
                                 bool additiveOnly = false);

// Forecast means 1 … h with central prediction intervals of the given level
// (e.g. 0.95), normal with the analytic forecast variances.
TEtsForecast ForecastEts(const TEtsFit& fit, int h, double level);

// The most steps whose variance is worth computing for a form with a
// multiplicative error or season: each step's variance sums over all steps
// before it (the cost grows with h²), or follows a recursion of matrices of
// twice the period's order (about 20 µs a step for a monthly season).
// Additive forms have no limit.
inline constexpr int kEtsMaxMultiplicativeSteps = 10'000;
int EtsMaxForecastSteps(const TEtsForm& form);

}  // namespace qv
