/*
 * Draws one chart from a TChartDescription on a QCustomPlot widget and lets the user pan and zoom
 * it. The shown description is the base look with the graph setting applied, and each setter
 * rebuilds it and then calls Draw. Draw clears the plottables, draws each active series as bars, a
 * line or points with an optional interval band, and sets up both axes with value, logarithmic or
 * text tickers. It then rearranges the title, legend and axis rect and fits their texts to the
 * space. Resizes refit titles, legend names and text ticks; a left-button drag pans and Ctrl+wheel
 * zooms, and a double click after either redraws the resolved view.
 */
#include "ui/charts/kv_graph.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QFontMetrics>

#include "project/view_models/chart_look.h"
#include "ui/charts/elided_name.h"

namespace qv {
namespace {

constexpr int kManyPoints = 5000;  // above this, lines are drawn without antialiasing

// Value labels in the chart's number pictures.
class TValueTicker : public QCPAxisTicker {
  public:
    TValueTicker(TAxisValueFormat format, bool wholeSteps)
        : fFormat(format), fWholeSteps(wholeSteps) {}

  protected:
    // Points on whole X values (seasons, lags, order numbers) get whole steps.
    double getTickStep(const QCPRange& range) override {
        const double step = QCPAxisTicker::getTickStep(range);
        // Steps below 1 become 1 and larger ones are rounded, so 0.5 turns into 1 and 2.6 into 3.
        // Without whole steps, the base ticker's step stands.
        return fWholeSteps && step < 1 ? 1 : (fWholeSteps ? std::round(step) : step);
    }

    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // A tick a rounding error away from zero is zero.
        if (std::abs(tick) < 1e-12 * std::max(1.0, std::abs(mTickOrigin))) tick = 0;
        return QString::fromStdString(FormatAxisValue(tick, fFormat));
    }

  private:
    TAxisValueFormat fFormat;
    bool fWholeSteps;
};

class TLogValueTicker : public QCPAxisTickerLog {
  public:
    explicit TLogValueTicker(TAxisValueFormat format) : fFormat(format) {}

  protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        if (tick > 0 && (tick < 1e-3 || tick >= 1e15))
            return QString::number(tick, 'g', 3);  // beyond what the pictures show
        return QString::fromStdString(FormatAxisValue(tick, fFormat));
    }

  private:
    TAxisValueFormat fFormat;
};

// Whether every point of the active series stands on a whole X value.
bool WholeXValues(const TChartDescription& d) {
    // Returns false at the first non-finite or fractional X of an active series. It also returns
    // false when no active series has any point, so an empty chart keeps ordinary steps.
    bool any = false;
    for (const TChartSeries& series : d.Series) {
        if (!series.Active) continue;
        for (double x : series.X) {
            if (!std::isfinite(x) || std::floor(x) != x) return false;
            any = true;
        }
    }
    return any;
}

QCPLayoutGrid* NewGrid() {
    auto* grid = new QCPLayoutGrid;
    grid->setRowSpacing(0);
    grid->setColumnSpacing(0);
    grid->setMargins(QMargins(0, 0, 0, 0));
    return grid;
}

QFont ChartFont(const TChartDescription& d, bool bold = false) {
    QFont font(QString::fromStdString(d.FontName));
    // Sizes outside 4 … 72 points are clamped.
    font.setPointSize(std::clamp(d.FontSize, 4, 72));
    font.setBold(bold);
    return font;
}

// Pointer sizes are half sizes: a pointer of 3 is drawn 5 pixels across.
double PointerPixels(const TChartPointer& p) {
    // The larger of width and height is taken and clamped to 1 … 50, so the drawn size runs from 1
    // to 99 pixels.
    return 2.0 * std::clamp(std::max(p.Width, p.Height), 1, 50) - 1;
}

}  // namespace

QColor ToQColor(const TColor& color) {
    // The alpha is not carried over; only None maps to transparent.
    if (color.IsNone()) return QColor(Qt::transparent);
    return QColor(color.Red(), color.Green(), color.Blue());
}

TColor FromQColor(const QColor& color) {
    // An invalid or fully transparent colour becomes None, which ToQColor turns back into
    // transparent. Any partial alpha is dropped.
    if (!color.isValid() || color.alpha() == 0) return TColor::None();
    return TColor::Rgb(color.red(), color.green(), color.blue());
}

