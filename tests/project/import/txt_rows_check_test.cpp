/*
 * Tests TTxtRows::Check on ";"-separated lines loaded with the fixture's setup and message sink.
 * The cases cover which column count wins and which rows go to SkippedRows with which reason. They
 * also cover when the first row becomes Titles, how each column's type is chosen and how number
 * cells are rewritten. Each skipped entry is the row's line, then " -> " and the reason.
 */
#include "project/import/txt_rows_fixture.h"

namespace qv {
namespace {

using TxtRowsCheck = TTxtRowsTest;
using T = TColumnType;

// Loads delimited lines (";") and checks them with titles.
struct TCheckCase {
    const char* name;
    bool firstRowAreNames;
    std::vector<std::string> lines;
    // Expected both as the result of Check and as rows.Valid afterwards.
    bool valid;
    std::vector<std::string> titles;
    TCells cells;
    // Expected in the order SkippedOf gives them, which for empty rows is last to first.
    std::vector<std::string> skipped;
};

TEST_F(TxtRowsCheck, RowsTitlesAndRejections) {
    // In the first case, three columns occur three times and four columns twice, so three wins and
    // both longer rows are skipped. In the tie, two and three columns each occur twice, and two,
    // met first, wins. "4;" counts as one cell, two short of three, so it is rejected rather than
    // padded.
    const std::vector<TCheckCase> cases = {
        {"rows of another column count are rejected",
         false,
         {"1;2;3", "4;5;6", "7;8;9;10", "11;12;13", "14;15;16;17"},
         true,
         {},
         {{"1", "2", "3"}, {"4", "5", "6"}, {"11", "12", "13"}},
         {"7;8;9;10 -> Different column count (4). Default column count is 3.",
          "14;15;16;17 -> Different column count (4). Default column count is 3."}},
        {"a tie keeps the count met first",
         false,
         {"1;2", "3;4;5", "6;7", "8;9;10"},
         true,
         {},
         {{"1", "2"}, {"6", "7"}},
         {"3;4;5 -> Different column count (3). Default column count is 2.",
          "8;9;10 -> Different column count (3). Default column count is 2."}},
        {"titles row",
         true,
         {"Year;Sales", "2001;5", "2002;6", "2003;7"},
         true,
         {"Year", "Sales"},
         {{"2001", "5"}, {"2002", "6"}, {"2003", "7"}},
         {"Year;Sales -> First row with columns caption (deleted)."}},
        {"titles are not taken when the option is off",
         false,
         {"Year;Sales", "2001;5", "2002;6"},
         true,
         {},
         {{"Year", "Sales"}, {"2001", "5"}, {"2002", "6"}},
         {}},
        // The header is shorter than the data: it is rejected and the first
        // data row stays data.
        {"a header of another length never promotes a data row",
         true,
         {"Sales", "2001;5", "2002;6", "2003;7"},
         true,
         {},
         {{"2001", "5"}, {"2002", "6"}, {"2003", "7"}},
         {"Sales -> Different column count (1). Default column count is 2."}},
        // ";;" holds two empty cells; a line ending in the separator gets no
        // extra cell.
        {"empty rows, recorded from the last",
         false,
         {"1;2", ";;", "3;4", " ; ", "5;6"},
         true,
         {},
         {{"1", "2"}, {"3", "4"}, {"5", "6"}},
         {" ;  -> Empty row.", ";; -> Empty row."}},
        // A file may end every line with the separator; where most lines have a
        // cell more, a line ending with it left its last cell empty.
        {"a line a cell short that ends with the separator gets its empty last cell",
         true,
         {"t;v;w", "1;;3", "2;5;", "3;4;4", "4;5;5"},
         true,
         {"t", "v", "w"},
         {{"1", "", "3"}, {"2", "5", ""}, {"3", "4", "4"}, {"4", "5", "5"}},
         {"t;v;w -> First row with columns caption (deleted)."}},
        {"so does the first data row, below the titles",
         true,
         {"t;v", "1;", "2;", "3;4", "4;5"},
         true,
         {"t", "v"},
         {{"1", ""}, {"2", ""}, {"3", "4"}, {"4", "5"}},
         {"t;v -> First row with columns caption (deleted)."}},
        {"every line ending with the separator keeps its cells",
         false,
         {"1;2;", "3;4;", "5;6;"},
         true,
         {},
         {{"1", "2"}, {"3", "4"}, {"5", "6"}},
         {}},
        {"a line two cells short is rejected",
         false,
         {"1;2;3", "4;", "5;6;7", "8;9;10"},
         true,
         {},
         {{"1", "2", "3"}, {"5", "6", "7"}, {"8", "9", "10"}},
         {"4; -> Different column count (1). Default column count is 3."}},
        {"nothing left",
         false,
         {";;", " ; ", ";;"},
         false,
         {},
         {},
         {";; -> Empty row.", " ;  -> Empty row.", ";; -> Empty row."}},
    };
    for (const TCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh TTxtRows per case, so no titles, rows or skipped entries carry over.
        TTxtRows rows(setup);
        rows.FirstRowAreNames = c.firstRowAreNames;
        ASSERT_TRUE(rows.LoadFromLines(c.lines, messages));
        // In FewerThanThreeRowsFailAtOnce, this call also clears titles and skipped rows left from
        // before.
        EXPECT_EQ(rows.Check(true, true), c.valid);
        EXPECT_EQ(rows.Valid, c.valid);
        EXPECT_EQ(rows.Titles, c.titles);
        EXPECT_EQ(CellsOf(rows), c.cells);
        EXPECT_EQ(SkippedOf(rows), c.skipped);
    }
}

// With a tab as the separator the tab that ends a line is no blank to trim;
// blanks after the last separator are no cell.
TEST_F(TxtRowsCheck, AnEmptyLastCellAfterATab) {
    TTxtRows rows(setup);
    rows.FirstRowAreNames = false;
    rows.Separator = "<tab>";
    // "3\t" keeps an empty second cell, and in "7\t \r" the blank and the CR after the last tab
    // become an empty cell too.
    ASSERT_TRUE(rows.LoadFromLines({"1\t2", "3\t", "5\t6", "7\t \r", "9\t10"}, messages));
    ASSERT_TRUE(rows.Check(true, true));
    EXPECT_EQ(CellsOf(rows), (TCells{{"1", "2"}, {"3", ""}, {"5", "6"}, {"7", ""}, {"9", "10"}}));
    EXPECT_TRUE(SkippedOf(rows).empty());
}

TEST_F(TxtRowsCheck, ColumnCounts) {
    TTxtRows rows(setup);
    ASSERT_TRUE(
        rows.LoadFromLines({"1;2;3", "4;5;6", "7;8;9;10", "11;12;13", "14;15;16;17"}, messages));
    // Only the counts are checked here, so whether Check passes does not matter.
    rows.Check(true, false);
    // Two distinct counts: three columns in three rows and four columns in two.
    ASSERT_EQ(rows.ColumnCounts.Count(), 2);
    EXPECT_EQ(rows.ColumnCounts[0].Value.AsNumber(), 3);
    EXPECT_EQ(rows.ColumnCounts[0].Occurrences, 3);
    EXPECT_EQ(rows.ColumnCounts[1].Occurrences, 2);
}

TEST_F(TxtRowsCheck, ColumnTypes) {
    TTxtRows rows(setup);
    rows.FirstRowAreNames = false;
    // Each line ends with the separator, so each keeps three cells. Column 0 holds 2,5, 3 and
    // -1E3, all numbers. The x in column 1 makes that whole column text.
    ASSERT_TRUE(rows.LoadFromLines({"2,5;1,5;a;", "3;x;b;", "-1E3;2,5;c;"}, messages));
    ASSERT_TRUE(rows.Check(true, true));
    EXPECT_EQ(TypesOf(rows), (std::vector<T>{T::Number, T::Text, T::Text}));
    for (const TTxtRow& row : rows.Rows)
        for (size_t c = 0; c < row.Columns.size(); ++c)
            EXPECT_EQ(row.Columns[c].ColumnType, TypesOf(rows)[c]) << "the same type in every row";
    // In a number column, the decimal comma is rewritten as a point.
    EXPECT_EQ(rows.CellText(0, 0), "2.5") << "a decimal comma becomes a point";
    EXPECT_EQ(rows.CellText(0, 1), "1,5") << "a text column keeps its texts";
    EXPECT_EQ(rows.CellText(2, 1), "2,5") << "also after the cell that made it text";

    // A column of empty cells and numbers is a number column.
    TTxtRows sparse = RowsOf(setup, {{"1", ""}, {"", "2"}, {"3", " "}});
    ASSERT_TRUE(sparse.Check(true, false));
    EXPECT_EQ(TypesOf(sparse), (std::vector<T>{T::Number, T::Number}));
}

TEST_F(TxtRowsCheck, FewerThanThreeRowsFailAtOnce) {
    TTxtRows rows(setup);
    // Two lines are fewer than three rows, so Check fails before typing any column and every type
    // stays NotSet.
    ASSERT_TRUE(rows.LoadFromLines({"Year;Sales", "2001;5"}, messages));
    rows.Titles = {"old"};
    rows.SkippedRows.push_back({"x", "y"});
    EXPECT_FALSE(rows.Check(false, false));
    EXPECT_FALSE(rows.Valid);
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(TypesOf(rows), (std::vector<T>{T::NotSet, T::NotSet}));
    EXPECT_EQ(rows.Titles, std::vector<std::string>{"old"}) << "titles are kept without withTitles";
    EXPECT_EQ(rows.SkippedRows.size(), 1u) << "skipped rows are kept without clearSkipped";
    // The same rows with true, true: the failure now also empties the titles and skipped rows set
    // above.
    EXPECT_FALSE(rows.Check(true, true));
    EXPECT_TRUE(rows.Titles.empty());
    EXPECT_TRUE(rows.SkippedRows.empty());
}

TEST_F(TxtRowsCheck, SpreadsheetsUseTheirOwnTitlesOption) {
    TTxtRows rows(setup);
    // The upper-case .ODS is still taken as a spreadsheet, so ExcelFirstRowAreNames decides and
    // the first row becomes titles.
    rows.FileName = "/data/Book.ODS";
    rows.FirstRowAreNames = false;
    rows.ExcelFirstRowAreNames = true;
    ASSERT_TRUE(rows.LoadFromSheetRows({{"Year", "Sales"}, {"2001", "5"}, {"2002", "6"}}));
    ASSERT_TRUE(rows.Check(true, true));
    EXPECT_EQ(rows.Titles, (std::vector<std::string>{"Year", "Sales"}));

    rows.FileName = "/data/book.txt";
    // Clear empties the rows so the same object loads again, now under a text-file name.
    rows.Clear();
    ASSERT_TRUE(rows.LoadFromSheetRows({{"Year", "Sales"}, {"2001", "5"}, {"2002", "6"}}));
    ASSERT_TRUE(rows.Check(true, true));
    EXPECT_TRUE(rows.Titles.empty()) << "a text file follows FirstRowAreNames";
}

}  // namespace
}  // namespace qv
