// The tables of the settings: every key with its group, member, default and
// the range a value read from a file is kept in; the coefficient lists; the
// appearance settings with their defaults.

#include <array>
#include <limits>

#include "base/seasonal_key.h"
#include "settings/setup.h"

namespace qv {
namespace {

using S = TSetup;
using G = TSetupGroup;
using std::string_view;

// Ranges of what the dialogs let a user enter. Smoothing parameters: first
// values 0 … 0.99, steps above 0 and at most 0.99. Folders, texts and the
// data wizard's start values are free.
constexpr TSettingRange kFirstValue = ClampTo(0, 0.99);
// Shared by the alpha, beta and gama steps of all five smoothing families. Unlike kFirstValue, 0
// lies outside this range, so a step read from a file is not kept as 0.
constexpr TSettingRange kStep = PositiveUpTo(0.99);
// Used by the five OrderCriteriaMultiple codes. The count of six matches the codes listed at those
// members, 0 none through 5 BIC, so a new criterion needs this count raised along with that list.
constexpr TSettingRange kCriterion = ListOf(6);
// Used by the five OrderCriteriaMultipleWeight settings. A weight read from a file is kept inside
// 0 … 999, and 0 is allowed.
constexpr TSettingRange kWeight = ClampTo(0, 999);

// Wraps ValidateSeasonalMask in a plain function so its address can sit in the constexpr table as
// the validator of "SeasonalMask". A mask it rejects is refused when read, as the header states.
bool AcceptSeasonalMask(std::string_view mask) {
    return ValidateSeasonalMask(mask);
}

// One row per setting, in the order the files store them, group by group. This table decides that
// order, not the order of the TSetup members: AutocorrelationEstimator is declared second in Calc
// but stored last. Each row gives the group, then the key, the member and the default, then the
// range and the validator where present, and last a platform default. The four folders default to
// an empty text that SetupDefault replaces with the environment's home folder. GraphOnRowCount's 4
// likewise follows the screen width rule: a width of 800 gives 3, and 1024 gives 4.
constexpr TSetupSetting kSettings[] = {
    // App
    {G::App, {"AdvanceAfterStart", &S::AdvanceAfterStart, true}},
    {G::App, {"OpenPath", &S::OpenPath, string_view()}, TPlatformDefault::HomeFolder},
    {G::App, {"SavePath", &S::SavePath, string_view()}, TPlatformDefault::HomeFolder},
    {G::App, {"SavePathImage", &S::SavePathImage, string_view()}, TPlatformDefault::HomeFolder},
    {G::App, {"SavePathOthers", &S::SavePathOthers, string_view()}, TPlatformDefault::HomeFolder},
    {G::App, {"BackupExistingSaveFile", &S::BackupExistingSaveFile, true}},
    {G::App, {"ActivateLeftDockForDocking", &S::ActivateLeftDockForDocking, false}},
    {G::App, {"StatisticsWhenDockStackIsEmpty", &S::StatisticsWhenDockStackIsEmpty, true}},
    {G::App, {"StayUpWidth", &S::StayUpWidth, 5LL, ListOf(10)}},
    {G::App, {"StayUpHeight", &S::StayUpHeight, 2LL, ListOf(10)}},
    {G::App, {"DefaultDockSite", &S::DefaultDockSite, 0LL, ListOf(3)}},
    {G::App, {"UpdateAfterStart", &S::UpdateAfterStart, false}},
    // Data
    {G::Data, {"ClearDeleteQuestion", &S::ClearDeleteQuestion, true}},
    {G::Data, {"WizardConstantValue", &S::WizardConstantValue, 1.0}},
    {G::Data, {"WizardSequentialValueFrom", &S::WizardSequentialValueFrom, 1.0}},
    {G::Data, {"TryToFindY", &S::TryToFindY, true}},
    {G::Data, {"ColumnAlignment", &S::ColumnAlignment, 1LL, ListOf(3)}},
    // TextImport
    {G::TextImport, {"NullValue", &S::NullValue, string_view("<null>")}},
    {G::TextImport, {"FirstRowAreNames", &S::FirstRowAreNames, true}},
    {G::TextImport, {"SkipEmptyLines", &S::SkipEmptyLines, true}},
    {G::TextImport, {"FixLength", &S::FixLength, false}},
    {G::TextImport, {"Separator", &S::Separator, string_view(";")}},
    {G::TextImport, {"Delimiter", &S::Delimiter, string_view("\"")}},
    {G::TextImport, {"SaveLastLoadPath", &S::SaveLastLoadPath, true}},
    {G::TextImport, {"DateFunction", &S::DateFunction, 0LL, ListOf(2)}},
    {G::TextImport, {"StringFunction", &S::StringFunction, 0LL, ListOf(1)}},
    // Room is left for the row numbers added to the offset.
    {G::TextImport,
     {"XFromDateString_IDOffset", &S::XFromDateString_IDOffset, 1LL,
      ClampTo(-1'000'000'000, 1'000'000'000)}},
    {G::TextImport, {"ExcelFirstRowAreNames", &S::ExcelFirstRowAreNames, false}},
    {G::TextImport, {"ExcelProvider", &S::ExcelProvider, string_view("Microsoft.Jet.OLEDB.4.0")}},
    {G::TextImport,
     {"ExcelProvider2010", &S::ExcelProvider2010, string_view("Microsoft.ACE.OLEDB.12.0")}},
    {G::TextImport, {"ExcelExtended", &S::ExcelExtended, string_view("Excel 8.0")}},
    {G::TextImport, {"ExcelExtended2010", &S::ExcelExtended2010, string_view("Excel 12.0 Xml")}},
    {G::TextImport,
     {"SeasonalMask", &S::SeasonalMask, string_view("q/y"), {}, &AcceptSeasonalMask}},
    {G::TextImport, {"SeasonalPeriodLength", &S::SeasonalPeriodLength, 2LL, ListOf(3)}},
    // Export
    {G::Export, {"RewriteQuestion", &S::RewriteQuestion, true}},
    {G::Export, {"FileName", &S::FileName, string_view("export.txt")}},
    {G::Export, {"Graph_ChangeSaveColor", &S::Graph_ChangeSaveColor, true}},
    {G::Export, {"Graph_SaveColor", &S::Graph_SaveColor, kColorWhite}},
    // SectionSetting
    {G::SectionSetting,
     {"ExponentialSmoothing_FirstValueInitial", &S::ExponentialSmoothing_FirstValueInitial, 1LL,
      ListOf(3)}},
    {G::SectionSetting,
     {"ExponentialSmoothing_FirstAlpha", &S::ExponentialSmoothing_FirstAlpha, 0.1, kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothing_AlphaStep", &S::ExponentialSmoothing_AlphaStep, 0.1, kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothing_OnlyOneModel", &S::ExponentialSmoothing_OnlyOneModel, false}},
    {G::SectionSetting,
     {"ExponentialSmoothingBrown_FirstValueInitial",
      &S::ExponentialSmoothingBrown_FirstValueInitial, 0LL, ListOf(2)}},
    {G::SectionSetting,
     {"ExponentialSmoothingBrown_FirstAlpha", &S::ExponentialSmoothingBrown_FirstAlpha, 0.1,
      kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingBrown_AlphaStep", &S::ExponentialSmoothingBrown_AlphaStep, 0.1, kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingBrown_OnlyOneModel", &S::ExponentialSmoothingBrown_OnlyOneModel, false}},
    {G::SectionSetting,
     {"ExponentialSmoothingDouble_FirstAlpha", &S::ExponentialSmoothingDouble_FirstAlpha, 0.1,
      kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingDouble_AlphaStep", &S::ExponentialSmoothingDouble_AlphaStep, 0.1,
      kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingDouble_OnlyOneModel", &S::ExponentialSmoothingDouble_OnlyOneModel,
      false}},
    {G::SectionSetting,
     {"ExponentialSmoothingDoubleHolt_FirstAlpha", &S::ExponentialSmoothingDoubleHolt_FirstAlpha,
      0.1, kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingDoubleHolt_AlphaStep", &S::ExponentialSmoothingDoubleHolt_AlphaStep, 0.2,
      kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingDoubleHolt_FirstBeta", &S::ExponentialSmoothingDoubleHolt_FirstBeta, 0.1,
      kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingDoubleHolt_BetaStep", &S::ExponentialSmoothingDoubleHolt_BetaStep, 0.2,
      kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingDoubleHolt_OnlyOneModel",
      &S::ExponentialSmoothingDoubleHolt_OnlyOneModel, false}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_FirstAlpha",
      &S::ExponentialSmoothingTripleHoltWinters_FirstAlpha, 0.1, kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_AlphaStep",
      &S::ExponentialSmoothingTripleHoltWinters_AlphaStep, 0.2, kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_FirstBeta",
      &S::ExponentialSmoothingTripleHoltWinters_FirstBeta, 0.1, kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_BetaStep",
      &S::ExponentialSmoothingTripleHoltWinters_BetaStep, 0.2, kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_FirstGama",
      &S::ExponentialSmoothingTripleHoltWinters_FirstGama, 0.1, kFirstValue}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_GamaStep",
      &S::ExponentialSmoothingTripleHoltWinters_GamaStep, 0.2, kStep}},
    {G::SectionSetting,
     {"ExponentialSmoothingTripleHoltWinters_OnlyOneModel",
      &S::ExponentialSmoothingTripleHoltWinters_OnlyOneModel, false}},
    // One partial-sum chart is made per part count from … to.
    {G::SectionSetting, {"PartialSum_From", &S::PartialSum_From, 2LL, ClampTo(0, 1000)}},
    {G::SectionSetting, {"PartialSum_To", &S::PartialSum_To, 6LL, ClampTo(0, 1000)}},
    {G::SectionSetting,
     {"Regression_PolynomialDegreeMax", &S::Regression_PolynomialDegreeMax, 5LL, ClampTo(2, 7)}},
    // Calc
    {G::Calc, {"LagMaxDepth", &S::LagMaxDepth, 40LL, ClampTo(1, 1000)}},
    // The forecast holds this many times as many points as the data.
    {G::Calc, {"Forecast_LengthCoefficient", &S::Forecast_LengthCoefficient, 1.0, ClampTo(0, 10)}},
    {G::Calc, {"Forecast_XCalcType", &S::Forecast_XCalcType, 0LL, ListOf(6)}},
    {G::Calc,
     {"Forecast_XStepSize", &S::Forecast_XStepSize, 1.0,
      PositiveUpTo(std::numeric_limits<double>::max())}},
    {G::Calc, {"Prediction_IntervalLevel", &S::Prediction_IntervalLevel, 95.0, ClampTo(50, 99.9)}},
    {G::Calc, {"Prediction_HoldOut", &S::Prediction_HoldOut, 0LL, ClampTo(0, 100000)}},
    {G::Calc, {"Prediction_BoxCox", &S::Prediction_BoxCox, false}},
    {G::Calc, {"Section_BoxJenkins", &S::Section_BoxJenkins, true}},
    {G::Calc, {"Section_Curves", &S::Section_Curves, true}},
    {G::Calc, {"AutocorrelationEstimator", &S::AutocorrelationEstimator, 0LL, ListOf(2)}},
    // View
    {G::View, {"DecimalNumberCount", &S::DecimalNumberCount, 4LL, ClampTo(0, 15)}},
    {G::View, {"ActivateZoomPage", &S::ActivateZoomPage, true}},
    {G::View, {"MakeAllZoomAutomaticly", &S::MakeAllZoomAutomaticly, false}},
    {G::View, {"TextPredictionColor", &S::TextPredictionColor, kColorRed}},
    {G::View, {"SelectionType", &S::SelectionType, 0LL, ListOf(2)}},
    {G::View,
     {"GraphOnRowCount", &S::GraphOnRowCount, 4LL, ClampTo(1, 10)},
     TPlatformDefault::ChartsPerRow},
    {G::View, {"ShowForecast", &S::ShowForecast, false}},
    {G::View, {"HideErrorSeries", &S::HideErrorSeries, true}},
    {G::View, {"ShowPeriodInTable", &S::ShowPeriodInTable, false}},
    {G::View, {"GraphBoxTreeAutoWidth", &S::GraphBoxTreeAutoWidth, true}},
    {G::View, {"TwoOnRowForDecomposition", &S::TwoOnRowForDecomposition, true}},
    {G::View, {"SummaryBestFitActiveColorInTable", &S::SummaryBestFitActiveColorInTable, true}},
    {G::View, {"OrderCriteriaMultiple1", &S::OrderCriteriaMultiple1, 1LL, kCriterion}},
    {G::View, {"OrderCriteriaMultiple2", &S::OrderCriteriaMultiple2, 2LL, kCriterion}},
    {G::View, {"OrderCriteriaMultiple3", &S::OrderCriteriaMultiple3, 3LL, kCriterion}},
    {G::View, {"OrderCriteriaMultiple4", &S::OrderCriteriaMultiple4, 4LL, kCriterion}},
    {G::View, {"OrderCriteriaMultiple5", &S::OrderCriteriaMultiple5, 5LL, kCriterion}},
    {G::View, {"OrderCriteriaMultipleWeight1", &S::OrderCriteriaMultipleWeight1, 1.0, kWeight}},
    {G::View, {"OrderCriteriaMultipleWeight2", &S::OrderCriteriaMultipleWeight2, 1.0, kWeight}},
    {G::View, {"OrderCriteriaMultipleWeight3", &S::OrderCriteriaMultipleWeight3, 1.0, kWeight}},
    {G::View, {"OrderCriteriaMultipleWeight4", &S::OrderCriteriaMultipleWeight4, 1.0, kWeight}},
    {G::View, {"OrderCriteriaMultipleWeight5", &S::OrderCriteriaMultipleWeight5, 1.0, kWeight}},
    {G::View,
     {"SummaryHypothesisTestingActiveColorInTable", &S::SummaryHypothesisTestingActiveColorInTable,
      true}},
    {G::View, {"SignificanceLevel", &S::SignificanceLevel, 1LL, ListOf(3)}},
    // Graph
    {G::Graph, {"Legend", &S::Legend, 2LL, ListOf(3)}},
    {G::Graph, {"LegendPos", &S::LegendPos, 2LL, ListOf(4)}},
    {G::Graph, {"ShowTitle", &S::ShowTitle, false}},
    {G::Graph, {"ShowXTitle", &S::ShowXTitle, false}},
    {G::Graph, {"ShowYTitle", &S::ShowYTitle, false}},
    {G::Graph, {"HorizontalGridVisible", &S::HorizontalGridVisible, false}},
    {G::Graph, {"VerticalGridVisible", &S::VerticalGridVisible, false}},
    {G::Graph, {"TopGapPercent", &S::TopGapPercent, 3LL, ClampTo(0, 25)}},
    {G::Graph, {"BottomGapPercent", &S::BottomGapPercent, 3LL, ClampTo(0, 25)}},
};