QPen ChartPen(const TChartPen& pen) {
    QPen p(ToQColor(pen.Color));
    // Widths are clamped to 1 … 50; unknown styles fall through to solid.
    p.setWidth(std::clamp(pen.Width, 1, 50));
    switch (static_cast<TPenStyle>(pen.Style)) {
        case TPenStyle::Dash:
            p.setStyle(Qt::DashLine);
            break;
        case TPenStyle::Dot:
            p.setStyle(Qt::DotLine);
            break;
        case TPenStyle::DashDot:
            p.setStyle(Qt::DashDotLine);
            break;
        case TPenStyle::DashDotDot:
            p.setStyle(Qt::DashDotDotLine);
            break;
        case TPenStyle::Clear:
            p.setStyle(Qt::NoPen);
            break;
        default:
            p.setStyle(Qt::SolidLine);
            break;
    }
    // A None colour switches the pen off after the switch, overriding any dash style.
    if (pen.Color.IsNone()) p.setStyle(Qt::NoPen);
    return p;
}

QBrush ChartBrush(const TChartBrush& brush) {
    // No colour means no fill whatever the style; unknown styles give a solid fill.
    if (brush.Color.IsNone()) return Qt::NoBrush;
    const QColor c = ToQColor(brush.Color);
    switch (static_cast<TBrushStyle>(brush.Style)) {
        case TBrushStyle::Horizontal:
            return QBrush(c, Qt::HorPattern);
        case TBrushStyle::Vertical:
            return QBrush(c, Qt::VerPattern);
        case TBrushStyle::Diagonal1:
            return QBrush(c, Qt::BDiagPattern);
        case TBrushStyle::Diagonal2:
            return QBrush(c, Qt::FDiagPattern);
        case TBrushStyle::Cross:
            return QBrush(c, Qt::CrossPattern);
        case TBrushStyle::DiagonalCross:
            return QBrush(c, Qt::DiagCrossPattern);
        case TBrushStyle::Clear:
            return Qt::NoBrush;
        default:
            return QBrush(c, Qt::SolidPattern);
    }
}

// Unknown styles give a square.
QCPScatterStyle::ScatterShape PointerShape(std::uint8_t style) {
    switch (static_cast<TPointerStyle>(style)) {
        case TPointerStyle::Circle:
            return QCPScatterStyle::ssCircle;
        case TPointerStyle::Triangle:
            return QCPScatterStyle::ssTriangle;
        case TPointerStyle::DownTriangle:
            return QCPScatterStyle::ssTriangleInverted;
        case TPointerStyle::Cross:
            return QCPScatterStyle::ssPlus;
        case TPointerStyle::DiagonalCross:
            return QCPScatterStyle::ssCross;
        case TPointerStyle::Star:
            return QCPScatterStyle::ssStar;
        case TPointerStyle::Diamond:
            return QCPScatterStyle::ssDiamond;
        case TPointerStyle::SmallDot:
            return QCPScatterStyle::ssDot;
        default:
            return QCPScatterStyle::ssSquare;
    }
}

TKVGraph::TKVGraph(QWidget* parent) : QCustomPlot(parent) {
    setObjectName("KVGraph");
    // QCustomPlot's own interactions are off, so panning and zooming come only from the event
    // handlers below. Mouse tracking lets MousePosition fire without a button held.
    setInteractions({});
    setPlottingHints(QCP::phCacheLabels | QCP::phFastPolylines);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    xAxis2->setVisible(false);
    yAxis2->setVisible(false);

    // The title element is created once and is moved in and out of the layout by LayOut.
    fTitle = new QCPTextElement(this, QString(), QFont());
    fTitle->setTextColor(Qt::black);

    legend->setBorderPen(QPen(QColor(160, 160, 160)));
    legend->setBrush(QBrush(Qt::white));
    legend->setIconSize(18, 9);
    legend->setMargins(QMargins(4, 2, 4, 2));
    legend->setRowSpacing(0);
    legend->setColumnSpacing(8);
    // A new graph draws its default description at once.
    Draw();
}

