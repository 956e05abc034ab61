#pragma once

// The box plot: the five-number summary and the mean of one serie, drawn by
// one routine for the widget, a picture file and the printer.

#include <optional>

#include <QRect>
#include <QWidget>

class QMenu;
class QPainter;

namespace qv {

struct TBoxPlotValues {
    std::optional<double> BoxMin, BoxMax, BoxQ1, BoxQ3, BoxMedian, BoxMean;
};

// Where the parts of the plot go in a control of the given size.
struct TBoxPlotGeometry {
    QRect plot;  // left, top, right, bottom as drawn (right and bottom inclusive of the line)
    int left = 0, top = 0, right = 0, bottom = 0;
    bool drawn = false;  // false: the frame only
    int q1 = 0, q3 = 0, y1 = 0, y2 = 0;
    std::optional<int> median, mean;
    int middle = 0, whiskerTop = 0, whiskerBottom = 0;
};

inline constexpr double kBoxPlotMarginRatio = 0.05;

TBoxPlotGeometry BoxPlotGeometry(int width, int height, const TBoxPlotValues& values, int plotKind,
                                 double marginRatio = kBoxPlotMarginRatio);
// Draws the plot over a surface of `width` × `height` pixels.
void PaintBoxPlot(QPainter& painter, int width, int height, const TBoxPlotValues& values,
                  int plotKind, double marginRatio = kBoxPlotMarginRatio);

class TPlot : public QWidget {
    Q_OBJECT
  public:
    explicit TPlot(QWidget* parent = nullptr);

    double MarginRatio = kBoxPlotMarginRatio;
    int PlotKind = 0;  // 0 the frame only, 1 the box plot

    void SetValues(const TBoxPlotValues& values);
    const TBoxPlotValues& Values() const { return fValues; }
    // The popup opened by the right mouse button.
    void SetPopup(QMenu* popup) { fPopup = popup; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    TBoxPlotValues fValues;
    QMenu* fPopup = nullptr;
};

}  // namespace qv
