/*
 * Tests how model charts are gathered into groups, ranked by fit criteria and scored, and how
 * those results fill the summary trees. The fixture gives the project's root serie hand-made child
 * charts, each with one model serie carrying chosen statistics. CalculateOrder groups the models,
 * ranks them per criterion and keeps their values. FillOrderTrees and FillSummaryTrees then render
 * those results as tree rows, weighted by the five multiple-criteria slots in Setup.
 * CalculateOrder has to run before the trees are filled.
 */
#include "project/model_order.h"

#include <gtest/gtest.h>

#include <cmath>

#include "project/project_fixture.h"
#include "project/report/order_trees.h"
#include "series/serie_kind.h"
#include "series/statistic_code.h"
#include "stat/regression.h"

namespace qv {
namespace {

// A root with hand-made model charts: each chart holds one model serie with
// the criteria given (null where a criterion is missing).
class ModelOrder : public TProjectTest {
  protected:
    // Defaults of kNull let a test give only the leading criteria, as in {0.8}, and leave the rest
    // missing.
    struct TCriteria {
        Value r2 = kNull, mape = kNull, theil = kNull, aic = kNull, aicc = kNull, bic = kNull;
    };

    ModelOrder() : project(MakeProject(Series({1, 2, 3, 4, 5, 6}))) {}

    // AR order, MA order and degree all take the same order, and the name "M" plus that order is
    // what the trees show. Each criterion is stored under the statistic code paired with it below,
    // even when it is null.
    TDataSerie& AddModel(int kind, int order, const TCriteria& c, bool problem = false) {
        TTimeSerie& chart = project->RootTimeSerie()->AddChild();
        TDataSerie& serie = chart.DataSeries.Add();
        serie.Kind = static_cast<TSerieKind>(kind);
        serie.ArOrder = order;
        serie.MaOrder = order;
        serie.Degree = order;
        serie.Name = "M" + std::to_string(order);
        // Kind 38 also gets a polynomial regression object attached.
        if (kind == 38) serie.Regression = std::make_unique<TPolynomialRegression>();
        for (const auto& [code, value] : {std::pair{31, c.r2},
                                          {29, c.mape},
                                          {33, c.theil},
                                          {49, c.aic},
                                          {51, c.aicc},
                                          {50, c.bic}})
            serie.Statistics.Add(static_cast<TStatisticCode>(code), value);
        // A chart with a calculation problem is left out of the order, as the first test checks.
        chart.CalcProblem = problem;
        return serie;
    }

    // Collects one column's text from each row that Rows() returns, in the tree's order.
    static std::vector<std::string> Column(const TTreeList& tree, size_t column) {
        std::vector<std::string> texts;
        for (const auto& row : tree.Rows()) texts.push_back(row->Values.at(column));
        return texts;
    }

    // codes fills the five multiple-criteria slots and weights fills their weights. Code 0 leaves
    // a slot unused, as its "No criteria" text shows.
    void SetSlots(std::array<int, 5> codes, std::array<double, 5> weights) {
        TSetup& s = project->Setup;
        s.OrderCriteriaMultiple1 = static_cast<std::uint8_t>(codes[0]);
        s.OrderCriteriaMultiple2 = static_cast<std::uint8_t>(codes[1]);
        s.OrderCriteriaMultiple3 = static_cast<std::uint8_t>(codes[2]);
        s.OrderCriteriaMultiple4 = static_cast<std::uint8_t>(codes[3]);
        s.OrderCriteriaMultiple5 = static_cast<std::uint8_t>(codes[4]);
        s.OrderCriteriaMultipleWeight1 = weights[0];
        s.OrderCriteriaMultipleWeight2 = weights[1];
        s.OrderCriteriaMultipleWeight3 = weights[2];
        s.OrderCriteriaMultipleWeight4 = weights[3];
        s.OrderCriteriaMultipleWeight5 = weights[4];
    }