void TKVGraph::SetBaseLook(TChartDescription base) {
    fBase = std::move(base);
    // fShown is rebuilt from fBase in every setter, so a setting is never applied on top of an
    // earlier one.
    fShown = fBase;
    ApplyGraphSetting(fSetting, fShown);
    Draw();
}

void TKVGraph::SetSetting(const TKVGraph_Setting& setting) {
    fSetting = setting;
    fShown = fBase;
    ApplyGraphSetting(fSetting, fShown);
    Draw();
}

void TKVGraph::SetChart(TChartDescription base, const TKVGraph_Setting& setting) {
    fBase = std::move(base);
    fSetting = setting;
    fShown = fBase;
    ApplyGraphSetting(fSetting, fShown);
    Draw();
}

void TKVGraph::SetBaseBackground(TColor color) {
    fBase.Background = color;
    // When the setting has its own colour, only the base changes and the screen is left alone.
    // Otherwise the background is swapped without a full Draw.
    if (fSetting.Color) return;  // the chart's own colour stays
    fShown.Background = color;
    setBackground(QBrush(ToQColor(color)));
    replot(QCustomPlot::rpQueuedReplot);
}

void TKVGraph::CopyChart(const TKVGraph& source, TKVGraph& target) {
    TChartDescription base;
    // The target takes a copy of the source's base made by qv::CopyChart, plus the source's
    // setting, and redraws.
    qv::CopyChart(source.fBase, base);
    target.SetChart(std::move(base), source.fSetting);
}

std::optional<QPointF> TKVGraph::AxisValuesAt(const QPoint& position) const {
    const QRect inside = axisRect()->rect();
    // Positions are widget pixels, and only those inside the axis rect give values. The mouse
    // handlers use nullopt to tell when the pointer has left the axes.
    if (!inside.contains(position)) return std::nullopt;
    return QPointF(xAxis->pixelToCoord(position.x()), yAxis->pixelToCoord(position.y()));
}

QImage TKVGraph::Picture(std::optional<TColor> background, QSize size) const {
    // An invalid or empty size falls back to the widget's own size, and at least 1 × 1 is kept.
    if (!size.isValid() || size.isEmpty()) size = this->size();
    size = size.expandedTo(QSize(1, 1));
    TChartDescription look = fShown;
    if (background) look.Background = *background;
    // A separate off-screen graph is drawn from the shown look with a default-constructed setting,
    // so this widget's state and view stay as they are.
    TKVGraph copy;
    copy.resize(size);
    copy.SetChart(std::move(look), {});
    return copy.toPixmap(size.width(), size.height()).toImage();
}

namespace {

// Takes a layout element out of whatever layout holds it.
void Release(QCPLayoutElement* element) {
    if (QCPLayout* holder = element->layout()) {
        holder->take(element);
        // The empty row or column left behind is removed, so the holder's grid does not keep a
        // hole.
        holder->simplify();
    }
}

// A grid of `element` between two stretching spacers, across or down. (An
// empty grid must not be used as a spacer: it would cap its row and column.)
QCPLayoutGrid* Centred(QCustomPlot* plot, QCPLayoutElement* element, bool across) {
    // The spacers are plain layout elements. With stretch 1, 0.001, 1 the middle element keeps its
    // minimum size and the spacers share the rest, which centres it.
    QCPLayoutGrid* grid = NewGrid();
    for (int i = 0; i < 3; ++i) {
        QCPLayoutElement* e = i == 1 ? element : new QCPLayoutElement(plot);
        if (across)
            grid->addElement(0, i, e);
        else
            grid->addElement(i, 0, e);
    }
    if (across)
        grid->setColumnStretchFactors({1, 0.001, 1});
    else
        grid->setRowStretchFactors({1, 0.001, 1});
    return grid;
}

}  // namespace

