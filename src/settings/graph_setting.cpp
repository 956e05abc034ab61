/*
 * Saves and loads a chart's chosen look as one "Graph_Setting" XML element, either inside a
 * project or wrapped in a "root" document of its own file. Unset values are simply not written,
 * and loading builds a fresh setting before replacing this one, so a value absent from the element
 * ends up unset. Saving an unedited setting writes nothing, and loading a parent without the
 * element leaves the object unchanged, so the two round-trip.
 */
#include "settings/graph_setting.h"

#include "base/number_text.h"
#include "base/xml_document.h"
#include "settings/setting_field.h"

namespace qv {
namespace {

constexpr std::string_view kElement = "Graph_Setting";
// The upper bound of accepted legend codes follows the last enumerator, Bottom.
constexpr int kLastLegend = static_cast<int>(TGraphLegend::Bottom);

void WriteOptional(TXmlElement& e, std::string_view name, const std::optional<bool>& value) {
    // An unset value writes no child, which ReadOptional reads back as unset.
    if (value) e.WriteBool(name, *value);
}

void WriteOptional(TXmlElement& e, std::string_view name, const std::optional<std::string>& value) {
    if (value) e.WriteText(name, *value);
}

void ReadOptional(const TXmlElement& e, std::string_view name, std::optional<bool>& value) {
    // Only a child that is present sets the value; otherwise it keeps what `read` started with.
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
    // Without HasSettings no element is added, even if some values are set.
    if (!HasSettings) return;
    TXmlElement e = parent.AddChild(kElement);
    // The colour is written as its 32-bit number, including the "no colour" sentinel.
    if (Color) e.WriteInteger("Color", static_cast<long long>(Color->value));
    // Legend is always written, even when it is 0 ("Not set").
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
    const TXmlElement e = parent.Find(kElement);
    if (!e) return;
    // Reading into a fresh object drops every value the element lacks, e.g. a Title set before
    // loading vanishes when the element has none.
    TKVGraph_Setting read;
    read.HasSettings = true;
    if (const TXmlElement color = e.Child("Color"))
        if (const auto number = ParseInt(color.Text())) read.Color = TColor::FromNumber(*number);
    if (const TXmlElement legend = e.Child("Legend")) {
        const auto code = ParseInt(legend.Text());
        // A code of −1 or 6, or text that is no integer, leaves Legend at 0.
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
    // The file holds only the element SaveToXml writes, unindented, under a "root" document
    // element.
    return doc.SaveToFile(path, error, /*indent=*/false);
}

bool TKVGraph_Setting::LoadFromFile(const std::filesystem::path& path, std::string* error) {
    // An exception while reading or applying the document becomes false plus a message in `error`,
    // which may be null.
    try {
        const auto doc = TXmlDocument::LoadFromFile(path, error);
        if (!doc) return false;
        LoadFromXml(doc->Root());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = "Cannot read file " + path.string() + " (" + e.what() + ").";
        return false;
    }
}

}  // namespace qv
