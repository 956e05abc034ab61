/*
 * Converts between a TPrintSetting and the texts and list indices of the print setting dialog's
 * controls. From formats the numbers and keeps a font name only when the printer offers it.
 * ApplyTo parses the edited texts back with a fallback for each field and ignores choices outside
 * their lists. It then clamps every field that the settings table marks for clamping, and this
 * step comes last so that no parsed value or fallback leaves its range.
 */
#include "project/view_models/print_setting_form.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "settings/print_setting.h"

namespace qv {
namespace {

// An empty result for text that is not a whole number lets each caller pick its own fallback.
std::optional<long long> WholeNumber(const std::string& text) {
    return ParseInt(text);
}

std::optional<double> Number(const std::string& text) {
    const auto value = ParseSettingFloat(text);
    // Infinite and NaN results are rejected as well, so they fall back like unreadable text.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Names are compared exactly, so a difference in case counts as not offered.
bool Offered(const std::string& name, const std::vector<std::string>& fonts) {
    return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
}

template <class T>
void SetChoice(T& target, int choice, size_t count) {
    // A choice of -1 or one at or past the list's length leaves the target alone: with the 3
    // header items, HeaderType 3 keeps the old value.
    if (choice >= 0 && static_cast<size_t>(choice) < count) target = static_cast<T>(choice);
}

// Every number kept inside the range its field allows in the settings file.
void KeepInRanges(TPrintSetting& s) {
    // Only fields whose limit is Clamp are touched; values that are neither whole nor real numbers
    // are left as they are.
    for (const TSettingField<TPrintSetting>& field : TPrintSetting::Fields()) {
        if (field.range.limit != TSettingLimit::Clamp) continue;
        const TSettingValue value = GetSetting(s, field);
        if (const auto* whole = std::get_if<long long>(&value))
            SetSetting(s, field,
                       std::clamp(*whole, static_cast<long long>(field.range.min),
                                  static_cast<long long>(field.range.max)));
        else if (const auto* real = std::get_if<double>(&value))
            SetSetting(s, field, std::clamp(*real, field.range.min, field.range.max));
    }
}

}  // namespace

const std::vector<std::string>& PrintPreviewInitItems() {
    static const std::vector<std::string> items = {"No preview", "100 %", "Fit width", "Fit page"};
    return items;
}

const std::vector<std::string>& HeaderTypeItems() {
    static const std::vector<std::string> items = {"No header", "First page only", "All pages"};
    return items;
}

const std::vector<std::string>& FooterTypeItems() {
    static const std::vector<std::string> items = {"No footer", "Footer with pages",
                                                   "Footer without pages", "Pages only"};
    return items;
}

const std::vector<std::string>& FooterDateMaskItems() {
    static const std::vector<std::string> items = {"No date", "dd.mm.yyyy hh:mm", "dd.mm.yyyy",
                                                   "yyyy.mm.dd hh:mm", "yyyy.mm.dd"};
    return items;
}

std::string PrintFormNumber(double value) {
    return FormatGeneral(value);
}

TPrintSettingForm TPrintSettingForm::From(const TPrintSetting& s,
                                          const std::vector<std::string>& fonts) {
    TPrintSettingForm f;
    f.PreviewInit = s.PrintPreviewInit;
    f.ShowPrinterDialogBeforePrint = s.ShowPrinterDialogBeforePrint;
    f.PreviewMaximalize = s.PrintPreviewMaximalize;
    const std::array<const std::string*, kPrintFontSlotCount> names = {
        &s.FontName, &s.FontNameHeader, &s.FontNameFooter};
    const std::array<double, kPrintFontSlotCount> heights = {s.FontHeight, s.FontHeightHeader,
                                                             s.FontHeightFooter};
    for (size_t i = 0; i < names.size(); ++i) {
        // A name the printer does not offer leaves the slot empty, and ApplyTo then keeps the
        // setting's name.
        if (Offered(*names[i], fonts)) f.FontNames[i] = *names[i];
        // Heights are always shown, whether or not the font is offered.
        f.FontHeights[i] = PrintFormNumber(heights[i]);
    }
    f.HeaderType = s.HeaderType;
    f.FooterType = s.FooterType;
    f.CustomHeaderText = s.CustomHeaderText;
    f.FooterDateMask = s.RightFooterMask;
    f.TextRowGap = FormatInt(s.TextRowGap);
    f.TreeLevelIndent = FormatInt(s.TreeLevelIndentSpaceCount);
    f.GapFactorWidth = PrintFormNumber(s.GraphGapFactorWidth);
    f.GapFactorHeight = PrintFormNumber(s.GraphGapFactorHeight);
    f.GraphColumns = FormatInt(s.GraphHowManyCol);
    f.GraphRows = FormatInt(s.GraphHowManyRow);
    f.GraphColor = s.GraphColor;
    f.Legend = s.Legend;
    f.Title = s.Title;
    f.TitleX = s.TitleX;
    f.TitleY = s.TitleY;
    f.VerticalGrid = s.VerticalGrid;
    f.HorizontalGrid = s.HorizontalGrid;
    return f;
}

void TPrintSettingForm::ApplyTo(TPrintSetting& s) const {
    SetChoice(s.HeaderType, HeaderType, HeaderTypeItems().size());
    SetChoice(s.FooterType, FooterType, FooterTypeItems().size());
    SetChoice(s.RightFooterMask, FooterDateMask, FooterDateMaskItems().size());
    SetChoice(s.PrintPreviewInit, PreviewInit, PrintPreviewInitItems().size());
    s.CustomHeaderText = CustomHeaderText;
    s.TextRowGap = static_cast<int>(WholeNumber(TextRowGap).value_or(1));
    // Gap factors fall back to the setting's current value, not to a constant.
    s.GraphGapFactorWidth = Number(GapFactorWidth).value_or(s.GraphGapFactorWidth);
    s.GraphGapFactorHeight = Number(GapFactorHeight).value_or(s.GraphGapFactorHeight);
    s.GraphHowManyCol = static_cast<int>(WholeNumber(GraphColumns).value_or(2));
    s.GraphHowManyRow = static_cast<int>(WholeNumber(GraphRows).value_or(2));
    s.TreeLevelIndentSpaceCount = static_cast<int>(WholeNumber(TreeLevelIndent).value_or(0));
    const std::array<std::string*, kPrintFontSlotCount> names = {&s.FontName, &s.FontNameHeader,
                                                                 &s.FontNameFooter};
    const std::array<double*, kPrintFontSlotCount> heights = {&s.FontHeight, &s.FontHeightHeader,
                                                              &s.FontHeightFooter};
    for (size_t i = 0; i < names.size(); ++i) {
        if (!FontNames[i].empty()) *names[i] = FontNames[i];
        const auto height = Number(FontHeights[i]);
        // A height must be positive: "0" or "-2" keeps the old height.
        if (height && *height > 0) *heights[i] = *height;
    }
    s.ShowPrinterDialogBeforePrint = ShowPrinterDialogBeforePrint;
    s.PrintPreviewMaximalize = PreviewMaximalize;
    s.GraphColor = GraphColor;
    s.Legend = Legend;
    s.Title = Title;
    s.TitleX = TitleX;
    s.TitleY = TitleY;
    s.VerticalGrid = VerticalGrid;
    s.HorizontalGrid = HorizontalGrid;
    // Clamping runs after every assignment, so both parsed values and constant fallbacks end
    // inside their ranges.
    KeepInRanges(s);
}

}  // namespace qv
