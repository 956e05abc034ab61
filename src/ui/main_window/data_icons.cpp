/*
 * Paints the data commands' icons in code rather than loading images. Each public function hands a
 * drawing lambda to Draw, which paints it antialiased onto a transparent 32×32 pixmap and wraps
 * the result in a QIcon. Badge gives the column type icons a shared look: a rounded coloured box
 * with bold white text. The palette constants keep colours consistent across icons. Each call
 * paints a new icon.
 */
#include "ui/main_window/data_icons.h"

#include <functional>

#include <QPainter>
#include <QPixmap>

namespace qv {
namespace {

const QColor kBlue(40, 100, 175), kDark(60, 60, 60), kGreen(60, 140, 70), kRed(190, 50, 50),
    kAmber(230, 160, 30);

// The painter lives only inside this function, so painting has ended before the pixmap is turned
// into an icon.
QIcon Draw(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

void Badge(QPainter& p, const QColor& color, const QString& text) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The box spans 1 to 31 across and 6 to 26 down, leaving a margin in the 32 pixel square; the
    // text is centred in the same rectangle.
    p.drawRoundedRect(QRectF(1, 6, 30, 20), 4, 4);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRectF(1, 6, 30, 20), Qt::AlignCenter, text);
}

}  // namespace

QIcon ColumnTypeIcon(TColumnType type) {
    switch (type) {
        case TColumnType::Text:
            return Draw([](QPainter& p) { Badge(p, kAmber, "abc"); });
        case TColumnType::Date:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(4, 6, 24, 22));
                p.setBrush(kRed);
                p.drawRect(QRectF(4, 6, 24, 6));
                p.setPen(QPen(kDark, 2));
                // The loops paint a 3 by 2 grid of day dots: x at 9, 16 and 23, and y at 16 and
                // 22.
                for (int x = 9; x <= 23; x += 7)
                    for (int y = 16; y <= 24; y += 6) p.drawPoint(x, y);
            });
        case TColumnType::Number:
            return Draw([](QPainter& p) { Badge(p, kBlue, "123"); });
        // Any other type, including an unset one, gets a grey question-mark badge.
        default:
            return Draw([](QPainter& p) { Badge(p, QColor(150, 150, 150), "?"); });
    }
}

QIcon MoreAxisIcon() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(kDark, 1.5));
        p.drawLine(5, 4, 5, 27);
        p.drawLine(5, 27, 29, 27);
        p.setPen(QPen(kBlue, 2.2));
        // Two offset polylines under the axes stand for several value series in one chart.
        p.drawPolyline(QPolygonF({{7, 22}, {13, 15}, {19, 18}, {27, 8}}));
        p.setPen(QPen(kGreen, 2.2));
        p.drawPolyline(QPolygonF({{7, 25}, {13, 21}, {19, 23}, {27, 16}}));
    });
}

QIcon RandomDataIcon() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(kDark, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(kDark);
        // Five dots in the layout of a die's five face.
        for (const QPointF& dot :
             {QPointF(10, 10), QPointF(16, 16), QPointF(22, 22), QPointF(22, 10), QPointF(10, 22)})
            p.drawEllipse(dot, 2.3, 2.3);
    });
}

QIcon ClearDataIcon() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(kDark, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
        p.setPen(QPen(kGreen, 1.2));
        for (int y = 9; y <= 24; y += 5) p.drawLine(8, y, 24, y);
        // A red cross with round caps is drawn over the lower right of the ruled sheet.
        p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(15, 15, 27, 27);
        p.drawLine(27, 15, 15, 27);
    });
}

QIcon DataWizardIcon() {
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(120, 80, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 27, 22, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(kAmber);
        // The eight points alternate between tips and inner corners around the centre (24, 9): the
        // tips are 7 pixels out, the inner corners 2 pixels across and down.
        const QPointF star[] = {{24, 2},  {26, 7},  {31, 9}, {26, 11},
                                {24, 16}, {22, 11}, {17, 9}, {22, 7}};
        p.drawPolygon(star, 8);
    });
}

}  // namespace qv
