#pragma once

// Plain-text reports of fitted models: a title, the equation, the estimated
// parameters, the number of observations and the quality criteria read from
// the fitted serie's statistics. Lines end with a carriage return; an empty
// line is a line feed followed by a carriage return. Numbers are written as
// every value of the program is (`FormatValue`).

#include <string>
#include <vector>

#include "series/statistic_code.h"
#include "stat/value_format.h"

namespace qv {

class TModel;
class TStatistics;

// One estimated coefficient of a coefficient-inference table.
struct TCoefficientInference {
    std::string Name;
    double Coefficient = 0;
    double StandardError = 0;
};

// The coefficient-inference block of a report: a subtitle naming the
// degrees of freedom, then per coefficient its name, value, standard error,
// t statistic (coefficient / standard error) and two-sided p-value against
// Student's t, each column 15 characters wide; a t or p that is not a number
// (a zero standard error) is written as the null text. Lines end with a
// carriage return; empty without rows or degrees of freedom.
std::string CoefficientInferenceText(const std::vector<TCoefficientInference>& rows,
                                     int degreesOfFreedom, const TValueFormat& format);

// The report of the model: its own when it writes one (the estimated
// families), a regression report when its fitted serie has a regression,
// else an AR, MA or ARMA report by the fitted serie's kind;
// empty without a model, without a fitted serie, or for any other
// kind.
std::string ModelReport(const TModel* model, const TValueFormat& format);

// A row of a statistics tree: the display name of the code and its value text.
struct TCriteriaRow {
    TStatisticCode Code = 0;
    std::string Name;
    std::string Value;
};

// The criteria rows of a model's statistics in the order the trees show them
// (R², Theil, AIC, AICc, BIC, ME, SSE, MSE, RMSE, MAE, MPE, MAPE), each with
// `GetStatText` of its code.
std::vector<TCriteriaRow> CriteriaRows(const TStatistics& statistics, const TValueFormat& format);
// The "Durbin-Watson" row.
TCriteriaRow DurbinWatsonRow(const TStatistics& statistics, const TValueFormat& format);

}  // namespace qv
