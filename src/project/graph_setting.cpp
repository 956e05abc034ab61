/*
 * Holds optional chart settings, reads and writes them as one "Graph_Setting" XML element, alone
 * in a file or under a parent, and lays them over a TChartDescription. Each optional field that is
 * set overrides its part of the chart in Apply, and an unset field leaves that part alone.
 * HasSettings decides whether anything is saved at all. LoadFromXml builds a fresh value and
 * assigns it only at the end. ReadLegendFromChart turns a chart's legend back into the code that
 * Apply understands.
 */
#include "project/graph_setting.h"

#include "base/number_text.h"
#include "base/xml_document.h"
#include "project/chart_description.h"
#include "project/setting_field.h"

namespace qv {
namespace {

constexpr std::string_view kElement = "Graph_Setting";
// Legend codes run from 0 up to this one; loading ignores any code outside that range.
constexpr int kLastLegend = static_cast<int>(TGraphLegend::Bottom);

void WriteOptional(TXmlElement& e, std::string_view name, const std::optional<bool>& value) {
    // An unset value writes no child, so a later load leaves that field unset.
    if (value) e.WriteBool(name, *value);
}

void WriteOptional(TXmlElement& e, std::string_view name, const std::optional<std::string>& value) {
    if (value) e.WriteText(name, *value);
}

void ReadOptional(const TXmlElement& e, std::string_view name, std::optional<bool>& value) {
    // Only a child that is present is read; a missing one keeps the value as it was.
    if (const TXmlElement child = e.Child(name)) value = ParseSettingBool(child.Text());
}

void ReadOptional(const TXmlElement& e, std::string_view name, std::optional<std::string>& value) {
    if (const TXmlElement child = e.Child(name)) value = child.Text();
}

}  // namespace

void TKVGraph_Setting::Clear() {
    *this = TKVGraph_Setting();
}

void TKVGraph_Setting::Assign(const TKVGraph_Setting& source) {
    *this = source;
}

void TKVGraph_Setting::SaveToXml(TXmlElement& parent) const {
    // A setting without HasSettings writes no element, and loading it back then leaves the target
    // unchanged.
    if (!HasSettings) return;
    TXmlElement e = parent.AddChild(kElement);
    // Color is written only when set, but Legend is written always, NotSet included.
    if (Color) e.WriteInteger("Color", static_cast<long long>(Color->value));
    e.WriteInteger("Legend", Legend);
    WriteOptional(e, "Title", Title);
    WriteOptional(e, "Left_Visible", Left_Visible);
    WriteOptional(e, "Left_Title", Left_Title);
    WriteOptional(e, "Left_Logarithmic", Left_Logarithmic);
    WriteOptional(e, "Bottom_Visible", Bottom_Visible);
    WriteOptional(e, "Bottom_Title", Bottom_Title);
    WriteOptional(e, "Bottom_Logarithmic", Bottom_Logarithmic);
    WriteOptional(e, "Grid_Horizontal", Grid_Horizontal);
    WriteOptional(e, "Grid_Vertical", Grid_Vertical);
}

void TKVGraph_Setting::LoadFromXml(const TXmlElement& parent) {
    // Without the element, the current settings stay as they are.
    const TXmlElement e = parent.Find(kElement);
    if (!e) return;
    // Starting from defaults means a field missing from the XML ends up unset, rather than kept
    // from the previous value.
    TKVGraph_Setting read;
    read.HasSettings = true;
    if (const TXmlElement color = e.Child("Color"))
        if (const auto number = ParseInt(color.Text())) read.Color = TColor::FromNumber(*number);
    if (const TXmlElement legend = e.Child("Legend")) {
        const auto code = ParseInt(legend.Text());
        // A code such as -1, or one above kLastLegend, is skipped and the default legend stays.
        if (code && *code >= 0 && *code <= kLastLegend)
            read.Legend = static_cast<std::uint8_t>(*code);
    }
    ReadOptional(e, "Title", read.Title);
    ReadOptional(e, "Left_Visible", read.Left_Visible);
    ReadOptional(e, "Left_Title", read.Left_Title);
    ReadOptional(e, "Left_Logarithmic", read.Left_Logarithmic);
    ReadOptional(e, "Bottom_Visible", read.Bottom_Visible);
    ReadOptional(e, "Bottom_Title", read.Bottom_Title);
    ReadOptional(e, "Bottom_Logarithmic", read.Bottom_Logarithmic);
    ReadOptional(e, "Grid_Horizontal", read.Grid_Horizontal);
    ReadOptional(e, "Grid_Vertical", read.Grid_Vertical);
    *this = std::move(read);
}

bool TKVGraph_Setting::SaveToFile(const std::filesystem::path& path, std::string* error) const {
    TXmlDocument doc("root");
    TXmlElement root = doc.Root();
    SaveToXml(root);
    return doc.SaveToFile(path, error, /*indent=*/false);
}

bool TKVGraph_Setting::LoadFromFile(const std::filesystem::path& path, std::string* error) {
    // When the document cannot be loaded, this object is left untouched and the error comes from
    // the document. A loaded file without the element still returns true.
    const auto doc = TXmlDocument::LoadFromFile(path, error);
    if (!doc) return false;
    LoadFromXml(doc->Root());
    return true;
}

void TKVGraph_Setting::Apply(TChartDescription& chart) const {
    if (Color) chart.Background = *Color;
    // NotSet leaves the chart's legend as it is. NoLegend hides it and keeps its alignment. Any
    // other code shows the legend and keeps its alignment.
    switch (static_cast<TGraphLegend>(Legend)) {
        case TGraphLegend::NotSet:
            break;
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
            chart.Legend.Visible = true;
            break;
    }
    // Giving a title also makes it visible; this setting never hides a title.
    if (Title) {
        chart.Title = *Title;
        chart.TitleVisible = true;
    }
    if (Left_Visible) chart.Left.Visible = *Left_Visible;
    if (Left_Title) chart.Left.Title = *Left_Title;
    if (Left_Logarithmic) chart.Left.Logarithmic = *Left_Logarithmic;
    if (Bottom_Visible) chart.Bottom.Visible = *Bottom_Visible;
    if (Bottom_Title) chart.Bottom.Title = *Bottom_Title;
    if (Bottom_Logarithmic) chart.Bottom.Logarithmic = *Bottom_Logarithmic;
    if (Grid_Horizontal) chart.Bottom.Grid = *Grid_Horizontal;
    if (Grid_Vertical) chart.Left.Grid = *Grid_Vertical;
}

std::uint8_t TKVGraph_Setting::ReadLegendFromChart(const TChartDescription& chart) {
    // A hidden legend maps to NoLegend whatever its alignment. Applying the returned code
    // reproduces the legend's visibility and alignment.
    if (!chart.Legend.Visible) return static_cast<std::uint8_t>(TGraphLegend::NoLegend);
    switch (chart.Legend.Alignment) {
        case TLegendAlignment::Left:
            return static_cast<std::uint8_t>(TGraphLegend::Left);
        case TLegendAlignment::Top:
            return static_cast<std::uint8_t>(TGraphLegend::Top);
        case TLegendAlignment::Right:
            return static_cast<std::uint8_t>(TGraphLegend::Right);
        case TLegendAlignment::Bottom:
            break;
    }
    // Bottom alignment, and any alignment not listed above, maps to Bottom.
    return static_cast<std::uint8_t>(TGraphLegend::Bottom);
}

}  // namespace qv