void TKVGraph::LayOut() {
    // The title, the legend and the axes: out, then placed for this look.
    QCPAxisRect* rect = axisRect();
    // The axis rect, legend and title are taken out first because clear() deletes whatever the
    // layout still holds. Old spacer and holder grids go with it.
    Release(rect);
    Release(legend);
    Release(fTitle);
    plotLayout()->clear();
    plotLayout()->setRowSpacing(0);
    plotLayout()->setColumnSpacing(0);

    const TChartDescription& d = fShown;
    QList<double> stretch;
    int row = 0;
    // The title row has a tiny stretch, so it stays at its minimum height.
    if (d.TitleVisible && !d.Title.empty()) {
        fTitle->setText(QString::fromStdString(d.Title));
        fTitle->setFont(ChartFont(d, true));
        fTitle->setMargins(QMargins(2, 3, 2, 0));
        plotLayout()->addElement(row++, 0, fTitle);
        stretch << 0.001;
    }
    // A hidden legend is parked in the axis rect's inset layout so it still belongs to the plot.
    // The axis rect then takes the only stretching row.
    if (!d.Legend.Visible) {
        legend->setVisible(false);
        rect->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
        plotLayout()->addElement(row++, 0, rect);
        stretch << 1;
        plotLayout()->setRowStretchFactors(stretch);
        return;
    }
    legend->setVisible(true);
    legend->setFont(ChartFont(d));
    const TLegendAlignment side = d.Legend.Alignment;
    const bool across = side == TLegendAlignment::Top || side == TLegendAlignment::Bottom;
    // Across, three items go on each row before wrapping. At a side, wrap 0 keeps all items in a
    // single column.
    legend->setWrap(across ? 3 : 0);
    legend->setFillOrder(across ? QCPLayoutGrid::foColumnsFirst : QCPLayoutGrid::foRowsFirst, true);
    QCPLayoutGrid* holder = Centred(this, legend, across);
    if (side == TLegendAlignment::Top) {
        plotLayout()->addElement(row++, 0, holder);
        stretch << 0.001;
    }
    if (across) {
        plotLayout()->addElement(row++, 0, rect);
        stretch << 1;
    } else {
        // In the plot first, so what goes into it belongs to the plot at once.
        QCPLayoutGrid* middle = NewGrid();
        plotLayout()->addElement(row++, 0, middle);
        const bool left = side == TLegendAlignment::Left;
        middle->addElement(0, left ? 0 : 1, holder);
        middle->addElement(0, left ? 1 : 0, rect);
        // The legend column gets a tiny stretch, so the axis rect takes all the width the legend
        // does not need.
        middle->setColumnStretchFactors(left ? QList<double>{0.001, 1} : QList<double>{1, 0.001});
        stretch << 1;
    }
    if (side == TLegendAlignment::Bottom) {
        plotLayout()->addElement(row++, 0, holder);
        stretch << 0.001;
    }
    // Stretches were collected in row order, one per added row, so they line up with the rows.
    plotLayout()->setRowStretchFactors(stretch);
}

