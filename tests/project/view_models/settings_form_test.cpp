/*
 * Exercises the settings view models: which settings pages each mode shows, how each control reads
 * and stores its setting, what typed numeric text becomes, the seasonal mask check, the series
 * appearance flags, the confirmed restore and remove actions, and the method dialogs for
 * smoothing, partial sums, ARMA coefficients and prediction ranges. Each test builds a fresh
 * TSetup through MakeSetup, so no test sees values stored by another. Values are read back through
 * the same setting table the form uses. The checks return an empty result when input is accepted,
 * and otherwise a message, with a field index for the method dialogs.
 */
#include "project/view_models/settings_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/view_models/section_setting_form.h"
#include "series/section_code.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Every test starts from a setup built here, so nothing carries over between cases; the
// environment arguments are passed as they stand.
TSetup MakeSetup() {
    return TSetup(TSetupEnvironment{"/tmp", 1024, nullptr});
}

// Scans the whole setting table for the key and reads the value through GetSetting. Whole-number
// settings arrive as long long and are widened to double, and any other kind makes std::get throw.
// A key absent from the table throws logic_error, so a misspelt case key fails loudly instead of
// passing.
double NumberOf(const TSetup& setup, std::string_view key) {
    for (const TSetupSetting& s : SetupSettings()) {
        if (s.field.key != key) continue;
        const TSettingValue value = GetSetting(setup, s.field);
        if (const auto* whole = std::get_if<long long>(&value)) return static_cast<double>(*whole);
        return std::get<double>(value);
    }
    throw std::logic_error("no setting " + std::string(key));
}

// Throws instead of returning null, so a case that names no control fails at the lookup rather
// than dereferencing null later.
const TSettingsControl& Control(std::string_view key) {
    const TSettingsControl* control = FindSettingsControl(key);
    if (!control) throw std::logic_error("no control for " + std::string(key));
    return *control;
}

// The boolean picks project mode. True yields only the six calculation, view and graph pages.
// False yields all fourteen, starting with Application, with Calc ninth (index 8).
TEST(SettingsFormTest, ProjectModeShowsOnlyCalculationViewAndGraphPages) {
    std::vector<std::string_view> captions;
    for (const auto& page : SettingsPages(true)) captions.push_back(page.caption);
    EXPECT_EQ(captions,
              (std::vector<std::string_view>{"Calc", "View", "Best model fit", "Hypothesis testing",
                                             "Graph", "Series appearance"}));
    const auto global = SettingsPages(false);
    ASSERT_EQ(global.size(), 14u);
    EXPECT_EQ(global.front().caption, "Application");
    EXPECT_EQ(global[8].caption, "Calc");
}

// Walks every control and checks two rules: its value can be read from a default setup, and its
// page is a global page exactly when the setting behind its key belongs to a global group.
TEST(SettingsFormTest, EveryControlEditsAKnownSettingOnAPageOfItsMode) {
    TSetup setup = MakeSetup();
    for (const TSettingsControl& control : SettingsControls()) {
        SCOPED_TRACE(std::string(control.key));
        // Reading the value throws for an unknown key or a kind mismatch.
        const auto value = SettingsControlValue(setup, control);
        // A list control reports its selected position, so a negative value would mean the default
        // matches no entry.
        if (control.kind == TSettingsControlKind::List) {
            EXPECT_GE(std::get<int>(value), 0) << "default outside its list";
        }
        // A control whose key is missing from the setting table counts as non-global here, so it
        // must then sit on a project page.
        const bool globalSetting = [&] {
            for (const TSetupSetting& s : SetupSettings())
                if (s.field.key == control.key) return IsGlobalGroup(s.group);
            return false;
        }();
        EXPECT_EQ(IsGlobalSettingsPage(control.page), globalSetting);
    }
}

