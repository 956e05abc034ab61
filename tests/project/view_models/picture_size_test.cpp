/*
 * Checks the picture-size choice for exporting a chart and the look applied to a published chart.
 * OfferedPictureSize widens small cells and derives a height. Valid clamps each field into its
 * limits. ApplyPublishedLook fills in titles without replacing an axis title that is already set.
 */
#include "project/view_models/picture_size.h"

#include <gtest/gtest.h>

#include "project/view_models/chart_description.h"

namespace qv {
namespace {

TEST(PictureSize, OfferedSizeGrowsSmallChartsAndValuesStayInRange) {
    // The 600 × 100 cell is widened to 1200, and its height becomes half of that width, 600.
    const TPictureSize flat = OfferedPictureSize(600, 100);
    EXPECT_EQ(flat.Width, 1200);
    EXPECT_EQ(flat.Height, 600) << "a flat cell keeps half the width";
    // A cell of at least that size is offered unchanged.
    const TPictureSize big = OfferedPictureSize(1600, 1000);
    EXPECT_EQ(big.Width, 1600);
    EXPECT_EQ(big.Height, 1000);
    EXPECT_EQ(OfferedPictureSize(0, 0).Width, 1200);

    // Each field is clamped on its own: width 0 rises to the smallest size, height 50000 falls to
    // the largest, and 5 dpi rises to the lowest resolution.
    const TPictureSize odd = TPictureSize{0, 50000, 5}.Valid();
    EXPECT_EQ(odd.Width, TPictureSize::kSmallest);
    EXPECT_EQ(odd.Height, TPictureSize::kLargest);
    EXPECT_EQ(odd.DotsPerInch, TPictureSize::kLowestResolution);
}

TEST(PictureSize, PublishedLookShowsTitlesAndLegend) {
    TChartDescription chart;
    chart.Series.emplace_back();
    chart.Left.Title = "Own";
    ApplyPublishedLook(chart, "Sales", "Month", "Units");
    EXPECT_TRUE(chart.TitleVisible);
    EXPECT_EQ(chart.Title, "Sales");
    EXPECT_EQ(chart.Bottom.Title, "Month");
    // Only an empty axis title is filled, so the left title set beforehand survives.
    EXPECT_EQ(chart.Left.Title, "Own") << "a title of its own stays";
    EXPECT_TRUE(chart.Legend.Visible);
}

}  // namespace
}  // namespace qv
