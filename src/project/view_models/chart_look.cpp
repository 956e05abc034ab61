/*
 * Copies a series setting's pen, brush, marker and bar-width values onto a chart series, with each
 * series kind taking a different subset of them. It also copies only the chart-wide setting values
 * that are present onto a chart description, so absent ones keep what the build gave.
 * ReadLegendFromChart maps the legend fields back to a code.
 */
#include "project/view_models/chart_look.h"

#include "project/view_models/chart_description.h"
#include "settings/graph_serie_setting.h"
#include "settings/graph_setting.h"

namespace qv {

// Only the colour, the series pen and the marker style, visibility and size change; the marker pen
// and brush and the series brush keep their earlier values.
void ApplyToLine(const TGraphSerieSetting& setting, TChartSeries& series) {
    series.Color = setting.PenColor;
    series.Pen = {setting.PenColor, setting.Width, setting.PenStyle};
    series.Pointer.Style = setting.PointerStyle;
    series.Pointer.Visible = setting.PointerVisible;
    series.Pointer.Width = setting.PointerWidth;
    series.Pointer.Height = setting.PointerHeight;
}

void ApplyToBar(const TGraphSerieSetting& setting, TChartSeries& series) {
    series.Color = setting.BrushColor;
    series.Brush = {setting.BrushColor, setting.BrushStyle};
    // The setting holds a code here, not a percentage; BarWidthPercentOf turns it into one.
    series.BarWidthPercent = BarWidthPercentOf(setting.BarWidthPercent);
    series.Pen = {setting.PenColor, setting.Width, setting.PenStyle};
}

void ApplyToPoint(const TGraphSerieSetting& setting, TChartSeries& series) {
    series.Color = setting.PenColor;
    series.Pointer.Style = setting.PointerStyle;
    series.Pointer.Visible = setting.PointerVisible;
    // The setting's pen goes to the markers' border, while series.Pen stays as it was.
    series.Pointer.Pen = {setting.PenColor, setting.Width, setting.PenStyle};
    series.Pointer.Brush = {setting.BrushColor, setting.BrushStyle};
    series.Pointer.Width = setting.PointerWidth;
    series.Pointer.Height = setting.PointerHeight;
}

void ApplyGraphSetting(const TKVGraph_Setting& setting, TChartDescription& chart) {
    // Each optional is applied only when set, so an unset value leaves the built chart's value in
    // place.
    if (setting.Color) chart.Background = *setting.Color;
    switch (static_cast<TGraphLegend>(setting.Legend)) {
        case TGraphLegend::NotSet:
            break;
        // Hiding keeps the stored alignment, so a later code that only shows the legend brings it
        // back where it was.
        case TGraphLegend::NoLegend:
            chart.Legend.Visible = false;
            break;
        case TGraphLegend::Left:
            chart.Legend = {true, TLegendAlignment::Left};
            break;
        case TGraphLegend::Top:
            chart.Legend = {true, TLegendAlignment::Top};
            break;
        case TGraphLegend::Right:
            chart.Legend = {true, TLegendAlignment::Right};
            break;
        case TGraphLegend::Bottom:
            chart.Legend = {true, TLegendAlignment::Bottom};
            break;
        default:
            // Any unlisted code keeps the current alignment.
            chart.Legend.Visible = true;
            break;
    }
    if (setting.Title) {
        chart.Title = *setting.Title;
        chart.TitleVisible = true;
    }
    if (setting.Left_Visible) chart.Left.Visible = *setting.Left_Visible;
    if (setting.Left_Title) chart.Left.Title = *setting.Left_Title;
    if (setting.Left_Logarithmic) chart.Left.Logarithmic = *setting.Left_Logarithmic;
    if (setting.Bottom_Visible) chart.Bottom.Visible = *setting.Bottom_Visible;
    if (setting.Bottom_Title) chart.Bottom.Title = *setting.Bottom_Title;
    if (setting.Bottom_Logarithmic) chart.Bottom.Logarithmic = *setting.Bottom_Logarithmic;
    if (setting.Grid_Horizontal) chart.Bottom.Grid = *setting.Grid_Horizontal;
    if (setting.Grid_Vertical) chart.Left.Grid = *setting.Grid_Vertical;
}

// The round trip is not exact: a code above 5 applied to a bottom legend reads back as Bottom (5),
// and a hidden legend reads as NoLegend whatever its alignment.
std::uint8_t ReadLegendFromChart(const TChartDescription& chart) {
    if (!chart.Legend.Visible) return static_cast<std::uint8_t>(TGraphLegend::NoLegend);
    switch (chart.Legend.Alignment) {
        case TLegendAlignment::Left:
            return static_cast<std::uint8_t>(TGraphLegend::Left);
        case TLegendAlignment::Top:
            return static_cast<std::uint8_t>(TGraphLegend::Top);
        case TLegendAlignment::Right:
            return static_cast<std::uint8_t>(TGraphLegend::Right);
        case TLegendAlignment::Bottom:
            // Bottom falls through to the shared return after the switch.
            break;
    }
    return static_cast<std::uint8_t>(TGraphLegend::Bottom);
}

}  // namespace qv
