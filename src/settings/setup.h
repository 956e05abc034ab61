#pragma once

// Every user setting of the program. The global settings live in the
// settings file and hold every group; a project's settings start as a copy
// of them and store only the project part ("SectionSetting", "Calc", "View",
// "Graph") in the project file. Each setting's member bears its key.
//
// Values read from any settings element are outside input: a number is kept
// inside the range its dialog allows, a list code outside its list reads as
// the default, a seasonal mask that is not valid is refused, and a smoothing
// grid is cut down to kMaxSmoothingModels models per family.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "settings/color.h"
#include "settings/graph_serie_setting.h"
#include "settings/print_setting.h"
#include "settings/recent_files.h"
#include "settings/setting_field.h"
#include "settings/smoothing_grid.h"
#include "stat/value_format.h"
#include "stat/variable.h"

namespace qv {

class TXmlElement;
struct TPlatformValues;

enum class TSetupMode { Global = 0, Project = 1 };

enum class TSetupGroup { App, Data, TextImport, Export, SectionSetting, Calc, View, Graph };
std::string_view SetupGroupName(TSetupGroup group);
// App, Data, TextImport and Export are stored in global mode only.
bool IsGlobalGroup(TSetupGroup group);

enum class TDockSite { Left = 0, Bottom = 1, Right = 2 };
enum class TTextAlignment { Left = 0, Center = 1, Right = 2 };
enum class TSmoothingFamily { Simple, Brown, Double, Holt, HoltWinters };

// What the platform decides of the defaults.
struct TSetupEnvironment {
    std::string homeFolder;            // where the four folder settings start
    int screenWidth = 1024;            // up to 1000 pixels: 3 charts per row, else 4
    std::function<TDateTime()> clock;  // the "Created" moment of the settings file
};

class TSetup {
  public:
    explicit TSetup(TSetupEnvironment environment);
    explicit TSetup(const TPlatformValues& platform);

    // --- App (global part)
    bool AdvanceAfterStart{};
    std::string OpenPath;
    std::string SavePath;
    std::string SavePathImage;
    std::string SavePathOthers;
    bool BackupExistingSaveFile{};
    bool ActivateLeftDockForDocking{};
    bool StatisticsWhenDockStackIsEmpty{};
    std::uint8_t StayUpWidth{};      // 0 the window's own width, k: k × 10 % of the screen
    std::uint8_t StayUpHeight{};     // likewise with the screen height
    std::uint8_t DefaultDockSite{};  // TDockSite
    bool UpdateAfterStart{};

    // --- Data (global part)
    bool ClearDeleteQuestion{};
    double WizardConstantValue{};
    double WizardSequentialValueFrom{};
    bool TryToFindY{};
    std::uint8_t ColumnAlignment{};  // TTextAlignment

    // --- TextImport (global part)
    std::string NullValue;
    bool FirstRowAreNames{};
    bool SkipEmptyLines{};
    bool FixLength{};
    std::string Separator;  // "<tab>" stands for a tab
    std::string Delimiter;
    bool SaveLastLoadPath{};
    std::uint8_t DateFunction{};    // 0 "ID (order)", 1 "Mask"
    std::uint8_t StringFunction{};  // 0 "ID (order)"
    int XFromDateString_IDOffset{};
    bool ExcelFirstRowAreNames{};
    std::string ExcelProvider;
    std::string ExcelProvider2010;
    std::string ExcelExtended;
    std::string ExcelExtended2010;
    std::string SeasonalMask;
    std::uint8_t SeasonalPeriodLength{};  // TSeasonalPeriodLength

    // --- Export (global part)
    bool RewriteQuestion{};
    std::string FileName;
    bool Graph_ChangeSaveColor{};
    TColor Graph_SaveColor{};

    // --- SectionSetting (project part)
    std::uint8_t ExponentialSmoothing_FirstValueInitial{};  // 0 null, 1 first value, 2 average
    double ExponentialSmoothing_FirstAlpha{};
    double ExponentialSmoothing_AlphaStep{};
    bool ExponentialSmoothing_OnlyOneModel{};
    std::uint8_t ExponentialSmoothingBrown_FirstValueInitial{};  // 0 first value, 1 average
    double ExponentialSmoothingBrown_FirstAlpha{};
    double ExponentialSmoothingBrown_AlphaStep{};
    bool ExponentialSmoothingBrown_OnlyOneModel{};
    double ExponentialSmoothingDouble_FirstAlpha{};
    double ExponentialSmoothingDouble_AlphaStep{};
    bool ExponentialSmoothingDouble_OnlyOneModel{};
    double ExponentialSmoothingDoubleHolt_FirstAlpha{};
    double ExponentialSmoothingDoubleHolt_AlphaStep{};
    double ExponentialSmoothingDoubleHolt_FirstBeta{};
    double ExponentialSmoothingDoubleHolt_BetaStep{};
    bool ExponentialSmoothingDoubleHolt_OnlyOneModel{};
    double ExponentialSmoothingTripleHoltWinters_FirstAlpha{};
    double ExponentialSmoothingTripleHoltWinters_AlphaStep{};
    double ExponentialSmoothingTripleHoltWinters_FirstBeta{};
    double ExponentialSmoothingTripleHoltWinters_BetaStep{};
    double ExponentialSmoothingTripleHoltWinters_FirstGama{};
    double ExponentialSmoothingTripleHoltWinters_GamaStep{};
    bool ExponentialSmoothingTripleHoltWinters_OnlyOneModel{};
    int PartialSum_From{};
    int PartialSum_To{};
    int Regression_PolynomialDegreeMax{};

