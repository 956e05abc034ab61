/*
 * Checks the import wizard's view model, which works on a TTxtRows table and the settings in a
 * TSetup. It covers picking the dialog's start folder, sorting a file into a kind, and detecting
 * text options from a file. It also checks the preview and its reported problems, and the analysis
 * that lists columns and skipped rows. Finishing an import, and writing changed options back to
 * the table and the settings, close the set. Files are written into a fresh test folder, or taken
 * from the QUORVANE_TEST_DATA folder for fixtures such as spreadsheets and binaries.
 */
#include "project/view_models/import_wizard.h"

#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using ImportWizard = TTestFolder;

TEST_F(ImportWizard, TheFileDialogStartsInTheLastFolderWhenAsked) {
    const std::string home = (dir / "home").string();
    const std::string last = (dir / "last").string();
    // Only the last folder is created, so "home" is returned whether or not it exists, while a
    // last folder must exist to be chosen.
    std::filesystem::create_directories(last);
    EXPECT_EQ(ImportDialogFolder(true, last, home), last);
    EXPECT_EQ(ImportDialogFolder(false, last, home), home);
    EXPECT_EQ(ImportDialogFolder(true, "", home), home) << "nothing chosen yet";
    // A remembered folder that no longer exists falls back to home.
    EXPECT_EQ(ImportDialogFolder(true, (dir / "gone").string(), home), home);
}

TEST_F(ImportWizard, FileKindsAndNext) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    // Every file is written so that its kind is judged by extension on an existing file.
    // Upper-case extensions are included to cover case-insensitive matching.
    for (const char* name :
         {"a.txt", "b.PRN", "c.xlsx", "d.ods", "e.xls", "f.xml", "g.dat", "h.CSV"})
        WriteFile(dir / name, "x");
    const std::pair<const char*, TImportFileKind> kinds[] = {
        {"a.txt", TImportFileKind::Text},         {"b.PRN", TImportFileKind::Text},
        {"h.CSV", TImportFileKind::Text},         {"c.xlsx", TImportFileKind::Spreadsheet},
        {"d.ods", TImportFileKind::Spreadsheet},  {"e.xls", TImportFileKind::Spreadsheet},
        {"f.xml", TImportFileKind::Other},        {"g.dat", TImportFileKind::Other},
        {"missing.txt", TImportFileKind::Missing}};
    for (const auto& [name, kind] : kinds) {
        rows.FileName = (dir / name).string();
        EXPECT_EQ(ImportFileKind(rows), kind) << name;
        // Going next needs only an existing file: .xml and .dat files are of kind Other yet still
        // allow Next.
        EXPECT_EQ(ImportCanGoNext(rows.FileName), kind != TImportFileKind::Missing) << name;
    }
    EXPECT_FALSE(ImportCanGoNext(dir.string())) << "a folder is no file";
    EXPECT_FALSE(ImportCanGoNext(""));
}

TEST_F(ImportWizard, TheAnalysisListsColumnsAndSkippedRows) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    rows.FileName = (dir / "sales.txt").string();
    // The data has a title row, a row of dashes, a short row "3;Mar", a <NULL> cell, an empty line
    // and a decimal comma in "2,5".
    WriteFile(rows.FileName,
              "Month;Name;Sales\n-----\n1;Jan;2,5\n2;Feb;3\n3;Mar\n4;Apr;<NULL>\n\n5;May;6\n");
    TRecordingMessageSink messages;
    const TImportAnalysis analysis = AnalyzeImportFile(rows, messages);
    EXPECT_TRUE(messages.Entries().empty());
    ASSERT_EQ(analysis.Columns.size(), 3u);
    // The example value of Sales shows the decimal comma "2,5" read as the number 2.5.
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
    // The three skipped rows are the dash row, the short row and the title row. The empty line is
    // dropped without being listed.
    ASSERT_EQ(analysis.Skipped.size(), 3u);
    EXPECT_EQ(analysis.Skipped[0].Number, "1.");
    EXPECT_EQ(analysis.Skipped[0].Text, "-----");
    EXPECT_EQ(analysis.Skipped[0].Reason, "Equivalent characters in row.");
    EXPECT_EQ(analysis.Skipped[1].Text, "3;Mar");
    EXPECT_EQ(analysis.Skipped[2].Reason, "First row with columns caption (deleted).");
    EXPECT_EQ(analysis.Counters, "[4/3]");
    EXPECT_TRUE(analysis.CanFinish());
    // Data row 2 is "4;Apr;<NULL>" once the title, dash and short rows are gone. Its third cell,
    // the null text, reads back empty.
    EXPECT_EQ(rows.CellText(2, 2), "") << "the null text is imported empty";

    // A file without data lists no column: "Finish" stays disabled.
    WriteFile(rows.FileName, "a;b\n1;2\n");
    // A title row and one data row are too few to analyse, so no column is listed, the counters
    // read [0/0] and one error is reported.
    const TImportAnalysis few = AnalyzeImportFile(rows, messages);
    EXPECT_FALSE(few.CanFinish());
    EXPECT_EQ(few.Counters, "[0/0]");
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u) << "too few rows are reported";
}

