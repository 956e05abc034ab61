/*
 * Drives the settings dialog from constant tables rather than per-control code. kControls
 * describes each control; SettingsControlValue reads a control's setting into the dialog's value.
 * StoreSettingsControl parses and limits an edited value before writing it back, and both find the
 * setting by key through SettingOf. SettingsPages chooses pages by mode, adding the global ones
 * only outside project mode, and CheckSettingsForm checks the seasonal mask in that same case. The
 * remaining functions serve appearance items, colour tables and section-setting entries, and
 * perform two resets that need a yes answer first.
 */
#include "project/view_models/settings_form.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "series/section_code.h"
#include "settings/setup.h"
#include "stat/value_format.h"

namespace qv {
namespace {

using P = TSettingsPage;
using K = TSettingsControlKind;
using F = TNumberFallback;
using std::string_view;

// List controls store the selected index, so item order is significant: index 0 is "Default" and
// index 3 is "30 %".
constexpr string_view kPercentList[] = {"Default", "10 %", "20 %", "30 %", "40 %",
                                        "50 %",    "60 %", "70 %", "80 %", "90 %"};
constexpr string_view kDockSites[] = {"Left", "Bottom", "Right"};
constexpr string_view kAlignments[] = {"Left", "Center", "Right"};
constexpr string_view kPeriodLengths[] = {"Month by year", "Month by quarter", "Quarter"};
constexpr string_view kAcfEstimators[] = {"Lagged correlations",
                                          "Standard (about the mean, over n)"};
constexpr string_view kXCalcTypes[] = {"Unit",       "First-second", "Avg",
                                       "Floor(Avg)", "Ceil(Avg)",    "Defined step.."};
constexpr string_view kSelectionTypes[] = {"Filled Rectangle", "Border line only"};
constexpr string_view kCriteria[] = {"No criteria",
                                     "R2(R-Squared)",
                                     "MAPE (Mean absolute percent error)",
                                     "Theil inequality coeff.",
                                     "AIC (Akaike's information criteria)",
                                     "BIC (Bayesian information criteria)"};
constexpr string_view kSignificance[] = {"0.01", "0.05", "0.10"};
constexpr string_view kLegend[] = {"Never", "Always", "For more series"};
constexpr string_view kLegendPos[] = {"Left", "Right", "Bottom", "Top"};

// Group strings; the controls belonging to one group all refer to the same constant.
constexpr string_view kWebUpdates = " Web updates ";
constexpr string_view kWizard = " \"Data wizard\" dialog ";
constexpr string_view kSeasonal = " Seasonal support ";
constexpr string_view kPrediction = " Prediction interval";
constexpr string_view kSections = " Sections/areas for calculation ";
constexpr string_view kGraphBox = " GraphBox ";
constexpr string_view kMultiple = " Multiple criteria ";
constexpr string_view kSignificanceGroup = " Significance level ";

// Each entry gives the page, an optional group string ({} for none), the caption, the setup key,
// the control kind, list items for List kinds and, for number kinds, a fallback. Every key must
// exist in SetupSettings, or SettingOf throws when the control is read or stored. For List kinds
// the item count bounds the valid index. For unreadable number text, One, Two and Zero supply 1, 2
// and 0, while Keep leaves the setting unchanged.
constexpr TSettingsControl kControls[] = {
    {P::Application,
     {},
     "Dialog with advance after application start",
     "AdvanceAfterStart",
     K::Check},
    {P::Application, {}, "Backup existing file before saving", "BackupExistingSaveFile", K::Check},
    {P::Application,
     {},
     "Activate left dock site for docking",
     "ActivateLeftDockForDocking",
     K::Check},
    {P::Application,
     {},
     "Activate Statistics, when Dock Stack is empty",
     "StatisticsWhenDockStackIsEmpty",
     K::Check},
    {P::Application,
     {},
     "New \"StayUp\" window size (percent from screen width):",
     "StayUpWidth",
     K::List,
     kPercentList},
    {P::Application,
     {},
     "New \"StayUp\" window size (percent from screen height):",
     "StayUpHeight",
     K::List,
     kPercentList},
    {P::Application, {}, "Default dock site:", "DefaultDockSite", K::List, kDockSites},
    {P::Application, kWebUpdates, "Check web updates after start application", "UpdateAfterStart",
     K::Check},
    {P::Data, {}, "Null value:", "NullValue", K::Text},
    {P::Data, {}, "List column alignment:", "ColumnAlignment", K::List, kAlignments},
    {P::Data, {}, "Clear / delete confirmation question", "ClearDeleteQuestion", K::Check},
    {P::Data, {}, "Try to find \"Y%\" column ", "TryToFindY", K::Check},
    {P::Data, kWizard, "Initial constant value:", "WizardConstantValue", K::Number, {}, F::One},
    {P::Data,
     kWizard,
     "Initial sequential value:",
     "WizardSequentialValueFrom",
     K::Number,
     {},
     F::One},
    {P::TextImport, {}, "First row are column names", "FirstRowAreNames", K::Check},
    {P::TextImport, {}, "Fix file length", "FixLength", K::Check},
    {P::TextImport, {}, "Separator:", "Separator", K::Text},
    {P::TextImport, {}, "Quote character:", "Delimiter", K::Text},
    {P::TextImport, {}, "Skip empty lines", "SkipEmptyLines", K::Check},
    // The provider and extended-properties settings stay in the settings file
    // for older files but have no effect on the built-in readers: not shown.
    {P::ExcelImport, {}, "First row are column names", "ExcelFirstRowAreNames", K::Check},
    {P::SeasonalSupport, kSeasonal, "Seasonal mask for value extracting: ", "SeasonalMask",
     K::MaskList},
    {P::SeasonalSupport,
     {},
     "Seasonal period length:",
     "SeasonalPeriodLength",
     K::List,
     kPeriodLengths},
    {P::Export, {}, "Override question (if exported file exist)", "RewriteQuestion", K::Check},
    {P::Export, {}, "Change graph color before export", "Graph_ChangeSaveColor", K::Check},
    {P::Export, {}, "Change graph color to:", "Graph_SaveColor", K::Color},
    {P::Calc, {}, "Maximum depth for ACF calc:", "LagMaxDepth", K::WholeNumber, {}, F::Keep},
    {P::Calc,
     {},
     "Autocorrelation estimator:",
     "AutocorrelationEstimator",
     K::List,
     kAcfEstimators},
    {P::Calc,
     kPrediction,
     "Prediction length coefficient:",
     "Forecast_LengthCoefficient",
     K::Number,
     {},
     F::Keep},
    {P::Calc, kPrediction, "Calc type for X prediction:", "Forecast_XCalcType", K::List,
     kXCalcTypes},
    {P::Calc, kPrediction, "Step:", "Forecast_XStepSize", K::Number, {}, F::Keep},
    {P::Calc,
     kPrediction,
     "Prediction interval level (%):",
     "Prediction_IntervalLevel",
     K::Number,
     {},
     F::One},
    {P::Calc,
     kPrediction,
     "Hold-out values (0: one season or 10 %):",
     "Prediction_HoldOut",
     K::WholeNumber,
     {},
     F::Keep},
    {P::Calc, kPrediction, "Box-Cox transformation for ETS and ARIMA (automatic lambda)",
     "Prediction_BoxCox", K::Check},
    {P::Calc, kSections, "Calc Box-Jenkins", "Section_BoxJenkins", K::Check},
    {P::Calc, kSections, "Calc Curves", "Section_Curves", K::Check},
    {P::View,
     {},
     "Decimal number count (in text):",
     "DecimalNumberCount",
     K::WholeNumber,
     {},
     F::Two},
    {P::View, {}, "Prediction text color:", "TextPredictionColor", K::Color},
    {P::View, kGraphBox, "Graph selection type:", "SelectionType", K::List, kSelectionTypes},
    {P::View, kGraphBox, "Decomposition in Graphbox - 2 on row", "TwoOnRowForDecomposition",
     K::Check},
    {P::View, kGraphBox, "Forecasting (prediction) active", "ShowForecast", K::Check},
    {P::View, kGraphBox, "Hide graphs, where is error ", "HideErrorSeries", K::Check},
    {P::View, kGraphBox, "Show period (m) in tables", "ShowPeriodInTable", K::Check},
    {P::View, kGraphBox, "Tree/list context only to tree/list size", "GraphBoxTreeAutoWidth",
     K::Check},
    {P::View, {}, "Activate zoom page", "ActivateZoomPage", K::Check},
    {P::BestModelFit,
     {},
     "Best model fit - color highlighted best and worst model",
     "SummaryBestFitActiveColorInTable",
     K::Check},
    {P::BestModelFit, kMultiple, "Multiple compare criteria (1):", "OrderCriteriaMultiple1",
     K::List, kCriteria},
    {P::BestModelFit,
     kMultiple,
     "Weight (1):",
     "OrderCriteriaMultipleWeight1",
     K::Number,
     {},
     F::One},
    {P::BestModelFit, kMultiple, "Multiple compare criteria (2):", "OrderCriteriaMultiple2",
     K::List, kCriteria},
    {P::BestModelFit,
     kMultiple,
     "Weight (2):",
     "OrderCriteriaMultipleWeight2",
     K::Number,
     {},
     F::One},
    {P::BestModelFit, kMultiple, "Multiple compare criteria (3):", "OrderCriteriaMultiple3",
     K::List, kCriteria},
    {P::BestModelFit,
     kMultiple,
     "Weight (3):",
     "OrderCriteriaMultipleWeight3",
     K::Number,
     {},
     F::One},
    {P::BestModelFit, kMultiple, "Multiple compare criteria (4):", "OrderCriteriaMultiple4",
     K::List, kCriteria},
    {P::BestModelFit,
     kMultiple,
     "Weight (4):",
     "OrderCriteriaMultipleWeight4",
     K::Number,
     {},
     F::One},
    {P::BestModelFit, kMultiple, "Multiple compare criteria (5):", "OrderCriteriaMultiple5",
     K::List, kCriteria},
    {P::BestModelFit,
     kMultiple,
     "Weight (5):",
     "OrderCriteriaMultipleWeight5",
     K::Number,
     {},
     F::One},
    {P::HypothesisTesting,
     {},
     "Hypothesis testing - color highlighted accepted or rejected",
     "SummaryHypothesisTestingActiveColorInTable",
     K::Check},
    {P::HypothesisTesting, kSignificanceGroup, "Significance level:", "SignificanceLevel", K::List,
     kSignificance},
    {P::Graph, {}, "Legend showing:", "Legend", K::List, kLegend},
    {P::Graph, {}, "Legend position:", "LegendPos", K::List, kLegendPos},
    {P::Graph, {}, "Show graph title", "ShowTitle", K::Check},
    {P::Graph, {}, "Show graph X axis title", "ShowXTitle", K::Check},
    {P::Graph, {}, "Show graph Y axis title", "ShowYTitle", K::Check},
    {P::Graph, {}, "Show horizontal grid", "HorizontalGridVisible", K::Check},
    {P::Graph, {}, "Show vertical grid", "VerticalGridVisible", K::Check},
    {P::Graph, {}, "Top gap (%):", "TopGapPercent", K::WholeNumber, {}, F::Zero, 3},
    {P::Graph, {}, "Bottom gap (%):", "BottomGapPercent", K::WholeNumber, {}, F::Zero, 3},
};

// Pages shown only outside project mode. IsGlobalSettingsPage reads this table, so a page added
// here becomes global.
constexpr TSettingsPageInfo kGlobalPages[] = {
    {P::Application, "Application"},
    {P::Data, "Data (project)"},
    {P::TextImport, "Text file import", true},
    {P::ExcelImport, "Excel import", true},
    {P::SeasonalSupport, "Seasonal support", true},
    {P::Export, "Export"},
    {P::Print, "Print"},
    {P::SectionSetting, "Section setting"},
};
// Pages shown in both modes, always after any global pages.
constexpr TSettingsPageInfo kProjectPages[] = {
    {P::Calc, "Calc"},
    {P::View, "View"},
    {P::BestModelFit, "Best model fit", true},
    {P::HypothesisTesting, "Hypothesis testing", true},
    {P::Graph, "Graph"},
    {P::SeriesAppearance, "Series appearance", true},
};

// Caption and setup key for each serie type. AppearanceItems sorts by caption, so the order here
// matters only among equal captions.
constexpr TAppearanceItem kAppearance[] = {
    {"Original data", "Serie_Original"},
    {"Original copy [line]", "Serie_OriginalCopy"},
    {"Original copy [point]", "Serie_OriginalCopyPoint"},
    {"Constant", "Serie_Constant"},
    {"Difference", "Serie_Difference"},
    {"Moving average", "Serie_MovingAverage"},
    {"Exponential smoothing", "Serie_ExponentialSmoothing"},
    {"Regression", "Serie_Regression"},
    {"Other", "Serie_Other"},
    {"Prediction - regression", "Serie_PredictionRegression"},
    {"Prediction - exponential", "Serie_PredictionExponential"},
    {"Info", "Serie_Info"},
    {"ACF, PACF", "Serie_ACF"},
    {"Partial sum", "Serie_PartialSum"},
    {"Regression residue", "Serie_RegressionResidue"},
    {"NP", "Serie_NP"},
    {"Sample correlation", "Serie_SampleCorrelation"},
    {"Seasonal", "Serie_Seasonal"},
    {"Seasonal factor [bar]", "Serie_SeasonalFactor_ByKey"},
    {"Curves", "Serie_Curves"},
    {"Histogram", "Serie_Histogram"},
    {"Distribution", "Serie_Distribution"},
    {"Median smoothing", "Serie_MedianSmoothing"},
    {"Random (irregular)", "Serie_Random"},
    {"Decomposition - trend", "Serie_DecompositionTrend"},
    {"Decomposition - trend & seasonal", "Serie_DecompositionTrendAndSeasonal"},
    {"Decomposition - trend & seasonal & random", "Serie_DecompositionTrendAndSeasonalAndRandom"},
    {"Significance limit", "Serie_SignificanceLimit"},
    {"AR process", "Serie_AR"},
    {"MA process", "Serie_MA"},
    {"ARMA process", "Serie_ARMA"},
    {"Residual", "Serie_Residual"},
};

// Served by StandardColors in this order; kProgramColors below is served by ProgramColors. Names
// such as Green and Blue occur in both tables with different RGB values.
constexpr TNamedColor kStandardColors[] = {
    {"Black", TColor::Rgb(0, 0, 0)},        {"Maroon", TColor::Rgb(128, 0, 0)},
    {"Green", TColor::Rgb(0, 128, 0)},      {"Olive", TColor::Rgb(128, 128, 0)},
    {"Navy", TColor::Rgb(0, 0, 128)},       {"Purple", TColor::Rgb(128, 0, 128)},
    {"Teal", TColor::Rgb(0, 128, 128)},     {"Gray", TColor::Rgb(128, 128, 128)},
    {"Silver", TColor::Rgb(192, 192, 192)}, {"Red", TColor::Rgb(255, 0, 0)},
    {"Lime", TColor::Rgb(0, 255, 0)},       {"Yellow", TColor::Rgb(255, 255, 0)},
    {"Blue", TColor::Rgb(0, 0, 255)},       {"Fuchsia", TColor::Rgb(255, 0, 255)},
    {"Aqua", TColor::Rgb(0, 255, 255)},     {"White", TColor::Rgb(255, 255, 255)},
};

constexpr TNamedColor kProgramColors[] = {
    {"Dark red", TColor::Rgb(185, 0, 0)},          {"Light pink", TColor::Rgb(255, 164, 209)},
    {"Light green", TColor::Rgb(3, 192, 60)},      {"Orange", TColor::Rgb(255, 128, 64)},
    {"Green", TColor::Rgb(99, 167, 54)},           {"Light red", TColor::Rgb(245, 71, 106)},
    {"Blue", TColor::Rgb(91, 115, 196)},           {"Yellow", TColor::Rgb(249, 251, 155)},
    {"Gray", TColor::Rgb(148, 148, 148)},          {"Fuchsia", TColor::Rgb(207, 118, 189)},
    {"Lighter green", TColor::Rgb(170, 231, 152)}, {"Light blue", TColor::Rgb(126, 221, 226)},
    {"Sand", TColor::Rgb(181, 176, 130)},          {"Dark yellow", TColor::Rgb(244, 202, 53)},
    {"Light gray", TColor::Rgb(209, 209, 209)},    {"Violet", TColor::Rgb(74, 61, 245)},
    {"Selected gray", TColor::Rgb(230, 230, 230)},
};

// Entries for the Section setting page. Each code here opens a dialog according to
// SectionDialogOf: smoothing, partial sum and regression.
constexpr TSectionSettingItem kSectionItems[] = {
    {"Exponential smoothing", Section::ExpSmoothing},
    {"Partial sum", Section::PartialSums},
    {"Regression", Section::Regression},
};

// Linear search by key. An unknown key throws std::logic_error rather than returning a default, so
// a wrong key in kControls shows up the first time that control is read or stored.
const TSetupSetting& SettingOf(std::string_view key) {
    for (const TSetupSetting& setting : SetupSettings())
        if (setting.field.key == key) return setting;
    throw std::logic_error("unknown setting " + std::string(key));
}

// A number typed into a field: either decimal mark; nothing for other text.
std::optional<double> TypedNumber(const std::string& text, bool whole) {
    // Whole-number fields go through ParseInt and are widened to double, so both number kinds
    // share the limit code in StoreSettingsControl. Text that cannot be normalised gives nothing.
    std::string normal = text;
    if (!NormalizeNumberText(normal)) return std::nullopt;
    if (whole) {
        const auto value = ParseInt(normal);
        if (!value) return std::nullopt;
        return static_cast<double>(*value);
    }
    return ParseFloat(normal);
}

// Keep and None both give nothing, which makes StoreSettingsControl return without writing.
std::optional<double> Fallback(TNumberFallback fallback) {
    switch (fallback) {
        case F::One:
            return 1.0;
        case F::Two:
            return 2.0;
        case F::Zero:
            return 0.0;
        case F::Keep:
        case F::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Outside project mode the global pages come first, then the project pages; in project mode only
// the project pages are listed.
std::vector<TSettingsPageInfo> SettingsPages(bool projectMode) {
    std::vector<TSettingsPageInfo> pages;
    if (!projectMode) pages.assign(std::begin(kGlobalPages), std::end(kGlobalPages));
    pages.insert(pages.end(), std::begin(kProjectPages), std::end(kProjectPages));
    return pages;
}

// True only for pages listed in kGlobalPages; every project page gives false.
bool IsGlobalSettingsPage(TSettingsPage page) {
    return std::any_of(std::begin(kGlobalPages), std::end(kGlobalPages),
                       [page](const TSettingsPageInfo& info) { return info.page == page; });
}

std::span<const TSettingsControl> SettingsControls() {
    return kControls;
}

// Linear search of kControls; a key used by no control gives nullptr.
const TSettingsControl* FindSettingsControl(std::string_view key) {
    for (const TSettingsControl& control : kControls)
        if (control.key == key) return &control;
    return nullptr;
}

// std::get throws std::bad_variant_access if the setting does not hold the type the control kind
// expects, so each kind must match its setting's type. A list index outside the items gives -1: a
// stored 12 against the ten percent items is shown as no selection. Both number kinds are returned
// as text for an edit box.
TSettingsControlValue SettingsControlValue(const TSetup& setup, const TSettingsControl& control) {
    const TSetupSetting& setting = SettingOf(control.key);
    const TSettingValue value = GetSetting(setup, setting.field);
    switch (control.kind) {
        case K::Check:
            return std::get<bool>(value);
        case K::List: {
            const long long index = std::get<long long>(value);
            if (index < 0 || index >= static_cast<long long>(control.items.size())) return -1;
            return static_cast<int>(index);
        }
        case K::Color:
            return std::get<TColor>(value);
        case K::Text:
        case K::MaskList:
            return std::get<std::string>(value);
        case K::Number:
            return FormatGeneral(std::get<double>(value));
        case K::WholeNumber:
            return FormatInt(std::get<long long>(value));
    }
    // Reached only for a kind value outside the listed enumerators.
    return std::string();
}

// Non-number kinds write the variant's value directly and return. Number kinds leave the switch
// and are parsed below. An out-of-range list index is ignored, so the setting keeps its old value.
void StoreSettingsControl(TSetup& setup, const TSettingsControl& control,
                          const TSettingsControlValue& value) {
    const TSetupSetting& setting = SettingOf(control.key);
    const TSettingField<TSetup>& field = setting.field;
    switch (control.kind) {
        case K::Check:
            SetSetting(setup, field, std::get<bool>(value));
            return;
        case K::List: {
            const int index = std::get<int>(value);
            if (index < 0 || index >= static_cast<int>(control.items.size())) return;
            SetSetting(setup, field, static_cast<long long>(index));
            return;
        }
        case K::Color:
            SetSetting(setup, field, std::get<TColor>(value));
            return;
        case K::Text:
        case K::MaskList:
            SetSetting(setup, field, std::get<std::string>(value));
            return;
        case K::Number:
        case K::WholeNumber:
            break;
    }
    const bool whole = control.kind == K::WholeNumber;
    // Number kinds expect the edited text in the variant. Text that does not parse is replaced by
    // the control's fallback; with Keep or None nothing is written.
    std::optional<double> number = TypedNumber(std::get<std::string>(value), whole);
    if (!number) number = Fallback(control.fallback);
    if (!number) return;
    const TSettingRange& range = field.range;
    double x = *number;
    // Clamp keeps x within [min, max]. Positive turns any value at or below 0 into 1 and caps the
    // rest at max. Example with max 10: "-3" becomes 1, "25" becomes 10 and "4" stays 4.
    if (range.limit == TSettingLimit::Clamp) x = std::clamp(x, range.min, range.max);
    if (range.limit == TSettingLimit::Positive) x = x <= 0 ? 1.0 : std::min(x, range.max);
    // Whole numbers are clamped to the int range before the cast, so a value beyond it is stored
    // as the nearest int bound.
    if (whole)
        SetSetting(setup, field,
                   static_cast<long long>(std::clamp(x, double(std::numeric_limits<int>::min()),
                                                     double(std::numeric_limits<int>::max()))));
    else
        SetSetting(setup, field, x);
}

// The mask is checked only outside project mode, the only mode that shows the Seasonal support
// page. In project mode every mask passes.
std::optional<std::string> CheckSettingsForm(std::string_view seasonalMask, bool projectMode) {
    if (!projectMode && !ValidateSeasonalMask(seasonalMask)) return "Invalid seasonal mask.";
    return std::nullopt;
}

// Copies the table and orders it by caption; stable_sort keeps the table order among equal
// captions.
std::vector<TAppearanceItem> AppearanceItems() {
    std::vector<TAppearanceItem> items(std::begin(kAppearance), std::end(kAppearance));
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.caption < b.caption; });
    return items;
}

// graphType 1 is treated as bar and 4 as point. penStyle is set only at pen width 1, and brush
// only for bar or point. pointerVisible is set only for types that are neither, and barWidth only
// for bar. pointer follows the argument except for bars. Example: type 4, width 2, pointerVisible
// true sets brush and pointer and clears the other three.
TAppearanceState AppearanceStateOf(int graphType, int penWidth, bool pointerVisible) {
    TAppearanceState state;
    const bool bar = graphType == 1;
    const bool point = graphType == 4;
    state.penStyle = penWidth == 1;
    state.brush = bar || point;
    state.pointerVisible = !bar && !point;
    state.pointer = pointerVisible && !bar;
    state.barWidth = bar;
    return state;
}

// Both colour tables are returned as views of static arrays, so the spans stay valid for the whole
// run.
std::span<const TNamedColor> ProgramColors() {
    return kProgramColors;
}

std::span<const TNamedColor> StandardColors() {
    return kStandardColors;
}

// Returns a view of the static table in its written order.
std::span<const TSectionSettingItem> SectionSettingItems() {
    return kSectionItems;
}

// Nothing changes unless the answer is yes. The result tells the caller whether the defaults were
// applied.
bool RestoreDefaultSettings(TSetup& setup, IMessageSink& messages) {
    if (!messages.AskYesNo(
            "This option will restore default settings - it override your settings.\rContinue ?"))
        return false;
    setup.SetDefaults();
    return true;
}

// ClearCoefficients runs only on a yes answer, and the result tells the caller whether it ran.
bool RemoveCustomCoefficients(TSetup& setup, IMessageSink& messages) {
    if (!messages.AskYesNo("Already remove custom AR/MA/ARMA coefficients settings ?\r(..after "
                           "action needs save and reload the project)."))
        return false;
    setup.ClearCoefficients();
    return true;
}

}  // namespace qv