    // --- Calc (project part)
    int LagMaxDepth{};
    // The autocorrelation estimator: 0 the correlations of lagged pairs, 1 the
    // standard estimator (autocovariances about the overall mean over n).
    std::uint8_t AutocorrelationEstimator{};
    double Forecast_LengthCoefficient{};
    std::uint8_t Forecast_XCalcType{};  // 0 "Unit" … 5 "Defined step.."
    double Forecast_XStepSize{};
    double Prediction_IntervalLevel{};  // percent coverage of the prediction intervals
    int Prediction_HoldOut{};           // values held out for accuracy; 0: one season or 10 %
    bool Prediction_BoxCox{};           // the estimated models fitted to Box-Cox transformed values
    bool Section_BoxJenkins{};
    bool Section_Curves{};

    // --- View (project part)
    int DecimalNumberCount{};
    bool ActivateZoomPage{};
    bool MakeAllZoomAutomaticly{};
    TColor TextPredictionColor{};
    int SelectionType{};  // 0 filled, 1 frame only
    int GraphOnRowCount{};
    bool ShowForecast{};
    bool HideErrorSeries{};
    bool ShowPeriodInTable{};
    bool GraphBoxTreeAutoWidth{};
    bool TwoOnRowForDecomposition{};
    bool SummaryBestFitActiveColorInTable{};
    std::uint8_t OrderCriteriaMultiple1{};  // 0 none, 1 R², 2 MAPE, 3 Theil, 4 AIC, 5 BIC
    std::uint8_t OrderCriteriaMultiple2{};
    std::uint8_t OrderCriteriaMultiple3{};
    std::uint8_t OrderCriteriaMultiple4{};
    std::uint8_t OrderCriteriaMultiple5{};
    double OrderCriteriaMultipleWeight1{};
    double OrderCriteriaMultipleWeight2{};
    double OrderCriteriaMultipleWeight3{};
    double OrderCriteriaMultipleWeight4{};
    double OrderCriteriaMultipleWeight5{};
    bool SummaryHypothesisTestingActiveColorInTable{};
    std::uint8_t SignificanceLevel{};  // TAlpha

    // --- Graph (project part)
    std::uint8_t Legend{};     // 0 never, 1 always, 2 for more series
    std::uint8_t LegendPos{};  // 0 left, 1 right, 2 bottom, 3 top
    bool ShowTitle{};
    bool ShowXTitle{};
    bool ShowYTitle{};
    bool HorizontalGridVisible{};
    bool VerticalGridVisible{};
    int TopGapPercent{};
    int BottomGapPercent{};

    // --- The print settings ("Print", global part)
    TPrintSetting PrintSetting;

    // --- The custom AR, MA and ARMA coefficients (item 0 the constant)
    TVariable AR1_Coefficients, AR2_Coefficients, AR3_Coefficients, AR4_Coefficients,
        AR5_Coefficients;
    TVariable MA1_Coefficients, MA2_Coefficients, MA3_Coefficients, MA4_Coefficients,
        MA5_Coefficients;
    TVariable ARMA1_1_AR_Coefficients, ARMA1_1_MA_Coefficients, ARMA1_2_AR_Coefficients,
        ARMA1_2_MA_Coefficients, ARMA1_3_AR_Coefficients, ARMA1_3_MA_Coefficients;
    TVariable ARMA2_1_AR_Coefficients, ARMA2_1_MA_Coefficients, ARMA2_2_AR_Coefficients,
        ARMA2_2_MA_Coefficients, ARMA2_3_AR_Coefficients, ARMA2_3_MA_Coefficients;
    TVariable ARMA3_1_AR_Coefficients, ARMA3_1_MA_Coefficients, ARMA3_2_AR_Coefficients,
        ARMA3_2_MA_Coefficients, ARMA3_3_AR_Coefficients, ARMA3_3_MA_Coefficients;

