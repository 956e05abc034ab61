// A damaged workbook imported through the main window's import wizard (read
// in the child process that holds the spreadsheet libraries): the window shows
// one message; the open projects stay as they were and the next import works.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/zip_builder.h"

#include "base/message_sink.h"
#include "ui/dialogs/import_wizard_dialog.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

const std::filesystem::path kImportData = std::filesystem::path(QUORVANE_TEST_DATA) / "import";
const std::filesystem::path kSamples = QUORVANE_SAMPLE_DATA;

// table.xlsx with its sheet part cut inside an attribute value after an
// entity: damage of the kind a broken download leaves.
std::string DamagedWorkbook() {
    return test::RezipWith((kImportData / "table.xlsx").string(), "xl/worksheets/sheet1.xml",
                           "<x a=\"b&quot;");
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using DamagedSpreadsheetImport = WindowFixture;

TEST_F(DamagedSpreadsheetImport, ShowsOneMessageAndLeavesTheProjectsAlone) {
    const std::string damaged = Path("damaged.xlsx");
    std::ofstream(damaged, std::ios::binary) << DamagedWorkbook();
    TFMain& window = *this->window;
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
    EXPECT_TRUE(EndsWith(errors[0], "The sheet \"Data\" of \"" + damaged + "\" cannot be read."))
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