TEST_F(ImportWizard, FinishDropsTheChoicesOfAnEarlierTimeSerie) {
    TSetup setup = DefaultSetup();
    // Builds a table of three rows of two number columns, with the second column empty.
    TTxtRows rows = RowsOf(setup, {{"1", ""}, {"2", ""}, {"3", ""}}, TColumnType::Number);
    // The choices of a time serie made earlier from other data name columns
    // that this import does not fill.
    rows.XColumn = 1;
    rows.MColumn = 1;
    rows.YColumns = {"0"};
    rows.SeasonalSupport = true;
    TRecordingMessageSink messages;
    // Finishing clears the earlier time serie's choices: the X and M columns go back to -1, the Y
    // columns empty and seasonal support off.
    EXPECT_TRUE(FinishImport(rows, messages));
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_EQ(rows.XColumn, -1);
    EXPECT_EQ(rows.MColumn, -1);
    EXPECT_TRUE(rows.YColumns.empty());
    EXPECT_FALSE(rows.SeasonalSupport);

    TTxtRows none(setup);
    // A table with no rows cannot finish and reports "No data for import.".
    EXPECT_FALSE(FinishImport(none, messages));
    EXPECT_EQ(messages.Texts(TMessageKind::Error), std::vector<std::string>{"No data for import."});
}

TEST_F(ImportWizard, TheFileDialogOffersEveryImportableKind) {
    const std::string filter = kImportFileFilter;
    for (const char* pattern : {"*.txt", "*.csv", "*.prn", "*.xls", "*.xlsx", "*.ods"})
        EXPECT_NE(filter.find(std::string("(") + pattern + ")"), std::string::npos) << pattern;
    // The first filter entry offers all six patterns together, so any importable file is visible
    // at once.
    EXPECT_TRUE(filter.starts_with("Data files (*.txt *.csv *.prn *.xls *.xlsx *.ods)"));
}

TEST_F(ImportWizard, TheOptionsShownForTheFileKind) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    // In this comma-separated file the numbers are quoted because they contain decimal commas.
    WriteFile(dir / "a.csv", "\"year\",\"flow\"\n1990,\"1,5\"\n1991,\"2,5\"\n1992,\"3\"\n");
    rows.FileName = (dir / "a.csv").string();
    rows.FirstRowAreNames = false;
    // Detection overrides the cleared FirstRowAreNames, because text titles stand above numeric
    // rows.
    DetectImportOptions(rows);
    TImportOptionsView view = ImportOptionsViewOf(rows);
    EXPECT_TRUE(view.Text);
    EXPECT_FALSE(view.Spreadsheet);
    EXPECT_TRUE(view.SeparatorEnabled);
    EXPECT_EQ(view.TextOptions.Separator, ",") << "found in the file";
    EXPECT_EQ(view.TextOptions.Delimiter, "\"");
    EXPECT_EQ(view.TextOptions.DecimalMark, ",") << "quoted decimal commas";
    EXPECT_TRUE(view.TextOptions.FirstRowAreNames) << "titles above numbers";
    // Detection writes only the table; the global separator keeps its default.
    EXPECT_EQ(setup.Separator, ";") << "what is found is not a setting";

    rows.FixLength = true;
    // Fixed-width rows disable the separator choice.
    EXPECT_FALSE(ImportOptionsViewOf(rows).SeparatorEnabled) << "fixed widths need no separator";

    rows.FileName = std::string(QUORVANE_TEST_DATA) + "/import/table.xlsx";
    // The spreadsheet's title flag is cleared first, so detection is shown to set it again.
    rows.ExcelFirstRowAreNames = false;
    DetectImportOptions(rows);
    view = ImportOptionsViewOf(rows);
    EXPECT_FALSE(view.Text);
    EXPECT_TRUE(view.Spreadsheet);
    EXPECT_TRUE(view.SheetOptions.FirstRowAreNames);

    rows.FileName = (dir / "missing.txt").string();
    view = ImportOptionsViewOf(rows);
    // A file that does not exist shows neither the text nor the spreadsheet options.
    EXPECT_FALSE(view.Text || view.Spreadsheet);
}

