#pragma once

// The settings dialog without its window: the pages of its navigation tree,
// every control with the setting it edits, how a control is filled from the
// settings and how its value is stored back (with the fallbacks for text that
// is not a number), and the check made before anything is stored.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/color.h"

namespace qv {

class TSetup;
class IMessageSink;

enum class TSettingsPage {
    Application,
    Data,
    TextImport,
    ExcelImport,
    SeasonalSupport,
    Export,
    Print,
    SectionSetting,
    Calc,
    View,
    BestModelFit,
    HypothesisTesting,
    Graph,
    SeriesAppearance,
};

struct TSettingsPageInfo {
    TSettingsPage page;
    std::string_view caption;
    bool child = false;  // drawn below the page before it
};

// The nodes of the navigation tree in order: the global pages only when
// `projectMode` is false, then the calculation, view and graph pages.
std::vector<TSettingsPageInfo> SettingsPages(bool projectMode);
bool IsGlobalSettingsPage(TSettingsPage page);

enum class TSettingsControlKind { Check, List, Text, Number, WholeNumber, Color, MaskList };

// What a text that is not a number stores.
enum class TNumberFallback {
    None,  // not a numeric field
    One,   // 1
    Two,   // 2
    Keep,  // the setting keeps its value
    Zero,  // 0
};

struct TSettingsControl {
    TSettingsPage page;
    std::string_view group;  // caption of the group box around it; empty: none
    std::string_view caption;
    std::string_view key;  // the setting's key
    TSettingsControlKind kind;
    std::span<const std::string_view> items{};  // lists
    TNumberFallback fallback = TNumberFallback::None;
    int maxLength = 0;  // characters a whole number field takes; 0: any
};

// Every control of the dialog bound to one setting, page by page.
std::span<const TSettingsControl> SettingsControls();
const TSettingsControl* FindSettingsControl(std::string_view key);

// A control's content: a check box's state, a list's position (-1 none), a
// field's text or a colour.
using TSettingsControlValue = std::variant<bool, int, std::string, TColor>;

// The content that shows the setting: numbers in their shortest text form, a
// list by its stored value (-1 when the value is outside the list).
TSettingsControlValue SettingsControlValue(const TSetup& setup, const TSettingsControl& control);
// Stores a control's content into the setting. Numeric text that is not a
// number follows the control's fallback; a number is then kept within the
// setting's range (a prediction step of 0 or less becomes 1). A list without
// a choice leaves the setting unchanged.
void StoreSettingsControl(TSetup& setup, const TSettingsControl& control,
                          const TSettingsControlValue& value);

// The check made on OK before anything is stored (global mode only): the
// seasonal mask must be valid. "Invalid seasonal mask." otherwise.
std::optional<std::string> CheckSettingsForm(std::string_view seasonalMask, bool projectMode);

// The lists of the appearance page.
struct TAppearanceItem {
    std::string_view caption;
    std::string_view key;  // the graph serie setting
};
// The items sorted by caption.
std::vector<TAppearanceItem> AppearanceItems();

// What the appearance controls allow for a graph serie setting.
struct TAppearanceState {
    bool penStyle = false;
    bool brush = false;
    bool pointerVisible = false;
    bool pointer = false;
    bool barWidth = false;
};
TAppearanceState AppearanceStateOf(int graphType, int penWidth, bool pointerVisible);

// The named colours of the colour boxes, after the standard ones.
struct TNamedColor {
    std::string_view name;
    TColor color;
};
std::span<const TNamedColor> ProgramColors();
std::span<const TNamedColor> StandardColors();

// The "Section setting" page's list: caption and section code.
struct TSectionSettingItem {
    std::string_view caption;
    int code;
};
std::span<const TSectionSettingItem> SectionSettingItems();

// "Restore default settings..": asks, and resets the settings unless the
// answer is No. True when they were reset.
bool RestoreDefaultSettings(TSetup& setup, IMessageSink& messages);
// "Remove custom AR/MA/ARMA coefficients..": asks, and empties every
// coefficient list unless the answer is No. True when they were emptied.
bool RemoveCustomCoefficients(TSetup& setup, IMessageSink& messages);

}  // namespace qv
