// The settings dialog, the method settings dialogs, the prediction settings
// and the project information, alone and from the main window's commands.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/workspace.h"
#include "series/data_serie.h"
#include "series/forecast_range.h"
#include "series/serie_kind.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "stat/regression.h"
#include "ui/charts/kv_graph.h"
#include "ui/dialogs/after_start_window.h"
#include "ui/dialogs/data_serie_selection_dialog.h"
#include "ui/dialogs/predict_value_window.h"
#include "ui/dialogs/prediction_setting_dialog.h"
#include "ui/dialogs/project_information_dialog.h"
#include "ui/dialogs/section_setting_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Each test gets fresh defaults built from an environment of a directory, a number and a null
// pointer. DecimalNumberCount starts at 4, as later checks show.
TSetup MakeSetup() {
    return TSetup(TSetupEnvironment{"/tmp", 1024, nullptr});
}

// Looks a control up by key and casts it to W. It throws a runtime_error naming the key when the
// control is missing or of another widget type, so a wrong key fails the test instead of
// dereferencing null.
template <class W>
W* ControlOf(TFSettings& dialog, std::string_view key) {
    auto* widget = qobject_cast<W*>(dialog.Control(key));
    if (!widget) throw std::runtime_error("no control " + std::string(key));
    return widget;
}

// QTreeWidgetItemIterator visits top-level items and their children depth-first, so captions of
// pages and subpages come out in display order.
std::vector<std::string> TreeCaptions(QTreeWidget* tree) {
    std::vector<std::string> captions;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        captions.push_back((*it)->text(0).toStdString());
    return captions;
}

// Project mode (true) shows six pages and opens on Calc, with "Best model fit" nested under
// "View". Global mode shows 14 items, opens on Application and uses a heading that starts with the
// base-settings text.
TEST(SettingsDialog, ProjectModeShowsTheProjectPagesStartingWithCalc) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSettings dialog(setup, true, messages);
    EXPECT_EQ(TreeCaptions(dialog.Tree()),
              (std::vector<std::string>{"Calc", "View", "Best model fit", "Hypothesis testing",
                                        "Graph", "Series appearance"}));
    EXPECT_EQ(dialog.CurrentPage(), TSettingsPage::Calc);
    EXPECT_EQ(dialog.Heading()->text(), "Project setting");
    // Control returns null for a key the mode does not build, whereas ControlOf would throw.
    EXPECT_EQ(dialog.Control("SeasonalMask"), nullptr);
    EXPECT_EQ(dialog.Tree()->topLevelItem(1)->child(0)->text(0), "Best model fit");

    TFSettings global(setup, false, messages);
    EXPECT_EQ(global.CurrentPage(), TSettingsPage::Application);
    EXPECT_EQ(TreeCaptions(global.Tree()).size(), 14u);
    EXPECT_TRUE(global.Heading()->text().startsWith("Global settings - serves as the base"));
    global.ShowPage(TSettingsPage::Export);
    EXPECT_EQ(global.CurrentPage(), TSettingsPage::Export);
}

TEST(SettingsDialog, ControlsAreFilledAndDependentFieldsFollowTheirSwitch) {
    TSetup setup = MakeSetup();
    // These values are set before construction so the dialog shows them. LegendPos 7 lies outside
    // the combo's items.
    setup.DecimalNumberCount = 6;
    setup.Forecast_XStepSize = 0.5;
    setup.LegendPos = 7;  // outside its list
    setup.Graph_ChangeSaveColor = false;
    TRecordingMessageSink messages;
    TFSettings dialog(setup, false, messages);
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, "DecimalNumberCount")->text(), "6");
    // 0.5 is shown as "0.5" and is not padded to DecimalNumberCount digits.
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, "Forecast_XStepSize")->text(), "0.5");
    // An out-of-list LegendPos leaves the combo with no selection (-1) rather than clamping it.
    EXPECT_EQ(ControlOf<QComboBox>(dialog, "LegendPos")->currentIndex(), -1);
    EXPECT_EQ(ControlOf<QComboBox>(dialog, "SeasonalMask")->currentText(), "q/y");

    auto* calcType = ControlOf<QComboBox>(dialog, "Forecast_XCalcType");
    auto* step = ControlOf<QLineEdit>(dialog, "Forecast_XStepSize");
    // Of the calc types tried, only index 5 enables the step size field, and switching away
    // disables it again.
    EXPECT_FALSE(step->isEnabled());
    calcType->setCurrentIndex(5);
    EXPECT_TRUE(step->isEnabled());
    calcType->setCurrentIndex(2);
    EXPECT_FALSE(step->isEnabled());

    auto* change = ControlOf<QCheckBox>(dialog, "Graph_ChangeSaveColor");
    auto* color = ControlOf<QComboBox>(dialog, "Graph_SaveColor");
    EXPECT_FALSE(color->isEnabled());
    // Checking the box enables the colour combo, which holds white at first. "Selected gray" comes
    // after at least 16 standard colours.
    change->click();
    EXPECT_TRUE(color->isEnabled());
    EXPECT_EQ(ChosenColor(*color), kColorWhite);
    EXPECT_GE(color->findText("Selected gray"), 16) << "after the standard colours";
    // The gap percent field accepts at most three characters.
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, "TopGapPercent")->maxLength(), 3);
}

