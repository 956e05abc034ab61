#pragma once

// A fitted model behind a model chart: its residuals, parameter count and
// quality criteria (null until computed), and for Box-Jenkins models the
// coefficients, constant first.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stat/arima_model.h"
#include "stat/ets_model.h"
#include "stat/value.h"
#include "stat/value_format.h"
#include "stat/variable.h"

namespace qv {

class TTimeSerie;
class TDataSerie;

class TModel {
  public:
    bool Calculated = false;
    TTimeSerie* Owner = nullptr;     // the child chart; cleared when it is freed
    TDataSerie* Observed = nullptr;  // the original data serie of the root
    TDataSerie* Fitted = nullptr;    // the model serie in the owner; cleared with it
    TVariable Residuals;
    int PairCount = 0;
    int FitStart = 0;  // the first value the criteria cover (CalculateFrom)
    Value ParamCount = kNull;
    Value SSE = kNull, ME = kNull, MSE = kNull, RMSE = kNull, MAE = kNull, MPE = kNull,
          MAPE = kNull, SEE = kNull, R2 = kNull, Theil = kNull, AIC = kNull, AICc = kNull,
          BIC = kNull, DurbinWatson = kNull;
    // The Ljung–Box test of the residuals (null when it cannot be made).
    Value LjungBoxQ = kNull, LjungBoxDf = kNull, LjungBoxP = kNull;
    // The seasons of the serie (0 when not seasonal); sets the Ljung–Box lags.
    int SeasonPeriod = 0;
    TVariable ArCoefficients;
    TVariable MaCoefficients;

    // Of the models fitted by maximum likelihood (null for the others): the
    // log-likelihood and the criteria on it, with the count of estimated
    // parameters (the variance included) they use.
    Value LogLikelihood = kNull, LikelihoodAIC = kNull, LikelihoodAICc = kNull,
          LikelihoodBIC = kNull;
    int EstimatedParameterCount = 0;
    // The automatic ARIMA's order and constant, so that a refit on part of
    // the data fits the same form.
    std::optional<TArimaOrder> ArimaOrder;
    // The estimated smoothing model's form, for the same reason.
    std::optional<TEtsForm> EtsForm;
    // λ of the Box-Cox transformation the estimated model was fitted on.
    std::optional<double> BoxCoxLambda;
    bool ArimaConstant = false;

    // Forecasts 1 … steps with central prediction limits of the level (e.g.
    // 0.95), for models that carry their own forecasting rule; fewer steps
    // when the model's limits cannot be computed that far in reasonable time.
    struct TPath {
        std::vector<double> Mean, Lower, Upper;
    };
    std::function<TPath(int steps, double level)> Forecast;
    // The text report of a model that writes its own (the estimated families).
    std::function<std::string(const TValueFormat& format)> Report;

    // The number of estimated parameters by the fitted serie's kind; null when unknown.
    Value CalcParamCount() const;
    // The residuals that are numbers, in order.
    std::vector<double> PresentResiduals() const;
    // The coefficients of lagged terms (AR and MA), which the Ljung–Box
    // degrees of freedom discount.
    int LaggedCoefficientCount() const;
    // The Ljung–Box lags for these residuals.
    int LjungBoxLagCount() const;

    // Residuals, pair count, parameter count and criteria of `fitted` against
    // `observed`. Calculated is set on completion; it stays false when either
    // serie is missing, the observed serie is empty or the counts differ.
    void Calculate(TDataSerie* observed, TDataSerie* fitted);
    // As Calculate, for a model fitted to the values from `first` on only:
    // the criteria are over those positions, the residuals before them null.
    // Not for a regression serie (its coefficient count is not taken along).
    void CalculateFrom(TDataSerie* observed, TDataSerie* fitted, int first);

    // The residual chart: a new child of `root` with a residual serie
    // and a line at 0 on the X values, labels and weights of `timeSerie`,
    // completed. None unless the model is calculated with one residual per X
    // value of `timeSerie`. The caller places it in a section.
    struct TResidualChart {
        TTimeSerie* Child = nullptr;
        TDataSerie* Serie = nullptr;
    };
    std::optional<TResidualChart> MakeResidualChild(const TTimeSerie& timeSerie,
                                                    TTimeSerie& root) const;
};

}  // namespace qv
