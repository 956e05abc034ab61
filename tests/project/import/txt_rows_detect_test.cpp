// The options a file suggests, and the loading with them.

#include <algorithm>

#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

// Checks that DetectOptions reads a file and sets the separator, the delimiter, the decimal mark
// and whether the first row holds titles, and that LoadAndCheck then loads the file with those
// options. Each table starts from the fixture's setup, so any option that differs from the setup
// shows the detection at work. DetectLoadAndCheck must leave the same options, rows, titles,
// skipped rows and messages as the two calls made one after the other, whether the file loads or
// fails. A file that can't be read must fail the detection and leave the setup's options in place.
const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

// Tests write their own files into dir, the folder inherited from TTestFolder; messages records
// the reports of every load in one test.
class TxtRowsDetect : public TTestFolder {
  protected:
    TSetup setup = DefaultSetup();
    TRecordingMessageSink messages;
};

TEST_F(TxtRowsDetect, AQuotedCommaFileImportsWithWhatItSuggests) {
    TTxtRows rows(setup);  // the settings' separator is ";"
    rows.FileName = kData + "quoted.csv";
    std::string error;
    ASSERT_TRUE(rows.DetectOptions(true, true, error)) << error;
    EXPECT_EQ(rows.Separator, ",");
    EXPECT_EQ(rows.Delimiter, "\"");
    EXPECT_EQ(rows.DecimalMark, ".");
    EXPECT_TRUE(rows.FirstRowAreNames);
    ASSERT_TRUE(rows.LoadAndCheck(rows.FileName, messages));
    EXPECT_EQ(rows.Titles, (std::vector<std::string>{"year", "flow (m3)", "station, river"}));
    EXPECT_EQ(TypesOf(rows), (std::vector<TColumnType>{TColumnType::Number, TColumnType::Number,
                                                       TColumnType::Text}));
    EXPECT_EQ(rows.Count(), 6);
    // CellText counts from zero once the title row is gone, so row 3 is the fourth data row and
    // column 2 the third.
    EXPECT_EQ(rows.CellText(3, 2), "Mělník\n(moved)") << "a quoted cell over two lines";
}