void TKVGraph::DrawSeries(const TChartSeries& s, bool logLeft, bool logBottom) {
    if (!s.Active) return;
    const QString name = QString::fromStdString(s.Title);
    const size_t n = s.X.size();
    // Y values missing past Y.size(), and values of 0 or below on a logarithmic left axis, become
    // NaN, which leaves a gap.
    const auto y = [&](size_t i) {
        const double v = i < s.Y.size() ? s.Y[i] : std::nan("");
        return logLeft && v <= 0 ? std::nan("") : v;
    };
    // Both bar types take this path on the same X and Y axes.
    if (s.Type == TChartSeriesType::VerticalBar || s.Type == TChartSeriesType::HorizontalBar) {
        auto* bars = new QCPBars(xAxis, yAxis);
        bars->setName(name);
        bars->setProperty("fullName", name);
        bars->setPen(ChartPen(s.Pen));
        bars->setBrush(ChartBrush(s.Brush));
        QVector<QCPBarsData> data;
        data.reserve(static_cast<int>(n));
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
            // Non-positive X values are dropped on a logarithmic bottom axis, both here and for
            // lines.
            if (logBottom && s.X[i] <= 0) continue;
            xs.push_back(s.X[i]);
            // A NaN Y draws no bar, but its X still counts when the bar spacing is found.
            if (std::isfinite(y(i))) data.append(QCPBarsData(s.X[i], y(i)));
        }
        std::sort(xs.begin(), xs.end());
        // The bar width is a share of the smallest distance between bars.
        double step = 1;
        if (xs.size() > 1) {
            step = std::numeric_limits<double>::infinity();
            for (size_t i = 1; i < xs.size(); ++i)
                if (xs[i] > xs[i - 1]) step = std::min(step, xs[i] - xs[i - 1]);
            if (!std::isfinite(step)) step = 1;
        }
        bars->setWidthType(QCPBars::wtPlotCoords);
        bars->setWidth(step * std::clamp(s.BarWidthPercent, 1, 100) / 100.0);
        // The data is passed as unsorted, so QCustomPlot sorts it by key.
        bars->data()->set(data, false);
        bars->setAntialiased(false);
        return;
    }
    // The band is added before the series graph, so it lies beneath the line.
    if (!s.Lower.empty()) DrawBand(s, logLeft, logBottom);
    QCPGraph* graph = addGraph(xAxis, yAxis);
    graph->setName(name);
    graph->setProperty("fullName", name);
    const bool points = s.Type == TChartSeriesType::Point;
    graph->setLineStyle(points ? QCPGraph::lsNone : QCPGraph::lsLine);
    graph->setPen(points ? QPen(ToQColor(s.Color)) : ChartPen(s.Pen));
    if (s.Pointer.Visible) {
        QPen pen;
        QBrush brush;
        if (points) {
            pen = ChartPen(s.Pointer.Pen);
            brush = ChartBrush(s.Pointer.Brush);
        } else {
            // The markers of a line are drawn in the series colour.
            pen = QPen(ToQColor(s.Color));
            brush = QBrush(ToQColor(s.Color));
        }
        graph->setScatterStyle(
            QCPScatterStyle(PointerShape(s.Pointer.Style), pen, brush, PointerPixels(s.Pointer)));
    }
    QVector<QCPGraphData> data;
    data.reserve(static_cast<int>(n));
    bool sorted = true;
    for (size_t i = 0; i < n; ++i) {
        if (logBottom && s.X[i] <= 0) continue;
        // One X smaller than the last kept key marks the data unsorted, which makes set() sort it.
        if (!data.isEmpty() && s.X[i] < data.back().key) sorted = false;
        data.append(QCPGraphData(s.X[i], y(i)));
    }
    graph->data()->set(data, sorted);
    graph->setAdaptiveSampling(true);  // long series are drawn from what each pixel shows
    // Above 5000 kept points, lines and markers are drawn without antialiasing.
    graph->setAntialiased(data.size() <= kManyPoints);
    graph->setAntialiasedScatters(data.size() <= kManyPoints);
}

void TKVGraph::DrawBand(const TChartSeries& s, bool logLeft, bool logBottom) {
    // Both come from the series colour: the dashed edges at alpha 110 and the fill at alpha 45.
    QColor edge = ToQColor(s.Color), fill = edge;
    edge.setAlpha(110);
    fill.setAlpha(45);
    const auto bound = [&](const std::vector<double>& values) {
        QCPGraph* graph = addGraph(xAxis, yAxis);
        // Bounds are named "interval" for FitLegend and kept out of the legend. Each bound stops
        // at the shorter of X and its own values.
        graph->setProperty("fullName", QString("interval"));
        graph->setPen(QPen(edge, 1, Qt::DashLine));
        graph->removeFromLegend();
        QVector<QCPGraphData> data;
        for (size_t i = 0; i < s.X.size() && i < values.size(); ++i) {
            if (logBottom && s.X[i] <= 0) continue;
            const double v = logLeft && values[i] <= 0 ? std::nan("") : values[i];
            data.append(QCPGraphData(s.X[i], v));
        }
        graph->data()->set(data, false);
        return graph;
    };
    QCPGraph* lower = bound(s.Lower);
    QCPGraph* upper = bound(s.Upper);
    upper->setBrush(QBrush(fill));
    // The fill is drawn between the upper and the lower bound graphs.
    upper->setChannelFillGraph(lower);
}