    std::unique_ptr<TProject> project;
};

TEST_F(ModelOrder, GroupsAndRanksModelsWithNullsLast) {
    // Worked rankings. By R2, M2 (0.9) beats M1 (0.8) and the null M3 is last. By MAPE, M3 (4.0)
    // beats M1 (5.0) and the null M2 is last. By Theil, M1 and M3 tie at 0.2 and keep their
    // insertion order ahead of M2 (0.3).
    AddModel(74, 1, {0.8, 5.0, 0.2, 10.0, 11.0, 12.0});
    AddModel(74, 2, {0.9, kNull, 0.3, 9.0, 9.5, 13.0});
    AddModel(74, 3, {kNull, 4.0, 0.2, kNull, kNull, 11.0});
    AddModel(74, 4, {0.99, 1.0, 0.1, 1.0, 1.0, 1.0}, /*problem=*/true);
    AddModel(76, 1, {0.5, 1.0, 0.1, 1.0, 1.0, 1.0});
    project->CalculateOrder();

    using C = TOrderCriterion;
    const TModelOrderGroup& ar = project->Order.Group(TModelGroup::AR);
    ASSERT_EQ(ar.Models.size(), 3u);  // the chart with a problem is left out
    const auto orders = [&](C c) {
        std::vector<int> out;
        // RankingBy gives indexes into Models; adding 1 turns them into the order numbers used in
        // the model names.
        for (int i : ar.RankingBy(c)) out.push_back(i + 1);
        return out;
    };
    EXPECT_EQ(orders(C::R2), (std::vector<int>{2, 1, 3}));     // descending, null last
    EXPECT_EQ(orders(C::MAPE), (std::vector<int>{3, 1, 2}));   // ascending, null last
    EXPECT_EQ(orders(C::Thiel), (std::vector<int>{1, 3, 2}));  // ties keep finding order
    EXPECT_EQ(orders(C::AIC), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(ar.Best(C::R2), &ar.Models[1]);
    EXPECT_EQ(project->Order.Group(TModelGroup::MA).Models.size(), 1u);
    EXPECT_TRUE(project->Order.Group(TModelGroup::Regression).Models.empty());

    // A model without the criterion earns no points and never ranks first.
    EXPECT_EQ(GetMultipleOrder(ar, 0, 1), 2);
    EXPECT_EQ(GetMultipleOrder(ar, 1, 1), 3);
    EXPECT_EQ(GetMultipleOrder(ar, 2, 1), 0);
    EXPECT_EQ(GetMultipleOrder(ar, 1, 2), 0);
    EXPECT_EQ(GetMultipleOrder(ar, 1, 0), 0);
    EXPECT_EQ(GetMultipleOrder(ar, 1, 6), 0);
}

TEST_F(ModelOrder, AllNullCriterionHasNoBestModel) {
    // Only three criteria are given, so AIC, AICc and BIC are null for both models.
    AddModel(38, 1, {0.7, 3.0, 0.3});
    AddModel(38, 2, {0.9, 2.0, 0.2});
    project->CalculateOrder();
    project->FillSummaryTrees();
    const TModelOrderGroup& regressions = project->Order.Group(TModelGroup::Regression);
    EXPECT_EQ(regressions.Best(TOrderCriterion::AIC), nullptr);
    // The fifth row of the summary tree holds the regressions' best models. AIC, AICc and BIC have
    // no best model and add no child, so the children are the three criteria, an empty separator
    // row, and the multiple-criteria winner.
    const TTreeRow& node = *project->Summary.SummaryTree.Rows()[4];
    ASSERT_EQ(node.Values[0], "Regressions - best model");
    std::vector<std::string> names;
    for (const auto& row : node.Children) names.push_back(row->Values[0] + "=" + row->Values[1]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Best model by \"R2(R-Squared)\"=M2",
                                        "Best model by \"MAPE (Mean absolute percent error)\"=M2",
                                        "Best model by \"Theil inequality coeff.\"=M2", "=",
                                        "Best model (multiple criteria)=M2"}));
}

TEST_F(ModelOrder, MultipleCriteriaPointsScoresAndQuality) {
    AddModel(38, 1, {0.8});
    AddModel(38, 2, {0.9});
    AddModel(38, 3, {0.7});
    project->CalculateOrder();

    // Only slot 1 (R2) counts, with weight 1, so each score equals the points: M2 3, M1 2, M3 1,
    // which is also the row order.
    SetSlots({1, 0, 0, 0, 0}, {1, 1, 1, 1, 1});
    project->FillOrderTrees();
    const TTreeList& tree = project->Summary.MultipleTree(TModelGroup::Regression);
    EXPECT_EQ(Column(tree, 0), (std::vector<std::string>{"M2", "M1", "M3"}));
    EXPECT_EQ(Column(tree, 1), (std::vector<std::string>{"3.0000", "2.0000", "1.0000"}));
    EXPECT_EQ(Column(tree, 2), (std::vector<std::string>{"Best", "", "Worst"}));
    EXPECT_EQ(Column(tree, 3), (std::vector<std::string>{"3", "2", "1"}));
    // Column 4 is slot 2's value, 0 because that slot is unused. Column 8 is slot 1's weight, and
    // the hidden column 13 holds the score without decimals.
    EXPECT_EQ(Column(tree, 4), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(Column(tree, 8), (std::vector<std::string>{"1.0000", "1.0000", "1.0000"}));
    EXPECT_EQ(Column(tree, 13), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(tree.Columns[13].Visible);

    // Zero weights: every score 0, rows in the R² order.
    SetSlots({1, 2, 3, 4, 5}, {0, 0, 0, 0, 0});
    project->FillOrderTrees();
    EXPECT_EQ(Column(tree, 0), (std::vector<std::string>{"M2", "M1", "M3"}));
    EXPECT_EQ(Column(tree, 1), (std::vector<std::string>{"0.0000", "0.0000", "0.0000"}));
    EXPECT_TRUE(messages.Entries().empty());
    std::vector<std::string> captions;
    for (size_t c = 3; c < 13; ++c) captions.push_back(tree.Columns[c].Caption);
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "Value(1): R2", "Value(2): MAPE", "Value(3): Theil", "Value(4): AIC",
                            "Value(5): BIC", "Weight(1): R2", "Weight(2): MAPE", "Weight(3): Theil",
                            "Weight(4): AIC", "Weight(5): BIC"}))
        << "each column names its criterion";
}

