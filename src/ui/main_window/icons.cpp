/*
 * Paints the program's icons with QPainter on transparent 32×32 pixmaps, and renders the logo from
 * an SVG resource at several sizes. Each icon is a lambda handed to Draw, which turns on
 * antialiasing and wraps the pixmap in a QIcon. All coordinates are pixels of that 32×32 canvas.
 * Sheet draws the page outline shared by the project, import and export icons and leaves the pen
 * in the accent colour for the caller.
 */
#include "ui/main_window/icons.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "ui/main_window/page_layout.h"

namespace qv {
namespace {

QPixmap Canvas(int size = 32) {
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is filled transparent before painting.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The colours shared by the icons, as RGB.
const QColor kBlue(40, 100, 175), kDark(60, 60, 60), kGreen(60, 140, 70), kRed(190, 50, 50),
    kAmber(230, 160, 30);

QIcon Draw(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap = Canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

void Sheet(QPainter& p, const QColor& color) {
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(Qt::white);
    // A white page 22 wide and 26 high at (5, 3), with corners of radius 2 and a dark 1.5 px
    // outline.
    p.drawRoundedRect(QRectF(5, 3, 22, 26), 2, 2);
    // Left as the pen for the caller's strokes, 2 px in the given colour.
    p.setPen(QPen(color, 2));
}

}  // namespace

QIcon ProjectIcon(int image) {
    // The time serie project gets a line chart on the sheet; any other image gets the ruled sheet
    // below.
    if (image == kImageTimeSerieProject)
        return Draw([](QPainter& p) {
            Sheet(p, kBlue);
            p.drawPolyline(QPolygonF({{8, 23}, {12, 17}, {16, 20}, {20, 11}, {24, 14}}));
        });
    return Draw([image](QPainter& p) {
        Sheet(p, kGreen);
        p.setPen(QPen(kGreen, 1.2));
        // Four rules, at y = 9, 14, 19 and 24.
        for (int y = 9; y <= 24; y += 5) p.drawLine(8, y, 24, y);
        p.drawLine(14, 6, 14, 26);
        if (image == kImageNewData) {
            p.setPen(Qt::NoPen);
            p.setBrush(kAmber);
            // The badge is centred at (24, 24) with radius 6, so it reaches x = 30 and stays
            // inside the canvas.
            p.drawEllipse(QPointF(24, 24), 6, 6);
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(QPointF(24, 20.5), QPointF(24, 27.5));
            p.drawLine(QPointF(20.5, 24), QPointF(27.5, 24));
        }
    });
}

QIcon CommandIcon(TCommandIcon icon) {
    switch (icon) {
        case TCommandIcon::Settings:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 4, Qt::SolidLine, Qt::RoundCap));
                // Eight teeth, 45° apart, each drawn 8 to 12 px from the centre; save and restore
                // reset the transform before each turn.
                for (int i = 0; i < 8; ++i) {
                    p.save();
                    p.translate(16, 16);
                    p.rotate(45 * i);
                    p.drawLine(0, 8, 0, 12);
                    p.restore();
                }
                p.setPen(QPen(kDark, 3));
                p.setBrush(Qt::white);
                // The white ring is drawn last so that it covers the inner ends of the teeth.
                p.drawEllipse(QPointF(16, 16), 7, 7);
            });
        case TCommandIcon::Print:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                // Paper, printer body and output sheet are drawn in this order, so each one
                // overlaps the last.
                p.drawRect(QRectF(9, 4, 14, 10));
                p.setBrush(QColor(200, 200, 200));
                p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(9, 19, 14, 9));
            });
        case TCommandIcon::Exit:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 2));
                p.drawRect(QRectF(6, 4, 14, 24));
                p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(14, 16, 28, 16);
                p.drawLine(23, 11, 28, 16);
                p.drawLine(23, 21, 28, 16);
            });
        case TCommandIcon::Cut:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 2));
                p.drawLine(10, 4, 20, 20);
                p.drawLine(22, 4, 12, 20);
                p.drawEllipse(QPointF(10, 24), 4, 4);
                p.drawEllipse(QPointF(22, 24), 4, 4);
            });
        case TCommandIcon::Copy:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(5, 4, 15, 18));
                // The second sheet is drawn later and covers part of the first.
                p.drawRect(QRectF(12, 10, 15, 18));
            });
        case TCommandIcon::Paste:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(QColor(205, 170, 110));
                p.drawRoundedRect(QRectF(5, 5, 18, 23), 2, 2);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(13, 12, 14, 17));
            });
        case TCommandIcon::Help:
            return Draw([](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(kBlue);
                p.drawEllipse(QPointF(16, 16), 13, 13);
                p.setPen(Qt::white);
                QFont f = p.font();
                f.setBold(true);
                f.setPixelSize(20);
                p.setFont(f);
                // The mark is centred over the whole canvas.
                p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, "?");
            });
        case TCommandIcon::Close:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(9, 9, 23, 23);
                p.drawLine(23, 9, 9, 23);
            });
        case TCommandIcon::Import:
            return Draw([](QPainter& p) {
                Sheet(p, kGreen);
                p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(16, 8, 16, 22);
                p.drawLine(11, 17, 16, 22);
                p.drawLine(21, 17, 16, 22);
            });
        case TCommandIcon::Forecast:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kBlue, 2.5));
                p.drawPolyline(QPolygonF({{4, 24}, {9, 18}, {13, 21}, {18, 13}}));
                p.setPen(QPen(kAmber, 2.5, Qt::DotLine));
                p.drawPolyline(QPolygonF({{18, 13}, {23, 15}, {28, 7}}));
            });
        case TCommandIcon::Collapse:
        case TCommandIcon::Expand:
            return Draw([icon](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(6, 6, 20, 20));
                p.setPen(QPen(kBlue, 3));
                p.drawLine(11, 16, 21, 16);
                // The horizontal bar alone is the collapse sign; Expand adds the vertical bar to
                // make a plus.
                if (icon == TCommandIcon::Expand) p.drawLine(16, 11, 16, 21);
            });
        case TCommandIcon::SelectAll:
        case TCommandIcon::DeselectAll:
        case TCommandIcon::InvertSelection:
            return Draw([icon](QPainter& p) {
                for (int i = 0; i < 2; ++i) {
                    // Two boxes, 11 px wide, at x = 4 and x = 17.
                    const QRectF box(4 + 13 * i, 10, 11, 11);
                    p.setPen(QPen(kDark, 1.5));
                    p.setBrush(Qt::white);
                    p.drawRect(box);
                    // SelectAll ticks both boxes, InvertSelection only the first and DeselectAll
                    // none.
                    const bool checked = icon == TCommandIcon::SelectAll ||
                                         (icon == TCommandIcon::InvertSelection && i == 0);
                    if (checked) {
                        p.setPen(QPen(kGreen, 2.2));
                        p.drawPolyline(
                            QPolygonF({box.topLeft() + QPointF(2, 6), box.topLeft() + QPointF(5, 9),
                                       box.topLeft() + QPointF(10, 2)}));
                    }
                }
            });
        case TCommandIcon::HideErrors:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kRed, 2));
                p.setBrush(QColor(250, 225, 225));
                p.drawPolygon(QPolygonF({{16, 4}, {29, 27}, {3, 27}}));
                p.setPen(QPen(kRed, 2.5));
                p.drawLine(16, 11, 16, 19);
                p.drawPoint(16, 23);
            });
        case TCommandIcon::Export:
            return Draw([](QPainter& p) {
                Sheet(p, kGreen);
                p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(9, 16, 23, 16);
                p.drawLine(18, 11, 23, 16);
                p.drawLine(18, 21, 23, 16);
            });
        case TCommandIcon::SectionMinimise:
        case TCommandIcon::SectionMaximise:
            return Draw([icon](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(kDark);
                // Minimise points up, with its apex at y = 11 above a base at y = 20; maximise is
                // the same shape pointing down.
                if (icon == TCommandIcon::SectionMinimise)
                    p.drawPolygon(QPolygonF({{8, 20}, {24, 20}, {16, 11}}));
                else
                    p.drawPolygon(QPolygonF({{8, 12}, {24, 12}, {16, 21}}));
            });
        case TCommandIcon::Zoom:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(19, 19, 27, 27);
                p.setPen(QPen(kDark, 2));
                p.setBrush(QColor(225, 238, 250));
                p.drawEllipse(QPointF(13, 13), 8, 8);
            });
        case TCommandIcon::FocusSummary:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(4, 6, 16, 20));
                p.setPen(QPen(kDark, 1.2));
                for (int y = 11; y <= 21; y += 5) p.drawLine(7, y, 17, y);
                p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(18, 16, 28, 16);
                p.drawLine(23, 11, 28, 16);
                p.drawLine(23, 21, 28, 16);
            });
        case TCommandIcon::Graph:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.drawLine(5, 4, 5, 27);
                p.drawLine(5, 27, 28, 27);
                p.setPen(QPen(kBlue, 2.5));
                p.drawPolyline(QPolygonF({{7, 22}, {12, 14}, {17, 18}, {22, 8}, {27, 12}}));
            });
        case TCommandIcon::Data:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(4, 5, 24, 22));
                p.setBrush(QColor(200, 215, 235));
                p.drawRect(QRectF(4, 5, 24, 6));
                p.drawLine(14, 5, 14, 27);
                for (int y = 16; y <= 22; y += 5) p.drawLine(4, y, 28, y);
            });
        case TCommandIcon::Actions:
            return Draw([](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(kAmber);
                p.drawPolygon(
                    QPolygonF({{18, 3}, {8, 18}, {15, 18}, {12, 29}, {24, 12}, {17, 12}}));
            });
        case TCommandIcon::Preferences:
            return Draw([](QPainter& p) {
                p.setPen(QPen(kDark, 4, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(9, 23, 19, 13);
                p.setPen(QPen(kDark, 2.5));
                p.setBrush(Qt::NoBrush);
                // Angles are in sixteenths of a degree: the arc starts at 200° and spans 270°.
                p.drawArc(QRectF(16, 4, 12, 12), 200 * 16, 270 * 16);
            });
    }
    // An enum value outside the listed cases gives a null QIcon.
    return {};
}

QPixmap LogoPixmap(int size) {
    QPixmap pixmap = Canvas(size);
    QSvgRenderer renderer(QStringLiteral(":/quorvane/quorvane.svg"));
    QPainter painter(&pixmap);
    // The renderer scales the SVG to the whole pixmap, whatever its size.
    renderer.render(&painter);
    return pixmap;
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Each size is drawn separately, so QIcon can pick the closest one instead of scaling a single
    // image.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(LogoPixmap(size));
    return icon;
}

}  // namespace qv
