// The "Printing setting" dialog: its tabs and controls bound to a print
// setting, OK with the fallbacks, Cancel, and its place in the settings dialog.

#include "ui/dialogs/print_setting_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "settings/print_setting.h"
#include "settings/setup.h"
#include "ui/dialogs/settings_dialog.h"

namespace qv {
namespace {

// Finds a named child control. It records a non-fatal failure naming the control when none is
// found, and returns whatever findChild gave.
template <class T>
T* Control(const QDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(name);
    EXPECT_TRUE(control) << name;
    return control;
}

TEST(PrintSettingDialog, ShowsTheSettingAndOkWritesItBackWithFallbacks) {
    TPrintSetting setting;
    setting.CustomHeaderText = "Sales";
    setting.GraphHowManyRow = 3;
    TFPrintSetting dialog(setting);
    EXPECT_EQ(dialog.windowTitle(), "Printing setting");
    ASSERT_EQ(dialog.Tabs()->count(), 3);
    EXPECT_EQ(dialog.Tabs()->tabText(2), "Graph adjustment");
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0) << "opens on \"Base\"";
    EXPECT_EQ(dialog.ReportTabs()->tabText(dialog.ReportTabs()->currentIndex()), "Text report");
    EXPECT_EQ(Control<QLineEdit>(dialog, "CustomHeaderText")->text(), "Sales");
    EXPECT_EQ(Control<QLineEdit>(dialog, "GraphHowManyRow")->text(), "3");
    EXPECT_EQ(Control<QComboBox>(dialog, "HeaderType")->currentText(), "All pages");
    EXPECT_EQ(Control<QComboBox>(dialog, "PrintPreviewInit")->currentText(), "Fit width");

    // OK turns "abc" into 2 for the column count and into the previous 3.5 for the font height.
    // The footer index and the legend box are taken as set.
    Control<QLineEdit>(dialog, "GraphHowManyCol")->setText("abc");
    Control<QLineEdit>(dialog, "FontHeight")->setText("abc");
    Control<QComboBox>(dialog, "FooterType")->setCurrentIndex(3);
    Control<QCheckBox>(dialog, "Legend")->setChecked(false);
    // accept() writes the controls back into the setting passed to the constructor.
    dialog.accept();
    EXPECT_EQ(setting.GraphHowManyCol, 2);
    EXPECT_DOUBLE_EQ(setting.FontHeight, 3.5) << "the previous size";
    EXPECT_EQ(setting.FooterType, 3);
    EXPECT_FALSE(setting.Legend);

    // A copy taken first, so the test can check that Cancel leaves every field equal.
    const TPrintSetting before = setting;
    TFPrintSetting cancelled(setting);
    Control<QLineEdit>(cancelled, "GraphHowManyRow")->setText("7");
    cancelled.reject();
    EXPECT_EQ(setting, before);
}

TEST(PrintSettingDialog, ChartJobsOpenOnTheGraphReport) {
    TPrintSetting setting;
    TFPrintSetting dialog(setting);
    // ShowGraphReport selects the Common tab and, inside it, the Graph report page.
    dialog.ShowGraphReport();
    EXPECT_EQ(dialog.Tabs()->tabText(dialog.Tabs()->currentIndex()), "Common");
    EXPECT_EQ(dialog.ReportTabs()->tabText(dialog.ReportTabs()->currentIndex()), "Graph report");
}

TEST(PrintSettingDialog, TheSettingsDialogOpensItOnTheEditedPrintSettings) {
    TSetup setup(TSetupEnvironment{"/tmp", 1024, nullptr});
    TRecordingMessageSink messages;
    TFSettings settings(setup, false, messages);
    QPushButton* button = settings.findChild<QPushButton*>("PrintingSettingButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    int opened = 0;
    // The EditPrintSetting hook takes the place of running the dialog. It sets the column count to
    // 3, accepts, and returns Accepted, so the settings dialog keeps the result in
    // setup.PrintSetting.
    settings.EditPrintSetting = [&](TFPrintSetting& dialog) {
        ++opened;
        dialog.findChild<QLineEdit*>("GraphHowManyCol")->setText("3");
        dialog.accept();
        return int(QDialog::Accepted);
    };
    // One click opens the print dialog exactly once.
    button->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(setup.PrintSetting.GraphHowManyCol, 3);
}

}  // namespace
}  // namespace qv