TEST_F(ImportWizard, ThePreviewCutsTheRowsAndNamesTheFilesProblem) {
    TSetup setup = DefaultSetup();
    TTxtRows rows(setup);
    struct Case {
        const char* name;
        // An empty text means the file is taken from the test data folder instead of being
        // written.
        std::string text;  // empty: the fixture of that name
        std::string problem;
        size_t rows;
    };
    // The problem strings are matched as substrings. A file with one or two lines still previews
    // its rows but names the problem, while an empty, binary or .dat file previews none.
    const std::vector<Case> cases = {
        {"good.txt", "a;b\n1;2\n3;4\n", "", 3},
        {"empty.txt", "\n  \n", "The file is empty.", 0},
        {"one.csv", "a,b\n", "The file has only 1 line; an import needs at least 3 rows.", 1},
        {"two.txt", "a;b\n1;2\n", "The file has only 2 lines; an import needs at least 3 rows.", 2},
        {"binary.txt", "", "binary", 0},
        {"notes.dat", "1;2\n3;4\n5;6\n", "can be imported", 0},
        {"table.xlsx", "", "", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.FileName = c.text.empty() ? std::string(QUORVANE_TEST_DATA) + "/import/" + c.name
                                       : (dir / c.name).string();
        if (!c.text.empty()) WriteFile(rows.FileName, c.text);
        const TImportPreview preview = ImportPreviewOf(rows);
        if (c.problem.empty())
            EXPECT_EQ(preview.Problem, "");
        else
            EXPECT_NE(preview.Problem.find(c.problem), std::string::npos) << preview.Problem;
        EXPECT_EQ(preview.Cells.size(), c.rows);
    }
    rows.FileName = (dir / "good.txt").string();
    // With "," as separator, "a;b" is not split and stays one cell, so the preview cuts rows with
    // the table's own options.
    rows.Separator = ",";
    EXPECT_EQ(ImportPreviewOf(rows).Cells.front(), std::vector<std::string>{"a;b"})
        << "cut with the table's options";
    rows.Separator = ";";
    // The limit of 2 caps the parsed rows only: the raw lines still hold all three.
    const TImportPreview preview = ImportPreviewOf(rows, 2);
    EXPECT_EQ(preview.Cells, (std::vector<std::vector<std::string>>{{"a", "b"}, {"1", "2"}}));
    EXPECT_EQ(preview.Lines.size(), 3u);
    EXPECT_EQ(preview.FirstRowTitles, rows.FirstRowAreNames);
}

TEST_F(ImportWizard, OptionChangesWriteTheTableAndTheSettings) {
    TSetup global = DefaultSetup();
    TTxtRows rows(global);
    // These are the fixed choices shown in the separator and decimal mark lists.
    EXPECT_EQ(SeparatorItems(), (std::vector<std::string>{"<tab>", ";", ",", "|"}));
    EXPECT_EQ(DecimalMarkItems(), (std::vector<std::string>{".", ","}));
    TTextImportOptions text = TextImportOptionsOf(rows);
    EXPECT_EQ(text.Separator, global.Separator);
    EXPECT_TRUE(text.SkipEmptyLines) << "the setting's default";
    // The fields are, in order: first row as names, fixed length, separator, delimiter, skip empty
    // lines and decimal mark.
    text = {false, true, "<tab>", "'", false, ","};
    // Each option is written to both the table and the settings, except the decimal mark, which
    // goes to the table only.
    ApplyTextImportOptions(text, rows, global);
    EXPECT_FALSE(rows.FirstRowAreNames);
    EXPECT_TRUE(rows.FixLength);
    EXPECT_EQ(rows.Separator, "<tab>");
    EXPECT_EQ(rows.Delimiter, "'");
    EXPECT_FALSE(rows.SkipEmptyLines);
    EXPECT_EQ(rows.DecimalMark, ",");
    EXPECT_FALSE(global.FirstRowAreNames);
    EXPECT_TRUE(global.FixLength);
    EXPECT_EQ(global.Separator, "<tab>");
    EXPECT_EQ(global.Delimiter, "'");
    EXPECT_FALSE(global.SkipEmptyLines);
    // A new table built from the settings takes the saved separator but not the decimal mark.
    EXPECT_EQ(TTxtRows(global).Separator, "<tab>") << "the default of the next import";
    EXPECT_EQ(TTxtRows(global).DecimalMark, "") << "the decimal mark stays with the table";

    const std::string provider = global.ExcelProvider;
    const std::string extended2010 = global.ExcelExtended2010;
    // The two fields are first row as names and the sheet name. The sheet name is kept in the
    // table only, as the next assertions show.
    ApplyExcelImportOptions({true, "Sheet2"}, rows, global);
    EXPECT_TRUE(rows.ExcelFirstRowAreNames);
    EXPECT_EQ(rows.SheetName, "Sheet2");
    EXPECT_TRUE(global.ExcelFirstRowAreNames);
    EXPECT_EQ(global.ExcelProvider, provider) << "not offered, kept for the settings file";
    // The provider settings are not part of these options and come out of the apply step
    // unchanged.
    EXPECT_EQ(global.ExcelExtended2010, extended2010);
    EXPECT_EQ(rows.ExcelProvider, provider);
    EXPECT_EQ(TTxtRows(global).SheetName, "") << "the sheet name stays with the table";
    EXPECT_EQ(ExcelImportOptionsOf(rows).SheetName, "Sheet2");
}

}  // namespace
}  // namespace qv
