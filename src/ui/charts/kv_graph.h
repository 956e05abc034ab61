#pragma once

// The chart control: draws a chart description with QCustomPlot. It keeps
// the look the graph box built (the base look) and the time serie's own
// graph setting, and shows the base look with the setting applied over it.
// The mouse inside the axes reports the axis values; a press reports the
// button so the owner can select the chart or open its popup. Ctrl and the
// wheel zoom the chart at the mouse, dragging with the left button pans it,
// and a double click shows the whole chart again; the wheel alone is left to
// the page around the chart.

#include <optional>

#include <qcustomplot.h>
#include <QImage>

#include "project/view_models/chart_description.h"
#include "settings/graph_setting.h"

namespace qv {

// A chart colour as the toolkit's colour (the "no colour" value is transparent).
QColor ToQColor(const TColor& color);
TColor FromQColor(const QColor& color);
QPen ChartPen(const TChartPen& pen);
QBrush ChartBrush(const TChartBrush& brush);
QCPScatterStyle::ScatterShape PointerShape(std::uint8_t style);

class TKVGraph : public QCustomPlot {
    Q_OBJECT
  public:
    explicit TKVGraph(QWidget* parent = nullptr);

    // The look built for the chart, without the time serie's own setting.
    void SetBaseLook(TChartDescription base);
    const TChartDescription& BaseLook() const { return fBase; }
    // The time serie's own setting, applied over the base look.
    void SetSetting(const TKVGraph_Setting& setting);
    const TKVGraph_Setting& Setting() const { return fSetting; }
    // Shows the base look with the setting applied in one step.
    void SetChart(TChartDescription base, const TKVGraph_Setting& setting);
    // What the chart shows: the base look with the setting applied.
    const TChartDescription& Description() const { return fShown; }

    // The background alone: for the selection highlight, without drawing the series again.
    void SetBaseBackground(TColor color);

    // Copies the chart of `source` into `target` (its base look and setting).
    static void CopyChart(const TKVGraph& source, TKVGraph& target);

    // A picture of the chart at its current size (or `size`), drawn from a
    // copy; `background` replaces the chart's colour in the picture only.
    QImage Picture(std::optional<TColor> background = std::nullopt, QSize size = {}) const;

    // The axis values at a point of the widget; none outside the axes.
    std::optional<QPointF> AxisValuesAt(const QPoint& position) const;

    // Zooms both axes around a point of the widget (`factor` < 1 zooms in).
    void ZoomAt(const QPoint& position, double factor);
    // Moves both axes as if the point `from` was dragged to `to`.
    void PanBy(const QPoint& from, const QPoint& to);
    // Whether zooming or panning changed the axes since the chart was drawn.
    bool ViewChanged() const { return fViewChanged; }
    // The axes as the chart was drawn.
    void ResetView();

  signals:
    void MousePosition(double x, double y);
    void MouseLeftAxes();
    void Pressed(Qt::MouseButton button, const QPoint& globalPosition);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Draw();
    void DrawSeries(const TChartSeries& series, bool logLeft, bool logBottom);
    // The prediction interval of a forecast: its bounds, the space between filled.
    void DrawBand(const TChartSeries& series, bool logLeft, bool logBottom);
    void LayOut();
    void UpdateTextTicks();
    void FitAxisTitles();
    void FitLegend();

    TChartDescription fBase;
    TKVGraph_Setting fSetting;
    TChartDescription fShown;
    QCPTextElement* fTitle = nullptr;
    bool fInside = false;
    bool fViewChanged = false;
    // A left-button drag inside the axes: where it started and the axes then.
    std::optional<QPoint> fDragFrom;
    QCPRange fDragX, fDragY;
    bool fDragging = false;
};

}  // namespace qv