// OK replaces unusable text with fallbacks. "abc" gives 2 decimals, 40 top gap is stored as 25, -3
// bottom gap as 0, step size 0 as 1.0, and "many" lag depth as 40. Valid entries such as calc type
// 5 and ShowTitle are stored as entered.
TEST(SettingsDialog, OkStoresTheControlsWithTheirFallbacks) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSettings dialog(setup, true, messages);
    ControlOf<QLineEdit>(dialog, "DecimalNumberCount")->setText("abc");
    ControlOf<QLineEdit>(dialog, "TopGapPercent")->setText("40");
    ControlOf<QLineEdit>(dialog, "BottomGapPercent")->setText("-3");
    ControlOf<QComboBox>(dialog, "Forecast_XCalcType")->setCurrentIndex(5);
    ControlOf<QLineEdit>(dialog, "Forecast_XStepSize")->setText("0");
    ControlOf<QLineEdit>(dialog, "LagMaxDepth")->setText("many");
    ControlOf<QComboBox>(dialog, "OrderCriteriaMultiple2")->setCurrentIndex(5);
    ControlOf<QCheckBox>(dialog, "ShowTitle")->setChecked(true);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.DecimalNumberCount, 2);
    EXPECT_EQ(setup.TopGapPercent, 25);
    EXPECT_EQ(setup.BottomGapPercent, 0);
    EXPECT_EQ(setup.Forecast_XCalcType, 5);
    EXPECT_EQ(setup.Forecast_XStepSize, 1.0);
    EXPECT_EQ(setup.LagMaxDepth, 40);
    EXPECT_EQ(setup.OrderCriteriaMultiple2, 5);
    EXPECT_TRUE(setup.ShowTitle);
    // The fallbacks are applied silently, with no message.
    EXPECT_TRUE(messages.Entries().empty());
}

