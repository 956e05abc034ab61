#pragma once

// The "Printing setting" dialog without its window: the captions of its
// choices, the values its controls show, and how edited texts go back into a
// print setting. Numbers that cannot be read never raise an error; each field
// takes its own fallback instead.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/color.h"

namespace qv {

class TPrintSetting;

// The items of the dialog's drop-down lists, in stored order.
const std::vector<std::string>& PrintPreviewInitItems();
const std::vector<std::string>& HeaderTypeItems();
const std::vector<std::string>& FooterTypeItems();
const std::vector<std::string>& FooterDateMaskItems();

enum class TPrintFontSlot { Text, Header, Footer };
inline constexpr int kPrintFontSlotCount = 3;

// The values of the dialog's controls. A choice of -1 (nothing selected) and
// a font name that is not offered leave the setting's value alone.
struct TPrintSettingForm {
    int PreviewInit = -1;
    bool ShowPrinterDialogBeforePrint = false;
    bool PreviewMaximalize = false;
    std::array<std::string, kPrintFontSlotCount> FontNames;  // empty: none selected
    std::array<std::string, kPrintFontSlotCount> FontHeights;
    int HeaderType = -1;
    int FooterType = -1;
    std::string CustomHeaderText;
    int FooterDateMask = -1;
    std::string TextRowGap;
    std::string TreeLevelIndent;
    std::string GapFactorWidth;
    std::string GapFactorHeight;
    std::string GraphColumns;
    std::string GraphRows;
    TColor GraphColor{};
    bool Legend = true, Title = true, TitleX = true, TitleY = true;
    bool VerticalGrid = true, HorizontalGrid = true;

    // The controls as they open on `setting`; a font name missing from
    // `fonts` (the printer's families) shows as none selected.
    static TPrintSettingForm From(const TPrintSetting& setting,
                                  const std::vector<std::string>& fonts);
    // Writes the controls back with the fallbacks: row gap 1, graph columns
    // and rows 2, indentation 0 when not whole numbers; gap factors and font
    // heights unchanged when not numbers; every value kept in its range.
    void ApplyTo(TPrintSetting& setting) const;
};

// A number text as the dialog reads it ("." or "," as decimal mark).
std::string PrintFormNumber(double value);

}  // namespace qv
