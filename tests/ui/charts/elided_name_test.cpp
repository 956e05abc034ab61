/*
 * Checks how ElideName shortens a chart name to a pixel width measured with the application font,
 * keeping the part that tells two similar names apart instead of simply cutting the end. The cases
 * cover two long names differing in one parameter, a single name, and a list whose first name is
 * kept whole while a later one is cut.
 */
#include "ui/charts/elided_name.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

// U+2026, the single horizontal ellipsis character that marks where text was cut.
const QString kEllipsis(QChar(0x2026));

TEST(ElideName, KeepsWhatTellsChartsApartAndFitsTheWidth) {
    const QFontMetrics metrics(QApplication::font());
    const QString a = "Holt-Winters triple exponential smoothing(0.1,0.3,0.5), Original copy";
    const QString b = "Holt-Winters triple exponential smoothing(0.1,0.3,0.7), Original copy";
    // Three fifths of the full width forces a cut yet leaves room for both the start and the
    // differing end.
    const int width = metrics.horizontalAdvance(a) * 3 / 5;

    EXPECT_EQ(ElideName(metrics, a, metrics.horizontalAdvance(a)), a) << "a name that fits";

    const QString shownA = ElideName(metrics, a, width);
    const QString shownB = ElideName(metrics, b, width);
    EXPECT_LE(metrics.horizontalAdvance(shownA), width);
    EXPECT_NE(shownA, shownB) << "the parameters stay in view";
    EXPECT_TRUE(shownA.contains(kEllipsis)) << shownA.toStdString();
    EXPECT_TRUE(shownA.startsWith("Holt")) << shownA.toStdString();
    EXPECT_TRUE(shownA.endsWith("0.5), Original copy")) << shownA.toStdString();

    // A single series' name loses its middle.
    const QString single = "Holt-Winters triple exponential smoothing(0.1,0.3,0.5)";
    // At half its width the name cannot keep both ends whole, and the end holding the last
    // parameter must survive.
    const int narrow = metrics.horizontalAdvance(single) / 2;
    const QString shownSingle = ElideName(metrics, single, narrow);
    EXPECT_LE(metrics.horizontalAdvance(shownSingle), narrow);
    EXPECT_TRUE(shownSingle.endsWith("0.5)")) << shownSingle.toStdString();

    // Long names after the first give up their end, not the first name.
    const QString acf = "ACF (correlogram), Significance limit (top), Significance limit (bottom)";
    // The room is exactly the first name plus the start of the second, so the cut falls inside the
    // second name and closes the text.
    const int room = metrics.horizontalAdvance("ACF (correlogram), Significance limit");
    const QString shownAcf = ElideName(metrics, acf, room);
    EXPECT_LE(metrics.horizontalAdvance(shownAcf), room);
    EXPECT_TRUE(shownAcf.startsWith("ACF (correlogram), Significance l")) << shownAcf.toStdString();
    EXPECT_TRUE(shownAcf.endsWith(kEllipsis)) << shownAcf.toStdString();
}

}  // namespace
}  // namespace qv
