/*
 * Checks LayOutGraphBox, the computation behind the chart box's layout: from the page width, the
 * scroll area's client width and the charts per row it derives a cell width and an item height,
 * then places each section's header and cells. Cells in the upper area use the page width, those
 * of scrolling sections the client width, while the item height follows the page's cell width in
 * every case shown. The traced numbers rest on a 5-pixel gap, a 30-pixel header and a height of
 * nine tenths of the cell width rounded up. Empty sections vanish, collapsed ones keep only their
 * header, and counts and sizes are clamped.
 */
#include "ui/charts/graph_box_layout.h"
#include "series/section_code.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A page of the given width with a scroll client 20 pixels narrower; every other field keeps its
// default.
TGraphBoxMetrics Metrics(int pageWidth, int perRow) {
    TGraphBoxMetrics m;
    m.PageWidth = pageWidth;
    m.ScrollClientWidth = pageWidth - 20;  // the scroll bar takes its part
    m.GraphsPerRow = perRow;
    return m;
}

// A section of `count` charts under `code`; `top` places it in the upper area that does not
// scroll.
TLayoutSection LayoutSection(int code, int count, bool top = false) {
    TLayoutSection s;
    s.Code = code;
    s.Count = count;
    s.Top = top;
    return s;
}

TEST(GraphBoxLayout, CellSizeFromThePageWidth) {
    // floor((1000 - 3 × 5) / 4) = 246; ceil(246 × 0.9) = 222.
    const TGraphBoxGeometry g =
        LayOutGraphBox(Metrics(1000, 4), {LayoutSection(Section::Statistics, 1)});
    EXPECT_EQ(g.CellWidth, 246);
    EXPECT_EQ(g.ItemHeight, 222);
    ASSERT_EQ(g.Sections.size(), 1u);
    // The scroll area's sections use its client width: floor((980 - 15) / 4) = 241.
    EXPECT_EQ(g.Sections[0].CellWidth, 241);
    // The first cell sits at the left edge under the 30-pixel header and one 5-pixel gap, hence
    // top 35, with the full item height.
    EXPECT_EQ(g.Sections[0].Cells[0], (TCellGeometry{0, 35, 240, 222}));
}

TEST(GraphBoxLayout, FiveChartsOnFourPerRowMakeTwoRows) {
    const TGraphBoxGeometry g =
        LayOutGraphBox(Metrics(1000, 4), {LayoutSection(Section::Differences, 5)});
    const TSectionGeometry& s = g.Sections[0];
    EXPECT_EQ(s.Rows, 2);
    EXPECT_EQ(s.PerRow, 4);
    // Content is two rows of 222 plus the gap between them, 449; the section adds its header and a
    // gap per row, 30 + 2 × 227 = 484.
    EXPECT_EQ(s.ContentHeight, 5 + 2 * 222);
    EXPECT_EQ(s.Height, 30 + 2 * (222 + 5));
    ASSERT_EQ(s.Cells.size(), 5u);
    // Row 2, column 1: top (2 − 1) × 222 + 30 + 2 × 5, left 0.
    EXPECT_EQ(s.Cells[4].Top, 222 + 30 + 10);
    EXPECT_EQ(s.Cells[4].Left, 0);
    // Row 1, column 4: left 3 × (5 + 241).
    EXPECT_EQ(s.Cells[3].Left, 3 * (5 + 241));
    EXPECT_EQ(s.Cells[3].Top, 35);
    // With one section the scrolling area is exactly that section's height.
    EXPECT_EQ(g.ScrollHeight, s.Height);
}

TEST(GraphBoxLayout, OriginalDataSpansThePageInTheUpperArea) {
    // The first cell is marked wide and one chart goes per row, so the chart spans the whole
    // 1200-pixel page rather than the 1180 of the scroll client.
    TLayoutSection top = LayoutSection(Section::Original, 1, true);
    top.WideCell = 0;
    top.RowCount = 1;
    const TGraphBoxGeometry g =
        LayOutGraphBox(Metrics(1200, 4), {top, LayoutSection(Section::Base, 2)});
    ASSERT_EQ(g.Sections.size(), 2u);
    EXPECT_TRUE(g.Sections[0].Top);
    EXPECT_EQ(g.Sections[0].Cells[0].Width, 1200);
    EXPECT_EQ(g.Sections[0].Cells[0].Left, 0);
    // The upper area holds one header, one item and one gap, and the scrolling sections start
    // again at y 0.
    EXPECT_EQ(g.UpperHeight, 30 + g.ItemHeight + 5);
    EXPECT_EQ(g.ScrollHeight, g.Sections[1].Height) << "the upper area is not scrolled";
    EXPECT_EQ(g.Sections[1].Y, 0);
}