// Cancel restores the settings as they were on opening. This covers live appearance edits, changes
// made directly on the setup, removed coefficients and restored defaults.
TEST(SettingsDialog, CancelUndoesEveryChangeMadeWhileOpen) {
    TSetup setup = MakeSetup();
    setup.MA1_Coefficients.Add(1.0);
    setup.MA1_Coefficients.Add(0.4);
    // A copy taken before the dialog opens, compared after cancel.
    const TGraphSerieSetting regression = setup.Serie_Regression;
    TRecordingMessageSink messages;
    TFSettings dialog(setup, true, messages);
    bool removed = false;
    // RemoveCoefficients calls this hook once it has cleared the coefficient lists.
    dialog.CoefficientsRemoved = [&] { removed = true; };

    // Live appearance editing writes into the settings at once.
    QListWidget* list = dialog.AppearanceList();
    const auto items = list->findItems("Regression", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    list->setCurrentItem(items[0]);
    const int violet = dialog.PenColor()->findText("Violet");
    ASSERT_GE(violet, 0);
    // Appearance edits write into setup immediately, without waiting for OK.
    dialog.PenColor()->setCurrentIndex(violet);
    EXPECT_EQ(setup.Serie_Regression.PenColor, kColorViolet);
    // Changes made behind the controls, removed coefficients and restored defaults.
    setup.SetByKey("DecimalNumberCount", "9");
    dialog.RemoveCoefficients();
    EXPECT_TRUE(removed);
    EXPECT_EQ(setup.MA1_Coefficients.Count(), 0);
    // No answer is queued, so the restore goes ahead, as RestoreDefaultsAnsweredNoChangesNothing
    // shows. Cancel still undoes it.
    dialog.RestoreDefaults();

    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(setup.Serie_Regression, regression);
    EXPECT_EQ(setup.DecimalNumberCount, 4);
    EXPECT_EQ(setup.MA1_Coefficients.Count(), 2);
}

// Which appearance controls are enabled follows the selected serie. Bars enable bar width and
// brush style but disable the pointer controls. A line of width 2 disables the bar, brush and pen
// style controls, and each edit writes into the setup at once.
TEST(SettingsDialog, AppearanceControlsFollowTheSerieType) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSettings dialog(setup, true, messages);
    QListWidget* list = dialog.AppearanceList();
    EXPECT_EQ(list->item(0)->text(), "ACF, PACF");
    // "ACF, PACF" is the first list entry and is drawn as bars.
    list->setCurrentItem(list->findItems("ACF, PACF", Qt::MatchExactly)[0]);  // bars
    EXPECT_TRUE(dialog.BarWidth()->isEnabled());
    EXPECT_TRUE(dialog.BrushStyle()->isEnabled());
    EXPECT_FALSE(dialog.PointerVisible()->isEnabled());
    EXPECT_FALSE(dialog.PointerStyle()->isEnabled());

    list->setCurrentItem(list->findItems("AR process", Qt::MatchExactly)[0]);  // a line, width 2
    EXPECT_FALSE(dialog.BarWidth()->isEnabled());
    EXPECT_FALSE(dialog.BrushColor()->isEnabled());
    EXPECT_FALSE(dialog.PenStyle()->isEnabled());
    EXPECT_EQ(dialog.PenWidth()->currentText(), "2");
    dialog.PenWidth()->setCurrentIndex(0);
    EXPECT_EQ(setup.Serie_AR.Width, 1);
    // Pen style is enabled only once the width drops to 1 and stays disabled at width 2.
    EXPECT_TRUE(dialog.PenStyle()->isEnabled());
    EXPECT_FALSE(dialog.PointerStyle()->isEnabled());
    dialog.PointerVisible()->setChecked(true);
    EXPECT_TRUE(setup.Serie_AR.PointerVisible);
    // The pointer style and height controls follow the pointer visible box.
    EXPECT_TRUE(dialog.PointerStyle()->isEnabled());
    EXPECT_TRUE(dialog.PointerHeight()->isEnabled());
    // The preview holds three series: the first is active and shows the pointer just turned on,
    // and the second is inactive.
    ASSERT_EQ(dialog.Preview()->Description().Series.size(), 3u);
    EXPECT_TRUE(dialog.Preview()->Description().Series[0].Active);
    EXPECT_FALSE(dialog.Preview()->Description().Series[1].Active);
    EXPECT_TRUE(dialog.Preview()->Description().Series[0].Pointer.Visible);
}

// An invalid mask makes accept report an error, switch to the SeasonalSupport page and keep the
// dialog open. Nothing is stored, not even the valid FixLength change. Once the mask is valid,
// accept stores both.
TEST(SettingsDialog, InvalidSeasonalMaskKeepsTheDialogOpen) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSettings dialog(setup, false, messages);
    ControlOf<QComboBox>(dialog, "SeasonalMask")->setCurrentText("zz");
    ControlOf<QCheckBox>(dialog, "FixLength")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Invalid seasonal mask."});
    EXPECT_EQ(dialog.CurrentPage(), TSettingsPage::SeasonalSupport);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(setup.FixLength) << "nothing stored";
    EXPECT_EQ(setup.SeasonalMask, "q/y");

    ControlOf<QComboBox>(dialog, "SeasonalMask")->setCurrentText("y-m-d");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.SeasonalMask, "y-m-d");
    EXPECT_TRUE(setup.FixLength);
}