// The 28 coefficient lists in stored order: AR1 … AR5, then MA1 … MA5, then for each ARMA p_q its
// AR list followed by its MA list. Each key is the member's own name. Unlike kSettings, the rows
// carry no group, default or range, and SetDefaults leaves these lists untouched.
constexpr TCoefficientListInfo kCoefficientLists[] = {
    {"AR1_Coefficients", &S::AR1_Coefficients},
    {"AR2_Coefficients", &S::AR2_Coefficients},
    {"AR3_Coefficients", &S::AR3_Coefficients},
    {"AR4_Coefficients", &S::AR4_Coefficients},
    {"AR5_Coefficients", &S::AR5_Coefficients},
    {"MA1_Coefficients", &S::MA1_Coefficients},
    {"MA2_Coefficients", &S::MA2_Coefficients},
    {"MA3_Coefficients", &S::MA3_Coefficients},
    {"MA4_Coefficients", &S::MA4_Coefficients},
    {"MA5_Coefficients", &S::MA5_Coefficients},
    {"ARMA1_1_AR_Coefficients", &S::ARMA1_1_AR_Coefficients},
    {"ARMA1_1_MA_Coefficients", &S::ARMA1_1_MA_Coefficients},
    {"ARMA1_2_AR_Coefficients", &S::ARMA1_2_AR_Coefficients},
    {"ARMA1_2_MA_Coefficients", &S::ARMA1_2_MA_Coefficients},
    {"ARMA1_3_AR_Coefficients", &S::ARMA1_3_AR_Coefficients},
    {"ARMA1_3_MA_Coefficients", &S::ARMA1_3_MA_Coefficients},
    {"ARMA2_1_AR_Coefficients", &S::ARMA2_1_AR_Coefficients},
    {"ARMA2_1_MA_Coefficients", &S::ARMA2_1_MA_Coefficients},
    {"ARMA2_2_AR_Coefficients", &S::ARMA2_2_AR_Coefficients},
    {"ARMA2_2_MA_Coefficients", &S::ARMA2_2_MA_Coefficients},
    {"ARMA2_3_AR_Coefficients", &S::ARMA2_3_AR_Coefficients},
    {"ARMA2_3_MA_Coefficients", &S::ARMA2_3_MA_Coefficients},
    {"ARMA3_1_AR_Coefficients", &S::ARMA3_1_AR_Coefficients},
    {"ARMA3_1_MA_Coefficients", &S::ARMA3_1_MA_Coefficients},
    {"ARMA3_2_AR_Coefficients", &S::ARMA3_2_AR_Coefficients},
    {"ARMA3_2_MA_Coefficients", &S::ARMA3_2_MA_Coefficients},
    {"ARMA3_3_AR_Coefficients", &S::ARMA3_3_AR_Coefficients},
    {"ARMA3_3_MA_Coefficients", &S::ARMA3_3_MA_Coefficients},
};

