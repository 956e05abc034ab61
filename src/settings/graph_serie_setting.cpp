/*
 * Stores a serie's appearance through one field table that drives defaults, XML saving and XML
 * loading alike, so an entry added to kFields takes part in all three. Fields are written in table
 * order; GraphType is not in the table and is therefore never reset, saved or read.
 */
#include "settings/graph_serie_setting.h"

#include <array>

#include "base/xml_document.h"

namespace qv {
namespace {

using F = TSettingField<TGraphSerieSetting>;
using G = TGraphSerieSetting;

// Widths and pointer sizes as the appearance page offers them (1 … 9 pixels);
// style and bar width codes as its lists.
constexpr std::array<F, 10> kFields = {{
    {"PenColor", &G::PenColor, kColorBlack},
    {"Width", &G::Width, 1LL, ClampTo(1, 9)},
    {"PenStyle", &G::PenStyle, 0LL, ListOf(6)},
    {"BrushColor", &G::BrushColor, TColor::None()},
    {"BrushStyle", &G::BrushStyle, 0LL, ListOf(8)},
    {"BarWidthPercent", &G::BarWidthPercent, 0LL, ListOf(14)},
    {"PointerVisible", &G::PointerVisible, false},
    {"PointerStyle", &G::PointerStyle, 0LL, ListOf(9)},
    {"PointerWidth", &G::PointerWidth, 3LL, ClampTo(1, 9)},
    {"PointerHeight", &G::PointerHeight, 3LL, ClampTo(1, 9)},
}};

}  // namespace

std::span<const TSettingField<TGraphSerieSetting>> TGraphSerieSetting::Fields() {
    return kFields;
}

void TGraphSerieSetting::SetFieldDefaults() {
    // Each field gets its table default, e.g. PenColor black and BrushColor "no colour".
    for (const F& field : kFields) ResetSetting(*this, field);
}

TXmlElement TGraphSerieSetting::SaveToXml(TXmlElement& parent, std::string_view key) const {
    TXmlElement element = parent.AddChild(key);
    // The element is returned so a caller can add to it.
    for (const F& field : kFields) WriteSetting(*this, element, field);
    return element;
}

void TGraphSerieSetting::LoadFromXml(const TXmlElement& element, std::string_view key) {
    const TXmlElement found = element.Find(key);
    if (!found) return;
    // When the key is missing the function returns first, leaving every field untouched.
    for (const F& field : kFields) ReadSetting(*this, found, field);
}

}  // namespace qv