TEST_F(ModelOrder, SingleModelReadsWorstAndUnknownCodeIsReportedOnce) {
    AddModel(74, 1, {0.5, 2.0, 0.1, 3.0, 3.5, 4.0});
    project->CalculateOrder();
    // Codes 7 and 9 are not known criteria, and the test expects one error message for the two.
    // With no usable criterion, the lone model scores 0 and is rated Worst rather than Best.
    SetSlots({7, 9, 0, 0, 0}, {1, 1, 1, 1, 1});
    project->FillOrderTrees();
    const TTreeList& tree = project->Summary.MultipleTree(TModelGroup::AR);
    ASSERT_EQ(tree.TopLevelCount(), 1);
    EXPECT_EQ(tree.Rows()[0]->Values[2], "Worst");
    EXPECT_EQ(tree.Rows()[0]->Values[1], "0.0000");
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{"GetMultipleOrder - unexpected error."}));
}

TEST_F(ModelOrder, UsedCriteriaTextNamesFiveSlots) {
    EXPECT_EQ(TMultipleCriteria{}.UsedCriteriaText(),
              "Value1 = \"No criteria\"; Value2 = \"No criteria\"; Value3 = \"No criteria\"; "
              "Value4 = \"No criteria\"; Value5 = \"No criteria\"");
    // Codes 1 and 5 name R2 and BIC; substr(0, 72) compares only the text of the first two slots.
    TMultipleCriteria c{{1, 5, 0, 0, 0}, {}};
    EXPECT_EQ(c.UsedCriteriaText().substr(0, 72),
              "Value1 = \"R2(R-Squared)\"; Value2 = \"BIC (Bayesian information criteria)\"");
}

TEST_F(ModelOrder, OrderTreeShowsTextsAndHiddenNumbers) {
    AddModel(76, 2, {0.25, kNull, 0.5, 1.5, 2.5, 3.5});
    project->CalculateOrder();
    project->FillOrderTrees();
    const TTreeList& tree = project->Summary.OrderTree(TModelGroup::MA);
    ASSERT_EQ(tree.TopLevelCount(), 1);
    const TTreeRow& row = *tree.Rows()[0];
    // Each criterion shows a four-decimal text followed by a hidden short form. The missing MAPE
    // shows "<null>" with an empty hidden value. The visible columns run R2, Theil, MAPE, not the
    // order in which the criteria were added.
    EXPECT_EQ(row.Values,
              (std::vector<std::string>{"M2", "0.2500", ".25", "0.5000", ".5", "<null>", "",
                                        "1.5000", "1.5", "2.5000", "2.5", "3.5000", "3.5"}));
    // The link joins the serie's kind and order: 76 and 2.
    EXPECT_EQ(row.Link, "76-2");
    std::vector<std::string> visible;
    for (const TTreeColumn& c : tree.Columns)
        if (c.Visible) visible.push_back(c.Caption);
    EXPECT_EQ(visible,
              (std::vector<std::string>{"Name", "R2", "Theil", "MAPE", "AIC", "AICc", "BIC"}));
}