TEST(GraphBoxLayout, DecompositionSectionsShowTwoPerRowWhenAsked) {
    TLayoutSection decomposition = LayoutSection(Section::DecompositionLinearAdd, 6);
    decomposition.IsDecomposition = true;
    // Five per row on 1000 pixels gives page cells of floor((1000 − 4 × 5) / 5) = 196, which sets
    // the height.
    TGraphBoxMetrics m = Metrics(1000, 5);
    TGraphBoxGeometry g = LayOutGraphBox(m, {decomposition});
    EXPECT_EQ(g.Sections[0].PerRow, 5);
    m.TwoOnRowForDecomposition = true;
    g = LayOutGraphBox(m, {decomposition, LayoutSection(Section::SeasonalLinearAdd, 6)});
    EXPECT_EQ(g.Sections[0].PerRow, 2);
    EXPECT_EQ(g.Sections[0].Rows, 3);
    // Two per row in the 980-pixel client: (980 − 5) / 2 = 487, and six charts fill three rows.
    EXPECT_EQ(g.Sections[0].CellWidth, (980 - 5) / 2);
    EXPECT_EQ(g.ItemHeight, 177) << "the height still follows five per row: ceil(196 × 0.9)";
    EXPECT_EQ(g.Sections[0].Cells[0].Height, 177);
    EXPECT_EQ(g.Sections[1].PerRow, 5) << "a seasonal section keeps the box's count";
}

TEST(GraphBoxLayout, CollapsedSectionsShowTheirHeaderOnly) {
    TLayoutSection first = LayoutSection(Section::CenteredMa, 3);
    first.Collapsed = true;
    const TGraphBoxGeometry g =
        LayOutGraphBox(Metrics(1000, 4), {first, LayoutSection(Section::ExpSmoothing, 1)});
    // A collapsed section keeps only its 30-pixel header and builds no cells.
    EXPECT_EQ(g.Sections[0].Height, 30);
    EXPECT_TRUE(g.Sections[0].Cells.empty());
    EXPECT_EQ(g.Sections[0].ContentHeight, 222) << "kept for expanding again";
    // Sections follow each other without a gap, so the next begins right under the collapsed
    // header.
    EXPECT_EQ(g.Sections[1].Y, 30);
    // The expanded section of one row adds its header, one item of 222 and one gap of 5.
    EXPECT_EQ(g.ScrollHeight, 30 + (30 + 227));
}

TEST(GraphBoxLayout, EmptySectionsAreLeftOut) {
    const TGraphBoxGeometry g =
        LayOutGraphBox(Metrics(1000, 4), {LayoutSection(Section::Statistics, 0),
                                          LayoutSection(Section::Differences, 2),
                                          LayoutSection(Section::Transformations, 0)});
    // Both empty sections vanish, the one before the charts as well as the one after.
    ASSERT_EQ(g.Sections.size(), 1u);
    EXPECT_EQ(g.Sections[0].Code, Section::Differences);
}

TEST(GraphBoxLayout, CountsAndSizesStayWithinTheirLimits) {
    // Charts per row are held between 1 and 10.
    EXPECT_EQ(ClampGraphsPerRow(0), 1);
    EXPECT_EQ(ClampGraphsPerRow(-3), 1);
    EXPECT_EQ(ClampGraphsPerRow(7), 7);
    EXPECT_EQ(ClampGraphsPerRow(25), 10);

    // A page narrower than its gaps, or no page at all: cells of at least one pixel.
    for (int width : {0, -50, 3, 40}) {
        TLayoutSection own = LayoutSection(Section::Regression, 12);
        own.RowCount = 40;  // clamped to 10 as well
        // 99 per row in the metrics is clamped to 10, just as the section's own count of 40 is.
        const TGraphBoxGeometry g = LayOutGraphBox(Metrics(width, 99), {own});
        EXPECT_GE(g.CellWidth, 1) << width;
        EXPECT_GE(g.ItemHeight, 1) << width;
        EXPECT_EQ(g.Sections[0].PerRow, 10) << width;
        for (const TCellGeometry& c : g.Sections[0].Cells) {
            EXPECT_GE(c.Width, 1) << width;
            EXPECT_GE(c.Height, 1) << width;
        }
    }
    TGraphBoxMetrics m = Metrics(1000, 4);
    m.HeightRatio = -1;  // no sense: the usual ratio
    // With the default ratio the item height is again ceil(246 × 0.9) = 222.
    EXPECT_EQ(LayOutGraphBox(m, {LayoutSection(Section::Statistics, 1)}).ItemHeight, 222);
}

}  // namespace
}  // namespace qv
