#pragma once

// What a chart of a time serie shows, without a window toolkit: its series
// with their points and appearance, the two axes with their ranges, the
// legend, the title and the colours. The graph box builds one per chart from
// the time serie and the settings; the chart control draws it; copying a
// chart copies its description.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "settings/color.h"
#include "settings/graph_serie_setting.h"

namespace qv {

class TDataSerie;
class TSetup;
class TTimeSerie;

// The colour of a chart as it is first built, and the grey of the selected chart.
inline constexpr TColor kChartFaceColor = TColor::Rgb(240, 240, 240);
inline constexpr TColor kChartSelectionColor = TColor::Rgb(215, 215, 215);

// Series kinds of the chart control.
enum class TChartSeriesType : std::uint8_t {
    Line = 0,
    VerticalBar = 1,
    HorizontalBar = 2,
    Area = 3,
    Point = 4,
    Pie = 5,
    FastLine = 6,
    None = 7,
};

struct TChartPen {
    TColor Color = kColorBlack;
    int Width = 1;
    std::uint8_t Style = 0;  // TPenStyle; any other code draws solid
    bool operator==(const TChartPen&) const = default;
};

struct TChartBrush {
    TColor Color = TColor::None();
    std::uint8_t Style = 0;  // TBrushStyle; any other code fills solid
    bool operator==(const TChartBrush&) const = default;
};

// The markers drawn at the points of a line or point series.
struct TChartPointer {
    bool Visible = false;
    std::uint8_t Style = 0;  // TPointerStyle; any other code draws a rectangle
    int Width = 3;
    int Height = 3;
    TChartPen Pen;
    TChartBrush Brush;
    bool operator==(const TChartPointer&) const = default;
};

struct TChartSeries {
    TChartSeriesType Type = TChartSeriesType::Line;
    std::string Title;  // the legend entry
    bool Active = true;
    bool Forecast = false;  // drawn only while the forecasts are shown
    int SerieKind = 0;
    TColor Color = kColorBlack;  // the series colour (legend marker)
    TChartPen Pen;               // line; border of bars
    TChartBrush Brush;           // fill of bars
    TChartPointer Pointer;
    int BarWidthPercent = 70;
    bool MarksVisible = false;
    // The points in order; a NaN Y is a null point (a gap in the line).
    std::vector<double> X, Y;
    // One label per point, or none at all.
    std::vector<std::string> Labels;
    // A forecast's prediction interval, one bound pair per point; empty: none.
    std::vector<double> Lower, Upper;

    int PointCount() const { return static_cast<int>(X.size()); }
    bool operator==(const TChartSeries&) const = default;
};

enum class TAxisLabelStyle : std::uint8_t { Value, Text };
// The two number pictures of value labels: "#,##0.###" and "#,##0.".
enum class TAxisValueFormat : std::uint8_t { UpToThreeDecimals, Integer };

struct TChartAxis {
    bool Visible = true;
    std::string Title;
    bool TitleBold = true;
    bool Grid = false;
    int AxisWidth = 1;
    bool Automatic = true;  // the range follows the points; else Minimum … Maximum
    double Minimum = 0, Maximum = 0;
    bool Logarithmic = false;
    TAxisLabelStyle LabelStyle = TAxisLabelStyle::Value;
    TAxisValueFormat ValueFormat = TAxisValueFormat::UpToThreeDecimals;
    int LabelsAngle = 0;
    bool Ticks = true, MinorTicks = true;
    bool operator==(const TChartAxis&) const = default;
};

enum class TLegendAlignment : std::uint8_t { Left, Right, Top, Bottom };

struct TChartLegend {
    bool Visible = false;
    TLegendAlignment Alignment = TLegendAlignment::Bottom;
    bool operator==(const TChartLegend&) const = default;
};

struct TChartDescription {
    TColor Background = kChartFaceColor;
    std::string FontName = "Liberation Sans";
    int FontSize = 8;
    bool AllowPan = false, AllowZoom = false;
    bool View3D = false;
    std::string Title;
    bool TitleVisible = false;
    TChartAxis Left, Bottom;
    int MarginLeft = 3, MarginTop = 4, MarginRight = 3, MarginBottom = 4;  // per cent
    TChartLegend Legend;
    std::vector<TChartSeries> Series;
    // The fitted curve's equation of a regression chart (also its legend entry).
    std::string Equation;

    bool operator==(const TChartDescription&) const = default;
};

// The look every chart starts from: face colour, no zooming or panning, a
// hidden legend, automatic axes with bold titles.
void ResetLook(TChartDescription& chart);

// Copies what a copied chart keeps: colours, font, permissions, every line,
// point and bar series with its points, both axes, margins, legend, title.
void CopyChart(const TChartDescription& source, TChartDescription& target);

// What the graph box knows when it builds a chart.
struct TChartBuildContext {
    const TSetup* Setup = nullptr;  // the project's settings
    bool ShowForecast = false;
    bool Selected = false;  // the chart of the selected time serie
    int SelectionType = 0;  // 0: the selected chart is painted grey
    // The left-axis range of the box's original data chart, when it has one.
    std::optional<std::pair<double, double>> OriginalLeftRange;
    // The seasonal key labels of this root (SeasonalKeyLabels), made once by a
    // caller that builds many of its charts; else each chart makes them.
    const TTimeSerie* LabelsRoot = nullptr;
    const std::unordered_map<double, std::string>* RootKeyLabels = nullptr;
};

// The chart of a time serie as the graph box builds it, before the time
// serie's own graph setting is applied.
TChartDescription BuildChartDescription(const TTimeSerie& timeSerie,
                                        const TChartBuildContext& context);

// The series a data serie is drawn as and its appearance setting and legend title.
struct TSerieAppearance {
    TChartSeriesType Type = TChartSeriesType::Line;
    const TGraphSerieSetting* Setting = nullptr;
    std::string Title;
    int PenWidth = 0;  // > 0: overrides the setting's pen width
};
TSerieAppearance SerieAppearance(const TDataSerie& serie, const TSetup& setup);

// Shows or hides the forecast series and sets the left axis range again.
void ApplyForecastVisibility(TChartDescription& chart, const TTimeSerie& timeSerie,
                             const TChartBuildContext& context);

// The left-axis range the graph box gives a chart (automatic when the time
// serie keeps its axis or has no numbers).
void SetLeftAxisRange(TChartDescription& chart, const TTimeSerie& timeSerie,
                      const TChartBuildContext& context);

enum class TChartAxisId : std::uint8_t { Left, Bottom };

// The range an axis is drawn with: a fixed range as set, an automatic one
// from the points of the active series. A range without extent is widened
// around its value; a logarithmic axis uses only positive values (and falls
// back to a linear one when there are none).
struct TAxisRange {
    double Minimum = 0, Maximum = 1;
    bool Logarithmic = false;
    bool operator==(const TAxisRange&) const = default;
};
TAxisRange ResolveAxisRange(const TChartDescription& chart, TChartAxisId axis);

// A value label in one of the two number pictures ("," groups thousands).
std::string FormatAxisValue(double value, TAxisValueFormat format);

// The bar width in per cent of the space between bars for a setting code.
int BarWidthPercentOf(std::uint8_t code);

}  // namespace qv
