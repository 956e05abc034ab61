/*
 * Checks CalcMovingSmoothing, which adds one child chart per smoothing window to a root, and the
 * two routines CalcMovingAverage and CalcMedianSmoothing. kCharts lists the 16 expected charts in
 * order, with section code and order, serie kind, window length, name and formula. The tests
 * compare the charts' layout, their values against R's filter and runmed, and small worked
 * examples that include refused windows. A last test uses four values, where only the length-3
 * windows can be computed.
 */
#include "series/moving_smoothing.h"

#include <algorithm>

#include "series/derived_series_reference.h"
#include "series/stage_fixture.h"

namespace qv {
namespace {

using MovingSmoothing = TStageTest;

struct TExpectedChart {
    int section, order, kind, length;
    std::string name, formula;
};

// The odd formula is the plain mean over 2m + 1 values. The even one gives the two end values half
// weight and divides by 4m.
const std::string kOdd = "Yt-m..+..+Yt+m /2m+1";
const std::string kEven = "(Yt-m + 2Yt-m+1 + .. + 2Yt + .. + 2Yt+m+1 + Yt+m ) / 4m";

// The section order picks the window. SMA orders 3 to 11 equal their lengths, order 13 gives each
// section's length-12 variant, and median orders 10 to 40 map to lengths 3 to 9.
const std::vector<TExpectedChart> kCharts = {
    {Section::SimpleMa, 3, SerieKind::Sma, 3, "Simple MA (SMA)(3)", kOdd},
    {Section::SimpleMa, 5, SerieKind::Sma, 5, "Simple MA (SMA)(5)", kOdd},
    {Section::SimpleMa, 7, SerieKind::Sma, 7, "Simple MA (SMA)(7)", kOdd},
    {Section::SimpleMa, 9, SerieKind::Sma, 9, "Simple MA (SMA)(9)", kOdd},
    {Section::SimpleMa, 11, SerieKind::Sma, 11, "Simple MA (SMA)(11)", kOdd},
    {Section::SimpleMa, 13, SerieKind::SmaVar, 12, "Simple MA (SMA)-var(12)", kEven},
    {Section::CenteredMa, 4, SerieKind::Cma, 4, "Centered MA (CMA)(4)", kEven},
    {Section::CenteredMa, 6, SerieKind::Cma, 6, "Centered MA (CMA)(6)", kEven},
    {Section::CenteredMa, 8, SerieKind::Cma, 8, "Centered MA (CMA)(8)", kEven},
    {Section::CenteredMa, 10, SerieKind::Cma, 10, "Centered MA (CMA)(10)", kEven},
    {Section::CenteredMa, 12, SerieKind::Cma, 12, "Centered MA (CMA)(12)", kEven},
    {Section::CenteredMa, 13, SerieKind::CmaVar, 12, "Centered MA (CMA)-var(12)", kEven},
    {Section::MedianSmoothing, 10, SerieKind::MedianSmoothing, 3, "Median smoothing(3)",
     "by median()"},
    {Section::MedianSmoothing, 20, SerieKind::MedianSmoothing, 5, "Median smoothing(5)",
     "by median()"},
    {Section::MedianSmoothing, 30, SerieKind::MedianSmoothing, 7, "Median smoothing(7)",
     "by median()"},
    {Section::MedianSmoothing, 40, SerieKind::MedianSmoothing, 9, "Median smoothing(9)",
     "by median()"},
};

TEST_F(MovingSmoothing, ChartsInOrderWithNamesAndFormulas) {
    TTimeSerie& root = Root(reference::kYSmoothing.y);
    CalcMovingSmoothing(root);
    ASSERT_EQ(root.Children->Count(), static_cast<int>(kCharts.size()));
    for (size_t i = 0; i < kCharts.size(); ++i) {
        const TExpectedChart& e = kCharts[i];
        const TTimeSerie& child = (*root.Children)[static_cast<int>(i)];
        EXPECT_EQ(child.SectionSlots[0].Code, e.section) << e.name;
        EXPECT_EQ(child.SectionSlots[0].Order, e.order) << e.name;
        // Each chart holds the smoothed serie first and a copy of the original serie second.
        EXPECT_EQ(Kinds(child), (std::vector<int>{e.kind, SerieKind::OriginalCopy})) << e.name;
        const TDataSerie& s = child.DataSeries[0];
        EXPECT_EQ(s.Length, e.length);
        EXPECT_EQ(s.Name, e.name);
        EXPECT_EQ(s.Formula, e.formula) << e.name;
        EXPECT_FALSE(child.CalcProblem);
        EXPECT_TRUE(child.XValues.SharesWith(root.XValues));
        // The fit measures against the original copy are among the serie's statistics.
        const auto& items = s.Statistics.Items();
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](auto& t) {
            return t.Kind == SerieKind::Info;
        })) << e.name;
    }
}