// Each RestoreDefaults asks a yes/no question. The queued No leaves both setup and control at 7.
// The unqueued second call restores 4 and refreshes the control.
TEST(SettingsDialog, RestoreDefaultsAnsweredNoChangesNothing) {
    TSetup setup = MakeSetup();
    setup.DecimalNumberCount = 7;
    TRecordingMessageSink messages;
    TFSettings dialog(setup, true, messages);
    messages.QueueAnswer(TMessageAnswer::No);
    dialog.RestoreDefaults();
    EXPECT_EQ(setup.DecimalNumberCount, 7);
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, "DecimalNumberCount")->text(), "7");
    dialog.RestoreDefaults();
    EXPECT_EQ(setup.DecimalNumberCount, 4);
    EXPECT_EQ(ControlOf<QLineEdit>(dialog, "DecimalNumberCount")->text(), "4");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo).size(), 2u);
}

// The section button passes the dialog's own setup and the code of the current row to EditSection.
// The initial row gives 6 and row 1 gives 11. With no row selected the hook is not called. Codes 6
// and 11 are those the simple smoothing and partial sum dialogs below are built with.
TEST(SettingsDialog, SectionPageOpensTheChosenMethodDialog) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSettings dialog(setup, false, messages);
    std::vector<int> codes;
    dialog.EditSection = [&](TSetup& s, int code) {
        EXPECT_EQ(&s, &setup);
        codes.push_back(code);
        return true;
    };
    dialog.SectionButton()->click();
    dialog.SectionList()->setCurrentRow(1);
    dialog.SectionButton()->click();
    dialog.SectionList()->setCurrentRow(-1);
    dialog.SectionButton()->click();
    EXPECT_EQ(codes, (std::vector<int>{6, 11}));
}

// --- method dialogs

TEST(SectionSettingDialog, SmoothingStoresOnlyWhenEveryFieldPasses) {
    // Code 43 opens Holt's double smoothing with four fields, the first capped at 0.99. One field
    // at 0 rejects the whole accept with an information message. The valid alpha 0.3 and the
    // only-one-model box are then not stored, so the default alpha 0.1 remains.
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    TFSectionSetting dialog(setup, 43, messages);
    EXPECT_EQ(dialog.windowTitle(), "Settings - Double exponential smoothing (Holt's)");
    ASSERT_EQ(dialog.SmoothingFields().size(), 4u);
    EXPECT_DOUBLE_EQ(dialog.SmoothingFields()[0]->maximum(), 0.99);
    dialog.SmoothingFields()[0]->setValue(0.3);
    dialog.SmoothingFields()[3]->setValue(0);
    dialog.OnlyOneModel()->setChecked(true);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"Value cannot be less or equal than zero."});
    EXPECT_EQ(setup.ExponentialSmoothingDoubleHolt_FirstAlpha, 0.1);
    EXPECT_FALSE(setup.ExponentialSmoothingDoubleHolt_OnlyOneModel);

    // With every field positive, accept stores all fields together.
    dialog.SmoothingFields()[3]->setValue(0.25);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.ExponentialSmoothingDoubleHolt_FirstAlpha, 0.3);
    EXPECT_EQ(setup.ExponentialSmoothingDoubleHolt_BetaStep, 0.25);
    EXPECT_TRUE(setup.ExponentialSmoothingDoubleHolt_OnlyOneModel);
}

TEST(SectionSettingDialog, SimpleSmoothingAndPartialSums) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    // Code 6 has no only-one-model box but a three-item first-value combo, whose index is stored.
    TFSectionSetting simple(setup, 6, messages);
    EXPECT_EQ(simple.OnlyOneModel(), nullptr);
    ASSERT_TRUE(simple.FirstValueInitial());
    EXPECT_EQ(simple.FirstValueInitial()->count(), 3);
    simple.FirstValueInitial()->setCurrentIndex(2);
    simple.accept();
    EXPECT_EQ(setup.ExponentialSmoothing_FirstValueInitial, 2);

    // The same setup is reused. From 5 with to 3 is rejected, and From keeps its default 2.
    // Raising to to 8 stores both limits.
    TFSectionSetting partial(setup, 11, messages);
    partial.PartialFrom()->setValue(5);
    partial.PartialTo()->setValue(3);
    partial.accept();
    EXPECT_NE(partial.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"\"From\" value is greater than \"to\" value."});
    EXPECT_EQ(setup.PartialSum_From, 2);
    partial.PartialTo()->setValue(8);
    partial.accept();
    EXPECT_EQ(setup.PartialSum_From, 5);
    EXPECT_EQ(setup.PartialSum_To, 8);
}