TEST_F(TxtRowsDetect, TitlesAndDecimalMarkOfTextFilesAndSpreadsheets) {
    struct Case {
        const char* name;
        std::string text;  // empty: the fixture of that name
        bool titles;
        std::string firstCell;
    };
    const std::vector<Case> cases = {
        {"titles.txt", "a;b\n1;2,5\n2;3,5\n3;4\n", true, "1"},
        {"numbers.txt", "1;2,5\n2;3,5\n3;4\n", false, "1"},
        {"table.xlsx", "", true, "1"},
        {"table.ods", "", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTxtRows rows(setup);
        // The opposite of what the file shows, so that the detection is seen.
        rows.FirstRowAreNames = rows.ExcelFirstRowAreNames = !c.titles;
        // An empty text takes the fixture of that name from kData; otherwise the text is first
        // written into dir under the case's name.
        rows.FileName = c.text.empty() ? kData + c.name : (dir / c.name).string();
        if (!c.text.empty()) WriteFile(rows.FileName, c.text);
        std::string error;
        ASSERT_TRUE(rows.DetectOptions(true, true, error)) << error;
        ASSERT_TRUE(rows.LoadAndCheck(rows.FileName, messages));
        EXPECT_EQ(rows.CellText(0, 0), c.firstCell);
        EXPECT_EQ(rows.Titles.empty(), !c.titles);
    }
    // Without the detection the first number row of a text file was taken as titles.
    TTxtRows rows(setup);
    // numbers.txt is the file written into dir by the second case of the loop above, so this part
    // has to stay after that loop.
    rows.FileName = (dir / "numbers.txt").string();
    std::string error;
    ASSERT_TRUE(rows.DetectOptions(true, true, error));
    // The data holds "2,5" and "3,5" beside the ";" separator, and the detection takes "," as the
    // decimal mark.
    EXPECT_EQ(rows.DecimalMark, ",");
    ASSERT_TRUE(rows.LoadAndCheck(rows.FileName, messages));
    // The loaded cell holds "2.5": the detected comma comes out as a point.
    EXPECT_EQ(rows.CellText(0, 1), "2.5");
}

TEST_F(TxtRowsDetect, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    TTxtRows rows(setup);
    rows.FileName = kData + "binary.txt";
    std::string error;
    EXPECT_FALSE(rows.DetectOptions(true, true, error));
    EXPECT_FALSE(error.empty());
    // A failed detection changes none of the options.
    EXPECT_EQ(rows.Separator, setup.Separator);
    EXPECT_EQ(rows.FirstRowAreNames, setup.FirstRowAreNames);
}

// The detection and the loading with one reading of a text file give what
// the two give apart: options, rows, types, titles, skipped rows, messages.
TEST_F(TxtRowsDetect, DetectionAndLoadingInOneGoAsApart) {
    // Besides a title row and decimal commas, the file has a blank line, a row with an empty last
    // cell, a rule line and a row with a third column, so there are skipped rows to compare.
    WriteFile((dir / "empty_cells.txt").string(), "a;b\n1;2,5\n\n2;\n-----\n3;4\n4;5;6\n");
    // Spreadsheet, unreadable and missing files are in the list too, so the two ways must agree on
    // failure as well as on success.
    const std::vector<std::string> files = {kData + "quoted.csv",
                                            kData + "table.txt",
                                            kData + "table_utf16.txt",
                                            kData + "table.xlsx",
                                            kData + "binary.txt",
                                            kData + "missing.txt",
                                            (dir / "empty_cells.txt").string()};
    for (const std::string& file : files) {
        for (const bool textFormat : {true, false}) {
            SCOPED_TRACE(file + (textFormat ? "" : ", the format as set"));
            TTxtRows apart(setup);
            TRecordingMessageSink apartMessages;
            apart.FileName = file;
            std::string error;
            // The result is ignored: the loading runs even after a failed detection, and together
            // must still match it.
            apart.DetectOptions(textFormat, true, error);
            const bool apartLoaded = apart.LoadAndCheck(file, apartMessages);

            TTxtRows together(setup);
            TRecordingMessageSink togetherMessages;
            EXPECT_EQ(together.DetectLoadAndCheck(file, textFormat, true, togetherMessages),
                      apartLoaded);
            EXPECT_EQ(together.Separator, apart.Separator);
            EXPECT_EQ(together.Delimiter, apart.Delimiter);
            EXPECT_EQ(together.DecimalMark, apart.DecimalMark);
            EXPECT_EQ(together.FirstRowAreNames, apart.FirstRowAreNames);
            EXPECT_EQ(CellsOf(together), CellsOf(apart));
            EXPECT_EQ(TypesOf(together), TypesOf(apart));
            EXPECT_EQ(together.Titles, apart.Titles);
            EXPECT_EQ(SkippedOf(together), SkippedOf(apart));
            // ASSERT ends the case when the counts differ, before the loop below indexes
            // togetherMessages by apart's count.
            ASSERT_EQ(togetherMessages.Entries().size(), apartMessages.Entries().size());
            for (size_t i = 0; i < apartMessages.Entries().size(); ++i)
                EXPECT_EQ(togetherMessages.Entries()[i].text, apartMessages.Entries()[i].text);
        }
    }
}

TEST_F(TxtRowsDetect, SkipEmptyLinesOffListsTheBlankLinesAsEmptyRows) {
    const std::vector<std::string> lines{"", "a;b", "1;2", "", "3;4", "  ", "5;6"};
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "kept");
        TTxtRows rows(setup);
        rows.SkipEmptyLines = skip;
        ASSERT_TRUE(rows.LoadFromLines(lines, messages));
        ASSERT_TRUE(rows.Check(true, true));
        EXPECT_EQ(CellsOf(rows), (TCells{{"1", "2"}, {"3", "4"}, {"5", "6"}}));
        const size_t emptyRows = static_cast<size_t>(
            std::count_if(rows.SkippedRows.begin(), rows.SkippedRows.end(),
                          [](const TTxtSkippedRow& row) { return row.Reason == "Empty row."; }));
        // Of the three blank lines only the middle "" and the all-space "  " are kept as empty
        // rows when skipping is off, so a line of blanks counts as empty.
        EXPECT_EQ(emptyRows, skip ? 0u : 2u) << "a blank line before the first row is never kept";
    }
}

}  // namespace
}  // namespace qv
