#include "series/curves.h"

#include <algorithm>

#include "series/stage_fixture.h"
#include "stat/curve_smoothing.h"

namespace qv {
namespace {

using Curves = TStageTest;

const struct {
    int section, order, kind;
} kCurves[] = {{Section::Interpolation, 100, SerieKind::CatmullRom},
               {Section::Interpolation, 200, SerieKind::Ferguson},
               {Section::Approximation, 100, SerieKind::BSpline},
               {Section::Approximation, 200, SerieKind::Chaikin}};

TEST_F(Curves, FourChartsWithTheDataAsPoints) {
    const std::vector<double> y = {2, 5, 3, 8, 6, 9};
    TTimeSerie& root = Root(y, {10, 20, 30, 40, 50, 60});
    CalcCurves(root);
    ASSERT_EQ(root.Children->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto& e = kCurves[i];
        const TTimeSerie& child = (*root.Children)[i];
        EXPECT_EQ(child.SectionSlots[0].Code, e.section);
        EXPECT_EQ(child.SectionSlots[0].Order, e.order);
        EXPECT_FALSE(child.CalcProblem);
        EXPECT_EQ(Kinds(child), (std::vector<int>{e.kind, SerieKind::OriginalCopy}));
        const TDataSerie& curve = child.DataSeries[0];
        EXPECT_EQ(curve.Name, "");
        EXPECT_EQ(curve.DrawStyle, TDrawStyle::Line);
        // The chart's X values are the curve's points, each of weight 1.
        const TVariable& x = *child.XValues;
        EXPECT_GT(x.Count(), 6 * 5);
        EXPECT_EQ(curve.Values.Count(), x.Count());
        EXPECT_EQ(child.Weights->Count(), x.Count());
        EXPECT_EQ(child.Weights->GetMin(), Value(1.0));
        EXPECT_EQ(child.Weights->GetMax(), Value(1.0));
        // Every curve stays within the hull of the data on both axes.
        EXPECT_GE(x.GetMin().AsNumber(), 10 - 1e-9);
        EXPECT_LE(x.GetMax().AsNumber(), 60 + 1e-9);
        EXPECT_GE(curve.Values.GetMin().AsNumber(), 2 - 1e-9);
        EXPECT_LE(curve.Values.GetMax().AsNumber(), 9 + 1e-9);
        // The data keep the root's axis inside the chart.
        const TDataSerie& copy = child.DataSeries[1];
        EXPECT_EQ(copy.DrawStyle, TDrawStyle::Points);
        EXPECT_TRUE(copy.XValues.SharesWith(root.XValues));
        EXPECT_TRUE(copy.Weights.SharesWith(root.Weights));
        ExpectSerie(copy.Values, y, 0, "copy");
    }
    // The weights of every curve are one line of ones, held once.
    const TVariable& first = *(*root.Children)[0].Weights;
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE((*root.Children)[i].Weights->SharesStorageWith(first)) << i;
    // Chaikin's corner cutting gives 8 points per data point.
    EXPECT_EQ(Child(root, Section::Approximation, 200)->XValues->Count(), 48);
    // The interpolating curves pass through the first and last data points.
    for (int order : {100, 200}) {
        const TTimeSerie& c = *Child(root, Section::Interpolation, order);
        EXPECT_DOUBLE_EQ(c.XValues->GetNumber(0), 10);
        EXPECT_DOUBLE_EQ(c.DataSeries[0].Values.GetNumber(0), 2);
        EXPECT_DOUBLE_EQ(c.XValues->GetLast().AsNumber(), 60);
        EXPECT_DOUBLE_EQ(c.DataSeries[0].Values.GetLast().AsNumber(), 9);
    }
}

// A chart's points are let go once measured (their count and statistics
// kept) and made again, when read, as the curve gives them.
template <class TCurveKind>
void ExpectMadeAgain(const TTimeSerie& root, const TTimeSerie& child) {
    const TVariable& x = *child.XValues;
    const TVariable& y = child.DataSeries[0].Values;
    ASSERT_TRUE(x.IsDeferred());
    ASSERT_TRUE(y.IsDeferred());
    TCurveKind curve;
    ASSERT_TRUE(curve.Make(*root.XValues, root.OriginalSerie()->Values));
    EXPECT_EQ(x.Count(), curve.OutX().Count());
    EXPECT_EQ(y.Count(), curve.OutY().Count());
    EXPECT_TRUE(x.HasSameNumbers(curve.OutX()));
    EXPECT_TRUE(y.HasSameNumbers(curve.OutY()));
}

TEST_F(Curves, PointsAreLetGoAndMadeAgainAsTheCurveGivesThem) {
    TTimeSerie& root = Root({2, 5, 3, 8, 6, 9}, {10, 20, 30, 40, 50, 60});
    CalcCurves(root);
    ExpectMadeAgain<TCatmull_RomCurve>(root, *Child(root, Section::Interpolation, 100));
    ExpectMadeAgain<TFergusonCurve>(root, *Child(root, Section::Interpolation, 200));
    ExpectMadeAgain<TBSplineCurve>(root, *Child(root, Section::Approximation, 100));
    ExpectMadeAgain<TChaikinCurve>(root, *Child(root, Section::Approximation, 200));
}

TEST_F(Curves, DataACurveCannotTake) {
    const std::vector<std::vector<double>> cases = {{Section::Untyped, 2, SerieKind::OriginalCopy},
                                                    {1, 2, NAN, 4, 5}};
    for (const auto& y : cases) {
        TTimeSerie& root = Root(y);
        CalcCurves(root);
        ASSERT_EQ(root.Children->Count(), 4);
        for (const auto& child : *root.Children) {
            EXPECT_TRUE(child->CalcProblem);
            EXPECT_EQ(child->ProblemText, "Calc problem.");
            EXPECT_EQ(child->DataSeries.Count(), 1);
            EXPECT_EQ(child->DataSeries[0].Values.Count(), 0);
        }
    }
}

}  // namespace
}  // namespace qv