// One appearance row: every field not given keeps its field default.
struct TRow {
    // Stored into GraphType as a uint8_t code, so TGraphType's numbering is what the settings
    // keep.
    TGraphType type;
    TColor penColor;
    // The pen width. Line rows give 1 or 2, while Bar and Point rows fix it at 1.
    int width;
    TPenStyle penStyle;
    // The brush fields default to no colour and Solid style, and every Line row gets exactly
    // these.
    TColor brushColor = TColor::None();
    TBrushStyle brushStyle = TBrushStyle::Solid;
    // Narrowed to uint8_t into BarWidthPercent. Only Bar rows set it, and only to 0 or 1 in this
    // table.
    int barWidth = 0;
    // Hidden by default, so every Bar row draws without pointers, while Point rows always turn
    // them on.
    bool pointerVisible = false;
    TPointerStyle pointerStyle = TPointerStyle::Rectangle;
    // Bar rows keep this 3, Point rows pass 2, and Line rows choose 2 or 3.
    int pointerSize = 3;  // width and height
};

// Turns a row into a setting. Each enum becomes its uint8_t code through static_cast, and the
// single pointerSize fills both PointerWidth and PointerHeight, so every default built here has
// square pointers. Any field of TGraphSerieSetting not assigned here keeps what its default
// construction gives it.
TGraphSerieSetting Make(const TRow& row) {
    TGraphSerieSetting s;
    s.GraphType = static_cast<std::uint8_t>(row.type);
    s.PenColor = row.penColor;
    s.Width = row.width;
    s.PenStyle = static_cast<std::uint8_t>(row.penStyle);
    s.BrushColor = row.brushColor;
    s.BrushStyle = static_cast<std::uint8_t>(row.brushStyle);
    s.BarWidthPercent = static_cast<std::uint8_t>(row.barWidth);
    s.PointerVisible = row.pointerVisible;
    s.PointerStyle = static_cast<std::uint8_t>(row.pointerStyle);
    s.PointerWidth = row.pointerSize;
    s.PointerHeight = row.pointerSize;
    return s;
}

