// The data commands of the main window: a new data project with its grid and
// summary, the data menu, random data, the data wizard, the import and the
// making of a time serie project, down to the road of every sample file.

#include <filesystem>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "project/view_models/data_wizard.h"
#include "series/data_serie.h"
#include "series/time_serie.h"
#include "ui/dialogs/import_wizard_dialog.h"
#include "ui/dialogs/make_time_serie_dialog.h"
#include "ui/main_window/data_grid_model.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/status_bar.h"
#include "ui/results/tree_list_view.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Folder of the sample files; the last test imports each of them by name.
const std::filesystem::path kSamples = QUORVANE_SAMPLE_DATA;

// Each test drives the main window built by WindowFixture through its named commands, with the
// fixture's dialog hooks and message sink answering in place of the user; the helpers read the
// active data frame, its table and the summary tree on the left.
class DataCommands : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A fixed answer of half the upper bound, so the random data command writes the same
        // values on every run.
        dialogs.Random = [](int, int high) { return high / 2; };
    }

    // Runs a command by its name, as a menu click or toolbar button would.
    void Trigger(const char* command) { window->Commands()[command]->trigger(); }
    TFrameData* Frame() const { return window->ActiveDataFrame(); }
    TDataTable& Table() const { return Frame()->Table(); }
    QLineEdit* ColumnTitle() const { return window->Commands().dataColumnTitle; }
    // The i-th entry of the clear drop-down, in the order the clear test checks: 0 clears all, 4
    // deletes the active column, 5 deletes the selected rows.
    QAction* ClearItem(int i) const { return window->Commands().dataClearMenu->actions()[i]; }
    // "caption = value" of every value row of the data summary.
    QStringList Summary() const {
        QStringList lines;
        const QTreeWidget* tree = window->Left().treeDataStatistics;
        // Each top-level item is a group such as "Rows"; each child holds a caption in column 0
        // and its value in column 1.
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = tree->topLevelItem(g);
            for (int i = 0; i < group->childCount(); ++i)
                lines << group->text(0) + ": " + group->child(i)->text(0) + " = " +
                             group->child(i)->text(1);
        }
        return lines;
    }
    // A data project whose grid holds `rows` rows of x and y.
    void NewProjectWithRows(int rows) {
        Trigger("MNewData");
        for (int r = 0; r < rows; ++r) {
            Table().SetCellText(r, 0, std::to_string(r + 1));
            // The y values cycle through (r * 7) % 5 + 10, so rows 1, 2 and 3 hold 10, 12 and 14;
            // the clear test finds that 14 after deleting row 2.
            Table().SetCellText(r, 1, std::to_string((r * 7) % 5 + 10));
        }
        Table().SetColumnCaption(0, "x");
        Table().SetColumnCaption(1, "y");
    }
};

// A new data project gets the default grid of 5 columns and 100 rows, switches the left area to
// the data tab, and stays unmodified until something changes.
TEST_F(DataCommands, ANewDataProjectShowsItsGridAndSummary) {
    Trigger("MNewData");
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Frame()->objectName(), "FrameData");
    // The frame sits in the page widget whose "tag" property marks the data page.
    EXPECT_EQ(Frame()->parentWidget()->property("tag").toInt(), 14) << "on the \"Data\" page";
    EXPECT_EQ(Table().ColumnCount(), 5);
    EXPECT_EQ(Table().RowCount(), 100);
    EXPECT_EQ(window->Left().pages->currentWidget(), window->Left().tabData);
    EXPECT_EQ(Summary(), (QStringList{"Rows: Active row = 1", "Rows: Rows count = 100",
                                      "Columns: Active column = 1", "Columns: Columns count = 5",
                                      "Selected rows: Selected rows count = 0"}));
    EXPECT_TRUE(window->Left().treeDataStatistics->topLevelItem(0)->font(0).bold());
    EXPECT_EQ(ColumnTitle()->text(), "Column_1");
    EXPECT_TRUE(ColumnTitle()->isEnabled());
    // Every data command except the SQL one is enabled for a data project.
    for (const char* command :
         {"MDataImport", "MDataWizard", "MDataRandom", "MMakeTimeSerie", "SData_Clear"})
        EXPECT_TRUE(window->Commands()[command]->isEnabled()) << command;
    EXPECT_FALSE(window->Commands()["MDataSQL"]->isEnabled());
    EXPECT_FALSE(window->ActiveDataProject()->Modified);

    // The summary follows the focus and the selection.
    Frame()->Tree()->setCurrentIndex(Frame()->Model()->index(6, 2));
    EXPECT_TRUE(Summary().contains("Rows: Active row = 7"));
    EXPECT_TRUE(Summary().contains("Columns: Active column = 3"));
    EXPECT_EQ(ColumnTitle()->text(), "Column_3") << "the active column's caption";
}