// Text typed into numeric fields and what OK stores from it.
TEST(SettingsFormTest, NumericFieldsFallBackOrKeepTheirRange) {
    struct Case {
        std::string_view key;
        std::string text;
        double before;
        double expected;
    };
    // Each case sets the prior value, types the text, and reads what was stored. Bad text does not
    // always keep the prior value: DecimalNumberCount stores 2 for "abc" and for "2.5" although 4
    // was there before. Out-of-range text is clamped, e.g. TopGapPercent 40 becomes 25, a weight
    // of 1500 becomes 999, and a step size of 0 or -2 becomes 1.
    const Case cases[] = {
        {"DecimalNumberCount", "abc", 4, 2},
        {"DecimalNumberCount", "6", 4, 6},
        {"DecimalNumberCount", "2.5", 4, 2},  // not a whole number
        {"TopGapPercent", "40", 3, 25},
        {"TopGapPercent", "x", 3, 0},
        {"BottomGapPercent", "-3", 3, 0},
        {"Forecast_XStepSize", "0", 2, 1},
        {"Forecast_XStepSize", "-2", 2, 1},
        {"Forecast_XStepSize", "abc", 2, 2},
        {"Forecast_XStepSize", "0,5", 2, 0.5},  // either decimal mark
        {"LagMaxDepth", "", 40, 40},
        {"LagMaxDepth", "12", 40, 12},
        {"Forecast_LengthCoefficient", "?", 1.5, 1.5},
        {"WizardConstantValue", "one", 7, 1},
        {"WizardSequentialValueFrom", "-8.25", 7, -8.25},
        {"OrderCriteriaMultipleWeight3", "no", 0.5, 1},
        {"OrderCriteriaMultipleWeight3", "1500", 0.5, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.text + "\"");
        TSetup setup = MakeSetup();
        // The prior value goes in through the text path, as the form would write it. The assert
        // stops the case if the key is refused, since the result would then mean nothing.
        ASSERT_TRUE(setup.SetByKey(c.key, FormatGeneral(c.before)));
        StoreSettingsControl(setup, Control(c.key), c.text);
        EXPECT_DOUBLE_EQ(NumberOf(setup, c.key), c.expected);
    }
}

// A stored 9 lies outside the four entries, so it shows as -1. Storing -1 back leaves the 9
// untouched, and only a real position overwrites it.
TEST(SettingsFormTest, ListsShowTheStoredPositionAndIgnoreNoChoice) {
    TSetup setup = MakeSetup();
    const TSettingsControl& legend = Control("LegendPos");
    setup.LegendPos = 3;
    EXPECT_EQ(std::get<int>(SettingsControlValue(setup, legend)), 3);
    setup.LegendPos = 9;  // outside the list: no choice shown
    EXPECT_EQ(std::get<int>(SettingsControlValue(setup, legend)), -1);
    StoreSettingsControl(setup, legend, -1);
    EXPECT_EQ(setup.LegendPos, 9);
    StoreSettingsControl(setup, legend, 1);
    EXPECT_EQ(setup.LegendPos, 1);
    EXPECT_EQ(legend.items.size(), 4u);
    EXPECT_EQ(Control("Forecast_XCalcType").items.back(), "Defined step..");
}

// The mask is checked only when the flag is false; with true even nonsense passes. Every mask
// offered by FillSeasonalMasks must pass, so the offered list and the checker have to agree.
TEST(SettingsFormTest, SeasonalMaskIsCheckedInGlobalModeOnly) {
    EXPECT_FALSE(CheckSettingsForm("q/y", false));
    EXPECT_FALSE(CheckSettingsForm("d.m.y", false));
    EXPECT_EQ(CheckSettingsForm("nonsense", false), "Invalid seasonal mask.");
    EXPECT_FALSE(CheckSettingsForm("nonsense", true));
    std::vector<std::string> offered;
    TSetup::FillSeasonalMasks(offered);
    for (const std::string& mask : offered) EXPECT_FALSE(CheckSettingsForm(mask, false)) << mask;
}

