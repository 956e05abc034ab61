/*
 * Tests TSetup, the program's settings object, against its settings tables: the stored defaults,
 * each setting's type, series appearance defaults, copying, the settings file and its header,
 * damaged and hostile files, malformed values, range limits, smoothing grid limits, recent
 * projects and small helpers. Most tests walk SetupSettings(), CoefficientLists() and
 * GraphSerieSettings() through GetSetting and SetSetting, so a setting added to a table is checked
 * without editing the test. Env sets the home folder, screen width and clock, which makes paths,
 * screen-dependent defaults and the header time predictable. Changed gives every value something
 * other than its default, so a value that was dropped or reset shows up as a failure.
 */
#include "settings/setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/number_text.h"
#include "base/xml_document.h"
#include "support/test_folder.h"

namespace qv {
namespace {

// A constant clock at 10:00:00.250 UTC with a 60-minute offset, which the file header writes as
// 11:00:00.250+01:00.
TDateTime FixedMoment() {
    TDateTime moment;
    moment.utc = std::chrono::sys_days(std::chrono::year_month_day(
                     std::chrono::year(2026), std::chrono::month(3), std::chrono::day(4))) +
                 std::chrono::hours(10) + std::chrono::milliseconds(250);
    moment.offsetMinutes = 60;
    return moment;
}

// The home folder is the default for the four path settings, and the screen width chooses
// GraphOnRowCount's default.
TSetupEnvironment Env(int screenWidth = 1024) {
    return TSetupEnvironment{"/home/tester", screenWidth, FixedMoment};
}

// Parses text; on bad XML the test is marked failed but still gets a document named empty, so the
// caller can go on.
TXmlDocument Load(const std::string& text) {
    auto doc = TXmlDocument::LoadFromString(text);
    EXPECT_TRUE(doc) << text;
    return doc ? std::move(*doc) : TXmlDocument("empty");
}

using TPairs = std::vector<std::pair<std::string, std::string>>;

TPairs Children(const TXmlElement& e) {
    TPairs out;
    for (const TXmlElement& c : e.Children()) out.emplace_back(c.Name(), c.Text());
    return out;
}

// Child names only, used to check which groups a save wrote and in what order.
std::vector<std::string> Names(const TXmlElement& e) {
    std::vector<std::string> out;
    for (const TXmlElement& c : e.Children()) out.push_back(c.Name());
    return out;
}

// Reads a coefficient list into plain numbers so that two lists can be compared with EXPECT_EQ.
std::vector<double> Values(const TVariable& v) {
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.GetNumber(i));
    return out;
}

// A value of the field's kind that differs from `def` and lies in its range.
template <class Owner>
TSettingValue Other(const TSettingField<Owner>& f, const TSettingValue& def, int salt) {
    // The bounds are cast to integers for the integer branches; the float branches use the range
    // values directly.
    const auto min = static_cast<long long>(f.range.min);
    const auto max = static_cast<long long>(f.range.max);
    switch (f.Type()) {
        case TSettingType::Boolean:
            return !std::get<bool>(def);
        case TSettingType::Byte:
        case TSettingType::Integer: {
            const long long d = std::get<long long>(def);
            switch (f.range.limit) {
                // Clamped integers take the minimum, or the maximum when the default already is
                // the minimum.
                case TSettingLimit::Clamp:
                    return d == min ? max : min;
                case TSettingLimit::List:
                    // A list range allows 0 to max: take max, or 0 when the default is max; with
                    // max 0 there is no other value, so the default comes back.
                    return max == 0 ? d : d == max ? 0 : max;
                default:
                    // Integers with no limit move up by 7.
                    return d + 7;
            }
        }
        case TSettingType::Float:
            switch (f.range.limit) {
                case TSettingLimit::Clamp:
                    // A clamped float takes the midpoint of its range plus 0.125.
                    return (f.range.min + f.range.max) / 2 + 0.125;
                case TSettingLimit::Positive:
                    // A float that must be positive takes 0.37, or the range maximum if that is
                    // smaller.
                    return std::min(0.37, f.range.max);
                default:
                    return std::get<double>(def) + 12.5;
            }
        case TSettingType::Text:
            // A field with an acceptText check gets d-m-y, one of the forms FillSeasonalMasks
            // lists; other text becomes text plus the key, for example text NullValue.
            return f.acceptText ? std::string("d-m-y") : "text " + std::string(f.key);
        case TSettingType::Color:
            // Colours vary their red part with the salt, wrapped into 0..255.
            return TColor::Rgb(salt % 256, 7, 200);
    }
    return def;
}

// Every setting, list, appearance and print field changed, and recent paths.
TSetup Changed(const std::vector<std::string>& recentPaths = {}) {
    // Each value is chosen against SetupDefault in the same environment, which is the value a
    // fresh TSetup holds.
    TSetup s(Env());
    int salt = 1;
    for (const TSetupSetting& setting : SetupSettings())
        SetSetting(s, setting.field, Other(setting.field, SetupDefault(setting, Env()), salt++));
    // Each list gets three values. The first Add uses salt and then increments it, so the third
    // sees the new salt: with salt 108 the list is 108, 0.5 and -0.25 × 109 = -27.25.
    for (const TCoefficientListInfo& list : CoefficientLists()) {
        (s.*list.member).Add(salt++);
        (s.*list.member).Add(0.5);
        (s.*list.member).Add(-0.25 * salt);
    }
    // Appearance fields are changed away from that series' own defaults in info.defaults, not from
    // a shared default.
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        for (const auto& field : TGraphSerieSetting::Fields())
            SetSetting(s.*info.member, field,
                       Other(field, GetSetting(info.defaults, field), salt++));
    s.PrintSetting.FontName = "Liberation Mono";
    s.PrintSetting.GraphHowManyCol = 3;
    // Adding puts a path on top, so the paths are added last to first and the list ends up in the
    // given order.
    for (auto it = recentPaths.rbegin(); it != recentPaths.rend(); ++it)
        EXPECT_TRUE(s.RecentFiles.AddRecentFile(*it)) << *it;
    return s;
}

// With projectPartOnly, settings in a global group are compared with globalExpected, because
// project mode neither stores nor reads them; coefficient lists and series appearances always use
// expected.
void ExpectSameSettings(const TSetup& actual, const TSetup& expected, bool projectPartOnly,
                        const TSetup& globalExpected) {
    for (const TSetupSetting& setting : SetupSettings()) {
        const TSetup& want =
            projectPartOnly && IsGlobalGroup(setting.group) ? globalExpected : expected;
        EXPECT_EQ(GetSetting(actual, setting.field), GetSetting(want, setting.field))
            << setting.field.key;
    }
    for (const TCoefficientListInfo& list : CoefficientLists())
        EXPECT_EQ(Values(actual.*list.member), Values(expected.*list.member)) << list.key;
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        EXPECT_EQ(actual.*info.member, expected.*info.member) << info.key;
}

// --- defaults -------------------------------------------------------------

// The stored form of the defaults, group by group, typed from the settings tables.
TEST(Setup, DefaultsAsStored) {
    const TSetup s(Env());
    TXmlDocument doc("setup");
    TXmlElement root = doc.Root();
    // An empty recent list writes no RecentProjects element, and SaveToXml writes no Header, so
    // these nine groups are the whole result.
    ASSERT_TRUE(s.SaveToXml(root, TSetupMode::Global));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"App", "Data", "TextImport", "Export", "Print",
                                                     "SectionSetting", "Calc", "View", "Graph"}));
    // Only the leading entries of a group are compared, as many as the expected list holds.
    const auto expectGroup = [&](const char* group, const TPairs& expected) {
        TPairs actual = Children(root.Child(group));
        actual.resize(std::min(actual.size(), expected.size()));
        EXPECT_EQ(actual, expected) << group;
    };
    expectGroup("App", {{"AdvanceAfterStart", "True"},
                        {"OpenPath", "/home/tester"},
                        {"SavePath", "/home/tester"},
                        {"SavePathImage", "/home/tester"},
                        {"SavePathOthers", "/home/tester"},
                        {"BackupExistingSaveFile", "True"},
                        {"ActivateLeftDockForDocking", "False"},
                        {"StatisticsWhenDockStackIsEmpty", "True"},
                        {"StayUpWidth", "5"},
                        {"StayUpHeight", "2"},
                        {"DefaultDockSite", "0"},
                        {"UpdateAfterStart", "False"}});
    expectGroup("Data", {{"ClearDeleteQuestion", "True"},
                         {"WizardConstantValue", "1"},
                         {"WizardSequentialValueFrom", "1"},
                         {"TryToFindY", "True"},
                         {"ColumnAlignment", "1"}});
    expectGroup("TextImport", {{"NullValue", "<null>"},
                               {"FirstRowAreNames", "True"},
                               {"SkipEmptyLines", "True"},
                               {"FixLength", "False"},
                               {"Separator", ";"},
                               {"Delimiter", "\""},
                               {"SaveLastLoadPath", "True"},
                               {"DateFunction", "0"},
                               {"StringFunction", "0"},
                               {"XFromDateString_IDOffset", "1"},
                               {"ExcelFirstRowAreNames", "False"},
                               {"ExcelProvider", "Microsoft.Jet.OLEDB.4.0"},
                               {"ExcelProvider2010", "Microsoft.ACE.OLEDB.12.0"},
                               {"ExcelExtended", "Excel 8.0"},
                               {"ExcelExtended2010", "Excel 12.0 Xml"},
                               {"SeasonalMask", "q/y"},
                               {"SeasonalPeriodLength", "2"}});
    expectGroup("Export", {{"RewriteQuestion", "True"},
                           {"FileName", "export.txt"},
                           {"Graph_ChangeSaveColor", "True"},
                           {"Graph_SaveColor", "16777215"}});
    // SectionSetting is compared in full: the smoothing, partial sum and regression settings, then
    // the coefficient lists appended below.
    TPairs section = {{"ExponentialSmoothing_FirstValueInitial", "1"},
                      {"ExponentialSmoothing_FirstAlpha", ".1"},
                      {"ExponentialSmoothing_AlphaStep", ".1"},
                      {"ExponentialSmoothing_OnlyOneModel", "False"},
                      {"ExponentialSmoothingBrown_FirstValueInitial", "0"},
                      {"ExponentialSmoothingBrown_FirstAlpha", ".1"},
                      {"ExponentialSmoothingBrown_AlphaStep", ".1"},
                      {"ExponentialSmoothingBrown_OnlyOneModel", "False"},
                      {"ExponentialSmoothingDouble_FirstAlpha", ".1"},
                      {"ExponentialSmoothingDouble_AlphaStep", ".1"},
                      {"ExponentialSmoothingDouble_OnlyOneModel", "False"},
                      {"ExponentialSmoothingDoubleHolt_FirstAlpha", ".1"},
                      {"ExponentialSmoothingDoubleHolt_AlphaStep", ".2"},
                      {"ExponentialSmoothingDoubleHolt_FirstBeta", ".1"},
                      {"ExponentialSmoothingDoubleHolt_BetaStep", ".2"},
                      {"ExponentialSmoothingDoubleHolt_OnlyOneModel", "False"},
                      {"ExponentialSmoothingTripleHoltWinters_FirstAlpha", ".1"},
                      {"ExponentialSmoothingTripleHoltWinters_AlphaStep", ".2"},
                      {"ExponentialSmoothingTripleHoltWinters_FirstBeta", ".1"},
                      {"ExponentialSmoothingTripleHoltWinters_BetaStep", ".2"},
                      {"ExponentialSmoothingTripleHoltWinters_FirstGama", ".1"},
                      {"ExponentialSmoothingTripleHoltWinters_GamaStep", ".2"},
                      {"ExponentialSmoothingTripleHoltWinters_OnlyOneModel", "False"},
                      {"PartialSum_From", "2"},
                      {"PartialSum_To", "6"},
                      {"Regression_PolynomialDegreeMax", "5"}};
    // AR1..AR5 and MA1..MA5 come first, then ARMAp_q with an AR and an MA list for p and q from 1
    // to 3; each is stored with empty text.
    for (const char* kind : {"AR", "MA"})
        for (int p = 1; p <= 5; ++p)
            section.emplace_back(std::string(kind) + std::to_string(p) + "_Coefficients", "");
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q)
            for (const char* kind : {"AR", "MA"})
                section.emplace_back("ARMA" + std::to_string(p) + "_" + std::to_string(q) + "_" +
                                         kind + "_Coefficients",
                                     "");
    EXPECT_EQ(Children(root.Child("SectionSetting")), section);
    // An empty list still carries a Count attribute of 0.
    EXPECT_EQ(root.Child("SectionSetting").Child("ARMA3_3_MA_Coefficients").Attribute("Count"),
              "0");
    expectGroup("Calc", {{"LagMaxDepth", "40"},
                         {"Forecast_LengthCoefficient", "1"},
                         {"Forecast_XCalcType", "0"},
                         {"Forecast_XStepSize", "1"},
                         {"Prediction_IntervalLevel", "95"},
                         {"Prediction_HoldOut", "0"},
                         {"Prediction_BoxCox", "False"},
                         {"Section_BoxJenkins", "True"},
                         {"Section_Curves", "True"},
                         {"AutocorrelationEstimator", "0"}});
    // View is compared whole, not by prefix.
    EXPECT_EQ(Children(root.Child("View")),
              (TPairs{{"DecimalNumberCount", "4"},
                      {"ActivateZoomPage", "True"},
                      {"MakeAllZoomAutomaticly", "False"},
                      {"TextPredictionColor", "255"},
                      {"SelectionType", "0"},
                      {"GraphOnRowCount", "4"},
                      {"ShowForecast", "False"},
                      {"HideErrorSeries", "True"},
                      {"ShowPeriodInTable", "False"},
                      {"GraphBoxTreeAutoWidth", "True"},
                      {"TwoOnRowForDecomposition", "True"},
                      {"SummaryBestFitActiveColorInTable", "True"},
                      {"OrderCriteriaMultiple1", "1"},
                      {"OrderCriteriaMultiple2", "2"},
                      {"OrderCriteriaMultiple3", "3"},
                      {"OrderCriteriaMultiple4", "4"},
                      {"OrderCriteriaMultiple5", "5"},
                      {"OrderCriteriaMultipleWeight1", "1"},
                      {"OrderCriteriaMultipleWeight2", "1"},
                      {"OrderCriteriaMultipleWeight3", "1"},
                      {"OrderCriteriaMultipleWeight4", "1"},
                      {"OrderCriteriaMultipleWeight5", "1"},
                      {"SummaryHypothesisTestingActiveColorInTable", "True"},
                      {"SignificanceLevel", "1"}}));
    // Graph's nine plain settings come first; the series elements after them are checked in
    // AppearanceDefaults.
    expectGroup("Graph", {{"Legend", "2"},
                          {"LegendPos", "2"},
                          {"ShowTitle", "False"},
                          {"ShowXTitle", "False"},
                          {"ShowYTitle", "False"},
                          {"HorizontalGridVisible", "False"},
                          {"VerticalGridVisible", "False"},
                          {"TopGapPercent", "3"},
                          {"BottomGapPercent", "3"}});
}