// Each way of changing the grid is tried in turn, and each one must set the project's Modified
// flag.
TEST_F(DataCommands, EveryChangeOfTheGridMarksTheProjectModified) {
    Trigger("MNewData");
    TDataProject* project = window->ActiveDataProject();
    // A cell edit through the model, as the grid's editor makes it.
    Frame()->Model()->setData(Frame()->Model()->index(0, 0), "5", Qt::EditRole);
    EXPECT_TRUE(project->Modified) << "a cell edit";
    EXPECT_EQ(window->Status().PanelText(2), "Modified.");

    // The flag is reset before each change, so each check sees only the effect of that change.
    const auto check = [&](const char* what, const std::function<void()>& change) {
        project->Modified = false;
        change();
        EXPECT_TRUE(project->Modified) << what;
    };
    // Typing into the column title box renames the active column, which is column 0 here.
    check("rename", [&] {
        ColumnTitle()->selectAll();
        QTest::keyClicks(ColumnTitle(), "Sales");
    });
    EXPECT_EQ(Table().ColumnCaption(0), "Sales");
    check("delete key", [&] {
        Frame()->Tree()->setCurrentIndex(Frame()->Model()->index(0, 0));
        QTest::keyClick(Frame()->Tree(), Qt::Key_Delete);
    });
    check("insert key", [&] { QTest::keyClick(Frame()->Tree(), Qt::Key_Insert); });
    // Down on the last row appends a row, and Right in the last column (index 4) appends a column.
    check("appended row", [&] {
        Frame()->Tree()->setCurrentIndex(Frame()->Model()->index(Table().RowCount() - 1, 0));
        QTest::keyClick(Frame()->Tree(), Qt::Key_Down);
    });
    check("appended column", [&] {
        Frame()->Tree()->setCurrentIndex(Frame()->Model()->index(0, 4));
        QTest::keyClick(Frame()->Tree(), Qt::Key_Right);
    });
    // Two lines pasted at the focused cell go into two rows.
    check("paste", [&] { Frame()->Paste("1\n2"); });

    // Closing asks to save.
    messages.QueueAnswer(TMessageAnswer::Cancel);
    Trigger("MCloseProject");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNoCancel),
              std::vector<std::string>{CloseQuestion("Data project")});
    EXPECT_EQ(window->Workspace().DataProjects.size(), 1u);
}