TEST(SettingsFormTest, AppearanceControlsFollowTheGraphType) {
    struct Case {
        int type, width;
        bool pointers;
        TAppearanceState expected;
    };
    // Each case maps graph type, pen width and pointer flag to the five enabled flags. In every
    // case shown, a width above 1 turns the first flag off and a width of 1 turns it on, whatever
    // the type.
    const Case cases[] = {
        {0, 1, false, {true, false, true, false, false}},
        {0, 2, true, {false, false, true, true, false}},
        {1, 1, true, {true, true, false, false, true}},
        {4, 3, true, {false, true, false, true, false}},
        {4, 1, false, {true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TAppearanceState s = AppearanceStateOf(c.type, c.width, c.pointers);
        EXPECT_EQ(s.penStyle, c.expected.penStyle);
        EXPECT_EQ(s.brush, c.expected.brush);
        EXPECT_EQ(s.pointerVisible, c.expected.pointerVisible);
        EXPECT_EQ(s.pointer, c.expected.pointer);
        EXPECT_EQ(s.barWidth, c.expected.barWidth);
    }
    // There must be one appearance item per graph serie setting, each keyed by a known setting. A
    // setting added without an item, or an item without a setting, fails here.
    const auto items = AppearanceItems();
    ASSERT_EQ(items.size(), GraphSerieSettings().size());
    EXPECT_EQ(items.front().caption, "ACF, PACF");
    for (const auto& item : items) {
        const bool known = std::any_of(GraphSerieSettings().begin(), GraphSerieSettings().end(),
                                       [&](const auto& info) { return info.key == item.key; });
        EXPECT_TRUE(known) << item.key;
    }
}

// Both actions ask through the message sink first. A queued No makes them return false and change
// nothing; with no answer queued, the call goes ahead. Restoring defaults puts DecimalNumberCount
// back to 4, while clearing coefficients is left to the separate remove action.
TEST(SettingsFormTest, RestoreDefaultsAndRemoveCoefficientsAskFirst) {
    TSetup setup = MakeSetup();
    setup.DecimalNumberCount = 9;
    setup.AR1_Coefficients.Add(0.5);
    TRecordingMessageSink messages;
    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_FALSE(RestoreDefaultSettings(setup, messages));
    EXPECT_EQ(setup.DecimalNumberCount, 9);
    EXPECT_TRUE(RestoreDefaultSettings(setup, messages));
    EXPECT_EQ(setup.DecimalNumberCount, 4);
    EXPECT_EQ(setup.AR1_Coefficients.Count(), 1);  // defaults keep the coefficients
    // One question is recorded per restore call, including the refused one.
    ASSERT_EQ(messages.Entries().size(), 2u);
    EXPECT_EQ(messages.Entries()[0].text,
              "This option will restore default settings - it override your settings.\r"
              "Continue ?");

    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_FALSE(RemoveCustomCoefficients(setup, messages));
    EXPECT_EQ(setup.AR1_Coefficients.Count(), 1);
    EXPECT_TRUE(RemoveCustomCoefficients(setup, messages));
    EXPECT_EQ(setup.AR1_Coefficients.Count(), 0);
}

// --- method settings

TEST(SectionSettingFormTest, DialogsByCode) {
    using D = TSectionDialog;
    // Method codes map to their dialogs. Codes in no group, such as 2, 45, 59, 64 and 69, must
    // open none.
    const std::pair<int, D> cases[] = {{6, D::Smoothing},  {42, D::Smoothing}, {15, D::Smoothing},
                                       {43, D::Smoothing}, {44, D::Smoothing}, {11, D::PartialSum},
                                       {8, D::Regression}, {46, D::Arma},      {55, D::Arma},
                                       {56, D::Arma},      {58, D::Arma},      {59, D::None},
                                       {61, D::Arma},      {64, D::None},      {68, D::Arma},
                                       {69, D::None},      {2, D::None},       {45, D::None}};
    for (const auto& [code, dialog] : cases) EXPECT_EQ(SectionDialogOf(code), dialog) << code;
    EXPECT_EQ(SmoothingDialogInfo(Section::HoltWinters)->caption,
              "Settings - Triple exponential smoothing (Holt-Winters)");
    EXPECT_EQ(SmoothingDialogInfo(Section::HoltWinters)->fields.size(), 6u);
}

TEST(SectionSettingFormTest, SmoothingChecksStopAtTheFirstFailureInScreenOrder) {
    const TSmoothingDialogInfo& holt = *SmoothingDialogInfo(Section::Holt);
    struct Case {
        std::vector<double> values;
        int field;  // -1: accepted
        std::string message;
    };
    // Fields are checked in order and only the first failure is reported: {0.1, 0.2, 1.5, -1}
    // fails at field 2 although field 3 is also out of range. Bounds differ by field: field 0
    // accepts 0 (second case) while fields 1 and 3 refuse it, and fields 0 and 1 both refuse 1.
    const Case cases[] = {
        {{0.1, 0.2, 0.1, 0.2}, -1, ""},
        {{0, 0.99, 0.98, 0.5}, -1, ""},
        {{-0.1, 0, 0, 0}, 0, "Value cannot be less than zero."},
        {{1, 0.2, 0.1, 0.2}, 0, "Value cannot be greater or equal than 1."},
        {{0.1, 0, 0.1, 0.2}, 1, "Value cannot be less or equal than zero."},
        {{0.1, 1, 0.1, 0.2}, 1, "Value cannot be greater or equal than 1."},
        {{0.1, 0.2, 1.5, -1}, 2, "Value cannot be greater or equal than 1."},
        {{0.1, 0.2, 0.1, -1}, 3, "Value cannot be less or equal than zero."},
    };
    for (const Case& c : cases) {
        const auto failure = CheckSmoothingValues(holt, c.values);
        if (c.field < 0) {
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->field, c.field);
        EXPECT_EQ(failure->message, c.message);
    }
}

// From and to may be equal. A from above to is reported against field 0, as is a negative from,
// while a negative to is reported against field 1.
TEST(SectionSettingFormTest, PartialSumCounts) {
    EXPECT_FALSE(CheckPartialSum(2, 6));
    EXPECT_FALSE(CheckPartialSum(3, 3));
    const auto fromAboveTo = CheckPartialSum(5, 3);
    ASSERT_TRUE(fromAboveTo);
    EXPECT_EQ(fromAboveTo->field, 0);
    EXPECT_EQ(fromAboveTo->message, "\"From\" value is greater than \"to\" value.");
    EXPECT_EQ(CheckPartialSum(-1, 3)->field, 0);
    EXPECT_EQ(CheckPartialSum(1, -3)->field, 1);
    EXPECT_EQ(CheckPartialSum(1, -3)->message, "Value cannot be less than zero.");
}

TEST(SectionSettingFormTest, ArmaEditorRowsAndStoring) {
    TSetup setup = MakeSetup();
    // Code 56 resolves to pointers into the setup's own ARMA(1,1) lists, so later Add calls on the
    // setup are seen through these lists without resolving them again.
    const TArmaLists lists = ArmaListsOf(setup, 56);  // ARMA(1,1)
    ASSERT_EQ(lists.ar, &setup.ARMA1_1_AR_Coefficients);
    ASSERT_EQ(lists.ma, &setup.ARMA1_1_MA_Coefficients);
    // The AR list is reported missing before the MA list; one AR value is enough to move the
    // report on to MA.
    EXPECT_EQ(ArmaMissingData(lists), "No data (AR)");
    setup.ARMA1_1_AR_Coefficients.Add(2.0);
    EXPECT_EQ(ArmaMissingData(lists), "No data (MA)");
    setup.ARMA1_1_AR_Coefficients.Add(0.4);
    setup.ARMA1_1_MA_Coefficients.Add(7.0);
    setup.ARMA1_1_MA_Coefficients.Add(kNull);
    EXPECT_FALSE(ArmaMissingData(lists));

    // With both lists, the AR list's first value is the Constant row and the MA list's first value
    // gets no row. Two AR and two MA values therefore make three rows. Values show with four
    // decimals, and a null shows as <null>.
    const auto rows = ArmaRows(lists);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].coefficient, "Constant");
    EXPECT_EQ(rows[0].value, "2.0000");
    EXPECT_EQ(rows[1].coefficient, "AR coef 1");
    EXPECT_EQ(rows[2].coefficient, "MA coef 1");
    EXPECT_EQ(rows[2].value, "<null>");

    // Refused rows store nothing.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"0.3", "abc", "0.2"}, "Value is not number: abc"},
        {{"0.3", "0", "0.2"}, "Value must be in interval 0..1 ."},
        {{"0.3", "0.5", "1.5"}, "Value must be in interval 0..1 ."},
    };
    // After each refused set, the first AR value is still 2.0. Non-numbers are named in the
    // message. Coefficient rows of 0 or 1.5 are refused, while 1 passes below.
    for (const auto& [values, message] : refused) {
        const auto failure = StoreArmaRows(lists, values);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->message, message);
        EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(0), 2.0);
    }

    // The constant row takes any number (-4 here), and a decimal comma reads as a point. The MA
    // row lands in MA index 1, while MA index 0 keeps its 7.0.
    ASSERT_FALSE(StoreArmaRows(lists, {"-4", "0,5", "1"}));
    ASSERT_EQ(setup.ARMA1_1_AR_Coefficients.Count(), 2);
    EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(0), -4.0);
    EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(1), 0.5);
    ASSERT_EQ(setup.ARMA1_1_MA_Coefficients.Count(), 2);
    EXPECT_EQ(setup.ARMA1_1_MA_Coefficients.GetNumber(0), 7.0);  // its constant kept
    EXPECT_EQ(setup.ARMA1_1_MA_Coefficients.GetNumber(1), 1.0);
}

