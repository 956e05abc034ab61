#pragma once

// The trees of a time serie project's summary frame: the order trees and
// multiple-criteria trees of the model groups, the summary tree and the
// hypothesis testing tree.

#include <array>
#include <string>

#include "project/model_order.h"
#include "project/report/tree_list.h"

namespace qv {

class TProject;

struct TProjectSummary {
    std::array<TTreeList, kModelGroupCount> OrderTrees;     // by TModelGroup
    std::array<TTreeList, kModelGroupCount> MultipleTrees;  // the same groups
    TTreeList SummaryTree;
    TTreeList HypothesisTree;
    std::string UsedCriteria;  // the "Used criteria" text of the multiple-criteria order

    const TTreeList& OrderTree(TModelGroup g) const { return OrderTrees[static_cast<size_t>(g)]; }
    const TTreeList& MultipleTree(TModelGroup g) const {
        return MultipleTrees[static_cast<size_t>(g)];
    }
};

// The caption of a group's summary node: "Regressions - best model", …
std::string GroupSummaryCaption(TModelGroup g);

// Original data and prediction ranges, the normality verdicts and the best
// model of every group; reads the multiple-criteria trees, so they come first.
void FillSummaryTree(TTreeList& tree, const TProject& project);
// One row per normality test: name, null hypothesis, level, verdict, statistic,
// critical value (or range) and the p-value where the test has one.
void FillHypothesisTree(TTreeList& tree, const TProject& project);

}  // namespace qv
