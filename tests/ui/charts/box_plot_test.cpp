/*
 * Checks the box plot in a 210 × 50 chart: BoxPlotGeometry turns the six values and a kind into
 * pixel positions, and the painting test probes PaintBoxPlot's pixels at the positions the
 * geometry test expects. A range of zero width, a missing Q1 or kind 0 leave only the frame, while
 * a missing median or mean drops just that mark.
 */
#include "ui/charts/box_plot.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

// One value set shared by every test; against the geometry below its six numbers land in order at
// x 22, 188, 56, 122, 97 and 77, so the first two span the plot and the rest fall between.
const TBoxPlotValues kExample{0, 10, 2, 6, 4.5, 3.3};

TEST(BoxPlot, GeometryOfTheWorkedExample) {
    // Vertically the plot keeps 3 pixels at top and bottom, the box runs from y 10 to 40 around
    // the middle 25, and the whiskers cover 20 to 30.
    const TBoxPlotGeometry g = BoxPlotGeometry(210, 50, kExample, 1);
    ASSERT_TRUE(g.drawn);
    EXPECT_EQ(g.left, 22);
    EXPECT_EQ(g.right, 188);
    EXPECT_EQ(g.top, 3);
    EXPECT_EQ(g.bottom, 47);
    EXPECT_EQ(g.y1, 10);
    EXPECT_EQ(g.y2, 40);
    EXPECT_EQ(g.q1, 56);
    EXPECT_EQ(g.q3, 122);
    EXPECT_EQ(g.median, 97);
    EXPECT_EQ(g.mean, 77);
    EXPECT_EQ(g.middle, 25);
    EXPECT_EQ(g.whiskerTop, 20);
    EXPECT_EQ(g.whiskerBottom, 30);
}

TEST(BoxPlot, MissingValuesLeaveOutTheirParts) {
    // With the lowest and highest value both 0 the range has no width, so nothing can be placed.
    TBoxPlotValues flat = kExample;
    flat.BoxMax = 0;
    flat.BoxMin = 0;
    EXPECT_FALSE(BoxPlotGeometry(210, 50, flat, 1).drawn);
    TBoxPlotValues noQ1 = kExample;
    noQ1.BoxQ1.reset();
    EXPECT_FALSE(BoxPlotGeometry(210, 50, noQ1, 1).drawn);
    EXPECT_FALSE(BoxPlotGeometry(210, 50, kExample, 0).drawn) << "kind 0 draws the frame only";
    // Without median and mean the box is still drawn and only their positions come back empty.
    TBoxPlotValues partial = kExample;
    partial.BoxMedian.reset();
    partial.BoxMean.reset();
    const TBoxPlotGeometry g = BoxPlotGeometry(210, 50, partial, 1);
    EXPECT_TRUE(g.drawn);
    EXPECT_FALSE(g.median);
    EXPECT_FALSE(g.mean);
}

QImage Paint(const TBoxPlotValues& values) {
    QImage image(210, 50, QImage::Format_RGB32);
    // Magenta shows in any pixel left unpainted, so the silver and white probes prove the frame
    // and background are drawn.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PaintBoxPlot(painter, 210, 50, values, 1);
    return image;
}

TEST(BoxPlot, DrawsTheBoxMedianWhiskersAndMean) {
    const QImage image = Paint(kExample);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(192, 192, 192)) << "silver frame";
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(56, 20), QColor(Qt::black)) << "box left edge at Q1";
    EXPECT_EQ(image.pixelColor(70, 15), QColor(230, 230, 230)) << "box fill";
    EXPECT_EQ(image.pixelColor(97, 15), QColor(Qt::black)) << "median line";
    // The dotted whiskers: black dots at x 22 and 188 only between y 20 and 29.
    const auto blackInColumn = [&](int x, int from, int to) {
        int count = 0;
        for (int y = from; y <= to; ++y) count += image.pixelColor(x, y) == QColor(Qt::black);
        return count;
    };
    // The whiskers are dotted, so only some of the ten pixels from y 20 to 29 are black; four is
    // the least asked.
    EXPECT_GE(blackInColumn(22, 20, 29), 4) << "left whisker";
    EXPECT_GE(blackInColumn(188, 20, 29), 4) << "right whisker";
    EXPECT_EQ(blackInColumn(22, 4, 19) + blackInColumn(22, 30, 46), 0)
        << "whiskers end at y1 + w, y2 - w";
    int horizontal = 0;
    for (int x = 23; x < 56; ++x) horizontal += image.pixelColor(x, 25) == QColor(Qt::black);
    EXPECT_GE(horizontal, 10) << "dotted line from the left whisker to Q1";
    // x 77 is the mean's centre inside the box, so the unfilled circle leaves the box fill there,
    // while x 81 falls on its dark outline.
    EXPECT_EQ(image.pixelColor(77, 25), QColor(230, 230, 230)) << "inside the mean circle";
    EXPECT_LT(image.pixelColor(81, 25).lightness(), 200) << "the mean circle";

    TBoxPlotValues flat = kExample;
    flat.BoxMax = 0;
    flat.BoxMin = 0;
    const QImage frame = Paint(flat);
    EXPECT_EQ(frame.pixelColor(97, 15), QColor(Qt::white)) << "min = max: the frame only";
}

}  // namespace
}  // namespace qv
