#pragma once

// Plain-text reports of the models fitted by maximum likelihood: the
// state-space exponential smoothing model and the automatic ARIMA. Lines as
// in the other model reports.

#include <string>
#include <vector>

#include "stat/arima_fit.h"
#include "stat/ets_fit.h"
#include "stat/value_format.h"

namespace qv {

// "ARIMA(0,1,1)(0,1,1)[12]", with " with mean" or " with drift" when the
// model has a constant.
std::string ArimaModelName(const TArimaFit& fit);

// The form, smoothing parameters, initial states, innovation variance,
// log-likelihood and criteria.
std::string EtsReport(const TEtsFit& fit, int observations, const TValueFormat& format);

// The order, the coefficients with their standard errors (from the observed
// information of y), t statistics and p-values, the innovation variance,
// log-likelihood and criteria.
std::string ArimaReport(const TArimaFit& fit, const std::vector<double>& y,
                        const TValueFormat& format);

}  // namespace qv
