/*
 * Works out where each part of a horizontal box plot goes for a given surface size and draws it
 * with a QPainter. BoxPlotGeometry only computes positions. PaintBoxPlot calls it on every draw,
 * so the layout always follows the size it is given. TPlot keeps the values, repaints through
 * PaintBoxPlot, and opens its popup on a right click.
 */
#include "ui/charts/box_plot.h"

#include <cmath>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

TBoxPlotGeometry BoxPlotGeometry(int width, int height, const TBoxPlotValues& v, int plotKind,
                                 double marginRatio) {
    TBoxPlotGeometry g;
    // The side margins are twice the top and bottom ones: width 200 at ratio 0.05 gives dx 10, so
    // left 20 and right 180.
    const int dx = static_cast<int>(std::ceil(width * marginRatio));
    const int dy = static_cast<int>(std::ceil(height * marginRatio));
    g.left = 2 * dx;
    g.right = width - 2 * dx;
    g.top = dy;
    g.bottom = height - dy;
    g.plot = QRect(QPoint(g.left, g.top), QPoint(g.right, g.bottom));
    // Min, max, Q1 and Q3 are required, and plotKind must be 1. Otherwise only the frame is laid
    // out and drawn stays false. Median and mean are optional.
    if (plotKind != 1 || !v.BoxMin || !v.BoxMax || !v.BoxQ1 || !v.BoxQ3) return g;
    const double range = *v.BoxMax - *v.BoxMin;
    // All values being equal would make the scale divide by zero; a non-finite range is turned
    // away as well.
    if (range == 0 || !std::isfinite(range)) return g;
    const double f = (g.right - g.left) / range;
    const auto x = [&](double value) {
        // Maps min to left and max to right. With min 0, max 10, left 20 and right 180, f is 16,
        // so Q1 2.5 lands at 60.
        return g.left + static_cast<int>(std::ceil((value - *v.BoxMin) * f));
    };
    // The box fills the middle 70% of the height. Height 100 gives top 5, bottom 95, e 14, y1 19
    // and y2 81. The whisker caps then run from 40 to 60.
    const int e = static_cast<int>(std::ceil((g.bottom - g.top) * 0.15));
    g.y1 = g.top + e;
    g.y2 = g.bottom - e;
    g.q1 = x(*v.BoxQ1);
    g.q3 = x(*v.BoxQ3);
    if (v.BoxMedian) g.median = x(*v.BoxMedian);
    if (v.BoxMean) g.mean = x(*v.BoxMean);
    g.middle = g.top + (g.bottom - g.top) / 2;
    const int w = static_cast<int>(std::floor(e * 1.5));
    g.whiskerTop = g.y1 + w;
    g.whiskerBottom = g.y2 - w;
    g.drawn = true;
    return g;
}

void PaintBoxPlot(QPainter& painter, int width, int height, const TBoxPlotValues& values,
                  int plotKind, double marginRatio) {
    painter.save();
    // A grey one-pixel frame over white fills the whole surface. save and restore leave the
    // caller's painter as it was.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(192, 192, 192), 0));
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width - 1, height - 1);
    const TBoxPlotGeometry g = BoxPlotGeometry(width, height, values, plotKind, marginRatio);
    if (g.drawn) {
        QPen pen(Qt::black, 0, Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(QColor(230, 230, 230));
        // The outline of a stroked QRect reaches one pixel past its size, so shrinking it by one
        // puts the box edges exactly on q1…q3 and y1…y2.
        painter.drawRect(QRect(QPoint(g.q1, g.y1), QPoint(g.q3, g.y2)).adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        if (g.median) painter.drawLine(*g.median, g.y1, *g.median, g.y2 - 1);
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // Dotted whiskers: caps at min and max, and lines from each cap to the box at mid-height.
        painter.drawLine(g.left, g.whiskerTop, g.left, g.whiskerBottom - 1);
        painter.drawLine(g.left, g.middle, g.q1 - 1, g.middle);
        painter.drawLine(g.right, g.whiskerTop, g.right, g.whiskerBottom - 1);
        painter.drawLine(g.q3, g.middle, g.right - 1, g.middle);
        if (g.mean) {
            pen.setStyle(Qt::SolidLine);
            painter.setPen(pen);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // The mean is an 8-pixel circle; only it is antialiased.
            painter.drawEllipse(QRect(*g.mean - 4, g.middle - 4, 8, 8));
        }
    }
    painter.restore();
}

TPlot::TPlot(QWidget* parent) : QWidget(parent) {
    // PaintBoxPlot paints every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPlot::SetValues(const TBoxPlotValues& values) {
    fValues = values;
    update();
}

void TPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBoxPlot(painter, width(), height(), fValues, PlotKind, MarginRatio);
}

void TPlot::mousePressEvent(QMouseEvent* event) {
    // A right click opens the popup at the cursor, when there is one. Every other press goes to
    // QWidget.
    if (event->button() == Qt::RightButton && fPopup) {
        fPopup->popup(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace qv