void TKVGraph::UpdateTextTicks() {
    // Runs only when the bottom axis uses text labels. A logarithmic bottom axis has a log ticker,
    // so the cast fails and nothing changes.
    if (fShown.Bottom.LabelStyle != TAxisLabelStyle::Text) return;
    auto ticker = qSharedPointerDynamicCast<QCPAxisTickerText>(xAxis->ticker());
    if (!ticker) return;
    // The labelled points of the series with the most labels.
    const TChartSeries* best = nullptr;
    for (const TChartSeries& s : fShown.Series)
        if (s.Active && !s.Labels.empty() && (!best || s.Labels.size() > best->Labels.size()))
            best = &s;
    QMap<double, QString> ticks;
    if (best) {
        const QFontMetrics metrics(xAxis->tickLabelFont());
        int widest = 1;
        std::vector<size_t> labelled;
        for (size_t i = 0; i < best->Labels.size(); ++i) {
            if (best->Labels[i].empty()) continue;
            labelled.push_back(i);
            // Only the first 200 labelled points are measured, which bounds the cost on long
            // series.
            if (labelled.size() <= 200)
                widest = std::max(
                    widest, metrics.horizontalAdvance(QString::fromStdString(best->Labels[i])));
        }
        // Before the axis rect has a real width, the widget width less 60 is used, and never less
        // than 40.
        const int room =
            std::max(40, axisRect()->width() > 10 ? axisRect()->width() : width() - 60);
        const size_t fit = std::max<size_t>(1, static_cast<size_t>(room / (widest + 12)));
        // For example, room 400 and widest 68 give 400 / 80 = 5 labels that fit. With 23 labelled
        // points the step is 5, so points 0, 5, 10, 15 and 20 are shown.
        const size_t step = std::max<size_t>(1, (labelled.size() + fit - 1) / fit);
        for (size_t k = 0; k < labelled.size(); k += step) {
            const size_t i = labelled[k];
            // Ticks are keyed by X, so labels on the same X keep only the last one inserted.
            ticks.insert(best->X[i], QString::fromStdString(best->Labels[i]));
        }
    }
    // With no labelled series, the map stays empty and the old text ticks are cleared.
    ticker->setTicks(ticks);
}