// With empty coefficient lists, EditSectionSetting returns false without a dialog. Code 56 also
// reports "No data (AR)" through the status callback, and code 3 returns false too.
TEST(SectionSettingDialog, ArmaEditorShowsAndStoresTheCoefficients) {
    TSetup setup = MakeSetup();
    TRecordingMessageSink messages;
    std::string status;
    const auto toStatus = [&](const std::string& text) { status = text; };
    EXPECT_FALSE(EditSectionSetting(setup, 56, messages, toStatus));
    EXPECT_EQ(status, "No data (AR)");
    EXPECT_FALSE(EditSectionSetting(setup, 3, messages, toStatus));

    // With AR {1.5, 0.4} and MA {2.5, 0.6} the table has three rows. "Constant" maps to AR index
    // 0, "AR coef 1" to AR index 1 and "MA coef 1" to MA index 1, and MA index 0 (2.5) has no row.
    // Values are shown with four decimals, so 0.4 reads "0.4000".
    for (double v : {1.5, 0.4}) setup.ARMA1_1_AR_Coefficients.Add(v);
    for (double v : {2.5, 0.6}) setup.ARMA1_1_MA_Coefficients.Add(v);
    TFSectionSetting dialog(setup, 56, messages);
    EXPECT_TRUE(dialog.windowTitle().startsWith("Settings - ARMA model - "));
    QTableWidget* table = dialog.Coefficients();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 0)->text(), "Constant");
    EXPECT_EQ(table->item(1, 0)->text(), "AR coef 1");
    EXPECT_EQ(table->item(2, 0)->text(), "MA coef 1");
    EXPECT_EQ(table->item(1, 1)->text(), "0.4000");
    table->item(0, 1)->setText("0.3");
    table->item(1, 1)->setText("0.5");
    table->item(2, 1)->setText("1.5");
    dialog.accept();
    // An MA coefficient of 1.5 falls outside 0..1. The accept is refused and no row is stored, so
    // AR index 0 stays 1.5 even though its row passed.
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"Value must be in interval 0..1 ."});
    EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(0), 1.5);
    table->item(2, 1)->setText("0.2");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(0), 0.3);
    EXPECT_EQ(setup.ARMA1_1_AR_Coefficients.GetNumber(1), 0.5);
    EXPECT_EQ(setup.ARMA1_1_MA_Coefficients.GetNumber(0), 2.5);
    EXPECT_EQ(setup.ARMA1_1_MA_Coefficients.GetNumber(1), 0.2);
}

// --- prediction settings and project information

TEST(PredictionSettingDialog, RangeFollowsTheFieldsAndOkStoresTheStepCount) {
    // Start 6, Step 1 and StepCount 4 give the x values 6 to 10. The original x values run from 1
    // to 5, and TValueFormat's 1 gives one decimal in the range labels.
    TForecastRange range(nullptr);
    range.Start = 6;
    range.Step = 1;
    range.StepCount = 4;
    range.FillXValues();
    TVariable x;
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0}) x.Add(v);
    TFPredictionSetting dialog(range, x, TValueFormat{1, "<null>"});
    EXPECT_EQ(dialog.OriginalRange()->text(), "1.0 - 5.0");
    EXPECT_EQ(dialog.PredictionRange()->text(), "6.0 - 10.0");
    dialog.Start()->setValue(10);
    dialog.End()->setValue(20);
    dialog.Step()->setValue(3);
    // The step count is rounded up. (20 - 10) / 3 = 3.33 becomes 4 steps, so the range ends at 10
    // + 4 * 3 = 22. The same 4 is stored as StepCount on accept.
    EXPECT_EQ(dialog.PredictionRange()->text(), "10.0 - 22.0");
    // A negative step count keeps the previous label instead of showing a reversed range.
    dialog.End()->setValue(5);  // n < 0: the last value is kept
    EXPECT_EQ(dialog.PredictionRange()->text(), "10.0 - 22.0");
    // CheckField(1) checks that End is not below Start, and CheckField(0) that Start is not below
    // the last original x, 5. Each failure writes its reason into the validation label.
    EXPECT_FALSE(dialog.CheckField(1));
    EXPECT_EQ(dialog.Validation()->text(),
              "Value cannot be less than starting prediction X value.");
    dialog.End()->setValue(20);
    EXPECT_TRUE(dialog.CheckField(1));
    dialog.Start()->setValue(4);
    EXPECT_FALSE(dialog.CheckField(0));
    EXPECT_EQ(dialog.Validation()->text(),
              "Value cannot be less than ending value of original interval.");
    dialog.Start()->setValue(10);

    // A step of 0 makes accept refuse, so the range keeps Start 6. With step 3 the fields are
    // stored.
    dialog.Step()->setValue(0);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(range.Start, 6.0);
    dialog.Step()->setValue(3);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(range.Start, 10.0);
    EXPECT_EQ(range.Step, 3.0);
    EXPECT_EQ(range.StepCount, 4);
}