TEST_F(DataCommands, TheClearDropDownRunsTheFramesOperations) {
    NewProjectWithRows(4);
    TDataProject* project = window->ActiveDataProject();
    project->Modified = false;
    QStringList captions;
    // With a filled grid, all six entries are enabled.
    for (QAction* item : window->Commands().dataClearMenu->actions()) {
        captions << item->text();
        EXPECT_TRUE(item->isEnabled());
    }
    EXPECT_EQ(captions,
              (QStringList{"Clear all..", "Clear all in active column..",
                           "Clear selected in active column..", "Clear all in selected row(s)..",
                           "Delete active column..", "Delete selected row(s).."}));
    // The first delete is answered No. With no answer queued, the second one is answered Yes, so
    // the question is recorded twice but only one column goes.
    messages.QueueAnswer(TMessageAnswer::No);
    ClearItem(4)->trigger();
    EXPECT_EQ(Table().ColumnCount(), 5);
    EXPECT_FALSE(project->Modified) << "No changes nothing";
    ClearItem(4)->trigger();  // Yes
    EXPECT_EQ(Table().ColumnCount(), 4);
    // With x deleted, y moves into column 0.
    EXPECT_EQ(Table().ColumnCaption(0), "y");
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              (std::vector<std::string>{"Already delete active column ?",
                                        "Already delete active column ?"}));
    EXPECT_TRUE(Summary().contains("Columns: Columns count = 4"));

    // Deleting the selected row index 1 moves row index 2, whose y is 14, up into its place.
    Frame()->Tree()->selectRow(1);
    ClearItem(5)->trigger();
    EXPECT_EQ(Table().Cell(1, 0), "14") << "row 2 deleted: row 3 moved up";
    // Clear all empties the grid but keeps its 100 rows.
    ClearItem(0)->trigger();
    EXPECT_TRUE(Table().IsEmptyGrid());
    EXPECT_EQ(Table().RowCount(), 100);
}

TEST_F(DataCommands, RandomDataAsksOnlyAboutAFilledGrid) {
    Trigger("MNewData");
    // On an empty grid no question is asked; 25 rows of x from 1 and of y are written, under the
    // captions x and y.
    Trigger("MDataRandom");
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_EQ(Table().ColumnCaption(0), "x");
    EXPECT_EQ(Table().ColumnCaption(1), "y");
    EXPECT_EQ(Table().Cell(24, 0), "25");
    EXPECT_EQ(Table().Cell(24, 1), "50");
    EXPECT_EQ(Table().Cell(25, 0), "");
    EXPECT_TRUE(window->ActiveDataProject()->Modified);

    // The new random answer would change y, so an unchanged 50 proves that No kept the grid.
    dialogs.Random = [](int, int) { return 1; };
    messages.QueueAnswer(TMessageAnswer::No);
    Trigger("MDataRandom");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"Already generate new random data ?"});
    EXPECT_EQ(Table().Cell(0, 1), "50") << "No leaves the grid unchanged";
}

TEST_F(DataCommands, TheDataWizardFillsTheActiveColumn) {
    Trigger("MNewData");
    int opened = 0;
    // The hook fills the column it is given with a sequence starting at 1 over the selected rows,
    // through FillColumn, and returns its result.
    dialogs.DataWizard = [&](TDataTable& table, int column) {
        ++opened;
        EXPECT_EQ(column, 2);
        TDataWizardChoices choices;
        choices.Action = TWizardAction::Sequence;
        choices.ValueFromText = "1";
        choices.Range = TWizardRange::SelectedRows;
        return FillColumn(table, column, choices, messages);
    };
    // With the focus on row 3 of column 2 and rows 3 and 4 selected, the sequence writes 1 and 2,
    // and row 5 stays empty.
    Frame()->Tree()->setCurrentIndex(Frame()->Model()->index(3, 2));
    Frame()->Tree()->selectionModel()->select(
        QItemSelection(Frame()->Model()->index(3, 0), Frame()->Model()->index(4, 4)),
        QItemSelectionModel::ClearAndSelect);
    Trigger("MDataWizard");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Table().Cell(3, 2), "1");
    EXPECT_EQ(Table().Cell(4, 2), "2");
    EXPECT_EQ(Table().Cell(5, 2), "");
    EXPECT_TRUE(window->ActiveDataProject()->Modified);
    EXPECT_EQ(Frame()->Tree()->currentIndex(), Frame()->Model()->index(3, 2))
        << "the grid keeps its focus";

    // Without an active column the wizard does not open.
    for (int i = 0; i < 5; ++i) ClearItem(4)->trigger();
    EXPECT_EQ(Frame()->ActiveColumn(), -1);
    Trigger("MDataWizard");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ColumnTitle()->text().isEmpty());
    EXPECT_FALSE(ColumnTitle()->isEnabled());
}

