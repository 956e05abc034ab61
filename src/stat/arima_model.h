#pragma once

// Seasonal ARIMA(p,d,q)(P,D,Q)s models: the expanded polynomials, the state
// space form with a diffuse start for the differenced part, the exact
// Gaussian likelihood by the Kalman filter (and, for a stationary ARMA part
// over values without a missing one, by the Chandrasekhar recursions), the
// conditional sum of squares, and forecasts with their variances from the
// filtered state.
//
// Coefficient layout: ar₁…ar_p, ma₁…ma_q, sar₁…sar_P, sma₁…sma_Q, then the
// regression coefficients (a mean or a drift). The model is
// φ(B)Φ(Bˢ)(1−B)^d(1−Bˢ)^D (y_t − x_t'β) = θ(B)Θ(Bˢ) e_t.

#include <string>
#include <vector>

namespace qv {

struct TArimaOrder {
    int p = 0, d = 0, q = 0;
    int P = 0, D = 0, Q = 0;
    int Period = 1;

    int ArmaCount() const { return p + q + P + Q; }
    int DifferenceCount() const { return d + D * Period; }
    bool operator==(const TArimaOrder&) const = default;
};

// "ARIMA(2,1,1)(0,1,0)[12]"; the seasonal part only when it has an order.
std::string ArimaName(const TArimaOrder& order);

// φ (AR side, sign as in y_t = Σφ_i y_(t−i) + …) and θ (MA side, + sign)
// multiplied out with their seasonal factors.
struct TArmaPolynomials {
    std::vector<double> Phi;
    std::vector<double> Theta;
};
TArmaPolynomials ExpandArma(const TArimaOrder& order, const std::vector<double>& coefficients);

// The coefficients of (1−B)^d(1−Bˢ)^D written as y_t = Σδ_i y_(t−i) + …
std::vector<double> DifferencingCoefficients(const TArimaOrder& order);

// Kalman filter state of the model (state dimension r + number of differences).
struct TArimaState {
    std::vector<double> Phi, Theta, Delta;
    std::vector<double> A;  // state mean
    std::vector<double> P;  // state covariance, row-major
    int R = 0;              // ARMA part of the state
    int Dimension() const { return R + static_cast<int>(Delta.size()); }
};

// The state before the first observation: stationary covariance of the ARMA
// part (innovation variance 1), a variance of 1e6 for each differencing state.
TArimaState MakeArimaState(const TArmaPolynomials& arma, const std::vector<double>& delta);

struct TArimaFilter {
    double SumSquares = 0;          // Σ v²/F over the observations used
    double SumLog = 0;              // Σ log F
    int Used = 0;                   // observations with F below 1e4 (past the diffuse start)
    std::vector<double> Residuals;  // v/√F, NaN for missing values
};

// Runs the filter over w (NaN = missing) and leaves the final state in `state`.
TArimaFilter RunArimaFilter(TArimaState& state, const std::vector<double>& w);

// RunArimaFilter's sums (no residuals) for the model's state before the
// first observation.
TArimaFilter ArimaLikelihoodSums(const TArmaPolynomials& arma, const std::vector<double>& delta,
                                 const std::vector<double>& w);

// The same sums for a model without differences over values without a
// missing one, by the Chandrasekhar recursions: after the stationary start
// each step changes the covariance by a matrix of rank one, W·M·W', so the
// filter carries W, M, the gain and F instead of the covariance, O(r) a step
// instead of O(r²). Equal to ArimaLikelihoodSums to rounding.
TArimaFilter StationaryArmaLikelihoodSums(const TArmaPolynomials& arma,
                                          const std::vector<double>& w);

// ½·log(mean squared one-step error) of the conditional sum of squares after
// `conditioning` values, the residuals before them 0.
double ArimaCssObjective(const TArimaOrder& order, const TArmaPolynomials& arma,
                         const std::vector<double>& w, int conditioning);

struct TArimaForecastMoments {
    std::vector<double> Mean;      // of the filtered serie (without regression part)
    std::vector<double> Variance;  // for innovation variance 1
};
TArimaForecastMoments ForecastArimaState(const TArimaState& state, int h);

// The AR parameters of a stationary polynomial from unconstrained values and
// back (partial autocorrelations through tanh).
std::vector<double> ArFromUnconstrained(const std::vector<double>& raw);
std::vector<double> UnconstrainedFromAr(const std::vector<double>& ar);

// True when 1 − φ₁z − … − φ_p z^p has no root in the closed unit circle.
bool ArStationary(const std::vector<double>& ar);
// θ with every root of 1 + θ₁z + … inside the unit circle moved to its inverse.
std::vector<double> InvertMa(const std::vector<double>& ma);

}  // namespace qv
