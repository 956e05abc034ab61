/*
 * Checks the periodogram stage: for the reference data it charts one serie of ordinates at X 1 …
 * 24 under Section::Periodogram order 10, matching the R reference within 1e-12. It replaces that
 * chart when rerun, and it flags a chart whose data holds a null with "Calc problem.".
 */
#include "series/periodogram.h"

#include <cmath>
#include <vector>

#include "series/stage_fixture.h"
#include "stat/inference_reference.h"

namespace qv {
namespace {

using Periodogram = TStageTest;

// The ordinates against R's raw periodogram without taper or detrending
// (stat/reference/inference_reference.R).
TEST_F(Periodogram, ChartOfTheOriginalData) {
    TTimeSerie& root = Root(reference::kLh);
    CalcPeriodogram(root);
    ASSERT_EQ(CountInSection(root, Section::Periodogram), 1);
    const TTimeSerie& chart = *Child(root, Section::Periodogram, 10);
    EXPECT_FALSE(chart.CalcProblem);
    ASSERT_EQ(chart.DataSeries.Count(), 1);
    const TDataSerie& serie = chart.DataSeries[0];
    EXPECT_EQ(serie.Kind, SerieKind::Periodogram);
    ASSERT_EQ(serie.Values.Count(), 24);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(chart.XValues->GetNumber(k), k + 1);
        EXPECT_NEAR(serie.Values.GetNumber(k), reference::kPeriodogramLh[size_t(k)], 1e-12);
    }
    // Again: the section is replaced, not added to.
    CalcPeriodogram(root);
    EXPECT_EQ(CountInSection(root, Section::Periodogram), 1);
}

TEST_F(Periodogram, NullValueIsAProblem) {
    // A null anywhere in the data still yields the chart, marked as a problem rather than left
    // out.
    TTimeSerie& root = Root({1, 2, NAN, 4, 5, 6});
    CalcPeriodogram(root);
    const TTimeSerie* chart = Child(root, Section::Periodogram, 10);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->CalcProblem);
    EXPECT_EQ(chart->ProblemText, "Calc problem.");
}

}  // namespace
}  // namespace qv