TEST_F(DataCommands, AnImportReplacesTheGridAfterTheQuestion) {
    Trigger("MNewData");
    const std::string file = (kSamples / "yearly_output.txt").string();
    // The import hook loads the text sample straight into the rows, without the wizard.
    dialogs.Import = [&](TTxtRows& rows) { return rows.LoadAndCheck(file, messages); };
    Trigger("MDataImport");
    EXPECT_TRUE(messages.Entries().empty()) << "an empty grid is replaced without a question";
    EXPECT_EQ(Table().ColumnCount(), 3);
    EXPECT_EQ(Table().ColumnCaption(0), "Year");
    EXPECT_EQ(Table().RowCount(), 29);
    EXPECT_EQ(Table().Cell(0, 0), "1996");
    EXPECT_EQ(Frame()->ActiveColumn(), 0);
    EXPECT_TRUE(window->ActiveDataProject()->Modified);

    // The edited cell makes the grid non-empty, so the next import asks first, and No keeps the
    // edit.
    Table().SetCellText(0, 0, "edited");
    messages.QueueAnswer(TMessageAnswer::No);
    Trigger("MDataImport");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"All data in list will be deleted. Continue ?"});
    EXPECT_EQ(Table().Cell(0, 0), "edited");

    // Saving takes the grid; opening the file fills a grid that is not modified.
    const QString target = folder.filePath("years.dp");
    // The save hook supplies the path, so no file dialog appears.
    dialogs.SaveProject = [&](const QString&, const QString&) { return target; };
    Trigger("MSaveProject");
    EXPECT_FALSE(window->ActiveDataProject()->Modified);
    Trigger("MCloseProject");
    // Reopening reads the saved file, which brings back the edit and the 29 imported rows, from
    // 1996 to 2024.
    ASSERT_TRUE(window->OpenProjectFile(target));
    EXPECT_EQ(Table().Cell(0, 0), "edited");
    EXPECT_EQ(Table().Cell(28, 0), "2024");
    EXPECT_EQ(Table().RowCount(), 29);
    EXPECT_EQ(Table().ColumnCaption(2), "Workers");
    EXPECT_FALSE(window->ActiveDataProject()->Modified);
    EXPECT_EQ(Frame()->ActiveColumn(), 0);
}

// With only two rows, the command stops at an error and never opens the dialog.
TEST_F(DataCommands, MakingATimeSerieNeedsThreeValues) {
    NewProjectWithRows(2);
    bool opened = false;
    dialogs.MakeTimeSerie = [&](TTxtRows&, TSetup&) { return opened = true; };
    Trigger("MMakeTimeSerie");
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{
                  "For creating new \"TIME SERIE project\" you need at least 3 values."});
    EXPECT_TRUE(window->Workspace().TimeSerieProjects.empty());
}

TEST_F(DataCommands, MakingATimeSerieOffersToSaveFirst) {
    NewProjectWithRows(12);
    const QString target = folder.filePath("xy.dp");
    dialogs.SaveProject = [&](const QString&, const QString&) { return target; };
    // The hook runs the real dialog on the rows it is given: x becomes the second entry of its
    // list, y already shows the column titled y, and the title is set to XY.
    dialogs.MakeTimeSerie = [&](TTxtRows& rows, TSetup& chosen) {
        EXPECT_EQ(rows.Count(), 12) << "the grid's rows, checked again after saving";
        EXPECT_EQ(rows.ColumnTypeOf(1), TColumnType::Number);
        TFMakeTimeSerie dialog(rows, window->ActiveSetup(), window->Workspace().GlobalSetup,
                               messages);
        dialog.xColumn->setCurrentIndex(1);
        EXPECT_EQ(dialog.yColumn->currentText(), "Field nr. 2. (y)") << "titled y";
        dialog.title->setText("XY");
        dialog.Ok();
        if (dialog.result() != QDialog::Accepted) return false;
        dialog.Setup().CopyTo(chosen);
        return true;
    };
    // No answer is queued, so the save question is answered Yes and the grid is saved to target
    // before the dialog opens.
    Trigger("MMakeTimeSerie");  // Yes: save first
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"Data are not saved. Save it before closing this form ?"});
    EXPECT_TRUE(std::filesystem::exists(target.toStdString()));
    ASSERT_EQ(window->Workspace().TimeSerieProjects.size(), 1u);
    TProject* made = window->ActiveTimeSerieProject();
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->RootTimeSerie());
    // The twelve grid rows become twelve values of the root serie, and the left area then shows
    // the statistics tab.
    EXPECT_EQ(made->RootTimeSerie()->OriginalSerie()->Values.Count(), 12);
    EXPECT_EQ(window->Left().pages->currentWidget(), window->Left().tabStatistic);
    EXPECT_EQ(window->ActivePage()->InnerPages()->tabText(0), "Base analyze");
}