// Moving averages from R's stats::filter and running medians from runmed()
// (a missing value read as 0; the median's end values kept from the data).
TEST_F(MovingSmoothing, ValuesAgainstR) {
    for (const auto* set : {&reference::kYSmoothing, &reference::kYNSmoothing}) {
        TTimeSerie& root = Root(set->y);
        CalcMovingSmoothing(root);
        for (const TExpectedChart& chart : kCharts) {
            // The two length-12 variants equal the centred average of length 12.
            const int kind = chart.kind == SerieKind::SmaVar || chart.kind == SerieKind::CmaVar
                                 ? SerieKind::Cma
                                 : chart.kind;
            const auto expected =
                std::find_if(set->series.begin(), set->series.end(),
                             [&](auto& s) { return s.kind == kind && s.length == chart.length; });
            ASSERT_NE(expected, set->series.end()) << chart.name;
            const TTimeSerie* child = Child(root, chart.section, chart.order);
            ExpectSerie(child->DataSeries[0].Values, expected->values, 1e-13, chart.name);
            // The copy must equal y exactly, with tolerance 0.
            ExpectSerie(child->DataSeries[1].Values, set->y, 0, chart.name + " copy");
        }
    }
}

TEST_F(MovingSmoothing, ExamplesOfEachMethod) {
    const struct {
        bool median;
        int m;
        // For m = 4 on 1 … 6, the even formula with half-width 2 gives (1 + 2·2 + 2·3 + 2·4 + 5)/8
        // = 3 at index 2. A median window of 3 on {5, 1, 4, 2, 3} gives 4, 2, 3 inside and keeps
        // the ends 5 and 3.
        std::vector<double> y, expected;  // expected empty: refused
    } cases[] = {
        {false, 3, {1, 2, 3, 4, 5}, {NAN, 2, 3, 4, NAN}},
        {false, 4, {1, 2, 3, 4, 5, 6}, {NAN, NAN, 3, 4, NAN, NAN}},
        {true, 3, {5, 1, 4, 2, 3}, {5, 4, 2, 3, 3}},
        {true, 3, {NAN, 1, 4, -2, NAN}, {NAN, 1, 1, 0, NAN}},
        {false, 5, {1, 2, 3, 4, 5}, {}},
        {false, 0, {1, 2, 3}, {}},
        {true, 4, {1, 2, 3, 4, 5}, {}},
        {true, 5, {1, 2, 3, 4}, {}},
        {true, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        TVariable y, out;
        // NAN becomes null. Inside a median window it counts as 0, so median(0, 1, 4) = 1 and
        // median(4, −2, 0) = 0, while the null ends stay null.
        for (double v : c.y) y.Add(std::isnan(v) ? kNull : Value(v));
        const bool done =
            c.median ? CalcMedianSmoothing(y, c.m, out) : CalcMovingAverage(y, c.m, out);
        // A window of 5 on 5 values is refused for the average but accepted for the median, whose
        // one inner value is median(1 … 5) = 3. An m of 0, an even median window and a median
        // window longer than the data are refused.
        EXPECT_EQ(done, !c.expected.empty()) << c.m;
        if (done)
            ExpectSerie(out, c.expected, 1e-15, "m=" + std::to_string(c.m));
        else
            EXPECT_EQ(out.Count(), 0);
    }
}

TEST_F(MovingSmoothing, FourValuesAllowOnlyTheShortestWindows) {
    TTimeSerie& root = Root({4, 1, 3, 2});
    CalcMovingSmoothing(root);
    for (const TExpectedChart& chart : kCharts) {
        const TTimeSerie& child = *Child(root, chart.section, chart.order);
        // With four values only windows of length 3 are computed; every other chart is flagged
        // with a calc problem.
        const bool computed = chart.length == 3;
        EXPECT_EQ(child.CalcProblem, !computed) << chart.name;
        EXPECT_EQ(child.ProblemText, computed ? "" : "Calc problem.") << chart.name;
        // The original copy joins only a computed chart.
        EXPECT_EQ(child.DataSeries.Count(), computed ? 2 : 1) << chart.name;
    }
}

}  // namespace
}  // namespace qv
