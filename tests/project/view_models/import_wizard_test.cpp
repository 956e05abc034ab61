#include "project/view_models/import_wizard.h"

#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using ImportWizard = TTestFolder;

TEST_F(ImportWizard, TheFileDialogStartsInTheLastFolderWhenAsked) {
    const std::string home = (dir / "home").string();
    const std::string last = (dir / "last").string();
    std::filesystem::create_directories(last);
    EXPECT_EQ(ImportDialogFolder(true, last, home), last);
    EXPECT_EQ(ImportDialogFolder(false, last, home), home);
    EXPECT_EQ(ImportDialogFolder(true, "", home), home) << "nothing chosen yet";
    EXPECT_EQ(ImportDialogFolder(true, (dir / "gone").string(), home), home);
}

TEST_F(ImportWizard, FileKindsAndNext) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    for (const char* name : {"a.txt", "b.PRN", "c.xlsx", "d.ods", "e.xls", "f.xml", "g.dat"})
        WriteFile(dir / name, "x");
    const std::pair<const char*, TImportFileKind> kinds[] = {
        {"a.txt", TImportFileKind::Text},         {"b.PRN", TImportFileKind::Text},
        {"c.xlsx", TImportFileKind::Spreadsheet}, {"d.ods", TImportFileKind::Spreadsheet},
        {"e.xls", TImportFileKind::Spreadsheet},  {"f.xml", TImportFileKind::Other},
        {"g.dat", TImportFileKind::Other},        {"missing.txt", TImportFileKind::Missing}};
    for (const auto& [name, kind] : kinds) {
        rows.FileName = (dir / name).string();
        EXPECT_EQ(ImportFileKind(rows), kind) << name;
        EXPECT_EQ(ImportCanGoNext(rows.FileName), kind != TImportFileKind::Missing) << name;
    }
    EXPECT_FALSE(ImportCanGoNext(dir.string())) << "a folder is no file";
    EXPECT_FALSE(ImportCanGoNext(""));
}

TEST_F(ImportWizard, TheAnalysisListsColumnsAndSkippedRows) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    rows.FileName = (dir / "sales.txt").string();
    WriteFile(rows.FileName,
              "Month;Name;Sales\n-----\n1;Jan;2,5\n2;Feb;3\n3;Mar\n4;Apr;<NULL>\n\n5;May;6\n");
    TRecordingMessageSink messages;
    const TImportAnalysis analysis = AnalyzeImportFile(rows, messages);
    EXPECT_TRUE(messages.Entries().empty());
    ASSERT_EQ(analysis.Columns.size(), 3u);
    const std::vector<std::vector<std::string>> expected{{"1.", "Month", "number", "1"},
                                                         {"2.", "Name", "text", "Jan"},
                                                         {"3.", "Sales", "number", "2.5"}};
    for (size_t c = 0; c < 3; ++c) {
        const TImportColumnEntry& column = analysis.Columns[c];
        EXPECT_EQ((std::vector<std::string>{column.Number, column.Title, column.TypeName,
                                            column.ValueExample}),
                  expected[c]);
    }
    EXPECT_EQ(analysis.Columns[1].Type, TColumnType::Text);
    ASSERT_EQ(analysis.Skipped.size(), 3u);
    EXPECT_EQ(analysis.Skipped[0].Number, "1.");
    EXPECT_EQ(analysis.Skipped[0].Text, "-----");
    EXPECT_EQ(analysis.Skipped[0].Reason, "Equivalent characters in row.");
    EXPECT_EQ(analysis.Skipped[1].Text, "3;Mar");
    EXPECT_EQ(analysis.Skipped[2].Reason, "First row with columns caption (deleted).");
    EXPECT_EQ(analysis.Counters, "[4/3]");
    EXPECT_TRUE(analysis.CanFinish());
    EXPECT_EQ(rows.CellText(2, 2), "") << "the null text is imported empty";

    // A file without data lists no column: "Finish" stays disabled.
    WriteFile(rows.FileName, "a;b\n1;2\n");
    const TImportAnalysis few = AnalyzeImportFile(rows, messages);
    EXPECT_FALSE(few.CanFinish());
    EXPECT_EQ(few.Counters, "[0/0]");
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u) << "too few rows are reported";
}

TEST_F(ImportWizard, FinishDropsTheChoicesOfAnEarlierTimeSerie) {
    TSetup setup = DefaultSetup();
    TTxtRows rows = RowsOf(setup, {{"1", ""}, {"2", ""}, {"3", ""}}, TColumnType::Number);
    // The choices of a time serie made earlier from other data name columns
    // that this import does not fill.
    rows.XColumn = 1;
    rows.MColumn = 1;
    rows.YColumns = {"0"};
    rows.SeasonalSupport = true;
    TRecordingMessageSink messages;
    EXPECT_TRUE(FinishImport(rows, messages));
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_EQ(rows.XColumn, -1);
    EXPECT_EQ(rows.MColumn, -1);
    EXPECT_TRUE(rows.YColumns.empty());
    EXPECT_FALSE(rows.SeasonalSupport);

    TTxtRows none(setup);
    EXPECT_FALSE(FinishImport(none, messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error), std::vector<std::string>{"No data for import."});
}

TEST_F(ImportWizard, OptionDialogsWriteTheTableAndTheSettings) {
    TSetup global = DefaultSetup();
    TTxtRows rows(global);
    EXPECT_EQ(SeparatorItems(), (std::vector<std::string>{"<tab>", ";"}));
    TTextImportOptions text = TextImportOptionsOf(rows);
    EXPECT_EQ(text.Separator, global.Separator);
    text = {false, true, "<tab>", "'"};
    ApplyTextImportOptions(text, rows, global);
    EXPECT_FALSE(rows.FirstRowAreNames);
    EXPECT_TRUE(rows.FixLength);
    EXPECT_EQ(rows.Separator, "<tab>");
    EXPECT_EQ(rows.Delimiter, "'");
    EXPECT_FALSE(global.FirstRowAreNames);
    EXPECT_TRUE(global.FixLength);
    EXPECT_EQ(global.Separator, "<tab>");
    EXPECT_EQ(global.Delimiter, "'");
    EXPECT_EQ(TTxtRows(global).Separator, "<tab>") << "the default of the next import";

    TExcelImportOptions excel{true, "Sheet2", "P", "E", "P10", "E10"};
    ApplyExcelImportOptions(excel, rows, global);
    EXPECT_TRUE(rows.ExcelFirstRowAreNames);
    EXPECT_EQ(rows.SheetName, "Sheet2");
    EXPECT_EQ(rows.ExcelOptionsText(),
              "First row contains column names = true | SheetName = Sheet2 | Provider = P | "
              "Extended properties = E | Provider2010 = P10 | Extended properties2010 = E10 | ");
    EXPECT_TRUE(global.ExcelFirstRowAreNames);
    EXPECT_EQ(global.ExcelProvider, "P");
    EXPECT_EQ(global.ExcelExtended, "E");
    EXPECT_EQ(global.ExcelProvider2010, "P10");
    EXPECT_EQ(global.ExcelExtended2010, "E10");
    EXPECT_EQ(TTxtRows(global).SheetName, "") << "the sheet name stays with the table";
    const TExcelImportOptions back = ExcelImportOptionsOf(rows);
    EXPECT_EQ(back.SheetName, "Sheet2");
    EXPECT_EQ(back.Provider2010, "P10");
}

}  // namespace
}  // namespace qv