// The road of a project for every sample: a new data project, the import
// wizard on the sample, the "Make TIME SERIE" dialog, the calculated project.
TEST_F(DataCommands, EverySampleFileBecomesATimeSerieProject) {
    // The first row of each spreadsheet sample holds the column names.
    window->Workspace().GlobalSetup.ExcelFirstRowAreNames = true;
    // For each sample: the dialog's list indexes for x and y, and the row count, which is also the
    // number of values expected in the serie.
    struct TSample {
        const char* file;
        int xColumn, yColumn;  // indexes in the dialog's lists
        int values;
    };
    const TSample samples[] = {{"monthly_sales.txt", 1, 3, 72},
                               {"monthly_sales.xlsx", 1, 3, 72},
                               {"monthly_sales.ods", 1, 3, 72},
                               {"yearly_output.txt", 1, 2, 29}};
    for (const TSample& sample : samples) {
        SCOPED_TRACE(sample.file);
        Trigger("MNewData");
        const QString path = QString::fromStdString((kSamples / sample.file).string());
        // The hook drives the import wizard: the file dialog returns the sample, the sheet dialog
        // picks the first sheet, Next analyses the file and Finish accepts it.
        dialogs.Import = [&](TTxtRows& rows) {
            TFImportWizard wizard(rows, window->Workspace().GlobalSetup, messages);
            wizard.FileDialog = [&](const QString&, const QString&) { return path; };
            wizard.SheetDialog = [](const QStringList&) { return 0; };
            EXPECT_TRUE(wizard.ChooseImportFile());
            wizard.Next();
            EXPECT_TRUE(wizard.Analysis().CanFinish());
            wizard.Finish();
            return wizard.result() == QDialog::Accepted;
        };
        Trigger("MDataImport");
        ASSERT_EQ(Table().RowCount(), sample.values);
        // Picks the sample's x and y entries in the real dialog and copies the dialog's setup into
        // the one the command uses.
        dialogs.MakeTimeSerie = [&](TTxtRows& rows, TSetup& chosen) {
            TFMakeTimeSerie dialog(rows, window->ActiveSetup(), window->Workspace().GlobalSetup,
                                   messages);
            dialog.xColumn->setCurrentIndex(sample.xColumn);
            dialog.yColumn->setCurrentIndex(sample.yColumn);
            dialog.Ok();
            dialog.Setup().CopyTo(chosen);
            return dialog.result() == QDialog::Accepted;
        };
        // Answering No to the save question skips saving and goes straight to the dialog.
        messages.QueueAnswer(TMessageAnswer::No);  // not saved first
        Trigger("MMakeTimeSerie");
        TProject* made = window->ActiveTimeSerieProject();
        ASSERT_TRUE(made);
        ASSERT_TRUE(made->RootTimeSerie());
        EXPECT_EQ(made->RootTimeSerie()->OriginalSerie()->Values.Count(), sample.values);
        EXPECT_TRUE(window->IsGraphPageActive());
    }
    // Four samples give four time serie projects, with no error message along the way.
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
    EXPECT_EQ(window->Workspace().TimeSerieProjects.size(), 4u);
}

}  // namespace
}  // namespace qv