// The type of every setting; those not listed are booleans.
TEST(Setup, TypesOfTheSettings) {
    // A key under a type expects that type, and any key in no list expects Boolean; a key in two
    // lists would take the later one's type.
    const std::vector<std::pair<TSettingType, std::vector<std::string>>> types = {
        {TSettingType::Byte,
         {"StayUpWidth", "StayUpHeight", "DefaultDockSite", "ColumnAlignment", "DateFunction",
          "StringFunction", "SeasonalPeriodLength", "ExponentialSmoothing_FirstValueInitial",
          "ExponentialSmoothingBrown_FirstValueInitial", "Forecast_XCalcType",
          "OrderCriteriaMultiple1", "OrderCriteriaMultiple2", "OrderCriteriaMultiple3",
          "OrderCriteriaMultiple4", "OrderCriteriaMultiple5", "SignificanceLevel", "Legend",
          "LegendPos", "AutocorrelationEstimator"}},
        {TSettingType::Integer,
         {"XFromDateString_IDOffset", "PartialSum_From", "PartialSum_To", "Prediction_HoldOut",
          "Regression_PolynomialDegreeMax", "LagMaxDepth", "DecimalNumberCount", "SelectionType",
          "GraphOnRowCount", "TopGapPercent", "BottomGapPercent"}},
        {TSettingType::Float,
         {"WizardConstantValue",
          "WizardSequentialValueFrom",
          "ExponentialSmoothing_FirstAlpha",
          "ExponentialSmoothing_AlphaStep",
          "ExponentialSmoothingBrown_FirstAlpha",
          "ExponentialSmoothingBrown_AlphaStep",
          "ExponentialSmoothingDouble_FirstAlpha",
          "ExponentialSmoothingDouble_AlphaStep",
          "ExponentialSmoothingDoubleHolt_FirstAlpha",
          "ExponentialSmoothingDoubleHolt_AlphaStep",
          "ExponentialSmoothingDoubleHolt_FirstBeta",
          "ExponentialSmoothingDoubleHolt_BetaStep",
          "ExponentialSmoothingTripleHoltWinters_FirstAlpha",
          "ExponentialSmoothingTripleHoltWinters_AlphaStep",
          "ExponentialSmoothingTripleHoltWinters_FirstBeta",
          "ExponentialSmoothingTripleHoltWinters_BetaStep",
          "ExponentialSmoothingTripleHoltWinters_FirstGama",
          "ExponentialSmoothingTripleHoltWinters_GamaStep",
          "Forecast_LengthCoefficient",
          "Forecast_XStepSize",
          "Prediction_IntervalLevel",
          "OrderCriteriaMultipleWeight1",
          "OrderCriteriaMultipleWeight2",
          "OrderCriteriaMultipleWeight3",
          "OrderCriteriaMultipleWeight4",
          "OrderCriteriaMultipleWeight5"}},
        {TSettingType::Text,
         {"OpenPath", "SavePath", "SavePathImage", "SavePathOthers", "NullValue", "Separator",
          "Delimiter", "ExcelProvider", "ExcelProvider2010", "ExcelExtended", "ExcelExtended2010",
          "SeasonalMask", "FileName"}},
        {TSettingType::Color, {"Graph_SaveColor", "TextPredictionColor"}},
    };
    // The table size is pinned, so adding or removing a setting also means updating the lists
    // above.
    EXPECT_EQ(SetupSettings().size(), 107u);
    for (const TSetupSetting& setting : SetupSettings()) {
        TSettingType expected = TSettingType::Boolean;
        for (const auto& [type, keys] : types)
            if (std::find(keys.begin(), keys.end(), setting.field.key) != keys.end())
                expected = type;
        EXPECT_EQ(setting.field.Type(), expected) << setting.field.key;
    }
}

