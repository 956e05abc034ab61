/*
 * Builds the report's summary tree and hypothesis tree from a project's results. FillSummaryTree
 * clears the tree and, when there is a root time serie, appends top-level nodes in a fixed order:
 * recommended model, original data, prediction, normality verdicts, one best-model node per model
 * group and, when values are held out, the out-of-sample ranking. The group nodes copy the first
 * row of the project's stored multiple-criteria trees, so those trees must be filled before this
 * runs. FillHypothesisTree lists the normality, unit-root and residual tests in three groups under
 * seven columns.
 */
#include "project/report/project_summary.h"

#include "base/number_text.h"
#include "project/project.h"
#include "project/report/order_trees.h"
#include "series/forecast_range.h"
#include "series/prediction.h"
#include "series/seasonal_labels.h"

namespace qv {
namespace {

// Image index set on every node AddNode creates, which are the top-level nodes of both trees.
constexpr int kSummaryImage = 22;

TTreeRow& AddNode(TTreeList& tree, const std::string& caption) {
    TTreeRow& node = tree.AddRow({caption});
    node.ImageIndex = kSummaryImage;
    return node;
}

// Tests that are neither accepted nor rejected count in neither list. With accepted tests "KS" and
// "SW" the text grows to "KS;SW;", and the trailing separator is then dropped.
void AddNormality(TTreeList& tree, const TProject& project) {
    TTreeRow& node = AddNode(tree, "Hypothesis testing - tests for normality");
    std::string accepted, rejected;
    int acceptedCount = 0, rejectedCount = 0;
    for (const THypothesisTest* test : project.Tests()) {
        if (test->IsAccepted()) {
            accepted += test->ShortName + ";";
            ++acceptedCount;
        } else if (test->IsRejected()) {
            rejected += test->ShortName + ";";
            ++rejectedCount;
        }
    }
    if (!accepted.empty()) accepted.pop_back();
    if (!rejected.empty()) rejected.pop_back();
    // The alpha row is the level of the Kolmogorov-Smirnov test alone and appears only when the
    // project has that test.
    if (project.TestKolmogorovSmirnov)
        node.AddChild({"Alpha", AlphaText(project.TestKolmogorovSmirnov->Alpha)});
    if (!accepted.empty()) node.AddChild({"Normality tests - accepted", accepted});
    if (!rejected.empty()) node.AddChild({"Normality tests - rejected", rejected});
    // Both count rows appear together once any test gave a verdict, so a zero count is still shown
    // beside a nonzero one.
    if (acceptedCount != 0 || rejectedCount != 0) {
        node.AddChild({"Normality accepted (test count)", FormatInt(acceptedCount)});
        node.AddChild({"Normality rejected (test count)", FormatInt(rejectedCount)});
    }
}

// A criterion with no best model, or whose best model has no name, gets no row.
void AddBestModels(TTreeRow& node, const TProject& project, TModelGroup g) {
    const TModelOrderGroup& group = project.Order.Group(g);
    for (int i = 0; i < kOrderCriterionCount; ++i) {
        const auto c = static_cast<TOrderCriterion>(i);
        const TOrderModel* best = group.Best(c);
        if (!best) continue;
        const std::string name = OrderModelName(*best, project.TimeSeries);
        if (!name.empty()) node.AddChild({"Best model by \"" + OrderCriterionName(c) + "\"", name});
    }
    const TTreeList& multiple = project.Summary.MultipleTree(g);
    // With a non-empty multiple-criteria tree, a blank row separates its winner (the first value
    // of its first row) from the single-criterion rows.
    if (multiple.Empty()) return;
    node.AddChild({"", ""});
    node.AddChild({"Best model (multiple criteria)", multiple.Rows().front()->Values[0]});
}

std::string AccuracyText(const TForecastAccuracy& a, const TValueFormat& format) {
    return "MASE " + FormatValue(a.MASE, format) + "; MAE " + FormatValue(a.MAE, format) +
           "; RMSE " + FormatValue(a.RMSE, format) + "; MAPE " + FormatValue(a.MAPE, format);
}

void AddRecommended(TTreeList& tree, const TProject& project, const TValueFormat& format) {
    const TForecastEvaluation& e = project.Evaluation;
    // The node is always added; without a recommended model it holds only "Model: none".
    const TEvaluatedModel* m = e.RecommendedModel();
    TTreeRow& node = AddNode(tree, "Recommended model");
    if (!m) {
        node.AddChild({"Model", "none"});
        return;
    }
    TTreeRow& model = node.AddChild({"Model", OrderModelName(m->Model, project.TimeSeries)});
    model.Link = m->Model.TimeSerieKey;
    node.AddChild({"Family", ModelGroupCaption(m->Group)});
    node.AddChild({"AICc", FormatValue(m->Model.Criterion(TOrderCriterion::AICc), format)});
    // Without held-out values, the accuracy, rolling-origin and confirmation rows are left out.
    if (e.HoldOut <= 0) return;
    node.AddChild({"Hold-out (values)", FormatInt(e.HoldOut)});
    node.AddChild({"Hold-out accuracy", AccuracyText(m->HoldOut, format)});
    node.AddChild({"Mean MASE over " + FormatInt(e.Origins) + " rolling origins",
                   FormatValue(m->RollingMASE, format)});
    node.AddChild({"Smallest AICc of the family winners", e.Confirmed ? "yes" : "no"});
}

// The forecasting models by MASE on the held-out values.
void AddHoldOutRanking(TTreeList& tree, const TProject& project, const TValueFormat& format) {
    const TForecastEvaluation& e = project.Evaluation;
    // No node at all is added when nothing was held out.
    if (e.HoldOut <= 0) return;
    TTreeRow& node =
        AddNode(tree, "Out-of-sample accuracy - last " + FormatInt(e.HoldOut) + " values held out");
    // Ranking holds indices into Models, best first; place counts from 1, so the first row reads
    // "1. " followed by its model name.
    int place = 0;
    for (int index : e.Ranking) {
        const TEvaluatedModel& m = e.Models[static_cast<size_t>(index)];
        TTreeRow& row =
            node.AddChild({FormatInt(++place) + ". " + OrderModelName(m.Model, project.TimeSeries),
                           AccuracyText(m.HoldOut, format)});
        row.Link = m.Model.TimeSerieKey;
    }
}

// "73.0000 - 145.0000", followed by the keys of the two ends, "(1.1926 -
// 1.1932)", when the root's seasonal keys name them.
std::string KeyedRangeText(const TTimeSerie& root, const TVariable& x, const TValueFormat& format) {
    std::string text = RangeText(x, format);
    // An empty range or a non-numeric end keeps the plain range text without keys.
    if (x.Count() == 0 || !x.GetFirst().IsNumber() || !x.GetLast().IsNumber()) return text;
    const auto first = SeasonalKeyAtX(root, x.GetFirst().AsNumber());
    const auto last = SeasonalKeyAtX(root, x.GetLast().AsNumber());
    // Keys are added only when both ends have one.
    if (first && last) text += " (" + *first + " - " + *last + ")";
    return text;
}

}  // namespace

std::string GroupSummaryCaption(TModelGroup g) {
    return ModelGroupCaption(g) + " - best model";
}

void FillSummaryTree(TTreeList& tree, const TProject& project) {
    tree.Clear();
    tree.SetColumns({"Name", "Value"});
    const TTimeSerie* root = project.RootTimeSerie();
    // Without a root time serie the tree keeps only its two columns.
    if (!root) return;
    const TValueFormat format = project.Setup.ValueFormat();

    AddRecommended(tree, project, format);
    AddNode(tree, "Original data")
        .AddChild({"Original data interval range", KeyedRangeText(*root, *root->XValues, format)});
    TTreeRow& prediction = AddNode(tree, "Prediction");
    // The prediction node is added even without a forecast range, and then stays empty.
    if (root->ForecastRange) {
        prediction.AddChild({"Prediction interval range",
                             KeyedRangeText(*root, root->ForecastRange->XValues, format)});
        prediction.AddChild(
            {"Prediction step", FormatValue(Value(root->ForecastRange->Step), format)});
    }
    AddNormality(tree, project);
    // One node per model group in enum order, each filled by AddBestModels.
    for (int g = 0; g < kModelGroupCount; ++g)
        AddBestModels(AddNode(tree, GroupSummaryCaption(static_cast<TModelGroup>(g))), project,
                      static_cast<TModelGroup>(g));
    AddHoldOutRanking(tree, project, format);
    tree.ExpandAll();
}

void FillHypothesisTree(TTreeList& tree, const TProject& project) {
    tree.Clear();
    tree.SetColumns(
        {"Test name", "H0", "Alpha", "Conclusion", "Statistic", "Critical value", "p-value"});
    if (!project.RootTimeSerie()) return;
    const TValueFormat format = project.Setup.ValueFormat();
    // Statistics and p-values that are not numbers leave an empty cell.
    const auto text = [&format](const Value& v) {
        return v.IsNumber() ? FormatValue(v, format) : std::string();
    };
    const auto addGroup = [&](const std::string& caption,
                              const std::vector<const THypothesisTest*>& tests, bool always) {
        // The always flag keeps a group's node even when it has no tests; only the normality group
        // sets it.
        if (tests.empty() && !always) return;
        TTreeRow& group = AddNode(tree, caption);
        for (const THypothesisTest* test : tests)
            group
                .AddChild({test->Name, test->H0Text, AlphaText(test->Alpha), test->GetResultText(),
                           text(test->Statistic()), test->CriticalText(), text(test->PValue())})
                .Link = test->Name;
    };
    addGroup("Normality tests", project.Tests(), true);
    addGroup("Unit-root tests", project.UnitRootTests(), false);
    addGroup("Residual autocorrelation tests (Ljung-Box)", project.ResidualTests(), false);
    tree.ExpandAll();
}

}  // namespace qv
