// The table of tests/data/import (see its README) in every file form the
// import reads, and the broken files.

#include <filesystem>

#include "project/import/title_file.h"
#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

// Loads one table from each of several text and spreadsheet files and expects the same titles,
// cells, column types and skipped title row from each of them. Further tests choose sheets by a
// typed name, check that Windows-1252 text arrives as UTF-8, that each broken or refused file
// gives exactly one error and what it leaves of the table, and that paths with upper-case
// extensions load and keep their case. Rows() gives every test a table that takes the first row as
// titles in text and spreadsheet files alike.
const std::string kData = std::string(QUORVANE_TEST_DATA) + "/import/";

using T = TColumnType;

class TxtRowsFile : public TTestFolder {
  protected:
    // Both title flags are set because text files follow FirstRowAreNames and spreadsheets
    // ExcelFirstRowAreNames.
    TTxtRows Rows() {
        TTxtRows rows(setup);
        rows.FirstRowAreNames = true;
        rows.ExcelFirstRowAreNames = true;
        return rows;
    }

    TSetup setup = DefaultSetup();
    TRecordingMessageSink messages;
};

TEST_F(TxtRowsFile, EveryFormOfTheTableImportsTheSame) {
    const TCells cells = {{"1", "1.5", "alpha"},
                          {"2", "-0.25", "Zürich"},
                          {"3", "", "gamma"},
                          {"4", "20240131", "delta"},
                          {"5", "0.005", "epsilon"}};
    for (const char* name : {"table.txt", "table_bom_crlf.txt", "table_cr.txt", "table_utf16.txt",
                             "table.xlsx", "table.ods", "table.xls"}) {
        SCOPED_TRACE(name);
        TTxtRows rows = Rows();
        ASSERT_TRUE(rows.LoadAndCheck(kData + name, messages));
        // messages is shared by the whole loop, so an empty list also says no earlier file in the
        // list reported anything.
        EXPECT_TRUE(messages.Entries().empty());
        EXPECT_TRUE(rows.Valid);
        EXPECT_EQ(rows.FileName, kData + name);
        EXPECT_EQ(rows.Titles, (std::vector<std::string>{"X", "Y", "Label"}));
        EXPECT_EQ(CellsOf(rows), cells);
        EXPECT_EQ(TypesOf(rows), (std::vector<T>{T::Number, T::Number, T::Text}));
        // The title row leaves the data as a skipped row; its text is the cells joined with ";" in
        // the spreadsheet forms too.
        EXPECT_EQ(SkippedOf(rows), std::vector<std::string>{
                                       "X;Y;Label -> First row with columns caption (deleted)."});
        EXPECT_EQ(rows.CountersText(), "[5/1]");
    }
}

