/*
 * Tests for CalcBaseAxis, which gives a root serie three child charts in the Base section: a
 * cumulative sum at order 20, deviations from the mean with a zero line at order 5, and squared
 * deviations at order 10. Most tests build a root through the TStageTest fixture's Root(), run
 * CalcBaseAxis once, and read each child back by section and order through Child(). The checks
 * cover the charts' layout, the axis and weights they share with the root, their values with and
 * without nulls, and roots that give no charts at all.
 */
#include "series/base_axis.h"

#include <numeric>

#include "series/derived_series_reference.h"
#include "series/stage_fixture.h"

namespace qv {
namespace {

using BaseAxis = TStageTest;

TEST_F(BaseAxis, ThreeChartsInTheBaseSection) {
    TTimeSerie& root = Root({2, 4, 9});
    CalcBaseAxis(root);
    // Listed in the order the children are expected to appear, which is not the order of their
    // section slots.
    const struct {
        int order;
        std::vector<int> kinds;
        std::string formula;
    } expected[] = {
        {20, {SerieKind::Cumulative}, "sum(Yt)"},
        {5, {SerieKind::MeanDifference, SerieKind::Constant}, "(Yt-E)"},
        {10, {SerieKind::Variance}, "(Yt-E)^2"},
    };
    ASSERT_EQ(root.Children->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TTimeSerie& child = (*root.Children)[i];
        const auto& e = expected[i];
        EXPECT_EQ(child.SectionSlots[0].Code, Section::Base);
        EXPECT_EQ(child.SectionSlots[0].Order, e.order);
        EXPECT_EQ(Kinds(child), e.kinds) << e.order;
        EXPECT_EQ(child.DataSeries[0].Formula, e.formula);
        // The children point at the root's X values and weights instead of holding their own.
        EXPECT_TRUE(child.XValues.SharesWith(root.XValues));
        EXPECT_TRUE(child.Weights.SharesWith(root.Weights));
        EXPECT_FALSE(child.CalcProblem);
        // EndAction ran: statistics and title.
        EXPECT_GT(child.DataSeries[0].Statistics.Count(), 0);
        EXPECT_EQ(child.ChartTitle, child.DataSeries[0].DisplayName());
    }
}

// Cumulative sums from R's cumsum() (a missing value read as 0); deviations
// against the mean of the present values, worked here.
TEST_F(BaseAxis, ValuesWithAndWithoutNulls) {
    const auto cumulative = [](const reference::TReferenceSet& set) {
        for (const auto& s : set.series)
            if (s.kind == SerieKind::Cumulative) return s.values;
        return std::vector<double>{};
    };
    // One reference set has no nulls and the other has some, so the sums and deviations are
    // checked both ways.
    for (const auto* set : {&reference::kYSmoothing, &reference::kYNSmoothing}) {
        TTimeSerie& root = Root(set->y);
        CalcBaseAxis(root);
        ExpectSerie(Child(root, Section::Base, 20)->DataSeries[0].Values, cumulative(*set), 1e-13,
                    "sum");

        double sum = 0;
        int present = 0;
        for (double y : set->y)
            if (!std::isnan(y)) sum += y, ++present;
        // The mean counts only present values; for {NAN, 3, NAN, 5} it is 8 / 2 = 4.
        const double mean = sum / present;
        std::vector<double> deviations, squares;
        for (double y : set->y) {
            deviations.push_back(y - mean);  // NaN stays NaN
            squares.push_back((y - mean) * (y - mean));
        }
        const TTimeSerie& dev = *Child(root, Section::Base, 5);
        ExpectSerie(dev.DataSeries[0].Values, deviations, 1e-13, "deviation");
        ExpectSerie(dev.DataSeries[1].Values, std::vector<double>(set->y.size(), 0.0), 0, "line");
        ExpectSerie(Child(root, Section::Base, 10)->DataSeries[0].Values, squares, 1e-13, "square");
    }
}

TEST_F(BaseAxis, LeadingNullStillGivesAnEntry) {
    TTimeSerie& root = Root({NAN, 3, NAN, 5});
    CalcBaseAxis(root);
    // A leading null counts as 0, so the sum opens at 0 instead of null, and a later null repeats
    // the running sum: 0, 3, 3, 8. The deviations against the mean 4 are -1 and 1, and the nulls
    // stay null.
    ExpectSerie(Child(root, Section::Base, 20)->DataSeries[0].Values, {0, 3, 3, 8}, 0, "sum");
    ExpectSerie(Child(root, Section::Base, 5)->DataSeries[0].Values, {NAN, -1, NAN, 1}, 0,
                "deviation");
}

// A root with no series and a root whose only serie is of the Info kind both give no charts.
TEST_F(BaseAxis, NothingWithoutOriginalData) {
    TTimeSerie& empty = list.Add();
    CalcBaseAxis(empty);
    EXPECT_EQ(empty.Children->Count(), 0);

    TTimeSerie& info = list.Add();
    info.XValues.Edit().Add(1.0);
    AddSerie(info, SerieKind::Info).Values.Add(1.0);
    CalcBaseAxis(info);
    EXPECT_EQ(info.Children->Count(), 0);
}

}  // namespace
}  // namespace qv