// Closing in any way sets AdvanceAfterStart to the opposite of the DoNotShow box. A checked box
// closed with reject gives false, and an unchecked box closed with accept gives true. Clicking the
// link calls the callback, and hovering makes the link bold until the mouse leaves.
TEST(AfterStartWindow, ClosingInAnyWaySetsTheSettingFromTheCheckBox) {
    TSetup global = MakeSetup();
    int opened = 0;
    {
        TFAfterStart window(global, [&] { ++opened; });
        EXPECT_FALSE(window.DoNotShow()->isChecked());
        window.DoNotShow()->setChecked(true);
        window.reject();  // the window's close button or Escape
        EXPECT_FALSE(global.AdvanceAfterStart);
    }
    TFAfterStart window(global, [&] { ++opened; });
    window.show();
    // The window must be exposed before QTest::mouseClick can deliver a click to the link.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.Link(), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.Link(), &enter);
    EXPECT_TRUE(window.Link()->font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.Link(), &leave);
    EXPECT_FALSE(window.Link()->font().bold());
    window.DoNotShow()->setChecked(false);
    window.accept();
    EXPECT_TRUE(global.AdvanceAfterStart);
}

// y = 2x + 1, without a value below 0.
class TLineForTest : public TRegression {
  public:
    // Throwing ERegressionError below 0 lets the prediction window's error path be checked.
    Value GetY(double x) const override {
        if (x < 0) throw ERegressionError("no value below 0");
        return 2 * x + 1;
    }
    std::string GetFormulaText() const override { return "y = A + Bx"; }
    std::string EquationText(const TEquationNumber&) const override { return "y = 1 + 2x"; }
};

// The window shows results with 3 decimals. "1,25" is read as 1.25, so a comma works as the
// decimal separator, and 2 * 1.25 + 1 gives "3.500". Copy puts the shown text on the clipboard.
TEST(PredictValueWindow, CalcShowsTheCurveValueOrTheProblem) {
    TLineForTest line;
    TRecordingMessageSink messages;
    TFPredictY window(line, "Linear", 3, messages);
    EXPECT_EQ(window.windowTitle(), "Predict value (Linear)");
    window.XValue()->setText("1,25");
    window.CalcButton()->click();
    EXPECT_EQ(window.Result()->text(), "3.500");
    window.CopyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "3.500");

    // Text that is not a number and a value the regression rejects both clear the result. The
    // second shows "Calc error: ", a carriage return and the exception's text.
    window.XValue()->setText("abc");
    window.CalcButton()->click();
    EXPECT_TRUE(window.Result()->text().isEmpty());
    window.XValue()->setText("-1");
    window.CalcButton()->click();
    EXPECT_TRUE(window.Result()->text().isEmpty());
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{"Value is not number.", "Calc error: \rno value below 0"}));
}

// --- from the main window

class SettingsCommands : public WindowFixture {
  protected:
    // Each test starts with the main window shown at 1200 by 800.
    void SetUp() override {
        WindowFixture::SetUp();
        ShowWindow(1200, 800);
    }

    // A small project of 24 values, saved by a workspace of its own.
    QString WriteProject() {
        // The values are 50 + (i * 7) % 11, for example 50, 57 and 53 for i = 0, 1 and 2, so all
        // 24 values lie between 50 and 60.
        return WriteSavedProject(Path("Small.tsp"),
                                 {24, [](int i) { return 50.0 + (i * 7) % 11; }});
    }

    QAction* Command(const char* name) { return window->Commands()[name]; }
};