// A line row: pen and pointers.
TGraphSerieSetting Line(TColor pen, int width, TPenStyle style, bool pointerVisible,
                        TPointerStyle pointer, int pointerSize) {
    // Line rows have no brush (no colour, Solid style) and a bar width of 0, so only the pen and
    // the pointers vary. For example, Serie_Original becomes a navy line of width 2 with visible
    // rectangle pointers of size 2.
    return Make({TGraphType::Line, pen, width, style, TColor::None(), TBrushStyle::Solid, 0,
                 pointerVisible, pointer, pointerSize});
}

// A bar row: pen, brush and bar width; the pointers keep their field defaults.
TGraphSerieSetting Bar(TColor pen, TPenStyle style, TColor brush, TBrushStyle brushStyle,
                       int barWidth) {
    // Bar rows use a pen of width 1. Since they pass no pointer arguments, they take TRow's hidden
    // Rectangle pointers of size 3. Serie_RegressionResidue is the only one that passes a bar
    // width of 1, with a Clear pen; every other bar passes 0.
    return Make({TGraphType::Bar, pen, 1, style, brush, brushStyle, barWidth});
}

// A point row: pen, brush and visible pointers.
TGraphSerieSetting Point(TColor brush, TBrushStyle brushStyle, TPointerStyle pointer) {
    // Point rows draw visible pointers of size 2 with a solid black pen of width 1, so only the
    // brush and the pointer shape vary. For example, Serie_NP gives circles with a white brush
    // colour but a Clear brush style.
    return Make({TGraphType::Point, kColorBlack, 1, TPenStyle::Solid, brush, brushStyle, 0, true,
                 pointer, 2});
}

