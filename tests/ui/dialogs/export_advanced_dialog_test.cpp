// The "Advanced file export" dialog over its state: what it shows for a tree,
// and the exports run from its widgets.

#include "ui/dialogs/export_advanced_dialog.h"

#include <fstream>
#include <sstream>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Reads the whole file in binary mode by copying the stream's buffer at once, so expected strings
// can compare line endings exactly.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a tree of three columns, the third hidden, with one expanded group row holding
// one child. The export therefore sees two visible columns and two levels.
class ExportAdvancedDialog : public ::testing::Test {
  protected:
    ExportAdvancedDialog() : global(TSetupEnvironment{"/tmp", 1024, nullptr}) {
        // x, y and a hidden m; a group row with one child.
        tree.Columns = {{"x", true}, {"y", true}, {"m", false}};
        TTreeRow& group = tree.AddRow({"1", "2.5", "h"});
        group.Expanded = true;
        group.AddChild({"2", "3.5", "h"});
        // PrepareExport runs after the tree is filled, since the dialog takes its columns and
        // levels from it.
        dialog.PrepareExport(tree, ".");
        // The FileDialog hook takes the place of a modal dialog and always returns Result.txt in
        // the temporary folder.
        dialog.FileDialog = [this](const QString&, const QString&, const QString&) {
            return QString::fromStdString(Path("Result.txt"));
        };
    }

    std::string Path(const std::string& name) const {
        return (std::filesystem::path(folder.path().toStdString()) / name).string();
    }

    QTemporaryDir folder;
    TRecordingMessageSink messages;
    TSetup global;
    TTreeList tree;
    // Declared last, so messages and global are built before the dialog that takes them.
    TFExportAdvanced dialog{messages, global};
};

TEST_F(ExportAdvancedDialog, ShowsTheVisibleColumnsAndTheLevelsOfTheTree) {
    EXPECT_EQ(dialog.windowTitle(), "Advanced file export");
    // The separator starts as ";". The current mark is shown as "(.)", and its replacement ","
    // stays disabled.
    EXPECT_EQ(dialog.Separator()->text(), ";");
    EXPECT_EQ(dialog.DecimalLabel()->text(), "(.)");
    EXPECT_EQ(dialog.Decimal()->text(), ",");
    EXPECT_FALSE(dialog.Decimal()->isEnabled()) << "until the mark is to be changed";
    // Only the visible columns x and y are listed; the hidden m is not.
    ASSERT_EQ(dialog.Columns()->count(), 2);
    EXPECT_EQ(dialog.Columns()->item(0)->text(), "x");
    EXPECT_EQ(dialog.Columns()->item(1)->text(), "y");
    EXPECT_EQ(dialog.Columns()->item(1)->checkState(), Qt::Checked);
    ASSERT_EQ(dialog.Levels()->count(), 2);
    EXPECT_EQ(dialog.Levels()->item(1)->text(), "Level nr. 2");

    EXPECT_TRUE(dialog.findChild<QPushButton*>("BCancel"));
    // Finds a button by caption among those whose parent also holds the column list. The column
    // list's buttons are therefore used, not those of the level list.
    const auto click = [&](const QString& caption) {
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == caption && b->parentWidget()->isAncestorOf(dialog.Columns())) {
                b->click();
                return;
            }
        ADD_FAILURE() << caption.toStdString();
    };
    dialog.Columns()->item(0)->setCheckState(Qt::Unchecked);
    // Inversion flips each item: x goes from unchecked to checked and y from checked to unchecked.
    click("Inversion");
    EXPECT_EQ(dialog.Columns()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.Columns()->item(1)->checkState(), Qt::Unchecked);
    click("Deselect all");
    EXPECT_EQ(dialog.Columns()->item(0)->checkState(), Qt::Unchecked);
    click("Select all");
    EXPECT_EQ(dialog.Columns()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.Levels()->item(0)->checkState(), Qt::Checked) << "the other list unchanged";
}

TEST_F(ExportAdvancedDialog, TextExportWritesTheTickedColumnsWithTheirHeader) {
    dialog.ChooseFile();
    EXPECT_EQ(dialog.FileName()->text().toStdString(), Path("Result.txt"));
    dialog.Columns()->item(1)->setCheckState(Qt::Unchecked);
    dialog.AddHeader()->setChecked(true);
    ASSERT_TRUE(dialog.Export());
    // With y unticked and the header on, the file holds x's title, then the group row's 1, then
    // the child row's 2.
    EXPECT_EQ(ReadFile(Path("Result.txt")), "x\n1\n2\n");
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"Text export is successfully done."});

    // Both columns, the decimal mark changed, the child level left out.
    dialog.Columns()->item(1)->setCheckState(Qt::Checked);
    // Leaving out level 2 drops the child row. With the mark changed, 2.5 is written as "2,5".
    dialog.Levels()->item(1)->setCheckState(Qt::Unchecked);
    dialog.ChangeDecimal()->setChecked(true);
    EXPECT_TRUE(dialog.Decimal()->isEnabled());
    ASSERT_TRUE(dialog.Export());
    EXPECT_EQ(ReadFile(Path("Result.txt")), "x;y\n1;2,5\n");
}

TEST_F(ExportAdvancedDialog, EmptySeparatorIsRefused) {
    dialog.ChooseFile();
    // A separator of only a space counts as empty. Export refuses it, moves the focus to the
    // separator and writes no file.
    dialog.Separator()->setText(" ");
    EXPECT_FALSE(dialog.Export());
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"Empty Delimiter."});
    EXPECT_EQ(dialog.State().Focus(), TExportFocus::Separator);
    EXPECT_FALSE(std::filesystem::exists(Path("Result.txt")));
}

TEST_F(ExportAdvancedDialog, XmlExportDisablesTheTextChoicesAndWritesAnXmlFile) {
    dialog.ChooseFile();
    // XML changes the file name's extension to .xml, disables the text options and hides tabs 1
    // and 2. Unchecking it restores .txt and the tabs.
    dialog.AsXml()->setChecked(true);
    EXPECT_TRUE(dialog.FileName()->text().endsWith(".xml"));
    EXPECT_FALSE(dialog.Separator()->isEnabled());
    EXPECT_FALSE(dialog.AddHeader()->isEnabled());
    EXPECT_FALSE(dialog.Pages()->isTabVisible(1));
    EXPECT_FALSE(dialog.Pages()->isTabVisible(2));
    ASSERT_TRUE(dialog.Export());
    const std::string xml = ReadFile(dialog.FileName()->text().toStdString());
    EXPECT_NE(xml.find("<data>"), std::string::npos);
    EXPECT_NE(xml.find("level=\"1\""), std::string::npos);
    // The hidden column's value "h" never appears as element text.
    EXPECT_EQ(xml.find(">h<"), std::string::npos) << "the hidden column is left out";

    dialog.AsXml()->setChecked(false);
    EXPECT_TRUE(dialog.FileName()->text().endsWith(".txt"));
    EXPECT_TRUE(dialog.Pages()->isTabVisible(1));

    // Closing keeps the existing output file for the next export.
    dialog.AsXml()->setChecked(true);
    // After reject(), the XML file name is found in global.FileName.
    dialog.reject();
    EXPECT_EQ(global.FileName, dialog.FileName()->text().toStdString());
}

}  // namespace
}  // namespace qv