TEST_F(TxtRowsFile, SheetsAreChosenByName) {
    struct TCase {
        std::string sheetName;
        std::string firstCell;
        int count;
    };
    // "Types" holds kinds and values; "Sparse" a titles row, an empty row and
    // three rows; an unknown name reads the first sheet.
    for (const TCase& c : {TCase{"types$", "date", 11}, TCase{"'TYPES'", "date", 11},
                           TCase{"arse", "", 3}, TCase{"nothing like it", "1", 5}}) {
        // Each name is tried in all three spreadsheet forms: "types$" and "'TYPES'" reach "Types"
        // despite the case, the trailing $ and the quotes, and "arse" reaches "Sparse" as a part
        // of its name.
        for (const char* name : {"table.xlsx", "table.ods", "table.xls"}) {
            SCOPED_TRACE(c.sheetName + " in " + name);
            TTxtRows rows = Rows();
            rows.SheetName = c.sheetName;
            ASSERT_TRUE(rows.LoadFromFile(kData + name, messages));
            rows.Check(true, true);
            EXPECT_EQ(rows.CellText(0, 0), c.firstCell);
            EXPECT_EQ(rows.Count(), c.count);
            EXPECT_EQ(rows.SheetName, c.sheetName) << "the typed name is kept";
        }
    }
    // A sheet without records gives an empty table and no message.
    TTxtRows rows = Rows();
    rows.SheetName = "Empty";
    // A sheet without records makes LoadFromFile return false, with no message.
    EXPECT_FALSE(rows.LoadFromFile(kData + "table.ods", messages));
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(TxtRowsFile, ConvertedEncoding) {
    TTxtRows rows = Rows();
    // With no title row nothing is taken out, so every row's Text is searched for the euro sign.
    rows.FirstRowAreNames = false;
    ASSERT_TRUE(rows.LoadFromFile(kData + "cp1252.txt", messages));
    bool euro = false;
    for (const TTxtRow& row : rows.Rows) euro = euro || row.Text.find("€") != std::string::npos;
    EXPECT_TRUE(euro) << "Windows-1252 text arrives as UTF-8";
}

TEST_F(TxtRowsFile, BadFilesGiveOneMessageAndNoRows) {
    WriteFile(dir / "one line.txt", "1;2;3\n");
    WriteFile(dir / "two lines.csv", "1;2\n3;4\n");
    // Rule lines are skipped, which leaves this file with no rows, as its message counts 0.
    WriteFile(dir / "rules only.txt", "-----\n*****\n");
    WriteFile(dir / "table.dat", "1;2\n3;4\n5;6\n");
    struct TCase {
        std::string path;
        std::string message;  // "#" stands for the path
    };
    const std::vector<TCase> cases = {
        {kData + "missing.txt", "File \"#\" not found."},
        {(dir / "table.dat").string(),
         "File \"#\" is not a text or spreadsheet file (.txt, .prn, .csv, .xls, .xlsx, .ods)."},
        {kData + "binary.txt", ""},
        {(dir / "one line.txt").string(),
         "Too few rows for import (1). At least 3 rows are needed."},
        {(dir / "two lines.csv").string(),
         "Too few rows for import (2). At least 3 rows are needed."},
        {(dir / "rules only.txt").string(),
         "Too few rows for import (0). At least 3 rows are needed."},
        {kData + "encrypted.xlsx", "Connect problem: \r"},
        {kData + "encrypted.ods", "Connect problem: \r"},
        {kData + "encrypted.xls", "Connect problem: \r"},
        {kData + "truncated.xlsx", "Connect problem: \r"},
        {kData + "truncated.ods", "Connect problem: \r"},
        {kData + "truncated.xls", "Connect problem: \r"},
        {kData + "text_renamed.xlsx", "Connect problem: \r"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        TRecordingMessageSink sink;
        TTxtRows rows = Rows();
        // An old row is put in first to show whether a failing load clears the table.
        rows.Rows.push_back({"old", {{"old", T::Text}}});
        EXPECT_FALSE(rows.LoadAndCheck(c.path, sink));
        EXPECT_FALSE(rows.Valid);
        // A missing file leaves the table as it was; a file that was read
        // and refused leaves nothing of it.
        EXPECT_EQ(rows.Count(), c.path.ends_with("missing.txt") ? 1 : 0);
        ASSERT_EQ(sink.Entries().size(), 1u);
        EXPECT_EQ(sink.Entries()[0].kind, TMessageKind::Error);
        std::string expected = c.message;
        if (const auto hash = expected.find('#'); hash != std::string::npos)
            expected.replace(hash, 1, c.path);
        // Reader failures name the file after the fixed start.
        EXPECT_EQ(sink.Entries()[0].text.substr(0, expected.size()), expected);
        if (expected.starts_with("Connect problem: ") || expected.empty()) {
            EXPECT_NE(sink.Entries()[0].text.find(c.path), std::string::npos);
        }
    }
}

TEST_F(TxtRowsFile, PathsKeepTheirCase) {
    std::filesystem::copy_file(kData + "table.txt", dir / "My Table.TXT");
    std::filesystem::copy_file(kData + "table.xlsx", dir / "Book.XLSX");
    // A title file with the stem of the data file and the extension .txr, which gives the Remark
    // title checked at the end.
    WriteFile(dir / "My Table.txr", "[common]\ntitle=Import\n");
    // Upper-case extensions still decide the kind of file, and FileName keeps the path as it was
    // given.
    for (const char* name : {"My Table.TXT", "Book.XLSX"}) {
        SCOPED_TRACE(name);
        TTxtRows rows = Rows();
        ASSERT_TRUE(rows.LoadAndCheck((dir / name).string(), messages));
        EXPECT_EQ(rows.Count(), 5);
        EXPECT_EQ(rows.FileName, (dir / name).string());
    }
    TTxtRows rows = Rows();
    ASSERT_TRUE(rows.LoadAndCheck((dir / "My Table.TXT").string(), messages));
    ASSERT_TRUE(LoadTitlesFromTitleFile(rows));
    EXPECT_EQ(rows.Remark.Title, "Import");
}

}  // namespace
}  // namespace qv