void TKVGraph::Draw() {
    // A full draw restores the resolved ranges, so the view no longer counts as changed.
    fViewChanged = false;
    clearPlottables();
    const TChartDescription& d = fShown;
    const QFont font = ChartFont(d);
    setFont(font);
    setBackground(QBrush(ToQColor(d.Background)));
    // The axis rect is white whatever the chart's background.
    axisRect()->setBackground(QBrush(Qt::white));
    setToolTip(QString::fromStdString(d.Equation));

    // Ranges are resolved before the series are drawn because their logarithmic flags decide which
    // points are dropped or turned into gaps.
    const TAxisRange leftRange = ResolveAxisRange(d, TChartAxisId::Left);
    const TAxisRange bottomRange = ResolveAxisRange(d, TChartAxisId::Bottom);
    for (const TChartSeries& s : d.Series)
        DrawSeries(s, leftRange.Logarithmic, bottomRange.Logarithmic);

    const auto setUpAxis = [&](QCPAxis* axis, const TChartAxis& a, const TAxisRange& range,
                               bool bottom) {
        axis->setVisible(a.Visible);
        axis->setLabel(QString::fromStdString(a.Title));
        axis->setLabelFont(ChartFont(d, a.TitleBold));
        axis->setTickLabelFont(font);
        axis->setBasePen(QPen(Qt::black, std::clamp(a.AxisWidth, 1, 10)));
        axis->setTickPen(QPen(Qt::black));
        axis->setSubTickPen(QPen(Qt::black));
        axis->setTicks(a.Ticks);
        // A text bottom axis gets no minor ticks.
        axis->setSubTicks(a.MinorTicks && !(bottom && a.LabelStyle == TAxisLabelStyle::Text));
        axis->setTickLabelRotation(a.LabelsAngle);
        axis->setTickLengthIn(0);
        axis->setTickLengthOut(4);
        axis->setSubTickLengthIn(0);
        axis->setSubTickLengthOut(2);
        axis->setPadding(2);
        axis->setLabelPadding(2);
        axis->grid()->setVisible(a.Grid);
        axis->grid()->setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
        axis->grid()->setZeroLinePen(Qt::NoPen);
        axis->grid()->setSubGridVisible(false);
        axis->setScaleType(range.Logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
        // A logarithmic bottom axis wins over text labels.
        if (bottom && a.LabelStyle == TAxisLabelStyle::Text && !range.Logarithmic) {
            axis->setTicker(QSharedPointer<QCPAxisTickerText>::create());
        } else if (range.Logarithmic) {
            axis->setTicker(QSharedPointer<TLogValueTicker>::create(a.ValueFormat));
        } else {
            auto ticker =
                QSharedPointer<TValueTicker>::create(a.ValueFormat, bottom && WholeXValues(d));
            ticker->setTickCount(5);
            if (a.ValueFormat == TAxisValueFormat::Integer)
                ticker->setTickStepStrategy(QCPAxisTicker::tssReadability);
            axis->setTicker(ticker);
        }
        // These ranges are what ResetView brings back after a pan or zoom.
        axis->setRange(range.Minimum, range.Maximum);
    };
    setUpAxis(yAxis, d.Left, leftRange, false);
    setUpAxis(xAxis, d.Bottom, bottomRange, true);
    axisRect()->setAutoMargins(QCP::msAll);
    axisRect()->setMinimumMargins(QMargins(4, 6, 10, 4));

    // The fits run after the layout because they read the axis rect. Before a replot it may still
    // be tiny, which is why they fall back to the widget size.
    LayOut();
    FitAxisTitles();
    FitLegend();
    UpdateTextTicks();
    replot(QCustomPlot::rpQueuedReplot);
}

void TKVGraph::FitAxisTitles() {
    // A title longer than its axis is shortened with "…"; the hint keeps it whole.
    const auto fit = [](QCPAxis* axis, const std::string& title, int length) {
        const QString whole = QString::fromStdString(title);
        const QFontMetrics metrics(axis->labelFont());
        // The available length never goes below 20 pixels.
        axis->setLabel(metrics.elidedText(whole, Qt::ElideRight, std::max(20, length)));
    };
    const QRect inside = axisRect()->rect();
    // The left title is fitted to the rect's height and the bottom title to its width, with
    // fallbacks of height − 40 and width − 60.
    fit(yAxis, fShown.Left.Title, inside.height() > 10 ? inside.height() : height() - 40);
    fit(xAxis, fShown.Bottom.Title, inside.width() > 10 ? inside.width() : width() - 60);
}

void TKVGraph::FitLegend() {
    if (!legend->visible() || legend->itemCount() == 0) return;
    const bool across = fShown.Legend.Alignment == TLegendAlignment::Top ||
                        fShown.Legend.Alignment == TLegendAlignment::Bottom;
    // At a side, a name may take a third of the room. Across, a name may take the room less 40.
    const int room = std::max(60, width() - 16);
    const QFontMetrics metrics(legend->font());
    // Long names are shortened: a row of its own across, a third of the width at a side.
    const int longest = across ? room - 40 : room / 3;
    int widest = 1;
    for (int i = 0; i < plottableCount(); ++i) {
        QCPAbstractPlottable* p = plottable(i);
        const QString full = p->property("fullName").toString();
        // Shortening starts from the stored full name each time, so repeated fits never shorten an
        // already shortened name.
        const QString shown = ElideName(metrics, full, std::max(20, longest));
        p->setName(shown);
        widest = std::max(widest, metrics.horizontalAdvance(shown) + legend->iconSize().width() +
                                      legend->iconTextPadding() + legend->columnSpacing() + 8);
    }
    // Across, one to three columns are used. For example, room 484 and widest 150 give 3 columns,
    // and widest 200 gives 2. At a side, the value is 0, meaning no wrap.
    const int columns = across ? std::clamp(room / widest, 1, 3) : 0;
    if (legend->wrap() != columns) {
        legend->setWrap(columns);
        // Setting the fill order again re-arranges the existing items under the new wrap.
        legend->setFillOrder(legend->fillOrder(), true);
    }
}

void TKVGraph::resizeEvent(QResizeEvent* event) {
    // After a resize, the title lengths, legend names and text tick spacing all depend on the new
    // size.
    QCustomPlot::resizeEvent(event);
    FitAxisTitles();
    FitLegend();
    UpdateTextTicks();
}

void TKVGraph::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    if (fDragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPoint at = event->pos();
        // Panning starts only once the pointer has moved Qt's start-drag distance from the press.
        if (!fDragging && (at - *fDragFrom).manhattanLength() >= QApplication::startDragDistance())
            fDragging = true;
        if (fDragging) {
            // From the axes the drag started with, so that steps do not add up errors.
            xAxis->setRange(fDragX);
            yAxis->setRange(fDragY);
            PanBy(*fDragFrom, at);
        }
    }
    // MousePosition is sent on each move inside the axes. MouseLeftAxes is sent once, on the first
    // move outside them.
    if (const auto values = AxisValuesAt(event->pos())) {
        fInside = true;
        emit MousePosition(values->x(), values->y());
    } else if (fInside) {
        fInside = false;
        emit MouseLeftAxes();
    }
}