using P = TPenStyle;
using B = TBrushStyle;
using Ptr = TPointerStyle;
// Named values for Line's pointerVisible argument, so each table row reads as visible or hidden.
constexpr bool kVisible = true;
constexpr bool kHidden = false;

}  // namespace

// Returns a view of the constexpr table. The array has static storage, so the span stays valid for
// the whole run of the program.
std::span<const TSetupSetting> SetupSettings() {
    return kSettings;
}
// Same for the coefficient lists. The span's size is the 28 the header promises, so adding a list
// means adding both a row here and a TSetup member.
std::span<const TCoefficientListInfo> CoefficientLists() {
    return kCoefficientLists;
}
// Unlike the two tables above, this table is a function-local static, because its defaults come
// from Line, Bar and Point, which are not constexpr. It is built once, on the first call, and the
// language makes that first initialization thread-safe.
std::span<const TGraphSerieInfo> GraphSerieSettings() {
    // Rows in stored order, 32 in all. Each default includes GraphType, so a kind's chart type
    // (line, bar or point) is part of what resetting the appearance settings to their defaults
    // restores.
    static const TGraphSerieInfo kGraphSeries[] = {
        {"Serie_Original", &S::Serie_Original,
         Line(kColorNavy, 2, P::Solid, kVisible, Ptr::Rectangle, 2)},
        {"Serie_OriginalCopy", &S::Serie_OriginalCopy,
         Line(kColorNavy, 1, P::Solid, kHidden, Ptr::Rectangle, 3)},
        {"Serie_OriginalCopyPoint", &S::Serie_OriginalCopyPoint,
         Point(kColorBlack, B::Solid, Ptr::Rectangle)},
        {"Serie_Constant", &S::Serie_Constant,
         Line(kColorBlack, 1, P::Dot, kHidden, Ptr::Rectangle, 3)},
        {"Serie_Difference", &S::Serie_Difference,
         Line(kColorRed, 1, P::Solid, kHidden, Ptr::Rectangle, 3)},
        {"Serie_MovingAverage", &S::Serie_MovingAverage,
         Line(kColorRed, 2, P::Solid, kVisible, Ptr::Circle, 3)},
        {"Serie_ExponentialSmoothing", &S::Serie_ExponentialSmoothing,
         Line(kColorRed, 2, P::Solid, kVisible, Ptr::Circle, 3)},
        {"Serie_Regression", &S::Serie_Regression,
         Line(kColorRed, 2, P::Solid, kHidden, Ptr::Circle, 3)},
        {"Serie_Other", &S::Serie_Other, Line(kColorBlack, 1, P::Solid, kVisible, Ptr::Circle, 2)},
        {"Serie_PredictionRegression", &S::Serie_PredictionRegression,
         Line(kColorRed, 1, P::Dot, kHidden, Ptr::Circle, 3)},
        {"Serie_PredictionExponential", &S::Serie_PredictionExponential,
         Line(kColorRed, 1, P::Dot, kHidden, Ptr::Circle, 3)},
        {"Serie_Info", &S::Serie_Info, Line(kColorBlack, 1, P::Solid, kVisible, Ptr::Rectangle, 2)},
        {"Serie_ACF", &S::Serie_ACF, Bar(kColorBlack, P::Solid, kColorGray, B::Solid, 0)},
        {"Serie_PartialSum", &S::Serie_PartialSum,
         Bar(kColorGray, P::Solid, kColorSilver, B::Solid, 0)},
        {"Serie_RegressionResidue", &S::Serie_RegressionResidue,
         Bar(kColorBlack, P::Clear, kColorBlack, B::Solid, 1)},
        {"Serie_NP", &S::Serie_NP, Point(kColorWhite, B::Clear, Ptr::Circle)},
        {"Serie_SampleCorrelation", &S::Serie_SampleCorrelation,
         Point(kColorGray, B::Solid, Ptr::Rectangle)},
        {"Serie_Curves", &S::Serie_Curves, Line(kColorBlack, 1, P::Solid, kHidden, Ptr::Circle, 3)},
        {"Serie_Histogram", &S::Serie_Histogram,
         Bar(kColorBlack, P::Solid, kColorSilver, B::Solid, 0)},
        {"Serie_Distribution", &S::Serie_Distribution,
         Line(kColorGray, 1, P::DashDot, kHidden, Ptr::Rectangle, 3)},
        {"Serie_MedianSmoothing", &S::Serie_MedianSmoothing,
         Line(kColorRed, 2, P::Solid, kVisible, Ptr::Circle, 3)},
        {"Serie_Seasonal", &S::Serie_Seasonal,
         Line(kColorGreen, 2, P::Solid, kHidden, Ptr::Circle, 2)},
        {"Serie_SeasonalFactor_ByKey", &S::Serie_SeasonalFactor_ByKey,
         Bar(kColorGreen, P::Solid, kColorLighterGreen, B::Clear, 0)},
        {"Serie_Random", &S::Serie_Random,
         Line(kColorViolet, 1, P::Solid, kHidden, Ptr::Circle, 2)},
        {"Serie_DecompositionTrend", &S::Serie_DecompositionTrend,
         Line(kColorDarkRed, 1, P::Solid, kHidden, Ptr::Circle, 3)},
        {"Serie_DecompositionTrendAndSeasonal", &S::Serie_DecompositionTrendAndSeasonal,
         Line(kColorGreen, 1, P::Solid, kHidden, Ptr::Circle, 3)},
        {"Serie_DecompositionTrendAndSeasonalAndRandom",
         &S::Serie_DecompositionTrendAndSeasonalAndRandom,
         Line(kColorNavy, 1, P::Solid, kHidden, Ptr::Circle, 3)},
        {"Serie_SignificanceLimit", &S::Serie_SignificanceLimit,
         Line(kColorGray, 1, P::DashDot, kHidden, Ptr::Rectangle, 3)},
        {"Serie_AR", &S::Serie_AR, Line(kColorRed, 2, P::Solid, kHidden, Ptr::Rectangle, 3)},
        {"Serie_MA", &S::Serie_MA, Line(kColorRed, 2, P::Solid, kHidden, Ptr::Rectangle, 3)},
        {"Serie_ARMA", &S::Serie_ARMA, Line(kColorRed, 2, P::Solid, kHidden, Ptr::Rectangle, 3)},
        {"Serie_Residual", &S::Serie_Residual,
         Line(kColorBlack, 1, P::Solid, kHidden, Ptr::Rectangle, 3)},
    };
    // The span points into the static array, so it stays valid for every later caller.
    return kGraphSeries;
}

}  // namespace qv