TEST(SectionSettingFormTest, MaModelKeepsItsOwnConstantRow) {
    TSetup setup = MakeSetup();
    // An MA-only model has no AR list, so the MA list's own first value becomes the Constant row,
    // and row 0 stores back to MA index 0.
    const TArmaLists lists = ArmaListsOf(setup, 52);  // MA(2)
    ASSERT_EQ(lists.ma, &setup.MA2_Coefficients);
    EXPECT_EQ(lists.ar, nullptr);
    for (double v : {1.0, 0.2, 0.3}) setup.MA2_Coefficients.Add(v);
    const auto rows = ArmaRows(lists);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].coefficient, "Constant");
    EXPECT_EQ(rows[2].coefficient, "MA coef 2");
    ASSERT_FALSE(StoreArmaRows(lists, {"3", "0.25", "0.75"}));
    EXPECT_EQ(setup.MA2_Coefficients.GetNumber(0), 3.0);
    EXPECT_EQ(setup.MA2_Coefficients.GetNumber(2), 0.75);
    EXPECT_EQ(ArmaListsOf(setup, 48).ar, &setup.AR3_Coefficients);
    EXPECT_EQ(ArmaListsOf(setup, 68).ma, &setup.ARMA3_3_MA_Coefficients);
}

TEST(SectionSettingFormTest, PredictionRangeAndChecks) {
    // Steps run from the second value (10) to the third (20) by the fourth (3). The span 10 / 3
    // leaves a partial step, counted as a whole one, so there are 4 steps and Last is 10 + 4·3 =
    // 22, past the end. With the end at 19 the span divides exactly: 3 steps, and Last is 19.
    TPredictionForm form{5, 10, 20, 3};
    EXPECT_EQ(form.Last(), 22.0);
    EXPECT_EQ(form.StepCount(), 4);
    form.end = 19;
    EXPECT_EQ(form.Last(), 19.0);
    EXPECT_EQ(form.StepCount(), 3);
    form = {0, 0.7, 1.0, 0.1};  // (1.0 - 0.7) / 0.1 is a hair above 3
    // The rounding error does not count as an extra partial step.
    EXPECT_EQ(form.StepCount(), 3);
    // An end before the start, or a zero step, leaves no range, so Last is empty.
    form = {5, 10, 4, 3};
    EXPECT_FALSE(form.Last());
    form.step = 0;
    EXPECT_FALSE(form.Last());
    EXPECT_EQ(form.CheckField(2), "Value cannot be less than zero.");
    EXPECT_EQ(form.CheckField(1), "Value cannot be less than starting prediction X value.");
    // Field 0 passes with the start at 10 but fails once the start is lowered to 5.
    EXPECT_FALSE(form.CheckField(0));
    form.start = 5;
    EXPECT_EQ(form.CheckField(0), "Value cannot be less than ending value of original interval.");
}

}  // namespace
}  // namespace qv