void TKVGraph::leaveEvent(QEvent* event) {
    QCustomPlot::leaveEvent(event);
    // Leaving the widget also counts as leaving the axes, but only once.
    if (fInside) {
        fInside = false;
        emit MouseLeftAxes();
    }
}

void TKVGraph::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->pos();
    // Any press drops an earlier drag. Only a left press inside the axes arms a new drag, saving
    // both ranges to pan from.
    fDragging = false;
    fDragFrom.reset();
    if (event->button() == Qt::LeftButton && AxisValuesAt(at)) {
        fDragFrom = at;
        fDragX = xAxis->range();
        fDragY = yAxis->range();
    }
    // Pressed is sent for every button, with the global position, before QCustomPlot's own
    // handling.
    emit Pressed(event->button(), event->globalPosition().toPoint());
    QCustomPlot::mousePressEvent(event);
}

void TKVGraph::mouseReleaseEvent(QMouseEvent* event) {
    fDragFrom.reset();
    fDragging = false;
    QCustomPlot::mouseReleaseEvent(event);
}

void TKVGraph::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only after a pan or zoom does a left double click restore the view. Otherwise the event is
    // ignored so a parent can take it.
    if (fViewChanged && event->button() == Qt::LeftButton) {
        ResetView();
        event->accept();
        return;
    }
    event->ignore();
}

void TKVGraph::wheelEvent(QWheelEvent* event) {
    // Without Ctrl, or with no vertical turn, the chart does not zoom.
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        // The page around the chart scrolls: the wheel goes up to the first
        // parent that takes it, as Qt does for the wheel of a real mouse.
        for (QWidget* p = parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
            // Acceptance is cleared before each send. The walk stops at the first parent that
            // accepts the event or at the window.
            event->setAccepted(false);
            QCoreApplication::sendEvent(p, event);
            if (event->isAccepted()) return;
        }
        event->ignore();
        return;
    }
    // One notch (120) away from the user gives a factor of 0.85, which narrows both ranges around
    // the pointer; two notches give 0.7225. One notch back gives about 1.18, which widens them.
    ZoomAt(event->position().toPoint(), std::pow(0.85, event->angleDelta().y() / 120.0));
    event->accept();
}

void TKVGraph::ZoomAt(const QPoint& position, double factor) {
    // Zero, negative, NaN and infinite factors are ignored.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    xAxis->scaleRange(factor, xAxis->pixelToCoord(position.x()));
    yAxis->scaleRange(factor, yAxis->pixelToCoord(position.y()));
    fViewChanged = true;
    UpdateTextTicks();
    replot(QCustomPlot::rpQueuedReplot);
}

void TKVGraph::PanBy(const QPoint& from, const QPoint& to) {
    // A logarithmic axis shifts by the ratio of the two coordinates, and only when both are
    // positive. A linear axis shifts by their difference; for example, dragging from 5 to 7 moves
    // the range down by 2, so the content follows the pointer.
    const auto shift = [](QCPAxis* axis, double a, double b) {
        const QCPRange r = axis->range();
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            if (a > 0 && b > 0) axis->setRange(r.lower * a / b, r.upper * a / b);
        } else {
            axis->setRange(r.lower + a - b, r.upper + a - b);
        }
    };
    shift(xAxis, xAxis->pixelToCoord(from.x()), xAxis->pixelToCoord(to.x()));
    shift(yAxis, yAxis->pixelToCoord(from.y()), yAxis->pixelToCoord(to.y()));
    fViewChanged = true;
    UpdateTextTicks();
    replot(QCustomPlot::rpQueuedReplot);
}

void TKVGraph::ResetView() {
    // Redraws from fShown, which restores the resolved ranges and clears fViewChanged.
    Draw();
}

}  // namespace qv
