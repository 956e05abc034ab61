#pragma once

// The look a chart takes from the settings: the appearance of a kind of
// chart series, and the chart settings the user edited for one chart.

#include <cstdint>

namespace qv {

class TGraphSerieSetting;
class TKVGraph_Setting;
struct TChartDescription;
struct TChartSeries;

// Give a chart series an appearance: a line its pen and markers, a bar
// series its fill, border pen and bar width, a point series its markers
// with their border and fill. The series colour becomes the pen colour
// (line, point) or the brush colour (bar).
void ApplyToLine(const TGraphSerieSetting& setting, TChartSeries& series);
void ApplyToBar(const TGraphSerieSetting& setting, TChartSeries& series);
void ApplyToPoint(const TGraphSerieSetting& setting, TChartSeries& series);

// Gives the chart the values that are set, in this order: background
// colour; legend (1 hides it, 2 … 5 place it left, top, right or bottom
// and show it, a higher code only shows it); title; left axis visibility,
// title and logarithmic scale; the same for the bottom axis; the bottom
// axis grid (Grid_Horizontal) and the left axis grid (Grid_Vertical).
void ApplyGraphSetting(const TKVGraph_Setting& setting, TChartDescription& chart);

// The legend code of a chart: 1 hidden; 2, 3, 4, 5 shown left, top, right, bottom.
std::uint8_t ReadLegendFromChart(const TChartDescription& chart);

}  // namespace qv
