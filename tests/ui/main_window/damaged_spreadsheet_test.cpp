// A damaged workbook imported through the main window's import wizard: the
// spreadsheet library aborts on it, in the child process that reads it, and
// the window shows one message; the open projects stay as they were and the
// next import works.

#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/zip_builder.h"

#include "base/message_sink.h"
#include "ui/dialogs/import_wizard_dialog.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/scripted_dialogs.h"

namespace qv {
namespace {

const std::filesystem::path kImportData = std::filesystem::path(QUORVANE_TEST_DATA) / "import";
const std::filesystem::path kSamples = QUORVANE_SAMPLE_DATA;

// table.xlsx with a sheet name holding a character reference above U+10FFFF,
// on which the library's XML parser asserts.
std::string DamagedWorkbook() {
    return test::RezipWith(
        (kImportData / "table.xlsx").string(), "xl/workbook.xml",
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Data&#x110000;\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>");
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(DamagedSpreadsheetImport, ShowsOneMessageAndLeavesTheProjectsAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string damaged = folder.filePath("damaged.xlsx").toStdString();
    std::ofstream(damaged, std::ios::binary) << DamagedWorkbook();
    TRecordingMessageSink messages;
    TMainWindowOptions options;
    options.settingsFile = std::filesystem::path(folder.path().toStdString()) / "setup.xml";
    options.messages = &messages;
    TScriptedDialogs dialogs;
    options.dialogs = &dialogs;
    TFMain window(options);
    window.Workspace().GlobalSetup.ExcelFirstRowAreNames = true;
    const auto importing = [&](const std::string& file) {
        dialogs.Import = [&, file](TTxtRows& rows) {
            TFImportWizard wizard(rows, window.Workspace().GlobalSetup, messages);
            wizard.FileDialog = [&](const QString&, const QString&) {
                return QString::fromStdString(file);
            };
            wizard.SheetDialog = [](const QStringList&) { return 0; };
            EXPECT_TRUE(wizard.ChooseImportFile());
            wizard.Next();
            wizard.Finish();
            return wizard.result() == QDialog::Accepted;
        };
        window.Commands()["MDataImport"]->trigger();
    };

    // Another project with typed data, then the project the import goes to.
    window.Commands()["MNewData"]->trigger();
    TDataProject* other = window.ActiveDataProject();
    TFrameData* otherFrame = window.ActiveDataFrame();
    otherFrame->Table().SetCellText(0, 0, "typed");
    other->Modified = false;
    window.Commands()["MNewData"]->trigger();
    TDataProject* target = window.ActiveDataProject();
    ASSERT_NE(target, other);
    TDataTable& grid = window.ActiveDataFrame()->Table();

    importing(damaged);
    const std::vector<std::string> errors = messages.Texts(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(EndsWith(
        errors[0], "The file \"" + damaged + "\" is damaged or not a valid \".xlsx\" spreadsheet."))
        << errors[0];
    EXPECT_EQ(window.Workspace().DataProjects.size(), 2u);
    EXPECT_EQ(window.ActiveDataProject(), target);
    EXPECT_TRUE(grid.IsEmptyGrid());
    EXPECT_FALSE(target->Modified);
    EXPECT_FALSE(other->Modified);
    EXPECT_EQ(otherFrame->Table().Cell(0, 0), "typed");
    EXPECT_EQ(otherFrame->Table().RowCount(), 100);

    // The program reads the next workbook as before.
    importing((kSamples / "monthly_sales.xlsx").string());
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
    EXPECT_EQ(grid.RowCount(), 72);
    EXPECT_TRUE(target->Modified);
    EXPECT_EQ(otherFrame->Table().Cell(0, 0), "typed");
}

}  // namespace
}  // namespace qv
