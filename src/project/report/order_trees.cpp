/*
 * Fills the summary trees of one model order group. Both functions clear the tree, set every
 * column caption first and then add rows whose values are pushed in the same order as those
 * captions, so each cell lands under its own column. Only models whose data serie is still found
 * in `series` get a row, and each row links to the model's time serie key. FillOrderTree keeps the
 * group's model order. FillMultipleTree takes the rows in the order MultipleOrder returns and then
 * marks the first and last of them.
 */
#include "project/report/order_trees.h"

#include "base/number_text.h"
#include "series/time_series.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// A value that is not a number gives an empty hidden cell rather than a formatted placeholder.
std::string HiddenNumber(const Value& v) {
    return v.IsNumber() ? FormatFloat(v.AsNumber()) : "";
}

void SetOrderColumns(TTreeList& tree) {
    tree.Columns = {{"Name", true}};
    // This caption order must match kOrderTreeCriteria, because FillOrderTree pushes its pairs in
    // that order. Each caption adds a shown column and a hidden one, so the tree has 1 + 6 × 2 =
    // 13 columns.
    for (const char* caption : {"R2", "Theil", "MAPE", "AIC", "AICc", "BIC"}) {
        tree.Columns.push_back({caption, true});
        tree.Columns.push_back({caption + std::string(" (number)"), false});
    }
}

// The short name of a multiple-criteria code in a column caption.
std::string CriterionShortName(int code) {
    // The criterion code is the index here, so code 3 gives "Theil", and any code outside 0 to 5
    // gives "?".
    static const std::array<const char*, 6> kShort = {"none", "R2", "MAPE", "Theil", "AIC", "BIC"};
    return code >= 0 && code < static_cast<int>(kShort.size()) ? kShort[static_cast<size_t>(code)]
                                                               : "?";
}

void SetMultipleColumns(TTreeList& tree, const TMultipleCriteria& criteria) {
    tree.Columns = {{"Name", true}, {"Value (total]", true}, {"Quality", true}};
    // All the Value columns come first and then all the Weight columns, each numbered from 1. For
    // codes {1, 4} this gives "Value(1): R2", "Value(2): AIC", "Weight(1): R2", "Weight(2): AIC".
    for (const char* caption : {"Value(", "Weight("})
        for (size_t s = 0; s < criteria.Codes.size(); ++s)
            tree.Columns.push_back(
                {caption + std::to_string(s + 1) + "): " + CriterionShortName(criteria.Codes[s]),
                 true});
    // The hidden score column comes last, matching the FormatFloat cell pushed at the end of each
    // row.
    tree.Columns.push_back({"Value (number)", false});
}

}  // namespace

std::string OrderModelName(const TOrderModel& model, const TTimeSeries& series) {
    const TDataSerie* serie = series.FindDataSerie(model.SerieKey);
    return serie ? serie->DisplayName() : "";
}

void FillOrderTree(TTreeList& tree, const TModelOrderGroup& group, const TTimeSeries& series,
                   const TValueFormat& format) {
    tree.Clear();
    SetOrderColumns(tree);
    for (const TOrderModel& model : group.Models) {
        const TDataSerie* serie = series.FindDataSerie(model.SerieKey);
        // Models whose serie is gone are skipped, so the tree can have fewer rows than the group
        // has models.
        if (!serie) continue;
        TTreeRow& row = tree.AddRow({serie->DisplayName()});
        row.Link = model.TimeSerieKey;
        for (TOrderCriterion c : kOrderTreeCriteria) {
            row.Values.push_back(FormatValue(model.Criterion(c), format));
            row.Values.push_back(HiddenNumber(model.Criterion(c)));
        }
    }
}

void FillMultipleTree(TTreeList& tree, const TModelOrderGroup& group, const TTimeSeries& series,
                      const TMultipleCriteria& criteria, const TValueFormat& format) {
    tree.Clear();
    SetMultipleColumns(tree, criteria);
    for (const TMultipleOrderRow& order : MultipleOrder(group, criteria)) {
        const TOrderModel& model = group.Models[static_cast<size_t>(order.ModelIndex)];
        const TDataSerie* serie = series.FindDataSerie(model.SerieKey);
        if (!serie) continue;
        TTreeRow& row =
            tree.AddRow({serie->DisplayName(), FormatValue(Value(order.Score), format), ""});
        row.Link = model.TimeSerieKey;
        for (int points : order.Points) row.Values.push_back(FormatInt(points));
        for (double weight : criteria.Weights)
            row.Values.push_back(FormatValue(Value(weight), format));
        row.Values.push_back(FormatFloat(order.Score));
    }
    // This check is needed because front() and back() must not be called on an empty tree. With a
    // single row, front and back are the same row, so "Worst" overwrites "Best".
    if (tree.Empty()) return;
    tree.Rows().front()->Values[2] = "Best";
    tree.Rows().back()->Values[2] = "Worst";
}

}  // namespace qv
