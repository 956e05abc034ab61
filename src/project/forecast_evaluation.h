#pragma once

// The out-of-sample check of every model that forecasts, and the model
// recommended across the families.
//
// The last h values (the hold-out) are set aside and the stages that fit
// models run again on the values before them, forecasting exactly the
// held-out X values; each model is matched to its chart by key. Its accuracy
// there (MAE, RMSE, MAPE, MASE scaled by the naive forecast of the fitted
// part, seasonal for a seasonal serie) ranks the models beside the in-sample
// criteria. Rolling origins move the fitted end one value back each time and
// forecast as many values as the hold-out holds, so every origin measures the
// same horizon: at most kMaxOrigins of them, and no more than a budget of
// refitted values allows, so a long serie gets the single hold-out fit only.
// The refits compute the models' forecast values alone (no statistics,
// residual charts or prediction limits, which nothing here reads).
//
// The recommendation: within each family (group of the model order; each of
// the other forecasting models alone) the model with the smallest AICc among
// those that forecast the whole hold-out; of these family winners the one
// with the smallest mean MASE over the rolling origins. It is confirmed when
// it is also the family winner with the smallest AICc. Without a hold-out
// (too few values) the smallest AICc of all forecasting models is
// recommended, unconfirmed.

#include <vector>

#include "project/model_order.h"
#include "stat/forecast_accuracy.h"

namespace qv {

class TProject;
class TSetup;
class TTimeSerie;

struct TEvaluatedModel {
    TModelGroup Group{};
    TOrderModel Model;
    TForecastAccuracy HoldOut;  // fitted on all but the hold-out
    Value RollingMASE = kNull;  // mean MASE over the rolling origins, when it forecast at each
    bool Covers = false;        // forecast every held-out value
};

class TForecastEvaluation {
  public:
    // Rolling origins: at most this many, and no more than this many values refitted.
    static constexpr int kMaxOrigins = 4;
    static constexpr long long kRefitBudget = 20'000;

    int HoldOut = 0;                      // values held out; 0: no out-of-sample check
    int Origins = 0;                      // fits made, the hold-out fit the first
    std::vector<TEvaluatedModel> Models;  // the models with a forecast, group by group
    std::vector<int> Ranking;  // by hold-out MASE, those covering the hold-out first, nulls last
    int Recommended = -1;      // index into Models; -1: none
    bool Confirmed = false;

    void Clear() { *this = TForecastEvaluation(); }
    void Calculate(const TProject& project);
    const TEvaluatedModel* RecommendedModel() const {
        return Recommended < 0 ? nullptr : &Models[static_cast<size_t>(Recommended)];
    }
};

// The setting's hold-out, else one season of a seasonal serie, else 10 % of
// the values (at least one); 0 when fewer than max(8, h) values would remain.
int HoldOutLength(const TTimeSerie& root, const TSetup& setup);

}  // namespace qv
