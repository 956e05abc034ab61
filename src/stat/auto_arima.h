#pragma once

// Automatic choice of a seasonal ARIMA model: the number of seasonal
// differences from the seasonal strength, of ordinary differences from the
// KPSS test, then a stepwise search over the orders by AICc starting from
// (2,d,2)(1,D,1), (0,d,0)(0,D,0), (1,d,0)(1,D,0) and (0,d,1)(0,D,1), moving
// one or two orders at a time (and toggling the mean or drift) while the
// AICc improves. Series of more than 150 values (or periods above 12) are
// searched on conditional-sum-of-squares criteria, and the candidates are
// then fitted exactly in the order of those criteria until one is usable.

#include <optional>
#include <vector>

#include "stat/arima_fit.h"

namespace qv {

struct TAutoArimaLimits {
    int MaxP = 5, MaxQ = 5;
    int MaxSeasonalP = 2, MaxSeasonalQ = 2;
    int MaxD = 2, MaxSeasonalD = 1;
    int MaxModels = 94;
};

// None when no model could be fitted. Models whose AR or MA roots come within
// 1.01 of the unit circle are not chosen.
std::optional<TArimaFit> AutoArima(const std::vector<double>& y, int period,
                                   const TAutoArimaLimits& limits = {});

}  // namespace qv
