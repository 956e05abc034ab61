// The data wizard, the import wizard with its sheet choice, and the
// "Make TIME SERIE" dialog with its more-axis list, driven as a user would.

#include <filesystem>
#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "project/data_table.h"
#include "project/import/txt_rows.h"
#include "settings/setup.h"
#include "ui/dialogs/data_wizard_dialog.h"
#include "ui/dialogs/import_option_dialogs.h"
#include "ui/dialogs/import_wizard_dialog.h"
#include "ui/dialogs/make_time_serie_dialog.h"
#include "ui/dialogs/more_axis_dialog.h"

namespace qv {
namespace {

// Writes the text in binary mode, so each "\n" stays one byte. The temporary stream closes the
// file at the end of the statement, so the file is complete before the next line reads it.
void WriteFile(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

// Collects a combo box's item texts in order, so a whole list can be compared in one EXPECT_EQ.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Each test gets a fresh temporary folder and settings built from default platform values. It also
// gets a recording message sink, which keeps each message by kind and replies with answers queued
// in advance.
class DataDialogs : public ::testing::Test {
  protected:
    // The folder is checked in the constructor, so a folder that could not be made is reported for
    // every test that writes into it.
    DataDialogs() : setup(TPlatformValues{}) { EXPECT_TRUE(folder.isValid()); }
    QString Path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    TSetup setup;
    TRecordingMessageSink messages;
};

// --- data wizard -----------------------------------------------------------------

TEST_F(DataDialogs, DataWizardFieldsAndTheirStates) {
    // These setup values seed the wizard's two input fields: 2.5 appears as "2.5" in the constant
    // field and 100 as "100" in the sequential start field.
    setup.WizardConstantValue = 2.5;
    setup.WizardSequentialValueFrom = 100;
    TDataTable table(setup);
    table.EnsureMinimumSize();
    TFDataWizard wizard(messages);
    wizard.PrepareWizard(table, 2, setup);
    // Shown first, because isVisible is false for every widget of a hidden window, and the
    // visibility checks below would fail without it.
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Data wizard");
    EXPECT_EQ(Items(wizard.action), (QStringList{"Constant:", "Sequential values from number:"}));
    EXPECT_EQ(wizard.action->currentIndex(), 0);
    EXPECT_EQ(wizard.constant->text(), "2.5");
    EXPECT_EQ(wizard.valueFrom->text(), "100");
    // With action 0 (Constant), only the constant field is visible.
    EXPECT_TRUE(wizard.constant->isVisible());
    EXPECT_FALSE(wizard.valueFrom->isVisible());
    EXPECT_TRUE(wizard.ranges[0]->isChecked());
    EXPECT_EQ(wizard.ranges[3]->text(), "Into selected rows");
    EXPECT_EQ(wizard.recordsCount->title(), " Records count ");
    // The records count starts at 1 and takes at most three characters. With the first range
    // checked, both the constraint box and the count are disabled.
    EXPECT_EQ(wizard.count->text(), "1");
    EXPECT_EQ(wizard.count->maxLength(), 3);
    EXPECT_FALSE(wizard.countConstraint->isEnabled());
    EXPECT_FALSE(wizard.count->isEnabled());

    // Switching to the sequential action swaps which of the two input fields is visible.
    wizard.action->setCurrentIndex(1);
    EXPECT_FALSE(wizard.constant->isVisible());
    EXPECT_TRUE(wizard.valueFrom->isVisible());
    // The second range enables the constraint box, but the count waits for that box to be checked.
    // Choosing the third range disables the count again.
    wizard.ranges[1]->setChecked(true);
    EXPECT_TRUE(wizard.countConstraint->isEnabled());
    EXPECT_FALSE(wizard.count->isEnabled()) << "the count needs the check box";
    wizard.countConstraint->setChecked(true);
    EXPECT_TRUE(wizard.count->isEnabled());
    wizard.ranges[2]->setChecked(true);
    EXPECT_FALSE(wizard.count->isEnabled());
}

// Fill first asks a yes/no question. Answering No leaves both the table and the open dialog as
// they were. A second click, with no answer queued, ends with the dialog accepted and the column
// filled.
TEST_F(DataDialogs, DataWizardFillAsksBeforeReplacingAndStaysOpenOnNo) {
    TDataTable table(setup);
    // Two columns by three rows, with "old" at row 1, column 1, so filling column 1 would replace
    // existing text and must ask first.
    table.EnsureColumns(2);
    table.EnsureRows(3);
    table.SetCellText(1, 1, "old");
    TFDataWizard wizard(messages);
    wizard.PrepareWizard(table, 1, setup);
    wizard.show();
    wizard.action->setCurrentIndex(1);
    // Sequential values from 7 down the three rows of column 1 give 7, 8 and 9, which the checks
    // below read at rows 0 and 2.
    wizard.valueFrom->setText("7");
    messages.QueueAnswer(TMessageAnswer::No);
    QTest::mouseClick(wizard.fillButton, Qt::LeftButton);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(table.Cell(1, 1), "old");
    QTest::mouseClick(wizard.fillButton, Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(table.Cell(0, 1), "7");
    EXPECT_EQ(table.Cell(2, 1), "9");
    // Two Fill clicks, two yes/no questions: one per click.
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo).size(), 2u);
}

// --- import wizard ----------------------------------------------------------------

TEST_F(DataDialogs, ImportWizardWithATextFile) {
    const QString file = Path("sales.txt");
    // After the header, "2;x" puts a word into the Sales column and "4;13;extra" has three cells,
    // one more than the header's two. The analysis page below shows both rows.
    WriteFile(file, "Month;Sales\n1;10\n2;x\n3;12\n4;13;extra\n");
    // LastFolder is class-wide state that outlives any one wizard. Clearing it makes the file
    // dialog start in the home folder, as the askedFolder check expects.
    TFImportWizard::LastFolder().clear();
    TTxtRows rows(setup);
    TFImportWizard wizard(rows, setup, messages);
    QString askedFolder, askedCurrent;
    // The FileDialog hook takes the place of the modal file dialog. It records the folder and
    // current name it receives and returns the test file.
    wizard.FileDialog = [&](const QString& f, const QString& current) {
        askedFolder = f;
        askedCurrent = current;
        return file;
    };
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Data import from text/excel file");
    EXPECT_FALSE(wizard.nextButton->isEnabled()) << "no file chosen yet";
    EXPECT_FALSE(wizard.previousButton->isEnabled());
    // The file dialog opens by itself a moment after the wizard.
    QTRY_COMPARE(wizard.fileName->text(), file);
    // With no remembered folder, the dialog opens in the environment's home folder with no current
    // file name.
    EXPECT_EQ(askedFolder, QString::fromStdString(setup.Environment().homeFolder));
    EXPECT_TRUE(askedCurrent.isEmpty());
    EXPECT_TRUE(wizard.preview->isVisible());
    EXPECT_TRUE(wizard.textPreview->toPlainText().startsWith("Month;Sales\n1;10"));
    ASSERT_TRUE(wizard.tablePreview->model());
    // Three columns although the header names two: the row with an extra cell gives the preview a
    // third column.
    EXPECT_EQ(wizard.tablePreview->model()->columnCount(), 3) << "the rows cut into cells";
    // Section 1 is titled "Sales" because the first row is taken as column names.
    EXPECT_EQ(wizard.tablePreview->model()->headerData(1, Qt::Horizontal).toString(), "Sales");
    EXPECT_FALSE(wizard.problem->isVisible());
    EXPECT_TRUE(wizard.importSetting->isVisible());
    EXPECT_TRUE(wizard.textOptions->isVisible());
    EXPECT_FALSE(wizard.sheetOptions->isVisible());
    EXPECT_EQ(wizard.separator->currentText(), ";");
    EXPECT_EQ(wizard.quoteCharacter->text(), "\"");
    EXPECT_EQ(wizard.decimalMark->currentText(), ".");
    EXPECT_TRUE(wizard.firstRowAreNames->isChecked());
    EXPECT_EQ(wizard.firstRowAreNames->text(), "First row contains column names");
    EXPECT_TRUE(wizard.skipEmptyLines->isChecked());
    EXPECT_TRUE(wizard.nextButton->isEnabled());
    // After a file is chosen, its folder is kept in LastFolder, where the next wizard starts.
    EXPECT_EQ(TFImportWizard::LastFolder(), folder.path()) << "remembered for the next import";

    // A changed control writes the table and the settings and cuts the preview anew.
    wizard.quoteCharacter->setText("'");
    // The quote character is stored as Delimiter, in both the table and the settings. The field
    // separator is stored separately, as Separator.
    EXPECT_EQ(rows.Delimiter, "'");
    EXPECT_EQ(setup.Delimiter, "'");
    wizard.separator->setEditText(",");
    EXPECT_EQ(rows.Separator, ",");
    // No line of the file contains a comma, so with "," as the separator each line stays one cell
    // and the preview has one column.
    EXPECT_EQ(wizard.tablePreview->model()->columnCount(), 1);
    // Put back to ";" before the analysis, which the expectations below depend on.
    wizard.separator->setEditText(";");
    // Fixed-length mode disables the separator and quote controls, and unchecking it enables them
    // again.
    wizard.fixLength->setChecked(true);
    EXPECT_FALSE(wizard.separator->isEnabled());
    EXPECT_FALSE(wizard.quoteCharacter->isEnabled());
    wizard.fixLength->setChecked(false);
    EXPECT_TRUE(wizard.separator->isEnabled());

    // Next moves to the analysis page, which relabels Next as Finish and enables Previous.
    QTest::mouseClick(wizard.nextButton, Qt::LeftButton);
    ASSERT_TRUE(wizard.OnAnalysisPage());
    EXPECT_EQ(wizard.nextButton->text(), "Finish");
    EXPECT_TRUE(wizard.previousButton->isEnabled());
    ASSERT_EQ(wizard.columns->topLevelItemCount(), 2);
    const QTreeWidgetItem* sales = wizard.columns->topLevelItem(1);
    // Each column row gives the column number with a dot, its title, its detected type and the
    // first value. The word "x" leaves Sales typed as text.
    EXPECT_EQ(sales->text(0), "2.");
    EXPECT_EQ(sales->text(1), "Sales");
    EXPECT_EQ(sales->text(2), "text");
    EXPECT_EQ(sales->text(3), "10");
    EXPECT_FALSE(sales->icon(0).isNull());
    EXPECT_EQ(wizard.columns->headerItem()->text(3), "Value example");
    EXPECT_EQ(wizard.skipped->headerItem()->text(2), "Rejection reason");
    // Two rows are rejected. The first is the three-cell row, whose reason gives its cell count
    // and the header's count of 2.
    ASSERT_EQ(wizard.skipped->topLevelItemCount(), 2);
    EXPECT_EQ(wizard.skipped->topLevelItem(0)->text(1), "4;13;extra");
    EXPECT_EQ(wizard.skipped->topLevelItem(0)->text(2),
              "Different column count (3). Default column count is 2.");
    // The counters read [3/2], which matches the three rows the table holds after Finish and the
    // two rejected rows listed above.
    EXPECT_EQ(wizard.counters->text(), "[3/2]");
    EXPECT_TRUE(wizard.nextButton->isEnabled());

    // Going back and then forward again lands on the analysis page, so the second click of the
    // next pair is Finish.
    QTest::mouseClick(wizard.previousButton, Qt::LeftButton);
    EXPECT_FALSE(wizard.OnAnalysisPage());
    EXPECT_EQ(wizard.nextButton->text(), "Next");
    QTest::mouseClick(wizard.nextButton, Qt::LeftButton);
    QTest::mouseClick(wizard.nextButton, Qt::LeftButton);  // "Finish"
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Three rows reach the table, and the whole run leaves no message in the sink.
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_TRUE(messages.Entries().empty());
}

// The file's own format wins over the wizard's start values. The comma separator and the titles
// are detected even though the table starts with FirstRowAreNames false.
TEST_F(DataDialogs, ImportWizardTakesTheFormatOfACsvFile) {
    const QString file = QString::fromStdString(
        (std::filesystem::path(QUORVANE_TEST_DATA) / "import/quoted.csv").string());
    TTxtRows rows(setup);
    rows.FirstRowAreNames = false;
    TFImportWizard wizard(rows, setup, messages);
    wizard.FileDialog = [&](const QString&, const QString&) { return file; };
    ASSERT_TRUE(wizard.ChooseImportFile());
    EXPECT_EQ(wizard.separator->currentText(), ",");
    EXPECT_TRUE(wizard.firstRowAreNames->isChecked()) << "titles above numbers";
    ASSERT_TRUE(wizard.tablePreview->model());
    EXPECT_EQ(wizard.tablePreview->model()->columnCount(), 3);
    // The title "station, river" contains a comma yet stays one header, so quoted fields are kept
    // whole when rows are split.
    EXPECT_EQ(wizard.tablePreview->model()->headerData(2, Qt::Horizontal).toString(),
              "station, river");
    // Columns are sized to their content, so the long third title makes its section wider than the
    // first.
    EXPECT_GT(wizard.tablePreview->horizontalHeader()->sectionSize(2),
              wizard.tablePreview->horizontalHeader()->sectionSize(0))
        << "columns as wide as their content";
    // The detected "," applies to this file only; the settings keep ";".
    EXPECT_EQ(setup.Separator, ";") << "what is found is not a setting";
    // Next is called directly on a wizard that was never shown. Only the page change and the
    // counters matter here.
    wizard.Next();
    ASSERT_TRUE(wizard.OnAnalysisPage());
    EXPECT_EQ(wizard.counters->text(), "[6/1]");
}

// A file's problem is reported as soon as it is chosen, before Next. A binary file also hides the
// preview.
TEST_F(DataDialogs, ImportWizardShowsAFilesProblemAtOnce) {
    const QString file = Path("short.csv");
    // One line, only a header, is fewer than the three rows an import needs.
    WriteFile(file, "year,flow\n");
    TTxtRows rows(setup);
    TFImportWizard wizard(rows, setup, messages);
    wizard.FileDialog = [&](const QString&, const QString&) { return file; };
    // Shown so that isVisible on the problem label and the preview reflects their real state.
    wizard.show();
    ASSERT_TRUE(wizard.ChooseImportFile());
    EXPECT_TRUE(wizard.problem->isVisible()) << "before \"Next\"";
    EXPECT_EQ(wizard.problem->text(), "The file has only 1 line; an import needs at least 3 rows.");
    const QString binary = QString::fromStdString(
        (std::filesystem::path(QUORVANE_TEST_DATA) / "import/binary.txt").string());
    wizard.FileDialog = [&](const QString&, const QString&) { return binary; };
    // Choosing a second file replaces the problem text instead of keeping the first one.
    ASSERT_TRUE(wizard.ChooseImportFile());
    EXPECT_TRUE(wizard.problem->text().contains("binary"));
    EXPECT_FALSE(wizard.preview->isVisible());
}

// The SheetDialog hook takes the place of the sheet choice dialog. It records the offered names
// and picks index 0.
TEST_F(DataDialogs, ImportWizardWithASpreadsheetAsksForTheSheet) {
    const QString sheetFile = QString::fromStdString(
        (std::filesystem::path(QUORVANE_TEST_DATA) / "import/table.ods").string());
    ASSERT_TRUE(QFileInfo::exists(sheetFile));
    TTxtRows rows(setup);
    TFImportWizard wizard(rows, setup, messages);
    QStringList offered;
    wizard.FileDialog = [&](const QString&, const QString&) { return sheetFile; };
    wizard.SheetDialog = [&](const QStringList& sheets) {
        offered = sheets;
        return 0;
    };
    ASSERT_TRUE(wizard.ChooseImportFile());
    ASSERT_GE(offered.size(), 2) << "every sheet is offered";
    // The picked index decides rows.SheetName, and a spreadsheet is previewed in the table view
    // rather than the text view.
    EXPECT_EQ(rows.SheetName, offered.front().toStdString());
    EXPECT_EQ(wizard.preview->currentWidget(), wizard.tablePreview);
    ASSERT_TRUE(wizard.tablePreview->model());
    EXPECT_GT(wizard.tablePreview->model()->rowCount(), 0);
    // The sheet combo box repeats every offered name, with the picked one current.
    EXPECT_EQ(wizard.sheet->count(), offered.size());
    EXPECT_EQ(wizard.sheet->currentText(), offered.front());
    EXPECT_TRUE(wizard.sheetFirstRowAreNames->isChecked()) << "titles above numbers";
    EXPECT_TRUE(rows.ExcelFirstRowAreNames);

    // The options: into the table and the settings (not the sheet name); the
    // preview is read anew.
    wizard.sheetFirstRowAreNames->setChecked(false);
    // The first-row check box writes to both the table and the settings.
    EXPECT_FALSE(rows.ExcelFirstRowAreNames);
    EXPECT_FALSE(setup.ExcelFirstRowAreNames);
    // Changing the sheet writes only the table's SheetName. A new table built from the same
    // settings does not pick it up.
    wizard.sheet->setCurrentIndex(1);
    EXPECT_EQ(rows.SheetName, offered[1].toStdString());
    EXPECT_EQ(TTxtRows(setup).SheetName, "") << "the sheet name stays with the table";
}

// A .dat file is not a kind the wizard imports. The preview and import settings stay hidden and
// the problem label appears. Next stays enabled because the file exists, but it does not leave the
// first page.
TEST_F(DataDialogs, ImportWizardCannotGoOnWithAnotherKindOfFile) {
    const QString file = Path("notes.dat");
    WriteFile(file, "1;2\n3;4\n5;6\n");
    TTxtRows rows(setup);
    TFImportWizard wizard(rows, setup, messages);
    wizard.FileDialog = [&](const QString&, const QString&) { return file; };
    ASSERT_TRUE(wizard.ChooseImportFile());
    // isVisibleTo is used because the wizard is never shown; it reports whether the widget would
    // be visible once its parent is.
    EXPECT_FALSE(wizard.preview->isVisibleTo(&wizard)) << "nothing to preview";
    EXPECT_FALSE(wizard.importSetting->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.problem->isVisibleTo(&wizard)) << "says what can be imported";
    EXPECT_TRUE(wizard.nextButton->isEnabled()) << "the file exists";
    wizard.Next();
    EXPECT_FALSE(wizard.OnAnalysisPage());
    // A file dialog returning no name counts as Cancel. ChooseImportFile returns false, and the
    // previous file name stays in the field.
    wizard.FileDialog = [](const QString&, const QString&) { return QString(); };
    EXPECT_FALSE(wizard.ChooseImportFile()) << "Cancel";
    EXPECT_EQ(wizard.fileName->text(), file);
}

TEST_F(DataDialogs, SheetChoice) {
    TFSheetChoice sheets({"one", "two"});
    EXPECT_EQ(sheets.windowTitle(), "Select sheet name for Excel file");
    EXPECT_EQ(sheets.ChosenIndex(), 0) << "the first sheet is preselected";
}

// --- make time serie ---------------------------------------------------------------

// A checked table: month names, sales, yield, quarter keys.
TTxtRows SalesTable(const TSetup& setup, const std::string& fileName = {}) {
    TTxtRows rows(setup);
    rows.FileName = fileName;
    // Eight rows. For i = 3: name "m3", sales 10 + 9 % 5 = 14, yield 3, key 3 % 4 + 1 = 4 over
    // 2020 + 3 / 4 = 2020, giving "4/2020". For i = 5: sales 10 + 25 % 5 = 10 and key "2/2021".
    for (int i = 0; i < 8; ++i) {
        TTxtRow row;
        // Columns 0 and 3 are typed as text and columns 1 and 2 as numbers. Only the number
        // columns are offered for Y and M.
        row.Columns = {
            {"m" + std::to_string(i), TColumnType::Text},
            {std::to_string(10 + i * i % 5), TColumnType::Number},
            {std::to_string(i), TColumnType::Number},
            {std::to_string(i % 4 + 1) + "/" + std::to_string(2020 + i / 4), TColumnType::Text}};
        rows.Rows.push_back(row);
    }
    // The titles are set directly. The lowercase "yield" is the one the tests below expect as the
    // preselected Y column.
    rows.Titles = {"Name", "Sales", "yield", "Key"};
    return rows;
}

// A column titled Time is preselected for X, while Y still goes to the yield column.
TEST_F(DataDialogs, MakeTimeSeriePreselectsTheColumnTitledTime) {
    TTxtRows rows = SalesTable(setup);
    rows.Titles = {"Time", "Sales", "yield", "Key"};
    TFMakeTimeSerie dialog(rows, setup, setup, messages);
    EXPECT_EQ(dialog.xColumn->currentText(), "Field nr. 1. (Time)");
    EXPECT_EQ(dialog.yColumn->currentText(), "Field nr. 3. (yield)");
}

TEST_F(DataDialogs, MakeTimeSerieOffersTheColumnsAndPreselectsY) {
    const QString file = Path("sales.txt");
    // A .txr file with the data file's base name sits beside it and supplies the dialog's title
    // and Y title.
    WriteFile(Path("sales.txr"), "[common]\ntitle=Sales\ny_title=pcs\n");
    TTxtRows rows = SalesTable(setup, file.toStdString());
    TFMakeTimeSerie dialog(rows, setup, setup, messages);
    EXPECT_EQ(dialog.windowTitle(), "Make TIME SERIE");
    // X offers every column and Y and M only the two number columns. Each list starts with a blank
    // item, and fields are numbered from 1.
    EXPECT_EQ(Items(dialog.xColumn), (QStringList{"", "Field nr. 1. (Name)", "Field nr. 2. (Sales)",
                                                  "Field nr. 3. (yield)", "Field nr. 4. (Key)"}));
    EXPECT_EQ(Items(dialog.yColumn),
              (QStringList{"", "Field nr. 2. (Sales)", "Field nr. 3. (yield)"}));
    EXPECT_EQ(Items(dialog.mColumn), Items(dialog.yColumn));
    // Index 0 is the blank item, meaning no X column.
    EXPECT_EQ(dialog.xColumn->currentIndex(), 0) << "nothing preselected";
    EXPECT_EQ(dialog.yColumn->currentText(), "Field nr. 3. (yield)") << "titled y…";
    EXPECT_EQ(dialog.title->text(), "Sales") << "from the .txr file";
    EXPECT_EQ(dialog.yTitle->text(), "pcs");
    EXPECT_EQ(Items(dialog.dateFunction), (QStringList{"ID (order)", "Mask"}));
    EXPECT_EQ(Items(dialog.periodLength),
              (QStringList{"Month by year", "Month by quarter", "Quarter",
                           "Frequency (no key column)", "Date: month of year", "Date: quarter",
                           "Date: week of year", "Date: day of week"}));
    EXPECT_EQ(dialog.seasonalMask->count(), 11);
    EXPECT_EQ(dialog.seasonalMask->currentText().toStdString(), setup.SeasonalMask);
    EXPECT_EQ(dialog.offset->text().toStdString(), std::to_string(setup.XFromDateString_IDOffset));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    // Choosing the blank Y item disables OK.
    dialog.yColumn->setCurrentIndex(0);
    EXPECT_FALSE(dialog.okButton->isEnabled()) << "OK needs a Y column";

    // Shown before the visibility checks. The converting and seasonal groups stay hidden until
    // Advanced is clicked.
    dialog.show();
    EXPECT_FALSE(dialog.converting->isVisible());
    EXPECT_FALSE(dialog.seasonal->isVisible());
    QTest::mouseClick(dialog.advanced, Qt::LeftButton);
    EXPECT_TRUE(dialog.converting->isVisible());
    EXPECT_TRUE(dialog.seasonal->isVisible());
    EXPECT_FALSE(dialog.seasonalColumn->isEnabled());
    // For period 0 ("Month by year"), seasonal support enables the key column and the mask but not
    // the frequency.
    dialog.seasonalSupport->setChecked(true);
    EXPECT_TRUE(dialog.seasonalColumn->isEnabled());
    EXPECT_TRUE(dialog.seasonalMask->isEnabled());
    EXPECT_FALSE(dialog.seasonalFrequency->isEnabled());
    // A plain frequency needs no key column or mask; a date column no mask.
    dialog.periodLength->setCurrentIndex(3);
    EXPECT_FALSE(dialog.seasonalColumn->isEnabled());
    EXPECT_FALSE(dialog.seasonalMask->isEnabled());
    EXPECT_TRUE(dialog.seasonalFrequency->isEnabled());
    EXPECT_TRUE(dialog.firstSeason->isEnabled());
    // The first season is bounded by the frequency: a frequency of 4 sets its maximum to 4.
    dialog.seasonalFrequency->setValue(4);
    EXPECT_EQ(dialog.firstSeason->maximum(), 4);
    // Index 4, "Date: month of year", takes a key column but neither a mask nor a first season.
    dialog.periodLength->setCurrentIndex(4);
    EXPECT_TRUE(dialog.seasonalColumn->isEnabled());
    EXPECT_FALSE(dialog.seasonalMask->isEnabled());
    EXPECT_FALSE(dialog.firstSeason->isEnabled());
}

// With the frequency period, Ok stores -1 for the key column even though one was picked, and keeps
// frequency 2 and first season 2.
TEST_F(DataDialogs, MakeTimeSerieWithAFrequencyWritesItsSeasons) {
    TTxtRows rows = SalesTable(setup);
    TFMakeTimeSerie dialog(rows, setup, setup, messages);
    dialog.yColumn->setCurrentIndex(1);
    dialog.seasonalSupport->setChecked(true);
    dialog.seasonalColumn->setCurrentIndex(4);
    dialog.periodLength->setCurrentIndex(3);
    dialog.seasonalFrequency->setValue(2);
    dialog.firstSeason->setValue(2);
    dialog.Ok();
    // The message count is printed when the dialog is not accepted, to show whether an error
    // message was raised.
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << messages.Entries().size();
    EXPECT_EQ(rows.SeasonalPeriodLength, 3);
    EXPECT_EQ(rows.XSeasonalColumn, -1) << "a frequency takes no key column";
    EXPECT_EQ(rows.SeasonalFrequency, 2);
    EXPECT_EQ(rows.SeasonalFirstSeason, 2);
}

TEST_F(DataDialogs, MakeTimeSerieOkWritesTheChoices) {
    // Changed before the dialog is built. ShowForecast must then appear in the dialog's own Setup.
    setup.XFromDateString_IDOffset = 1;
    setup.ShowForecast = true;
    TTxtRows rows = SalesTable(setup);
    TFMakeTimeSerie dialog(rows, setup, setup, messages);
    EXPECT_TRUE(dialog.Setup().ShowForecast) << "the new project starts from a copy";
    dialog.title->setText("Quarterly");
    // X labels index 1 is "Field nr. 1.", stored as column 0. X stays on the blank item and is
    // stored as -1.
    dialog.xLabelsColumn->setCurrentIndex(1);
    // Y index 1 is Sales, written as the string "1", its zero-based column. M index 2 is yield,
    // stored as column 2.
    dialog.yColumn->setCurrentIndex(1);
    dialog.mColumn->setCurrentIndex(2);
    dialog.seasonalSupport->setChecked(true);
    // Combo index 4 is the key column, stored as 3, because the leading blank item shifts every
    // index by one.
    dialog.seasonalColumn->setCurrentIndex(4);
    dialog.seasonalMask->setEditText("q/y");
    // Period index 2 ("Quarter") is stored unchanged as SeasonalPeriodLength.
    dialog.periodLength->setCurrentIndex(2);
    dialog.Ok();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << messages.Entries().size();
    EXPECT_EQ(rows.Remark.Title, "Quarterly");
    EXPECT_EQ(rows.XColumn, -1);
    EXPECT_EQ(rows.XLabelsColumn, 0);
    EXPECT_EQ(rows.YColumns, std::vector<std::string>{"1"});
    EXPECT_EQ(rows.MColumn, 2);
    EXPECT_TRUE(rows.SeasonalSupport);
    EXPECT_EQ(rows.XSeasonalColumn, 3);
    EXPECT_EQ(rows.SeasonalMask, "q/y");
    EXPECT_EQ(rows.SeasonalPeriodLength, 2);

    // Keys of one season each are refused and the dialog stays open.
    TTxtRows single = SalesTable(setup);
    TFMakeTimeSerie again(single, setup, setup, messages);
    again.yColumn->setCurrentIndex(1);
    again.seasonalSupport->setChecked(true);
    again.seasonalColumn->setCurrentIndex(1);  // the names: not keys
    again.seasonalMask->setEditText("q/y");
    again.periodLength->setCurrentIndex(2);
    // Cleared so that only the error from this Ok is counted.
    messages.Clear();
    again.Ok();
    EXPECT_NE(again.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

TEST_F(DataDialogs, MoreAxisValuesComeFromTheOrderedList) {
    TTxtRows rows = SalesTable(setup);
    TFMakeTimeSerie dialog(rows, setup, setup, messages);
    // More axis needs at least two number columns, and Sales and yield make two.
    EXPECT_TRUE(dialog.moreAxis->isEnabled()) << "two number columns";
    // The MoreAxisDialog hook takes the place of the modal list. Moving row 0 down puts yield
    // before Sales, and true means OK.
    dialog.MoreAxisDialog = [](TMoreAxisList& list) {
        list.MoveDown(0);  // yield first
        return true;
    };
    dialog.OpenMoreAxis();
    // After OK, the Y combo box gains a "More axis values.." item with an icon and selects it.
    EXPECT_TRUE(dialog.MoreAxisMode());
    EXPECT_EQ(dialog.yColumn->currentText(), "More axis values..");
    EXPECT_FALSE(dialog.yColumn->itemIcon(dialog.yColumn->currentIndex()).isNull());
    // Picking another Y item afterwards does not change the result. Ok still writes the list
    // order, yield (2) then Sales (1).
    dialog.yColumn->setCurrentIndex(1);  // whichever Y item is chosen
    dialog.Ok();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rows.YColumns, (std::vector<std::string>{"2", "1"}));

    // A hook that unchecks every row and returns false (Cancel) removes the item and ends
    // more-axis mode.
    dialog.MoreAxisDialog = [](TMoreAxisList& list) {
        list.UncheckAll();
        return false;
    };
    dialog.OpenMoreAxis();
    EXPECT_FALSE(dialog.MoreAxisMode()) << "Cancel removes the item";
    EXPECT_EQ(dialog.yColumn->findText("More axis values.."), -1);
}

TEST_F(DataDialogs, MoreAxisListMovesChecksAndNeedsTwoColumns) {
    TTxtRows rows = SalesTable(setup);
    // The list is built over the table's number columns, so it has two rows, Sales then yield.
    TMoreAxisList list(rows);
    TFMoreAxis dialog(list, messages);
    EXPECT_EQ(dialog.windowTitle(), "More Y axis selection");
    ASSERT_EQ(dialog.tree->topLevelItemCount(), 2);
    // Column 2 holds the keys and is hidden, and column 1 shows the field names. The first row is
    // in bold.
    EXPECT_TRUE(dialog.tree->isColumnHidden(2)) << "the keys are hidden";
    EXPECT_TRUE(dialog.tree->topLevelItem(0)->font(1).bold()) << "the original data";
    EXPECT_EQ(dialog.tree->topLevelItem(0)->checkState(0), Qt::Checked);
    // With the first row current, Move up is disabled.
    EXPECT_FALSE(dialog.moveUp->isEnabled()) << "on the first row";
    EXPECT_TRUE(dialog.moveDown->isEnabled());
    // Move down swaps the two rows and keeps the moved row current, now last. Move down turns
    // disabled, and SelectedKeys lists 2 before 1.
    QTest::mouseClick(dialog.moveDown, Qt::LeftButton);
    EXPECT_EQ(dialog.tree->topLevelItem(0)->text(1), "Field nr. 3. (yield)");
    EXPECT_EQ(dialog.tree->currentItem(), dialog.tree->topLevelItem(1)) << "the moved row";
    EXPECT_FALSE(dialog.moveDown->isEnabled()) << "on the last row";
    EXPECT_EQ(list.SelectedKeys(), (std::vector<int>{2, 1}));

    // Unchecking a row drops its key from SelectedKeys, leaving one column, fewer than OK accepts.
    dialog.tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(list.SelectedKeys(), std::vector<int>{1});
    // OK with a single column gives one information message and leaves the dialog open.
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              std::vector<std::string>{"You must select at least 2 column."});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    EXPECT_TRUE(list.SelectedKeys().empty()) << "Cancel unchecks every row";
}

}  // namespace
}  // namespace qv
