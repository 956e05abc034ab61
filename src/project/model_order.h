#pragma once

// The order of the fitted models: within each group (trend regressions, AR,
// MA and ARMA processes, each exponential smoothing family, and any other
// model chart that forecasts) the models ranked by six goodness-of-fit criteria,
// and the rank points a model earns under a criterion for the weighted
// multiple-criteria order.
//
// Models are held by key, never by pointer, so an order outlives the
// recalculation of a section; a key is looked up again when it is shown.

#include <array>
#include <string>
#include <vector>

#include "stat/value.h"

namespace qv {

class TSetup;
class TTimeSerie;

enum class TModelGroup {
    Regression,
    AR,
    MA,
    ARMA,
    SimpleSmoothing,
    BrownSmoothing,
    DoubleSmoothing,
    HoltSmoothing,
    HoltWinters,
    Other,  // a forecasting model chart of no family above
};
inline constexpr int kModelGroupCount = 10;

// The ranked criteria, in the order of the statistics the models carry.
enum class TOrderCriterion { R2, MAPE, Thiel, AIC, AICc, BIC };
inline constexpr int kOrderCriterionCount = 6;

struct TOrderModel {
    std::string TimeSerieKey;                            // the chart holding the model
    std::string SerieKey;                                // the model's data serie
    std::array<Value, kOrderCriterionCount> Criteria{};  // as stored; null when not computed

    const Value& Criterion(TOrderCriterion c) const { return Criteria[static_cast<size_t>(c)]; }
};

struct TModelOrderGroup {
    std::vector<TOrderModel> Models;  // in the order they were found
    // Per criterion, indexes into Models from best to worst: R² descending,
    // the others ascending, ties in finding order, nulls always last.
    std::array<std::vector<int>, kOrderCriterionCount> Ranking;

    const std::vector<int>& RankingBy(TOrderCriterion c) const {
        return Ranking[static_cast<size_t>(c)];
    }
    // The best model by the criterion; null when the group is empty or no model has the criterion.
    const TOrderModel* Best(TOrderCriterion c) const;
};

class TModelOrder {
  public:
    std::array<TModelOrderGroup, kModelGroupCount> Groups;

    const TModelOrderGroup& Group(TModelGroup g) const { return Groups[static_cast<size_t>(g)]; }
    void Clear();
    // Collects the models of the root's charts (charts with a calculation problem left out) and
    // ranks them.
    void Calculate(const TTimeSerie& root);
};

// "Regressions", "AR process", "MA process", "ARMA process", then the smoothing
// families' section titles and "Other forecasting models".
const std::string& ModelGroupCaption(TModelGroup g);

// Codes of the multiple-criteria slots.
inline constexpr int kMultipleCriterionLast = 5;
// "No criteria", "R2(R-Squared)", … "BIC (Bayesian information criteria)"; empty outside 0…5.
const std::string& MultipleCriterionName(int code);
// The statistic name of a ranked criterion ("R2(R-Squared)", … "AICc (…)").
const std::string& OrderCriterionName(TOrderCriterion c);

// Rank points of the model at `modelIndex` under a criterion code: with n
// models the best gets n, the last 1. Code 0, a code outside 1…5 and a model
// without the criterion get 0.
int GetMultipleOrder(const TModelOrderGroup& group, int modelIndex, int criterionCode);

// The five weighted slots of the multiple-criteria order.
struct TMultipleCriteria {
    std::array<int, 5> Codes{};
    std::array<double, 5> Weights{};

    static TMultipleCriteria FromSetup(const TSetup& setup);
    // True when every code is 0…5.
    bool CodesKnown() const;
    // "Value1 = \"R2(R-Squared)\"; Value2 = \"No criteria\"; …"
    std::string UsedCriteriaText() const;
};

struct TMultipleOrderRow {
    int ModelIndex = 0;
    std::array<int, 5> Points{};
    double Score = 0;
};

// The group's models by weighted score, best first; equal scores keep the R² order.
std::vector<TMultipleOrderRow> MultipleOrder(const TModelOrderGroup& group,
                                             const TMultipleCriteria& criteria);

}  // namespace qv