// dialogs.Settings stands in for running a modal dialog. It receives the dialog, drives its
// controls and returns the result code the command then acts on. With no project open, MSettings
// opens the global-mode dialog, and an accepted change lands in the workspace's GlobalSetup.
TEST_F(SettingsCommands, GlobalSettingsDialogEditsTheGlobalSettings) {
    ASSERT_TRUE(Command("MSettings")->isEnabled());
    bool shown = false;
    dialogs.Settings = [&](QDialog& dialog) {
        auto* settings = dynamic_cast<TFSettings*>(&dialog);
        EXPECT_TRUE(settings && !settings->ProjectMode());
        shown = true;
        ControlOf<QCheckBox>(*settings, "ClearDeleteQuestion")->setChecked(false);
        settings->accept();
        return settings->result();
    };
    Command("MSettings")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window->Workspace().GlobalSetup.ClearDeleteQuestion);
}

TEST_F(SettingsCommands, ProjectCommandsActOnTheActiveProject) {
    ASSERT_TRUE(OpenLaidOut(WriteProject()));
    TProject* project = window->ActiveTimeSerieProject();
    ASSERT_TRUE(project);
    ASSERT_TRUE(Command("MProject_Settings")->isEnabled());
    // With a time serie project active, global settings are disabled and the project commands are
    // enabled.
    EXPECT_FALSE(Command("MSettings")->isEnabled());
    project->Modified = false;

    // Cancel keeps the project as it was.
    dialogs.Settings = [&](QDialog& dialog) {
        auto* settings = dynamic_cast<TFSettings*>(&dialog);
        EXPECT_TRUE(settings && settings->ProjectMode());
        ControlOf<QLineEdit>(*settings, "DecimalNumberCount")->setText("7");
        settings->reject();
        return settings->result();
    };
    // A rejected dialog leaves the project unmodified and its DecimalNumberCount at 4.
    Command("MProject_Settings")->trigger();
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(project->Setup.DecimalNumberCount, 4);

    dialogs.Settings = [&](QDialog& dialog) {
        auto* settings = dynamic_cast<TFSettings*>(&dialog);
        ControlOf<QLineEdit>(*settings, "DecimalNumberCount")->setText("7");
        settings->accept();
        return settings->result();
    };
    Command("MProject_Settings")->trigger();
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(project->Setup.DecimalNumberCount, 7);
    // An accepted change marks the project modified and stays in the project's setup. The global
    // value remains 4.
    EXPECT_EQ(window->Workspace().GlobalSetup.DecimalNumberCount, 4) << "the project's own copy";

    // The prediction range of the root.
    project->Modified = false;
    // The prediction settings act on the root time serie's forecast range, held here by reference
    // to check it after the command.
    TForecastRange& range = *project->RootTimeSerie()->ForecastRange;
    dialogs.Settings = [&](QDialog& dialog) {
        auto* prediction = dynamic_cast<TFPredictionSetting*>(&dialog);
        EXPECT_TRUE(prediction);
        prediction->Start()->setValue(30);
        prediction->End()->setValue(40);
        prediction->Step()->setValue(2);
        prediction->accept();
        return prediction->result();
    };
    ASSERT_TRUE(Command("MProject_PredictionSettings")->isEnabled());
    Command("MProject_PredictionSettings")->trigger();
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(range.Start, 30.0);
    // (40 - 30) / 2 gives 5 steps and StepCount + 1 = 6 x values, the last being 40.
    EXPECT_EQ(range.StepCount, 5);
    ASSERT_EQ(range.XValues.Count(), 6);
    EXPECT_EQ(range.XValues.GetNumber(5), 40.0);

    // Title and description.
    project->Modified = false;
    dialogs.Settings = [&](QDialog& dialog) {
        auto* info = dynamic_cast<TFProjectInformation*>(&dialog);
        EXPECT_TRUE(info);
        // The first child of the first item in the information tree shows the project file name in
        // lower case.
        EXPECT_EQ(info->Other()->topLevelItem(0)->child(0)->text(1),
                  QString::fromStdString(project->FileName).toLower());
        info->Title()->setText("Sales");
        info->Description()->setPlainText("Two years\nof sales");
        info->accept();
        return info->result();
    };
    Command("MProjectInformation")->trigger();
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(project->Title, "Sales");
    EXPECT_EQ(project->Description, "Two years\nof sales");
}