    // --- The appearance of chart series by kind
    TGraphSerieSetting Serie_Original, Serie_OriginalCopy, Serie_OriginalCopyPoint, Serie_Constant,
        Serie_Difference, Serie_MovingAverage, Serie_ExponentialSmoothing, Serie_Regression,
        Serie_Other, Serie_PredictionRegression, Serie_PredictionExponential, Serie_Info, Serie_ACF,
        Serie_PartialSum, Serie_RegressionResidue, Serie_NP, Serie_SampleCorrelation, Serie_Curves,
        Serie_Histogram, Serie_Distribution, Serie_MedianSmoothing, Serie_Seasonal,
        Serie_SeasonalFactor_ByKey, Serie_Random, Serie_DecompositionTrend,
        Serie_DecompositionTrendAndSeasonal, Serie_DecompositionTrendAndSeasonalAndRandom,
        Serie_SignificanceLimit, Serie_AR, Serie_MA, Serie_ARMA, Serie_Residual;

    // --- The recently used projects ("RecentProjects", global part). They belong
    // to the program, not to a set of settings: CopyTo leaves them alone.
    TRecentFiles RecentFiles;

    // Every setting, the print settings and the appearance settings to their
    // defaults; the coefficient lists and the recent projects are kept.
    void SetDefaults();
    void ClearCoefficients();
    // Copies every setting, the print settings, the coefficient lists and the
    // appearance settings into `destination`.
    void CopyTo(TSetup& destination) const;

    // Appends the groups of the mode to `parent`.
    bool SaveToXml(TXmlElement& parent, TSetupMode mode) const;
    // Reads the groups of the mode found below `element`; what is missing or
    // unreadable keeps its value.
    bool LoadFromXml(const TXmlElement& element, TSetupMode mode);
    // The "Header" element of the settings file.
    void WriteHeader(TXmlElement& element) const;

    // The settings file, always in global mode. The folder is created when
    // missing; the file is replaced only by a complete new one. False (with
    // `error`) when it cannot be written.
    bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr) const;
    // False when there is no file. A file that cannot be read as XML, or whose
    // reading fails on the way (out of memory), is moved aside to `path` + ".damaged" (so the next
    // save does not destroy it) and false is returned with `problem` telling the user so; the
    // settings are then unchanged.
    bool LoadFromFile(const std::filesystem::path& path, std::string* problem = nullptr);

    // The masks offered by the mask lists.
    static void FillSeasonalMasks(std::vector<std::string>& list);
    // DefaultDockSite as a dock site: 1 bottom, 2 right, anything else left.
    TDockSite DefaultDockPanel() const;
    // ColumnAlignment as an alignment; `fallback` for an unknown code.
    TTextAlignment ColumnAlignmentValue(TTextAlignment fallback) const;

    // The parameter grid of a smoothing family from the current settings.
    std::vector<TGridParameter> SmoothingGrid(TSmoothingFamily family) const;
    // Widens the steps of every family whose grid makes more than
    // kMaxSmoothingModels models; true when a step changed.
    bool LimitSmoothingGrids();

    // Sets the setting stored under `key` from a text, by the rules of the
    // settings file (and kept within the setting's range). False, with
    // `error`, for an unknown key or a text that is not of the setting's kind.
    bool SetByKey(std::string_view key, std::string_view text, std::string* error = nullptr);

    const TSetupEnvironment& Environment() const { return fEnvironment; }
    // How values are shown: "NullValue" for a null, "DecimalNumberCount" decimals.
    TValueFormat ValueFormat() const { return {DecimalNumberCount, NullValue}; }

  private:
    TSetupEnvironment fEnvironment;
};

// The tables the settings are handled by.
enum class TPlatformDefault { None, HomeFolder, ChartsPerRow };

struct TSetupSetting {
    TSetupGroup group;
    TSettingField<TSetup> field;
    TPlatformDefault platformDefault = TPlatformDefault::None;
};

struct TCoefficientListInfo {
    std::string_view key;
    TVariable TSetup::*member;
};

struct TGraphSerieInfo {
    std::string_view key;
    TGraphSerieSetting TSetup::*member;
    TGraphSerieSetting defaults;  // GraphType included
};

// Every setting of the groups, in stored order (group by group).
std::span<const TSetupSetting> SetupSettings();
// The 28 coefficient lists in stored order.
std::span<const TCoefficientListInfo> CoefficientLists();
// The 32 appearance settings in stored order, with their defaults.
std::span<const TGraphSerieInfo> GraphSerieSettings();

// The default of a setting on this platform.
TSettingValue SetupDefault(const TSetupSetting& setting, const TSetupEnvironment& environment);

}  // namespace qv
