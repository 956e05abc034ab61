#pragma once

// The trees of the summary frame that show the model order: per group the
// single-criterion order tree and the multiple-criteria tree.

#include <array>

#include "project/model_order.h"
#include "project/report/tree_list.h"

namespace qv {

class TTimeSeries;
struct TValueFormat;

// The criteria of the order tree's columns 1, 3, 5, … (each followed by its hidden number).
inline constexpr std::array<TOrderCriterion, kOrderCriterionCount> kOrderTreeCriteria = {
    TOrderCriterion::R2,  TOrderCriterion::Thiel, TOrderCriterion::MAPE,
    TOrderCriterion::AIC, TOrderCriterion::AICc,  TOrderCriterion::BIC};

// "Name", then R2, Thiel, MAPE, AIC, AICc and BIC, each followed by a hidden
// column with the number (empty when null); one row per model in finding order.
void FillOrderTree(TTreeList& tree, const TModelOrderGroup& group, const TTimeSeries& series,
                   const TValueFormat& format);
// "Name", "Value (total]", "Quality", "Value(1): R2"…"Value(5): …", "Weight(1): R2"…
// (each naming its criterion) and a hidden score column; rows best first, "Best" on the first and
// "Worst" on the last.
void FillMultipleTree(TTreeList& tree, const TModelOrderGroup& group, const TTimeSeries& series,
                      const TMultipleCriteria& criteria, const TValueFormat& format);

// The name of a model's data serie, found again by its key; empty when the serie is gone.
std::string OrderModelName(const TOrderModel& model, const TTimeSeries& series);

}  // namespace qv