TEST_F(SettingsCommands, PredictValueOpensOnTheChartsRegression) {
    ASSERT_TRUE(OpenLaidOut(WriteProject()));
    TProject* project = window->ActiveTimeSerieProject();
    ASSERT_TRUE(project);
    TTimeSerie* fitted = nullptr;
    // Finds a time serie whose first regression serie is polynomial and has a regression object.
    // The callback returns true once one is found.
    TTimeSeries::ForEachTimeSerie(*project->RootTimeSerie(), [&](TTimeSerie& t) {
        const TDataSerie* fit = t.FirstRegressionSerie();
        if (fit && fit->Kind == SerieKind::PolynomialRegression && fit->Regression) fitted = &t;
        return fitted != nullptr;
    });
    ASSERT_TRUE(fitted);
    QMenu* popup = window->PrepareGraphPopup(fitted, nullptr);
    QAction* predict = nullptr;
    // The action is looked up by its caption in the popup's regression submenu.
    for (QAction* a : popup->findChild<QMenu*>("PopupGraph_Regression")->actions())
        if (a->text() == "Predict value (Y) for X..") predict = a;
    ASSERT_TRUE(predict);
    ASSERT_TRUE(predict->isEnabled());
    QString result;
    dialogs.Settings = [&](QDialog& dialog) {
        auto* window = dynamic_cast<TFPredictY*>(&dialog);
        EXPECT_TRUE(window);
        // Returns 0 as the result code when the dialog has the wrong type.
        if (!window) return 0;
        window->XValue()->setText("3");
        window->CalcButton()->click();
        result = window->Result()->text();
        return 1;
    };
    predict->trigger();
    const TDataSerie* fit = fitted->FirstRegressionSerie();
    // The window opened from the chart shows 4 decimals, so the result must equal GetY(3)
    // formatted to 4 places.
    EXPECT_EQ(result.toStdString(), FormatFixed(fit->Regression->GetY(3).AsNumber(), 4));
}

TEST_F(SettingsCommands, DataSerieSelectionListsTheProjectsSeries) {
    ASSERT_TRUE(OpenLaidOut(WriteProject()));
    TTimeSerie* root = window->ActiveTimeSerieProject()->RootTimeSerie();
    TFSelectDataSerie dialog(root, nullptr);
    QTreeWidget* tree = dialog.Tree();
    // There is one top-level row per time serie, with its data series as children. The first row
    // starts with a space and the root's display name. The root's original serie is preselected,
    // so OK starts enabled, but selecting a time serie row disables it.
    ASSERT_GT(tree->topLevelItemCount(), 3);
    EXPECT_TRUE(tree->topLevelItem(0)->text(0).startsWith(
        " " + QString::fromStdString(root->DisplayName())));
    ASSERT_TRUE(dialog.Selection());
    EXPECT_EQ(dialog.Selection()->first, root);
    EXPECT_EQ(dialog.Selection()->second->Kind, SerieKind::Original);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "a time serie row";
    int originals = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
            if (tree->topLevelItem(i)->child(k)->text(1).toStdString() ==
                root->DataSeries[0].DisplayName())
                ++originals;
    // With Unique checked, the root's original data serie is listed once.
    EXPECT_EQ(originals, 1);

    // Typing finds the first time serie whose first data serie begins with the text.
    QTreeWidgetItem* target = tree->topLevelItem(tree->topLevelItemCount() - 1)->child(0);
    // Typing the upper-cased first four characters finds the last row's first child, so the search
    // ignores case and selects a data serie row, which enables OK.
    QTest::keyClicks(dialog.Locate(), target->text(1).left(4).toUpper());
    EXPECT_EQ(tree->currentItem()->text(1).left(4), target->text(1).left(4));
    EXPECT_TRUE(dialog.OkButton()->isEnabled());

    // Unchecking Unique and refreshing lists repeated series. That gives at least as many rows as
    // before and more child rows than there were rows before.
    dialog.Unique()->setChecked(false);
    const int before = tree->topLevelItemCount();
    dialog.RefreshButton()->click();
    int copies = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        copies += tree->topLevelItem(i)->childCount();
    EXPECT_GE(tree->topLevelItemCount(), before);
    EXPECT_GT(copies, before);

    // A null root gives an empty tree and a disabled OK button.
    TFSelectDataSerie none(nullptr, nullptr);
    EXPECT_EQ(none.Tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(none.OkButton()->isEnabled());
}

}  // namespace
}  // namespace qv
