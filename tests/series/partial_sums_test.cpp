/*
 * Checks the partial-sum stage, which cuts the values into k equal parts, drops the leftover
 * values from the start and charts one bar per part sum under Section::PartialSums with order k.
 * One chart is made for each k in the setup's PartialSum_From … PartialSum_To range and a rerun
 * replaces the section. Nulls add as zero, and more parts than values mark that chart with a
 * calculation problem.
 */
#include "series/partial_sums.h"

#include "series/stage_fixture.h"

namespace qv {
namespace {

using PartialSums = TStageTest;

TEST_F(PartialSums, OneChartPerPartCount) {
    TTimeSerie& root = Root({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    CalcPartialSums(root);  // default settings: 2 … 6 parts
    // Sums worked by hand; the values that do not fill a part are dropped
    // from the start.
    const struct {
        int k;
        std::vector<double> sums;
    } expected[] = {
        {2, {15, 40}},           {3, {9, 18, 27}},         {4, {7, 11, 15, 19}},
        {5, {3, 7, 11, 15, 19}}, {6, {5, 6, 7, 8, 9, 10}},
    };
    // With 10 values and k = 4 each part holds 10 / 4 = 2 values, the first 2 are dropped, and
    // {3,4}, {5,6}, {7,8}, {9,10} give 7, 11, 15, 19.
    ASSERT_EQ(root.Children->Count(), 5);
    for (const auto& e : expected) {
        const TTimeSerie* child = Child(root, Section::PartialSums, e.k);
        ASSERT_NE(child, nullptr) << e.k;
        EXPECT_FALSE(child->CalcProblem);
        EXPECT_EQ(child->XCaption, "Part");
        ASSERT_EQ(child->DataSeries.Count(), 1);
        const TDataSerie& s = child->DataSeries[0];
        EXPECT_EQ(s.Kind, SerieKind::PartialSums);
        EXPECT_EQ(s.PartCount, e.k);
        EXPECT_EQ(s.Formula, "");
        EXPECT_EQ(s.DrawStyle, TDrawStyle::Bars);
        EXPECT_EQ(s.Name, "Partial sum(" + std::to_string(e.k) + ")");
        ExpectSerie(s.Values, e.sums, 0, s.Name);
        std::vector<double> x, w;
        // The X axis numbers the parts 1 … k, each with weight 1.
        for (int i = 1; i <= e.k; ++i) x.push_back(i), w.push_back(1);
        ExpectSerie(*child->XValues, x, 0, "x");
        ExpectSerie(*child->Weights, w, 0, "weights");
    }
}

TEST_F(PartialSums, SettingsRangeAndRecalculation) {
    const struct {
        int from, to;
        std::vector<int> orders;
        std::vector<bool> problems;
    } cases[] = {
        {4, 3, {}, {}},
        // Part counts below 1 are skipped instead of dividing by zero.
        {-2, 2, {1, 2}, {false, false}},
        {0, 0, {}, {}},
        // More parts than values.
        {3, 5, {3, 4, 5}, {false, false, true}},
    };
    for (const auto& c : cases) {
        setup.PartialSum_From = c.from;
        setup.PartialSum_To = c.to;
        // Four values with one null: k = 5 exceeds the count and is the case expected to report a
        // problem, while k = 4 still gives one value per part.
        TTimeSerie& root = Root({1, NAN, 3, 4});
        CalcPartialSums(root);
        CalcPartialSums(root);  // run again: the section is replaced, not doubled
        ASSERT_EQ(CountInSection(root, Section::PartialSums), static_cast<int>(c.orders.size()))
            << c.from;
        for (size_t i = 0; i < c.orders.size(); ++i) {
            const TTimeSerie* child = Child(root, Section::PartialSums, c.orders[i]);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->CalcProblem, c.problems[i]);
            EXPECT_EQ(child->ProblemText, c.problems[i] ? "Calc problem." : "");
        }
    }
}

TEST_F(PartialSums, NullsCountAsZero) {
    TTimeSerie& root = Root({1, NAN, 3, 4, NAN, 6});
    CalcPartialSum(root, 3);
    // Parts of 6 / 3 = 2 values: 1 + 0, 3 + 4 and 0 + 6.
    ExpectSerie(Child(root, Section::PartialSums, 3)->DataSeries[0].Values, {1, 7, 6}, 0, "sums");
    // A count of 0 adds no chart, so only the k = 3 chart remains.
    CalcPartialSum(root, 0);
    EXPECT_EQ(root.Children->Count(), 1);
}

}  // namespace
}  // namespace qv
