#pragma once

// Exponential smoothing state-space models: additive or multiplicative error,
// no, additive or damped additive trend, no, additive or multiplicative
// season. The recursion in error-correction form, its likelihood, the point
// forecasts and the analytic forecast variances.
//
// State layout: level, trend (when there is one), then the m seasonal states
// with the newest first; the last seasonal state is the one the next
// observation uses.

#include <functional>
#include <string>
#include <vector>

namespace qv {

enum class EtsComponent { None, Additive, Multiplicative };

struct TEtsForm {
    EtsComponent Error = EtsComponent::Additive;  // Additive or Multiplicative
    EtsComponent Trend = EtsComponent::None;      // None or Additive
    bool Damped = false;
    EtsComponent Season = EtsComponent::None;
    int Period = 1;  // m; 1 without season

    bool HasTrend() const { return Trend != EtsComponent::None; }
    bool HasSeason() const { return Season != EtsComponent::None; }
    int SeasonLength() const { return HasSeason() ? Period : 0; }
    int StateCount() const { return 1 + (HasTrend() ? 1 : 0) + SeasonLength(); }
    // "ETS(M,Ad,M)" and the like.
    std::string Name() const;
};

struct TEtsParameters {
    double Alpha = 0;
    double Beta = 0;   // used with a trend
    double Gamma = 0;  // used with a season
    double Phi = 1;    // used when damped
};

struct TEtsRun {
    bool Ok = false;
    std::vector<double> Fitted;      // one-step forecasts
    std::vector<double> Errors;      // y − f, or (y − f)/f with multiplicative error
    std::vector<double> FinalState;  // after the last observation
    double Criterion = 0;            // n·log(Σe²) (+ 2·Σlog|f| with multiplicative error)
};

// Runs the recursion over y from `initial` (a full state, StateCount items).
// Not Ok when a one-step forecast is not a finite number. Without
// keepSeries, Fitted and Errors stay empty (the criterion alone, for a search).
TEtsRun RunEts(const TEtsForm& form, const TEtsParameters& par, const std::vector<double>& initial,
               const std::vector<double>& y, bool keepSeries = true);

// Up to kEtsLanes parameter sets, each with its starting state, run side by
// side for the criterion alone: runs[l] is exactly what
// RunEts(form, par[l], initial[l], y, false) gives, for each lane that
// wanted(l) asks for, in lane order once the runs before it are complete
// (every lane without wanted; the others stay empty, their sums of
// logarithms left out). The recursion is a chain of dependent operations;
// in lanes, the chains of the sets overlap.
constexpr int kEtsLanes = 4;
void RunEtsLanes(const TEtsForm& form, const TEtsParameters* par,
                 const std::vector<double>* initial, int count, const std::vector<double>& y,
                 TEtsRun* runs, const std::function<bool(int lane)>& wanted = {});

// Point forecasts 1 … h from a state.
std::vector<double> EtsPointForecast(const TEtsForm& form, const TEtsParameters& par,
                                     const std::vector<double>& state, int h);

struct TEtsMoments {
    std::vector<double> Mean;
    std::vector<double> Variance;
};

// Forecast means and variances 1 … h from a state for the innovation
// variance sigma2: exact for additive error and for multiplicative error
// without multiplicative season (the mean is then the point forecast); with
// multiplicative season the mean and variance of the product of the
// level-trend and seasonal parts to second order in the errors.
TEtsMoments EtsForecastMoments(const TEtsForm& form, const TEtsParameters& par,
                               const std::vector<double>& state, double sigma2, int h);

}  // namespace qv
