/*
 * Binds every print setting to its XML key, default and range in one table, and drives reset, save
 * and load by walking that table in order. SetDefaults runs ResetSetting on each entry, SaveToXml
 * writes each entry as a direct child of a new element, and LoadFromXml reads each entry back from
 * an existing element. Keys missing from the file leave their fields unchanged. Assign needs no
 * table because it copies the whole object.
 */
#include "settings/print_setting.h"

#include <array>

#include "base/xml_document.h"

namespace qv {
namespace {

using F = TSettingField<TPrintSetting>;
using P = TPrintSetting;

// The dialog lists give the ranges of the codes; numbers the dialog takes as
// typed are kept where a page can still be laid out.
constexpr std::array<F, 26> kFields = {{
    {"HeaderType", &P::HeaderType, 2LL, ListOf(3)},
    {"FooterType", &P::FooterType, 1LL, ListOf(4)},
    {"FontName", &P::FontName, std::string_view("Courier New")},
    {"FontHeight", &P::FontHeight, 3.5, ClampTo(0.5, 100)},
    {"FontNameHeader", &P::FontNameHeader, std::string_view("Arial")},
    {"FontHeightHeader", &P::FontHeightHeader, 7.0, ClampTo(0.5, 100)},
    {"FontNameFooter", &P::FontNameFooter, std::string_view("Arial")},
    {"FontHeightFooter", &P::FontHeightFooter, 3.0, ClampTo(0.5, 100)},
    {"CustomHeaderText", &P::CustomHeaderText, std::string_view("")},
    {"RightFooterMask", &P::RightFooterMask, 1LL, ListOf(5)},
    {"TextRowGap", &P::TextRowGap, 1LL, ClampTo(0, 50)},
    {"GraphGapFactorWidth", &P::GraphGapFactorWidth, 0.1, ClampTo(0, 1)},
    {"GraphGapFactorHeight", &P::GraphGapFactorHeight, 0.1, ClampTo(0, 1)},
    {"GraphHowManyCol", &P::GraphHowManyCol, 2LL, ClampTo(1, 10)},
    {"GraphHowManyRow", &P::GraphHowManyRow, 4LL, ClampTo(1, 10)},
    {"TreeLevelIndentSpaceCount", &P::TreeLevelIndentSpaceCount, 2LL, ClampTo(0, 20)},
    {"ShowPrinterDialogBeforePrint", &P::ShowPrinterDialogBeforePrint, false},
    {"PrintPreviewInit", &P::PrintPreviewInit, 2LL, ListOf(4)},
    {"PrintPreviewMaximalize", &P::PrintPreviewMaximalize, false},
    {"GraphColor", &P::GraphColor, kColorWhite},
    {"Legend", &P::Legend, true},
    {"Title", &P::Title, true},
    {"TitleX", &P::TitleX, true},
    {"TitleY", &P::TitleY, true},
    {"VerticalGrid", &P::VerticalGrid, true},
    {"HorizontalGrid", &P::HorizontalGrid, true},
}};

}  // namespace

// The array's order is the order in which keys are written. The span views static storage, so
// callers may keep it.
std::span<const TSettingField<TPrintSetting>> TPrintSetting::Fields() {
    return kFields;
}

void TPrintSetting::SetDefaults() {
    // Each entry's default goes through ToSettingValue, which turns the table's string_view text
    // defaults into owned strings before they are stored.
    for (const F& field : kFields) ResetSetting(*this, field);
}

void TPrintSetting::Assign(TPrintSetting& destination) const {
    // Uses the class's copy assignment, so it covers every member, including any that are not in
    // the table.
    destination = *this;
}

TXmlElement TPrintSetting::SaveToXml(TXmlElement& parent, std::string_view name) const {
    TXmlElement element = parent.AddChild(name);
    // Every key becomes a direct child of the new element, which is where ReadSetting looks for it
    // on load.
    for (const F& field : kFields) WriteSetting(*this, element, field);
    return element;
}

void TPrintSetting::LoadFromXml(const TXmlElement& parent, std::string_view name) {
    const TXmlElement element = parent.Find(name);
    if (!element) return;
    // Ranges are applied while reading. A stored FontHeight of 250 comes back as 100 through
    // ClampTo(0.5, 100). A HeaderType of 7 is outside ListOf(3), which allows positions 0…2, so it
    // is read as the default 2.
    for (const F& field : kFields) ReadSetting(*this, element, field);
}

}  // namespace qv
