#include "series/other_statistics.h"

#include <algorithm>

#include "series/stage_fixture.h"

namespace qv {
namespace {

using OtherStatistics = TStageTest;

// 12 values, 5 classes of width 1 from 0 to 5 (the last one closed), counts
// 1, 2, 3, 4, 2; worked by hand.
TEST_F(OtherStatistics, HistogramAndCumulativeHistogram) {
    TTimeSerie& root = Root({3, 0, 2, 1, 3, 5, 2, 3, 1, 2, 4, 3});
    CalcOtherStatistics(root);
    ASSERT_EQ(root.Children->Count(), 3);
    const std::vector<double> centres = {0.5, 1.5, 2.5, 3.5, 4.5};
    const std::vector<std::string> labels = {"0.0-1.0", "1.0-2.0", "2.0-3.0", "3.0-4.0", "4.0-5.0"};
    const struct {
        int order, barKind, curveKind;
        std::string yCaption;
        std::vector<double> bars;
    } expected[] = {
        {50, SerieKind::Histogram, SerieKind::NormalDensity, "Frequence", {1, 2, 3, 4, 2}},
        {70,
         SerieKind::CumulativeHistogram,
         SerieKind::NormalCumulative,
         "Sum( Frequence / N)",
         {1 / 12.0, 3 / 12.0, 6 / 12.0, 10 / 12.0, 1}},
    };
    for (const auto& e : expected) {
        const TTimeSerie* child = Child(root, Section::Statistics, e.order);
        ASSERT_NE(child, nullptr) << e.order;
        EXPECT_FALSE(child->CalcProblem);
        EXPECT_EQ(Kinds(*child), (std::vector<int>{e.barKind, e.curveKind}));
        EXPECT_EQ(child->XCaption, "Intervals");
        EXPECT_TRUE(child->ForceXCaption);
        EXPECT_EQ(child->YCaption, e.yCaption);
        EXPECT_EQ(child->YAxisMin, Value(0.0));
        ExpectSerie(*child->XValues, centres, 1e-15, "centres");
        ExpectSerie(*child->Weights, {1, 1, 1, 1, 1}, 0, "weights");
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(child->XLabels->GetValue(i).AsText(), labels[static_cast<size_t>(i)]);
            EXPECT_EQ(child->XLabels->GetItemKey(i), Value(centres[static_cast<size_t>(i)]));
        }
        const TDataSerie& bars = child->DataSeries[0];
        EXPECT_EQ(bars.DrawStyle, TDrawStyle::Bars);
        EXPECT_EQ(bars.Formula, "");
        ExpectSerie(bars.Values, e.bars, 1e-15, "bars");
        ExpectSerie(bars.EffectiveX(), centres, 1e-15, "own X");
    }
}

// The curve spans the bars' X range; its peak is the standard normal density
// at 0 (R: dnorm(0) = 0.3989422804014327) times the mean of the three middle
// bars (2 + 3 + 4) / 3 over 0.4; the cumulative curve runs from 0 to the
// table's total area, pnorm(3.5) − pnorm(−3.5) = 0.9995347418419 in R.
TEST_F(OtherStatistics, NormalCurvesOverTheHistograms) {
    TTimeSerie& root = Root({3, 0, 2, 1, 3, 5, 2, 3, 1, 2, 4, 3});
    CalcOtherStatistics(root);
    const TDataSerie& density = Child(root, Section::Statistics, 50)->DataSeries[1];
    const TDataSerie& cumulative = Child(root, Section::Statistics, 70)->DataSeries[1];
    for (const TDataSerie* curve : {&density, &cumulative}) {
        EXPECT_EQ(curve->DrawStyle, TDrawStyle::Line);
        const TVariable& x = curve->EffectiveX();
        ASSERT_GT(x.Count(), 300);
        EXPECT_EQ(x.Count(), curve->Values.Count());
        EXPECT_NEAR(x.GetNumber(0), 0.5, 1e-12);
        EXPECT_NEAR(x.GetNumber(x.Count() - 1), 4.5, 1e-12);
        EXPECT_EQ(curve->EffectiveWeights().GetNumber(0), 1);
    }
    const auto& d = density.Values.Numbers();
    EXPECT_NEAR(*std::max_element(d.begin(), d.end()), 0.3989422804014327 * 3 / 0.4, 1e-3);
    EXPECT_NEAR(d.front(), 0.00087268269504576 * 3 / 0.4, 1e-6);  // R: dnorm(3.5)
    const auto& c = cumulative.Values.Numbers();
    EXPECT_EQ(c.front(), 0);
    EXPECT_NEAR(c.back(), 0.9995347418419, 1e-4);
    EXPECT_TRUE(std::is_sorted(c.begin(), c.end()));
}

TEST_F(OtherStatistics, NoCurveWithoutThreeMiddleBars) {
    // 5 values, 3 classes of which the middle one is empty: two bars only.
    TTimeSerie& root = Root({1, 1, 1, 1, 10});
    CalcOtherStatistics(root);
    EXPECT_EQ(Kinds(*Child(root, Section::Statistics, 50)), std::vector<int>{SerieKind::Histogram});
    EXPECT_EQ(Kinds(*Child(root, Section::Statistics, 70)),
              std::vector<int>{SerieKind::CumulativeHistogram});
}

TEST_F(OtherStatistics, HistogramsNeedOnlyTheValues) {
    TTimeSerie& root = MakeRoot({1, 2, 3});  // base statistics not run
    CalcOtherStatistics(root);
    ASSERT_EQ(root.Children->Count(), 3);
    ExpectSerie(Child(root, Section::Statistics, 50)->DataSeries[0].Values, {1, 1, 1}, 0, "bars");
}

// Plotting positions (3r − 1)/(3n + 2) with ties sharing their mean rank; the
// quantiles are read from the tabulated distribution, so they lie within one
// grid step (7/300) of R's qnorm().
TEST_F(OtherStatistics, NormalProbabilityPlot) {
    const struct {
        std::vector<double> y, sortedX, quantiles;
    } cases[] = {
        {{5, 1, 3}, {1, 3, 5}, {-0.90845786853738508, -0.11418529432142835, 0.60458534658323715}},
        // 7 twice: rank 4.5 for both, p = 12.5/20 (qnorm(0.625) = 0.31863936396437514);
        // a null is read as 0.
        {{2, 7, NAN, 7, 9, 4},
         {0, 2, 4, 7, 7, 9},
         {-1.28155156554460081, -0.67448975019608171, -0.25334710313579978, 0.31863936396437514,
          0.31863936396437514, 1.03643338949378938}},
    };
    for (const auto& c : cases) {
        TTimeSerie& root = Root(c.y);
        CalcOtherStatistics(root);
        const TTimeSerie& child = *Child(root, Section::Statistics, 100);
        EXPECT_FALSE(child.CalcProblem);
        EXPECT_EQ(Kinds(child), (std::vector<int>{SerieKind::NpPlot, SerieKind::ConstantLinear}));
        EXPECT_EQ(child.DataSeries[0].DrawStyle, TDrawStyle::Points);
        EXPECT_TRUE(child.Weights.SharesWith(root.Weights));
        ExpectSerie(*child.XValues, c.sortedX, 0, "x");
        ExpectSerie(child.DataSeries[0].Values, c.quantiles, 7.0 / 300, "quantiles");
        // The straight line through the points, at every X.
        EXPECT_EQ(child.DataSeries[1].Values.Count(), static_cast<int>(c.y.size()));
    }
}

TEST_F(OtherStatistics, ProbabilityPlotOfOneValue) {
    TTimeSerie& root = Root({4});
    CalcOtherStatistics(root);
    const TTimeSerie& child = *Child(root, Section::Statistics, 100);
    EXPECT_TRUE(child.CalcProblem);
    EXPECT_EQ(child.ProblemText, "A lot of values for this calculation in original serie.");
    EXPECT_EQ(Kinds(child), std::vector<int>{SerieKind::NpPlot});
}

// With 50,000 values the lowest plotting position, 2/150002, lies below the
// table's first running total: its point is the table's first grid point
// (−3.5), not 0.
TEST_F(OtherStatistics, LowestPointOfALongSerie) {
    std::vector<double> y(50'000);
    for (size_t i = 0; i < y.size(); ++i) y[i] = double((i * 7919) % y.size());
    TTimeSerie& root = Root(y);
    CalcOtherStatistics(root);
    const TVariable& q = Child(root, Section::Statistics, 100)->DataSeries[0].Values;
    EXPECT_DOUBLE_EQ(q.GetNumber(0), -3.5);
    EXPECT_LT(q.GetNumber(1), -3.4);
    EXPECT_GT(q.GetNumber(q.Count() - 1), 3.4);
}

}  // namespace
}  // namespace qv
