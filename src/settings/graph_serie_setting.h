#pragma once

// The appearance of one kind of chart series: pen, brush, bar width and
// pointers. Codes are kept as the settings file holds them; the chart layer
// draws an unknown pen style as solid and an unknown pointer style as a
// rectangle.

#include <cstdint>
#include <span>
#include <string_view>

#include "settings/color.h"
#include "settings/setting_field.h"

namespace qv {

class TXmlElement;
struct TChartSeries;

enum class TPenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class TBrushStyle : std::uint8_t {
    Solid,
    Horizontal,
    Vertical,
    Diagonal1,  // hatch rising to the right
    Diagonal2,  // hatch falling to the right
    Cross,
    DiagonalCross,
    Clear,
};
enum class TPointerStyle : std::uint8_t {
    Rectangle,
    Circle,
    Triangle,
    DownTriangle,
    Cross,
    DiagonalCross,
    Star,
    Diamond,
    SmallDot,
};
enum class TGraphType : std::uint8_t { Line = 0, Bar = 1, Point = 4 };

class TGraphSerieSetting {
  public:
    TGraphSerieSetting() { SetFieldDefaults(); }

    TColor PenColor;              // line; border of bars and pointers
    int Width = 1;                // pen width in pixels
    std::uint8_t PenStyle = 0;    // TPenStyle
    TColor BrushColor;            // fill of bars and pointers
    std::uint8_t BrushStyle = 0;  // TBrushStyle
    // Bar width: 1 … 5 give 5 … 25 %, every other code the default width.
    std::uint8_t BarWidthPercent = 0;
    bool PointerVisible = false;
    std::uint8_t PointerStyle = 0;  // TPointerStyle
    int PointerWidth = 3;
    int PointerHeight = 3;
    // The series type the setting is meant for (TGraphType); set by the
    // settings' defaults, never stored in a file.
    std::uint8_t GraphType = 0;

    // Every field but GraphType to its field default.
    void SetFieldDefaults();
    void CopyTo(TGraphSerieSetting& destination) const { destination = *this; }

    // An element named `key` below `parent` with the ten stored fields.
    TXmlElement SaveToXml(TXmlElement& parent, std::string_view key) const;
    // Finds `key` below `element` and reads the fields from its direct
    // children; without it nothing changes.
    void LoadFromXml(const TXmlElement& element, std::string_view key);

    // The ten stored fields in stored order, with field defaults and ranges.
    static std::span<const TSettingField<TGraphSerieSetting>> Fields();

    bool operator==(const TGraphSerieSetting&) const = default;
};

}  // namespace qv