// The appearance defaults: pen colour, width, style, brush colour, style, bar
// width, pointer visible, style, width, height, as stored; then the type.
TEST(Setup, AppearanceDefaults) {
    const char* N = "536870911";  // no colour
    // One row per series, in table order: the ten stored fields as text, then GraphType, which is
    // checked on the object because it is not among the stored children.
    const struct {
        const char* key;
        std::vector<std::string> fields;
        int graphType;
    } rows[] = {
        {"Serie_Original", {"8388608", "2", "0", N, "0", "0", "True", "0", "2", "2"}, 0},
        {"Serie_OriginalCopy", {"8388608", "1", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_OriginalCopyPoint", {"0", "1", "0", "0", "0", "0", "True", "0", "2", "2"}, 4},
        {"Serie_Constant", {"0", "1", "2", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_Difference", {"255", "1", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_MovingAverage", {"255", "2", "0", N, "0", "0", "True", "1", "3", "3"}, 0},
        {"Serie_ExponentialSmoothing", {"255", "2", "0", N, "0", "0", "True", "1", "3", "3"}, 0},
        {"Serie_Regression", {"255", "2", "0", N, "0", "0", "False", "1", "3", "3"}, 0},
        {"Serie_Other", {"0", "1", "0", N, "0", "0", "True", "1", "2", "2"}, 0},
        {"Serie_PredictionRegression", {"255", "1", "2", N, "0", "0", "False", "1", "3", "3"}, 0},
        {"Serie_PredictionExponential", {"255", "1", "2", N, "0", "0", "False", "1", "3", "3"}, 0},
        {"Serie_Info", {"0", "1", "0", N, "0", "0", "True", "0", "2", "2"}, 0},
        {"Serie_ACF", {"0", "1", "0", "8421504", "0", "0", "False", "0", "3", "3"}, 1},
        {"Serie_PartialSum",
         {"8421504", "1", "0", "12632256", "0", "0", "False", "0", "3", "3"},
         1},
        {"Serie_RegressionResidue", {"0", "1", "5", "0", "0", "1", "False", "0", "3", "3"}, 1},
        {"Serie_NP", {"0", "1", "0", "16777215", "7", "0", "True", "1", "2", "2"}, 4},
        {"Serie_SampleCorrelation", {"0", "1", "0", "8421504", "0", "0", "True", "0", "2", "2"}, 4},
        {"Serie_Curves", {"0", "1", "0", N, "0", "0", "False", "1", "3", "3"}, 0},
        {"Serie_Histogram", {"0", "1", "0", "12632256", "0", "0", "False", "0", "3", "3"}, 1},
        {"Serie_Distribution", {"8421504", "1", "3", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_MedianSmoothing", {"255", "2", "0", N, "0", "0", "True", "1", "3", "3"}, 0},
        {"Serie_Seasonal", {"32768", "2", "0", N, "0", "0", "False", "1", "2", "2"}, 0},
        {"Serie_SeasonalFactor_ByKey",
         {"32768", "1", "0", "10020778", "7", "0", "False", "0", "3", "3"},
         1},
        {"Serie_Random", {"16072010", "1", "0", N, "0", "0", "False", "1", "2", "2"}, 0},
        {"Serie_DecompositionTrend", {"185", "1", "0", N, "0", "0", "False", "1", "3", "3"}, 0},
        {"Serie_DecompositionTrendAndSeasonal",
         {"32768", "1", "0", N, "0", "0", "False", "1", "3", "3"},
         0},
        {"Serie_DecompositionTrendAndSeasonalAndRandom",
         {"8388608", "1", "0", N, "0", "0", "False", "1", "3", "3"},
         0},
        {"Serie_SignificanceLimit", {"8421504", "1", "3", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_AR", {"255", "2", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_MA", {"255", "2", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_ARMA", {"255", "2", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
        {"Serie_Residual", {"0", "1", "0", N, "0", "0", "False", "0", "3", "3"}, 0},
    };
    const std::vector<std::string> fieldNames = {
        "PenColor",        "Width",          "PenStyle",     "BrushColor",   "BrushStyle",
        "BarWidthPercent", "PointerVisible", "PointerStyle", "PointerWidth", "PointerHeight"};

    TSetup s(Env());
    TXmlDocument doc("setup");
    TXmlElement root = doc.Root();
    // Project mode is enough here because the Graph group is part of it.
    s.SaveToXml(root, TSetupMode::Project);
    const std::vector<TXmlElement> graph = root.Child("Graph").Children();
    // The Graph group holds the nine plain settings first, then one element per series.
    ASSERT_EQ(graph.size(), 9u + std::size(rows));
    ASSERT_EQ(GraphSerieSettings().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TXmlElement& e = graph[9 + i];
        EXPECT_EQ(e.Name(), rows[i].key);
        TPairs expected;
        for (size_t f = 0; f < fieldNames.size(); ++f)
            expected.emplace_back(fieldNames[f], rows[i].fields[f]);
        EXPECT_EQ(Children(e), expected) << rows[i].key;
        // GraphType is read through the member pointer of the matching table entry.
        EXPECT_EQ((s.*GraphSerieSettings()[i].member).GraphType, rows[i].graphType) << rows[i].key;
    }
    // The seasonal factor bars: green borders, lighter green series colour, no fill.
    EXPECT_EQ(s.Serie_SeasonalFactor_ByKey.PenColor, kColorGreen);
    EXPECT_EQ(s.Serie_SeasonalFactor_ByKey.BrushColor, TColor::Rgb(170, 231, 152));
    EXPECT_EQ(s.Serie_SeasonalFactor_ByKey.BrushStyle, static_cast<int>(TBrushStyle::Clear));
}

TEST(Setup, PlatformDefaults) {
    // The default is 3 for a screen up to 1000 wide and 4 above that, as the cases 1000 and 1001
    // show.
    EXPECT_EQ(TSetup(Env(1000)).GraphOnRowCount, 3);
    EXPECT_EQ(TSetup(Env(800)).GraphOnRowCount, 3);
    EXPECT_EQ(TSetup(Env(1001)).GraphOnRowCount, 4);
    EXPECT_EQ(TSetup(Env(1024)).GraphOnRowCount, 4);
    const TSetup s(Env());
    for (const std::string* folder :
         {&s.OpenPath, &s.SavePath, &s.SavePathImage, &s.SavePathOthers})
        EXPECT_EQ(*folder, "/home/tester");
}

TEST(Setup, SetDefaultsKeepsCoefficientsClearCoefficientsEmptiesThem) {
    // SetDefaults resets settings, print settings and series appearances, but the three values
    // Changed put into each list stay.
    TSetup s = Changed();
    s.SetDefaults();
    const TSetup defaults(Env());
    for (const TSetupSetting& setting : SetupSettings())
        EXPECT_EQ(GetSetting(s, setting.field), GetSetting(defaults, setting.field))
            << setting.field.key;
    EXPECT_EQ(s.PrintSetting, TPrintSetting());
    for (const TGraphSerieInfo& info : GraphSerieSettings())
        EXPECT_EQ(s.*info.member, info.defaults) << info.key;
    ASSERT_EQ(CoefficientLists().size(), 28u);
    for (const TCoefficientListInfo& list : CoefficientLists())
        EXPECT_EQ((s.*list.member).Count(), 3) << list.key;

    // ClearCoefficients is the separate step that empties every list.
    s.ClearCoefficients();
    for (const TCoefficientListInfo& list : CoefficientLists())
        EXPECT_EQ((s.*list.member).Count(), 0) << list.key;
}

// --- copies -----------------------------------------------------------------

using SetupCopy = TTestFolder;

TEST_F(SetupCopy, CopyToCarriesEverySettingAndIsIndependent) {
    TSetup source = Changed();
    // These two are set by hand and checked on their own, besides the table-driven comparison.
    source.DateFunction = 1;
    source.StringFunction = 3;
    TSetup destination(Env());
    const std::string recent = (dir / "recent.tsp").string();
    WriteFile(recent, "x");
    ASSERT_TRUE(destination.RecentFiles.AddRecentFile(recent));

    source.CopyTo(destination);
    // Every table is compared with the source, with no project-only split.
    ExpectSameSettings(destination, source, false, source);
    EXPECT_EQ(destination.DateFunction, 1);
    EXPECT_EQ(destination.StringFunction, 3);
    EXPECT_EQ(destination.PrintSetting, source.PrintSetting);
    // The recent projects belong to the program, not to a set of settings.
    EXPECT_EQ(destination.RecentFiles.Paths(), std::vector<std::string>{recent});

    // Edits to the destination afterwards must not reach the source: a coefficient list, a series
    // appearance, the print settings and a text setting are each checked.
    destination.AR1_Coefficients.SetValue(0, 99.0);
    destination.Serie_ACF.Width = 1;
    destination.PrintSetting.FontName = "Other";
    destination.NullValue = "-";
    EXPECT_EQ(Values(source.AR1_Coefficients), Values(Changed().AR1_Coefficients));
    // 9 is what Changed gave: the default Width 1 is the range minimum, so Other took the maximum.
    EXPECT_EQ(source.Serie_ACF.Width, 9);
    EXPECT_EQ(source.PrintSetting.FontName, "Liberation Mono");
    EXPECT_EQ(source.NullValue, "text NullValue");
}

// --- the settings file --------------------------------------------------------

using SetupFile = TTestFolder;

TEST_F(SetupFile, EverySettingRoundTripsInGlobalMode) {
    std::vector<std::string> recent;
    for (int i = 0; i < 3; ++i) {
        recent.push_back((dir / ("Project " + std::to_string(i) + ".tsp")).string());
        WriteFile(recent.back(), "x");
    }
    const TSetup source = Changed(recent);
    // The nested config folders do not exist yet, so saving must create them.
    const auto path = dir / "config" / "quorvane" / "setup.xml";
    std::string error;
    ASSERT_TRUE(source.SaveToFile(path, &error)) << error;

    TSetup back(Env());
    ASSERT_TRUE(back.LoadFromFile(path));
    ExpectSameSettings(back, source, false, source);
    EXPECT_EQ(back.PrintSetting, source.PrintSetting);
    // The recent paths come back in the order Changed was given them.
    EXPECT_EQ(back.RecentFiles.Paths(), recent);
}

TEST_F(SetupFile, ProjectModeStoresOnlyTheProjectPart) {
    const TSetup source = Changed();
    const TSetup defaults(Env());
    TXmlDocument doc("Time_Series");
    TXmlElement setupElement = doc.Root().AddChild("Setup");
    // Project mode writes only these four groups.
    ASSERT_TRUE(source.SaveToXml(setupElement, TSetupMode::Project));
    EXPECT_EQ(Names(setupElement),
              (std::vector<std::string>{"SectionSetting", "Calc", "View", "Graph"}));

    TSetup back(Env());
    ASSERT_TRUE(back.LoadFromXml(Load(doc.SaveToString()).Root(), TSetupMode::Project));
    ExpectSameSettings(back, source, true, defaults);
    // Print settings are not part of project mode, so they stay at their defaults.
    EXPECT_EQ(back.PrintSetting, TPrintSetting());

    // Reading a whole settings file in project mode leaves the global part alone.
    TXmlDocument global("setup");
    TXmlElement globalRoot = global.Root();
    source.SaveToXml(globalRoot, TSetupMode::Global);
    TSetup project(Env());
    // A file written in global mode is read in project mode; its global groups are skipped, so
    // OpenPath stays the home folder.
    project.LoadFromXml(Load(global.SaveToString()).Root(), TSetupMode::Project);
    ExpectSameSettings(project, source, true, defaults);
    EXPECT_EQ(project.OpenPath, "/home/tester");
    EXPECT_EQ(project.PrintSetting, TPrintSetting());
}

TEST_F(SetupFile, FileShapeAndHeader) {
    WriteFile(dir / "a.tsp", "x");
    TSetup s(Env());
    ASSERT_TRUE(s.RecentFiles.AddRecentFile((dir / "a.tsp").string()));
    const auto path = dir / "setup.xml";
    ASSERT_TRUE(s.SaveToFile(path));
    // The folder holds only a.tsp and setup.xml, so the save leaves no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no temporary

    auto doc = TXmlDocument::LoadFromFile(path);
    ASSERT_TRUE(doc);
    const TXmlElement root = doc->Root();
    EXPECT_EQ(root.Name(), "setup");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Header", "App", "Data", "TextImport",
                                                     "Export", "Print", "RecentProjects",
                                                     "SectionSetting", "Calc", "View", "Graph"}));
    const TXmlElement header = root.Child("Header");
    // The header records the mode and the program version in two forms; Created is the constant
    // clock in local time with its offset.
    EXPECT_EQ(header.Attribute("Setup_type"), "Global");
    EXPECT_EQ(header.Attribute("Version"), "1.1.2");
    EXPECT_EQ(header.Attribute("Version_Int"), "112");
    EXPECT_FALSE(header.Child("Copyright").Text().empty());
    EXPECT_EQ(header.Child("Created").Text(), "2026-03-04T11:00:00.250+01:00");
}

TEST_F(SetupFile, MissingFileKeepsTheDefaults) {
    TSetup s(Env());
    std::string problem;
    // A missing file makes LoadFromFile return false, but problem stays empty and the settings
    // keep their defaults.
    EXPECT_FALSE(s.LoadFromFile(dir / "setup.xml", &problem));
    EXPECT_TRUE(problem.empty());
    ExpectSameSettings(s, TSetup(Env()), false, TSetup(Env()));
}

TEST_F(SetupFile, DamagedFileIsKeptAsideAndNotOverwritten) {
    const auto path = dir / "setup.xml";
    const auto damaged = dir / "setup.xml.damaged";
    // Three damaged contents: unclosed XML, bytes that are not XML, and an empty file. Each must
    // be refused as a whole, so the one readable value in the first is not applied.
    for (const std::string& content :
         {std::string("<setup><View><DecimalNumberCount>2</DecimalNumberCount>"),
          std::string("\x01\xff\xfe garbage", 12), std::string("")}) {
        WriteFile(path, content);
        TSetup s(Env());
        s.DecimalNumberCount = 7;
        std::string problem;
        EXPECT_FALSE(s.LoadFromFile(path, &problem));
        EXPECT_EQ(s.DecimalNumberCount, 7);
        // The refused file is renamed to setup.xml.damaged, replacing the copy from the previous
        // pass, and the message names that path.
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_TRUE(std::filesystem::exists(damaged));
        EXPECT_EQ(ReadFile(damaged), content);
        EXPECT_NE(problem.find(damaged.string()), std::string::npos) << problem;

        // Saving writes a fresh file and leaves the damaged copy as it was; reading the fresh file
        // gives back the value kept in memory.
        ASSERT_TRUE(s.SaveToFile(path));
        EXPECT_EQ(ReadFile(damaged), content);
        TSetup back(Env());
        EXPECT_TRUE(back.LoadFromFile(path));
        EXPECT_EQ(back.DecimalNumberCount, 7);
    }
}

TEST_F(SetupFile, FailuresAreReported) {
    WriteFile(dir / "plain", "x");
    std::string error;
    // dir/plain is a file, so no folder can be made under it and the save fails with a message.
    EXPECT_FALSE(TSetup(Env()).SaveToFile(dir / "plain" / "setup.xml", &error));
    EXPECT_FALSE(error.empty());

    // A folder where the file should be is neither read nor moved aside.
    std::filesystem::create_directories(dir / "setup.xml");
    TSetup s(Env());
    std::string problem;
    EXPECT_FALSE(s.LoadFromFile(dir / "setup.xml", &problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "setup.xml"));
    EXPECT_FALSE(std::filesystem::exists(dir / "setup.xml.damaged"));
    // Saving over a folder fails too.
    EXPECT_FALSE(s.SaveToFile(dir / "setup.xml", &error));
}

// Counts and indices of a damaged settings file: only the values present are
// read, whatever the count or index claims, and the file stays where it is.
TEST_F(SetupFile, HostileCountsAndIndicesReadOnlyWhatIsThere) {
    // Values are read from value_0 upward while they are present: value_1 is missing in the first
    // case, so value_1999999999 is never reached. A negative Count and a missing element both
    // leave the list as it was.
    const struct {
        const char* list;  // the AR1_Coefficients element
        std::vector<double> expected;
    } cases[] = {
        {"<AR1_Coefficients Count=\"2000000000\"><value_0>.5</value_0>"
         "<value_1999999999>9</value_1999999999></AR1_Coefficients>",
         {0.5}},
        {"<AR1_Coefficients Count=\"9223372036854775807\"><value_0>.5</value_0>"
         "<value_1>.25</value_1></AR1_Coefficients>",
         {0.5, 0.25}},
        {"<AR1_Coefficients Count=\"-9223372036854775808\"><value_0>.5</value_0>"
         "</AR1_Coefficients>",
         {0.1}},
        {"", {0.1}},  // missing: the list is kept
    };
    const auto path = dir / "setup.xml";
    const auto project = dir / "a.tsp";
    WriteFile(project, "x");
    for (const auto& c : cases) {
        // A far index in the recent list is fine: it holds its entries by index, not densely.
        WriteFile(path, std::string("<setup><SectionSetting>") + c.list +
                            "</SectionSetting><RecentProjects Count=\"9223372036854775807\">"
                            "<Recent_999999999999>" +
                            project.string() + "</Recent_999999999999></RecentProjects></setup>");
        TSetup s(Env());
        // The list starts as {0.1}, so a case that keeps the list shows 0.1 and a case that reads
        // shows the file's values.
        s.AR1_Coefficients.Clear();
        s.AR1_Coefficients.Add(0.1);
        std::string problem;
        // Such a file is read, not refused: LoadFromFile succeeds, reports nothing and leaves the
        // file in place.
        EXPECT_TRUE(s.LoadFromFile(path, &problem)) << c.list;
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_EQ(Values(s.AR1_Coefficients), c.expected) << c.list;
        EXPECT_EQ(s.RecentFiles.Paths(), std::vector<std::string>{project.string()});
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

// --- reading values -------------------------------------------------------------

TEST(Setup, OnlyWhatIsPresentChanges) {
    TSetup s(Env());
    s.LoadFromXml(
        Load("<setup><View><DecimalNumberCount>2</DecimalNumberCount></View></setup>").Root(),
        TSetupMode::Global);
    // Only DecimalNumberCount differs from a fresh setup.
    TSetup expected(Env());
    expected.DecimalNumberCount = 2;
    ExpectSameSettings(s, expected, false, expected);
    EXPECT_EQ(s.PrintSetting, TPrintSetting());
}

TEST(Setup, ValueTextForms) {
    TSetup s(Env());
    s.Serie_Other.PointerVisible = false;
    s.Serie_Info.PointerVisible = true;
    s.Serie_NP.PointerVisible = false;
    s.DecimalNumberCount = 6;
    s.LagMaxDepth = 30;
    s.NullValue = "NA";
    // Each element tries one text form; the checks below show which forms are taken and which
    // leave the value set before.
    s.LoadFromXml(Load("<setup><TextImport><NullValue></NullValue><Separator>&lt;tab&gt;"
                       "</Separator><SaveLastLoadPath>maybe</SaveLastLoadPath>"
                       "<FirstRowAreNames>nope</FirstRowAreNames></TextImport>"
                       "<Calc><Forecast_LengthCoefficient>1,5</Forecast_LengthCoefficient>"
                       "<LagMaxDepth>4.5</LagMaxDepth><Section_Curves>f</Section_Curves></Calc>"
                       "<View><DecimalNumberCount>abc</DecimalNumberCount>"
                       "<ShowForecast>Yes</ShowForecast><TextPredictionColor>-1"
                       "</TextPredictionColor></View><Graph>"
                       "<Serie_Other><PointerVisible>yes</PointerVisible></Serie_Other>"
                       "<Serie_Info><PointerVisible>no</PointerVisible></Serie_Info>"
                       "<Serie_NP><PointerVisible>1</PointerVisible>"
                       "<PenColor>536870911</PenColor><Width> 4 </Width></Serie_NP>"
                       "</Graph></setup>")
                      .Root(),
                  TSetupMode::Global);
    // An empty element sets the text to empty; it is not skipped.
    EXPECT_EQ(s.NullValue, "");
    // The escaped text reads back unescaped as <tab>.
    EXPECT_EQ(s.Separator, "<tab>");
    EXPECT_TRUE(s.SaveLastLoadPath);   // "maybe": unchanged
    EXPECT_FALSE(s.FirstRowAreNames);  // "nope" begins with N
    // A comma decimal separator is accepted for floats.
    EXPECT_EQ(s.Forecast_LengthCoefficient, 1.5);
    // 4.5 is not a whole number, so LagMaxDepth keeps the 30 set before.
    EXPECT_EQ(s.LagMaxDepth, 30);
    EXPECT_FALSE(s.Section_Curves);
    EXPECT_EQ(s.DecimalNumberCount, 6);
    EXPECT_TRUE(s.ShowForecast);
    // -1 is not kept as a colour; the field ends as kColorRed.
    EXPECT_EQ(s.TextPredictionColor, kColorRed);
    // Pointer visibility takes yes and no; for Serie_NP, 1 leaves it false.
    EXPECT_TRUE(s.Serie_Other.PointerVisible);
    EXPECT_FALSE(s.Serie_Info.PointerVisible);
    EXPECT_FALSE(s.Serie_NP.PointerVisible);
    // The value AppearanceDefaults marks as no colour reads back as none.
    EXPECT_TRUE(s.Serie_NP.PenColor.IsNone());
    // Spaces around a number are tolerated.
    EXPECT_EQ(s.Serie_NP.Width, 4);
}

TEST(Setup, CoefficientListsKeepTheirItemsWithoutACount) {
    TSetup s(Env());
    s.AR2_Coefficients.Add(1.0);
    s.MA1_Coefficients.Add(2.0);
    // Three lists: one with a Count of 0, one with a Count of 2 and its values, and one with
    // values but no Count attribute.
    s.LoadFromXml(Load("<setup><SectionSetting>"
                       "<AR2_Coefficients Count=\"0\"/>"
                       "<MA1_Coefficients Count=\"2\"><value_0>.3</value_0><value_1>-4</value_1>"
                       "</MA1_Coefficients><ARMA1_1_AR_Coefficients><value_0>1</value_0>"
                       "</ARMA1_1_AR_Coefficients></SectionSetting></setup>")
                      .Root(),
                  TSetupMode::Project);
    // A Count of 0 leaves the existing item in place.
    EXPECT_EQ(Values(s.AR2_Coefficients), std::vector<double>{1.0});
    EXPECT_EQ(Values(s.MA1_Coefficients), (std::vector<double>{0.3, -4}));
    // Without a Count the value_0 child is not read, and the list stays empty.
    EXPECT_EQ(s.ARMA1_1_AR_Coefficients.Count(), 0);
}

TEST(Setup, SeasonalMaskFromAFileMustBeValid) {
    TSetup s(Env());
    s.LoadFromXml(
        Load("<setup><TextImport><SeasonalMask>m m</SeasonalMask></TextImport></setup>").Root(),
        TSetupMode::Global);
    // m m is not a valid mask, so the default q/y stays; the upper-case D.M.Y is accepted as
    // given.
    EXPECT_EQ(s.SeasonalMask, "q/y");
    s.LoadFromXml(
        Load("<setup><TextImport><SeasonalMask>D.M.Y</SeasonalMask></TextImport></setup>").Root(),
        TSetupMode::Global);
    EXPECT_EQ(s.SeasonalMask, "D.M.Y");
}

// --- ranges -------------------------------------------------------------------

// One settings element holding a single value.
TXmlDocument Holding(TSetupGroup group, std::string_view key, const std::string& text) {
    // Builds setup, then the group, then the key holding text: the smallest file that sets one
    // value.
    TXmlDocument doc("setup");
    doc.Root().AddChild(SetupGroupName(group)).WriteText(key, text);
    return doc;
}

// Floats are written with FormatFloat and other kinds as whole numbers, matching how each type is
// stored.
std::string NumberText(TSettingType type, double x) {
    return type == TSettingType::Float ? FormatFloat(x) : FormatInt(static_cast<long long>(x));
}

// Every limited setting, driven by the table: below and above its range.
TEST(Setup, NumbersFromAFileAreKeptInTheirRanges) {
    int checked = 0;
    for (const TSetupSetting& setting : SetupSettings()) {
        const auto& f = setting.field;
        // Only settings with a limit are tested; checked counts them and must end above 50.
        if (f.range.limit == TSettingLimit::None) continue;
        const TSettingValue def = SetupDefault(setting, Env());
        // The setting is first given a non-default value, so a refused text shows as that preset
        // and a value reset to its default shows as def.
        const TSettingValue preset = Other(f, def, 3);
        const auto read = [&](const std::string& text) {
            TSetup s(Env());
            SetSetting(s, f, preset);
            s.LoadFromXml(Holding(setting.group, f.key, text).Root(), TSetupMode::Global);
            return GetSetting(s, f);
        };
        const auto as = [&](double x) -> TSettingValue {
            if (f.Type() == TSettingType::Float) return x;
            return static_cast<long long>(x);
        };
        // Five below the minimum and five above the maximum, written in the setting's own number
        // form.
        const std::string below = NumberText(f.Type(), f.range.min - 5);
        const std::string above = NumberText(f.Type(), f.range.max + 5);
        switch (f.range.limit) {
            case TSettingLimit::Clamp:
                // Clamped settings take the nearest bound.
                EXPECT_EQ(read(below), as(f.range.min)) << f.key;
                EXPECT_EQ(read(above), as(f.range.max)) << f.key;
                break;
            case TSettingLimit::List:
                // List settings fall back to their default, not the preset, for -1 or for a value
                // past max; max itself is kept.
                EXPECT_EQ(read("-1"), def) << f.key;
                EXPECT_EQ(read(above), def) << f.key;
                EXPECT_EQ(read(NumberText(f.Type(), f.range.max)), as(f.range.max)) << f.key;
                break;
            case TSettingLimit::Positive:
                // Settings that must be positive ignore 0 and -1 and keep the preset; only a max
                // under 1e300 is also tested as an upper clamp.
                EXPECT_EQ(read("0"), preset) << f.key;
                EXPECT_EQ(read("-1"), preset) << f.key;
                if (f.range.max < 1e300) {
                    EXPECT_EQ(read(above), as(f.range.max)) << f.key;
                }
                break;
            case TSettingLimit::None:
                break;
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// The limits the dialogs give, checked one by one.
TEST(Setup, RuledRanges) {
    // Examples: a step of 0 or less falls back to its default (AlphaStep 0 gives 0.1, BetaStep
    // -0.5 gives 0.2), and a list value past its end gives the default (LegendPos 4 gives 2). A
    // byte keeps its low 8 bits first: 261 - 256 = 5, -251 + 256 = 5 and 258 - 256 = 2.
    const struct {
        TSetupGroup group;
        const char* key;
        const char* text;
        TSettingValue expected;
    } cases[] = {
        {TSetupGroup::SectionSetting, "Regression_PolynomialDegreeMax", "1", 2LL},
        {TSetupGroup::SectionSetting, "Regression_PolynomialDegreeMax", "9", 7LL},
        {TSetupGroup::SectionSetting, "PartialSum_To", "2000000000", 1000LL},
        {TSetupGroup::SectionSetting, "PartialSum_From", "-4", 0LL},
        {TSetupGroup::SectionSetting, "ExponentialSmoothing_FirstAlpha", "1.5", 0.99},
        {TSetupGroup::SectionSetting, "ExponentialSmoothing_FirstAlpha", "-1", 0.0},
        {TSetupGroup::SectionSetting, "ExponentialSmoothing_AlphaStep", "0", 0.1},
        {TSetupGroup::SectionSetting, "ExponentialSmoothingDoubleHolt_BetaStep", "-0.5", 0.2},
        {TSetupGroup::SectionSetting, "ExponentialSmoothingTripleHoltWinters_GamaStep", "3", 0.99},
        {TSetupGroup::Calc, "LagMaxDepth", "0", 1LL},
        {TSetupGroup::Calc, "LagMaxDepth", "99999999999", 1000LL},
        {TSetupGroup::Calc, "Forecast_XStepSize", "0", 1.0},
        {TSetupGroup::Calc, "Forecast_XStepSize", "2.5", 2.5},
        {TSetupGroup::Calc, "Forecast_LengthCoefficient", "1E9", 10.0},
        {TSetupGroup::Calc, "Forecast_XCalcType", "6", 0LL},
        {TSetupGroup::View, "DecimalNumberCount", "16", 15LL},
        {TSetupGroup::View, "DecimalNumberCount", "-1", 0LL},
        {TSetupGroup::View, "GraphOnRowCount", "0", 1LL},
        {TSetupGroup::View, "GraphOnRowCount", "11", 10LL},
        {TSetupGroup::View, "OrderCriteriaMultipleWeight1", "5000", 999.0},
        {TSetupGroup::View, "SignificanceLevel", "3", 1LL},
        {TSetupGroup::Graph, "TopGapPercent", "40", 25LL},
        {TSetupGroup::Graph, "BottomGapPercent", "-3", 0LL},
        {TSetupGroup::Graph, "LegendPos", "4", 2LL},
        {TSetupGroup::App, "StayUpWidth", "261", 5LL},  // a byte keeps its low 8 bits
        {TSetupGroup::App, "StayUpWidth", "-251", 5LL},
        {TSetupGroup::App, "DefaultDockSite", "258", 2LL},
        {TSetupGroup::TextImport, "XFromDateString_IDOffset", "99999999999", 1000000000LL},
        {TSetupGroup::TextImport, "SeasonalPeriodLength", "3", 2LL},
    };
    for (const auto& c : cases) {
        TSetup s(Env());
        s.LoadFromXml(Holding(c.group, c.key, c.text).Root(), TSetupMode::Global);
        // The key is looked up in SetupSettings so the value is read back through that setting's
        // own field.
        const auto it = std::find_if(SetupSettings().begin(), SetupSettings().end(),
                                     [&](const TSetupSetting& x) { return x.field.key == c.key; });
        ASSERT_NE(it, SetupSettings().end()) << c.key;
        EXPECT_EQ(GetSetting(s, it->field), c.expected) << c.key << " = " << c.text;
    }
}

TEST(Setup, AppearanceNumbersAreKeptInTheirRanges) {
    TSetup s(Env());
    s.LoadFromXml(Load("<setup><Graph><Serie_ACF><Width>0</Width><PenStyle>9</PenStyle>"
                       "<BrushStyle>8</BrushStyle><BarWidthPercent>14</BarWidthPercent>"
                       "<PointerStyle>9</PointerStyle><PointerWidth>100</PointerWidth>"
                       "<PointerHeight>-2</PointerHeight><BrushColor>16777216</BrushColor>"
                       "</Serie_ACF><Serie_Histogram><BarWidthPercent>13</BarWidthPercent>"
                       "<Width>12</Width></Serie_Histogram></Graph></setup>")
                      .Root(),
                  TSetupMode::Project);
    // Width 0 rises to 1 and 12 falls to 9; pen, brush and pointer styles past their end become 0;
    // pointer width 100 gives 9 and height -2 gives 1.
    EXPECT_EQ(s.Serie_ACF.Width, 1);
    EXPECT_EQ(s.Serie_ACF.PenStyle, 0);
    EXPECT_EQ(s.Serie_ACF.BrushStyle, 0);
    // BarWidthPercent 14 reads as 0 on Serie_ACF, while 13 is kept on Serie_Histogram.
    EXPECT_EQ(s.Serie_ACF.BarWidthPercent, 0);
    EXPECT_EQ(s.Serie_ACF.PointerStyle, 0);
    EXPECT_EQ(s.Serie_ACF.PointerWidth, 9);
    EXPECT_EQ(s.Serie_ACF.PointerHeight, 1);
    // 16777216 is not accepted as a colour, and Serie_ACF's brush returns to kColorGray.
    EXPECT_EQ(s.Serie_ACF.BrushColor, kColorGray);
    EXPECT_EQ(s.Serie_Histogram.BarWidthPercent, 13);
    EXPECT_EQ(s.Serie_Histogram.Width, 9);
}

TEST(Setup, SmoothingGridsFromAFileMakeAtMostAThousandModels) {
    // Defaults: 9 models for each one-parameter family, 5 × 5 = 25 for Holt and 5 × 5 × 5 = 125
    // for Holt-Winters, so LimitSmoothingGrids finds nothing to change.
    TSetup s(Env());
    for (TSmoothingFamily family :
         {TSmoothingFamily::Simple, TSmoothingFamily::Brown, TSmoothingFamily::Double})
        EXPECT_EQ(GridModelCount(s.SmoothingGrid(family)), 9);
    EXPECT_EQ(GridModelCount(s.SmoothingGrid(TSmoothingFamily::Holt)), 25);
    EXPECT_EQ(GridModelCount(s.SmoothingGrid(TSmoothingFamily::HoltWinters)), 125);
    EXPECT_FALSE(s.LimitSmoothingGrids());

    // The groups sit under a Setup child here, as in a project document, and are still read.
    s.LoadFromXml(Load("<r><Setup><SectionSetting>"
                       "<ExponentialSmoothing_AlphaStep>1E-6</ExponentialSmoothing_AlphaStep>"
                       "<ExponentialSmoothingDoubleHolt_AlphaStep>1E-3</"
                       "ExponentialSmoothingDoubleHolt_AlphaStep>"
                       "<ExponentialSmoothingTripleHoltWinters_AlphaStep>1E-3"
                       "</ExponentialSmoothingTripleHoltWinters_AlphaStep>"
                       "<ExponentialSmoothingTripleHoltWinters_BetaStep>1E-3"
                       "</ExponentialSmoothingTripleHoltWinters_BetaStep>"
                       "<ExponentialSmoothingTripleHoltWinters_GamaStep>1E-3"
                       "</ExponentialSmoothingTripleHoltWinters_GamaStep>"
                       "</SectionSetting></Setup></r>")
                      .Root(),
                  TSetupMode::Project);
    // An alpha step of 1E-6 is cut back until the simple family makes 1000 models; Brown has its
    // own step, which is untouched, so it stays at 9.
    EXPECT_EQ(GridModelCount(s.SmoothingGrid(TSmoothingFamily::Simple)), 1000);
    EXPECT_EQ(GridModelCount(s.SmoothingGrid(TSmoothingFamily::Brown)), 9);
    // Alpha 891 values by beta 5: alpha cut to 200.
    EXPECT_EQ(GridValueCount(s.SmoothingGrid(TSmoothingFamily::Holt)[0]), 200);
    // Beta's step keeps its default 0.2, so only alpha gives way: 200 × 5 = 1000.
    EXPECT_EQ(s.ExponentialSmoothingDoubleHolt_BetaStep, 0.2);
    // Holt-Winters cuts each of its three parameters to 10 values, 10 × 10 × 10 = 1000 models.
    for (const TGridParameter& p : s.SmoothingGrid(TSmoothingFamily::HoltWinters))
        EXPECT_EQ(GridValueCount(p), 10);
    // The limiting does not change starting values.
    EXPECT_EQ(s.ExponentialSmoothing_FirstAlpha, 0.1);
}

// --- recent projects ------------------------------------------------------------

class RecentProjects : public TTestFolder {
  protected:
    // Each index names its own project file in the test folder.
    std::string PathOf(int i) const { return (dir / ("p" + std::to_string(i) + ".tsp")).string(); }
    void MakeFiles(int n) {
        for (int i = 0; i < n; ++i) WriteFile(PathOf(i), "x");
    }
    // Writes a RecentProjects element whose Count attribute and number of Recent_i children can
    // differ, to test reads that rely on either one.
    std::string Stored(int count, int children) const {
        std::string text = "<setup><RecentProjects Count=\"" + std::to_string(count) + "\">";
        for (int i = 0; i < children; ++i)
            text += "<Recent_" + std::to_string(i) + ">" + PathOf(i) + "</Recent_" +
                    std::to_string(i) + ">";
        return text + "</RecentProjects></setup>";
    }
    std::vector<std::string> Paths(std::initializer_list<int> indexes) const {
        std::vector<std::string> out;
        for (int i : indexes) out.push_back(PathOf(i));
        return out;
    }
};

TEST_F(RecentProjects, ReadingKeepsNineExistingPathsInStoredOrder) {
    MakeFiles(12);
    TSetup s(Env());
    s.LoadFromXml(Load(Stored(12, 12)).Root(), TSetupMode::Global);
    // Of twelve stored paths that exist, the last nine, p3 to p11, are kept in stored order.
    EXPECT_EQ(s.RecentFiles.Paths(), Paths({3, 4, 5, 6, 7, 8, 9, 10, 11}));

    std::filesystem::remove(PathOf(1));
    s.LoadFromXml(Load(Stored(3, 3)).Root(), TSetupMode::Global);
    // p1's file was removed, so of three stored paths only p0 and p2 remain.
    EXPECT_EQ(s.RecentFiles.Paths(), Paths({0, 2}));

    // A count far beyond the entries present only visits those entries.
    s.LoadFromXml(Load(Stored(2000000000, 3)).Root(), TSetupMode::Global);
    EXPECT_EQ(s.RecentFiles.Paths(), Paths({0, 2}));

    // No Count: unchanged; an unreadable Count: emptied; project mode: ignored.
    s.LoadFromXml(Load("<setup><RecentProjects><Recent_0>" + PathOf(5) +
                       "</Recent_0></RecentProjects></setup>")
                      .Root(),
                  TSetupMode::Global);
    // Without a Count attribute the element is ignored and p5 is not added.
    EXPECT_EQ(s.RecentFiles.Paths(), Paths({0, 2}));
    s.LoadFromXml(Load(Stored(1, 1)).Root(), TSetupMode::Project);
    // Project mode ignores RecentProjects entirely.
    EXPECT_EQ(s.RecentFiles.Paths(), Paths({0, 2}));
    s.LoadFromXml(Load("<setup><RecentProjects Count=\"x\"/></setup>").Root(), TSetupMode::Global);
    EXPECT_EQ(s.RecentFiles.Count(), 0);
}

TEST_F(RecentProjects, WritingKeepsTheFirstNine) {
    MakeFiles(12);
    TSetup s(Env());
    TXmlDocument empty("setup");
    TXmlElement emptyRoot = empty.Root();
    s.SaveToXml(emptyRoot, TSetupMode::Global);
    // An empty list writes no RecentProjects element at all.
    EXPECT_FALSE(emptyRoot.Child("RecentProjects"));

    // Adding p11 down to p0 leaves p0 on top, and the write keeps p0 to p8 with Count 9.
    for (int i = 11; i >= 0; --i) ASSERT_TRUE(s.RecentFiles.AddRecentFile(PathOf(i)));
    TXmlDocument doc("setup");
    TXmlElement root = doc.Root();
    s.SaveToXml(root, TSetupMode::Global);
    const TXmlElement recent = root.Child("RecentProjects");
    EXPECT_EQ(recent.Attribute("Count"), "9");
    TPairs expected;
    for (int i = 0; i < 9; ++i) expected.emplace_back("Recent_" + std::to_string(i), PathOf(i));
    EXPECT_EQ(Children(recent), expected);
}

TEST_F(RecentProjects, AddRecentFile) {
    WriteFile(dir / "Sales.tsp", "x");
    WriteFile(dir / "other.tsp", "x");
    TRecentFiles list;
    const std::string sales = (dir / "Sales.tsp").string();
    // Leading and trailing spaces are trimmed before the path is checked and stored.
    EXPECT_TRUE(list.AddRecentFile("  " + sales + " "));
    EXPECT_TRUE(list.AddRecentFile((dir / "other.tsp").string()));
    // A missing file, a folder and an empty string are all refused.
    EXPECT_FALSE(list.AddRecentFile((dir / "missing.tsp").string()));
    EXPECT_FALSE(list.AddRecentFile(dir.string()));
    EXPECT_FALSE(list.AddRecentFile(""));
    // The newest entry comes first.
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{(dir / "other.tsp").string(), sales}));
    // Adding a path again moves it to the top; its letter case is kept as given.
    EXPECT_TRUE(list.AddRecentFile(sales));
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{sales, (dir / "other.tsp").string()}));
    TRecentFiles cased;
    WriteFile(dir / "CASE.tsp", "x");
    WriteFile(dir / "case.tsp", "x");
    EXPECT_TRUE(cased.AddRecentFile((dir / "CASE.tsp").string()));
    EXPECT_TRUE(cased.AddRecentFile((dir / "case.tsp").string()));
    // Two names that differ only in letter case give one entry, the one added last.
    EXPECT_EQ(cased.Paths(), std::vector<std::string>{(dir / "case.tsp").string()});
}

// --- helpers ----------------------------------------------------------------------

TEST(Setup, Helpers) {
    std::vector<std::string> masks = {"old"};
    // FillSeasonalMasks replaces the vector's contents, so the old entry is gone.
    TSetup::FillSeasonalMasks(masks);
    EXPECT_EQ(masks, (std::vector<std::string>{"m/y", "q/y", "q-y", "q,y", "q;y", "y.m.d", "y/m/d",
                                               "y-m-d", "d.m.y", "d/m/y", "d-m-y"}));
    TSetup s(Env());
    const std::pair<int, TDockSite> docks[] = {
        {0, TDockSite::Left}, {1, TDockSite::Bottom}, {2, TDockSite::Right}, {7, TDockSite::Left}};
    // Codes 0, 1 and 2 map to left, bottom and right; code 7 also gives left.
    for (const auto& [code, site] : docks) {
        s.DefaultDockSite = static_cast<std::uint8_t>(code);
        EXPECT_EQ(s.DefaultDockPanel(), site) << code;
    }
    const std::pair<int, TTextAlignment> alignments[] = {{0, TTextAlignment::Left},
                                                         {1, TTextAlignment::Center},
                                                         {2, TTextAlignment::Right},
                                                         {3, TTextAlignment::Right}};
    // Codes 0 to 2 map to left, center and right; code 3 returns the fallback argument, shown by
    // passing Right here and Left below.
    for (const auto& [code, alignment] : alignments) {
        s.ColumnAlignment = static_cast<std::uint8_t>(code);
        EXPECT_EQ(s.ColumnAlignmentValue(TTextAlignment::Right), alignment) << code;
    }
    s.ColumnAlignment = 3;
    EXPECT_EQ(s.ColumnAlignmentValue(TTextAlignment::Left), TTextAlignment::Left);
}

}  // namespace
}  // namespace qv
