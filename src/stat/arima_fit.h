#pragma once

// Seasonal ARIMA fitted by exact maximum likelihood: conditional sum of
// squares for the starting values, then the Kalman-filter likelihood
// maximised over stationary AR parts (through their partial
// autocorrelations). With `constant` a mean is estimated when there is no
// difference and a drift (a coefficient on t = 1 … n) with exactly one.

#include <optional>
#include <vector>

#include "stat/arima_model.h"

namespace qv {

struct TArimaFit {
    TArimaOrder Order;
    bool Constant = false;             // mean or drift among the coefficients
    std::vector<double> Coefficients;  // ARMA coefficients, then the mean or drift
    std::vector<double> Fitted;        // y − residual
    std::vector<double> Residuals;     // standardised one-step innovations
    TArimaState FinalState;            // after the last observation
    int ObservationCount = 0;
    double LogLikelihood = 0;
    double AIC = 0;
    double AICc = 0;  // on the n − d − D·s differenced values
    double BIC = 0;
    double Sigma2 = 0;  // Σe² / (n − d − D·s − k), k the coefficients
};

struct TArimaForecast {
    std::vector<double> Mean;
    std::vector<double> Lower;
    std::vector<double> Upper;
};

// Number of regression columns of the model: 1 for a mean or a drift.
int ArimaRegressionCount(const TArimaOrder& order, bool constant);

// The model evaluated at the given coefficients; none when the series is too
// short or the coefficient count is wrong.
std::optional<TArimaFit> EvaluateArima(const std::vector<double>& y, const TArimaOrder& order,
                                       bool constant, const std::vector<double>& coefficients);

// Maximum-likelihood fit; none when the series is too short for the order,
// or the conditional estimate of the AR part is not stationary.
std::optional<TArimaFit> FitArima(const std::vector<double>& y, const TArimaOrder& order,
                                  bool constant);
// With `exact` false only the conditional-sum-of-squares fit: coefficients
// and criteria from n·log(mean squared error) (no state, residuals or
// forecasts), for comparing orders on long series quickly.
std::optional<TArimaFit> FitArima(const std::vector<double>& y, const TArimaOrder& order,
                                  bool constant, bool exact);

// Forecasts 1 … h (with the mean or the drift continued) and normal
// prediction intervals of the given level from the filtered state.
TArimaForecast ForecastArima(const TArimaFit& fit, int h, double level);

}  // namespace qv
