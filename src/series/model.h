#pragma once

// A fitted model behind a model chart: its residuals, parameter count and
// quality criteria (null until computed), and for Box-Jenkins models the
// coefficients, constant first.

#include "stat/value.h"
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
    Value ParamCount = kNull;
    Value SSE = kNull, ME = kNull, MSE = kNull, RMSE = kNull, MAE = kNull, MPE = kNull,
          MAPE = kNull, SEE = kNull, R2 = kNull, Theil = kNull, AIC = kNull, AICc = kNull,
          BIC = kNull, DurbinWatson = kNull;
    TVariable ArCoefficients;
    TVariable MaCoefficients;

    // The number of estimated parameters by the fitted serie's kind; null when unknown.
    Value CalcParamCount() const;
};

}  // namespace qv