TEST_F(ModelOrder, OrderSurvivesTheChartsBeingMadeAgain) {
    AddModel(74, 1, {0.5, 2.0, 0.1, 3.0, 3.5, 4.0});
    project->CalculateOrder();
    // A section recalculation frees the charts and makes new ones with the same keys.
    project->RootTimeSerie()->Children->Clear();
    project->FillSummaryTrees();
    EXPECT_TRUE(project->Summary.OrderTree(TModelGroup::AR).Empty());
    // The new chart has the same kind and order as before, so its row comes back. It shows the
    // stored 0.5000, not the new 0.6, because the order still holds the values from the last
    // CalculateOrder.
    AddModel(74, 1, {0.6, 2.0, 0.1, 3.0, 3.5, 4.0});
    project->FillSummaryTrees();
    ASSERT_EQ(project->Summary.OrderTree(TModelGroup::AR).TopLevelCount(), 1);
    EXPECT_EQ(project->Summary.OrderTree(TModelGroup::AR).Rows()[0]->Values[1],
              "0.5000");  // until ordered again
}

// Every smoothing family is a group of its own; the criteria of a smoothing
// model come from its one-step errors (simple smoothing: y_t − S_(t−1)).
TEST_F(ModelOrder, SmoothingFamiliesAreGroups) {
    const std::vector<double> y = {5, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 17};
    auto calculated = MakeProject(Series(y));
    calculated->Setup.ExponentialSmoothing_OnlyOneModel = true;
    ASSERT_TRUE(calculated->Calculate());
    calculated->CalculateOrder();
    for (TModelGroup g : {TModelGroup::SimpleSmoothing, TModelGroup::BrownSmoothing,
                          TModelGroup::DoubleSmoothing, TModelGroup::HoltSmoothing})
        EXPECT_FALSE(calculated->Order.Group(g).Models.empty()) << ModelGroupCaption(g);
    EXPECT_TRUE(calculated->Order.Group(TModelGroup::HoltWinters).Models.empty());
    // The estimated models (state-space smoothing, ARIMA) forecast too: they
    // join the group of the other forecasting models.
    bool estimatedSmoothing = false;
    // Looks in the Other group for an Ets serie, found through the serie key that each order model
    // keeps.
    for (const TOrderModel& m : calculated->Order.Group(TModelGroup::Other).Models) {
        const TDataSerie* other = calculated->TimeSeries.FindDataSerie(m.SerieKey);
        ASSERT_TRUE(other);
        estimatedSmoothing |= other->Kind == SerieKind::Ets;
    }
    EXPECT_TRUE(estimatedSmoothing);

    const TOrderModel& simple = calculated->Order.Group(TModelGroup::SimpleSmoothing).Models[0];
    const TDataSerie* serie = calculated->TimeSeries.FindDataSerie(simple.SerieKey);
    ASSERT_TRUE(serie);
    const double alpha = serie->Alpha;
    // The sum covers the 11 one-step errors from t = 1, yet n below is 12, the full length of the
    // series.
    double level = y[0], sse = 0;  // the first value starts the smoothing (the default)
    for (size_t t = 1; t < y.size(); ++t) {
        sse += (y[t] - level) * (y[t] - level);
        level = alpha * y[t] + (1 - alpha) * level;
    }
    // With k = 2: AICc adds 2·2·3/(12−2−1) = 12/9 to AIC, and BIC replaces AIC's 2k = 4 with 2·ln
    // 12 ≈ 4.97.
    const double n = 12, k = 2;
    const double aic = n * std::log(sse / n) + 2 * k;
    EXPECT_NEAR(simple.Criterion(TOrderCriterion::AIC).AsNumber(), aic, 1e-9);
    EXPECT_NEAR(simple.Criterion(TOrderCriterion::AICc).AsNumber(),
                aic + 2 * k * (k + 1) / (n - k - 1), 1e-9);
    EXPECT_NEAR(simple.Criterion(TOrderCriterion::BIC).AsNumber(),
                n * std::log(sse / n) + k * std::log(n), 1e-9);
    EXPECT_EQ(ModelGroupCaption(TModelGroup::HoltWinters),
              "Triple exponential smoothing (Holt-Winters)");
}

}  // namespace
}  // namespace qv
