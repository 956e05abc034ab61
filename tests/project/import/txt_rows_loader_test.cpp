/*
 * Checks how TTxtRows turns lines into cells, with one separator character or <tab> and a
 * one-character delimiter, or with fixed columns found in the first line, along with null texts,
 * rule lines and the rows it skips with a reason. Further tests cover DetectFixedColumns,
 * StripDelimiter, IsTabText, the rows of a sheet, the choice of a sheet by a typed name, the
 * connection string, the option texts and the kind of a file by its extension. Each case starts
 * from a fresh table on the fixture's setup.
 */
#include <filesystem>

#include "project/import/txt_rows_fixture.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using TxtRowsLoader = TTxtRowsTest;

// One LinesIntoCells case: the loading options, the input lines, and the cells and "text ->
// reason" skipped rows expected from LoadFromLines alone, without Check, so no row is taken as
// titles.
struct TLinesCase {
    const char* name;
    bool fixLength;
    std::string separator;
    std::string delimiter;
    std::vector<std::string> lines;
    TCells cells;
    std::vector<std::string> skipped;
};

TEST_F(TxtRowsLoader, LinesIntoCells) {
    // "1;2;;" gives three cells, so one trailing separator ends the line and the empty cell before
    // it stays; " \" x \" ;y" keeps the blanks inside the quotes and drops those outside; a quote
    // that never closes still splits at ","; blank lines vanish without a skipped record while
    // rule lines are recorded.
    const std::vector<TLinesCase> cases = {
        {"trailing separator",
         false,
         ";",
         "\"",
         {"1;2;;", "1;2"},
         {{"1", "2", ""}, {"1", "2"}},
         {}},
        {"quotes stripped, a separator inside quotes belongs to the cell",
         false,
         ";",
         "\"",
         {"\"a\";b", "\"a;b\";c", " \" x \" ;y"},
         {{"a", "b"}, {"a;b", "c"}, {" x ", "y"}},
         {}},
        {"doubled quotes, a quote closing on a later line, a quote that never closes",
         false,
         ",",
         "\"",
         {"\"say \"\"hi\"\"\",1", "\"two", "lines\",2", "\"open,3"},
         {{"say \"hi\"", "1"}, {"two\nlines", "2"}, {"open", "3"}},
         {}},
        {"null text in any case",
         false,
         ";",
         "\"",
         {"<NULL>;x; <null> ;\"<Null>\""},
         {{"", "x", "", ""}},
         {}},
        {"rule lines and blank lines",
         false,
         ";",
         "\"",
         {"-----", "", "   ", "*****", "-1;2", "._._", "____"},
         {{"-1", "2"}, {"._._"}},
         {"----- -> Equivalent characters in row.", "***** -> Equivalent characters in row.",
          "____ -> Equivalent characters in row."}},
        // "-10 -3" averages to the code of "-" but is data.
        {"a line of negative numbers is no rule line",
         true,
         ";",
         "\"",
         {"-10 -3", "-1  -2"},
         {{"-10", "-3"}, {"-1", "-2"}},
         {}},
        {"tab separator",
         false,
         "<TAB> ",
         "\"",
         {"a\tb\t c ", "1;2\t3"},
         {{"a", "b", "c"}, {"1;2", "3"}},
         {}},
        {"a separator of one multi-byte character",
         false,
         "§",
         "\"",
         {"1§2,5§x"},
         {{"1", "2,5", "x"}},
         {}},
        {"a delimiter of two characters never matches",
         false,
         ";",
         "''",
         {"''a'';b"},
         {{"''a''", "b"}},
         {}},
        {"fixed width: the last column runs to the line end, short lines give empty cells",
         true,
         ";",
         "\"",
         {"ab  cd  ef", "1   2   345678", "xy", ""},
         {{"ab", "cd", "ef"}, {"1", "2", "345678"}, {"xy", "", ""}},
         {}},
        {"fixed width: null text",
         true,
         ";",
         "\"",
         {"ab  cd      ef", "p   <NULL>  q"},
         {{"ab", "cd", "ef"}, {"p", "", "q"}},
         {}},
        {"fixed width: leading blanks make a first column",
         true,
         ";",
         "\"",
         {"  ab cd", "12345678"},
         {{"", "ab", "cd"}, {"12", "345", "678"}},
         {}},
        {"fixed width counts characters, not bytes",
         true,
         ";",
         "\"",
         {"žluť  kůň", "čísla 12"},
         {{"žluť", "kůň"}, {"čísla", "12"}},
         {}},
        {"fixed width: a blank first line rejects every line",
         true,
         ";",
         "\"",
         {"", "ab cd", "1  2"},
         {{}, {}},
         {"ab cd -> Fixlength data loading - not recognized part.",
          "1  2 -> Fixlength data loading - not recognized part."}},
        {"fixed width: a rule first line rejects every line",
         true,
         ";",
         "\"",
         {"-----", "ab cd"},
         {{}},
         {"----- -> Equivalent characters in row.",
          "ab cd -> Fixlength data loading - not recognized part."}},
    };
    // In fixed width "  ab cd" sets the columns 1-2, 3-5 and 6 to the end, so "12345678" gives
    // "12", "345", "678"; after a blank or rule first line each later line stays as a row with no
    // cells and is also recorded as skipped.
    for (const TLinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTxtRows rows(setup);
        rows.FixLength = c.fixLength;
        rows.Separator = c.separator;
        rows.Delimiter = c.delimiter;
        // LoadFromLines returns true even when lines are rejected; messages is shared, so its
        // emptiness covers every case so far.
        EXPECT_TRUE(rows.LoadFromLines(c.lines, messages));
        EXPECT_EQ(CellsOf(rows), c.cells);
        EXPECT_EQ(SkippedOf(rows), c.skipped);
        EXPECT_TRUE(messages.Entries().empty());
    }
}

TEST_F(TxtRowsLoader, RowTextIsTheLine) {
    TTxtRows rows(setup);
    ASSERT_TRUE(rows.LoadFromLines({"  1 ; \"2\" "}, messages));
    // Text keeps the line untrimmed, quotes included.
    EXPECT_EQ(rows.Rows[0].Text, "  1 ; \"2\" ");
}

TEST_F(TxtRowsLoader, UnusableSeparatorIsRefused) {
    for (const std::string separator : {"", ";;", "<tab><tab>"}) {
        SCOPED_TRACE(separator);
        TRecordingMessageSink sink;
        TTxtRows rows(setup);
        rows.Separator = separator;
        // ";;" and "<tab><tab>" fail as the empty separator does: no rows and one error naming the
        // separator.
        EXPECT_FALSE(rows.LoadFromLines({"1;2", "3;4"}, sink));
        EXPECT_EQ(rows.Count(), 0);
        EXPECT_EQ(sink.Texts(TMessageKind::Error),
                  std::vector<std::string>{"Separator \"" + separator +
                                           "\" is not usable: the separator must be one "
                                           "character or <tab>."});
    }
    // Fixed-width files do not use the separator.
    TTxtRows fixed(setup);
    fixed.FixLength = true;
    fixed.Separator = "";
    // With FixLength the empty separator is accepted and both lines load.
    EXPECT_TRUE(fixed.LoadFromLines({"a b", "1 2"}, messages));
    EXPECT_EQ(fixed.Count(), 2);
}

TEST_F(TxtRowsLoader, DetectFixedColumns) {
    TTxtRows rows(setup);
    // Positions count from 1 and a column runs up to the character before the next column starts:
    // "ab" with its two blanks takes 1-4, "cd" 5-8, and the last column 9-10 ends at the line end.
    EXPECT_TRUE(rows.DetectFixedColumns("ab  cd  ef"));
    ASSERT_EQ(rows.FixLengths.size(), 3u);
    EXPECT_EQ(rows.FixLengths[0].Start, 1);
    EXPECT_EQ(rows.FixLengths[0].End, 4);
    EXPECT_EQ(rows.FixLengths[1].Start, 5);
    EXPECT_EQ(rows.FixLengths[1].End, 8);
    EXPECT_EQ(rows.FixLengths[2].Start, 9);
    EXPECT_EQ(rows.FixLengths[2].End, 10);
    // Only the space separates; a tab is part of a column.
    EXPECT_TRUE(rows.DetectFixedColumns("a\tb c"));
    EXPECT_EQ(rows.FixLengths.size(), 2u);
}

TEST_F(TxtRowsLoader, StripDelimiterAndTabText) {
    TTxtRows rows(setup);
    // One delimiter is removed at either end or at both; a lone delimiter and an empty text give
    // "".
    EXPECT_EQ(rows.StripDelimiter("\"a\""), "a");
    EXPECT_EQ(rows.StripDelimiter("\"a"), "a");
    EXPECT_EQ(rows.StripDelimiter("a\""), "a");
    EXPECT_EQ(rows.StripDelimiter("\""), "");
    EXPECT_EQ(rows.StripDelimiter(""), "");
    // The <tab> word counts in any case and with surrounding blanks; a real tab character or extra
    // text does not.
    EXPECT_TRUE(TTxtRows::IsTabText(" <Tab> "));
    EXPECT_FALSE(TTxtRows::IsTabText("\t"));
    EXPECT_FALSE(TTxtRows::IsTabText("<tab>;"));
}

TEST_F(TxtRowsLoader, SheetRows) {
    const TCells sheet = {{"Year", "Sales"}, {"2001", "<null>"}, {"2002", "7.5"}};
    TTxtRows titled(setup);
    titled.ExcelFirstRowAreNames = true;
    ASSERT_TRUE(titled.LoadFromSheetRows(sheet));
    EXPECT_EQ(CellsOf(titled), (TCells{{"Year", "Sales"}, {"2001", ""}, {"2002", "7.5"}}));
    // The title row stays among the rows here, and Text joins the cells with ";" after the null
    // text is emptied, so the next row reads "2001;".
    EXPECT_EQ(titled.Rows[0].Text, "Year;Sales");
    EXPECT_EQ(titled.Rows[1].Text, "2001;");

    TTxtRows plain(setup);
    plain.ExcelFirstRowAreNames = false;
    ASSERT_TRUE(plain.LoadFromSheetRows(sheet));
    EXPECT_EQ(plain.Count(), 3);

    // Without records: false, nothing appended, nothing said.
    EXPECT_FALSE(titled.LoadFromSheetRows({{"Year", "Sales"}}));
    EXPECT_FALSE(plain.LoadFromSheetRows({}));
    // The earlier three rows stay: a load without records leaves the table as it was.
    EXPECT_EQ(plain.Count(), 3);
}

TEST_F(TxtRowsLoader, SheetChoice) {
    const std::vector<std::string> sheets = {"Data", "Sheet2", "Other data"};
    const std::vector<std::pair<std::string, int>> cases = {
        {"data", 0},        {"DATA$", 0}, {"'Sheet2$'", 1}, {"\"sheet2\"", 1}, {"other", 2},
        {"Other Data$", 2}, {"ata", 0},   {"heet", 1},      {"missing", 0},    {"", 0},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        TTxtRows rows(setup);
        rows.SheetName = typed;
        // The typed name matches with any case, without a trailing $ or surrounding quotes, or as
        // a part of a sheet's name; of the two sheets holding "ata" index 0 is chosen, and no
        // match or an empty name gives the first sheet, which the select then names in brackets.
        EXPECT_EQ(rows.ChooseSheet(sheets), expected);
        EXPECT_EQ(rows.GetExcelSelect(sheets), "select * from [" + sheets[size_t(expected)] + "]");
        EXPECT_EQ(rows.SheetName, typed) << "the typed name is never rewritten";
    }
    TTxtRows rows(setup);
    // With no sheets there is no index and no select.
    EXPECT_EQ(rows.ChooseSheet({}), -1);
    EXPECT_EQ(rows.GetExcelSelect({}), "");
}

TEST_F(TxtRowsLoader, ConnectionString) {
    TTxtRows rows(setup);
    rows.FileName = "/Data/Book.XLS";
    // The extension is compared in any case: .XLS gets the Jet provider and Excel 8.0, .xlsx the
    // ACE provider and Excel 12.0 Xml; HDR follows ExcelFirstRowAreNames, which is off here.
    EXPECT_EQ(rows.GetExcelConnectionString(messages),
              "Provider='Microsoft.Jet.OLEDB.4.0';Data Source='/Data/Book.XLS';"
              "Extended Properties=\"Excel 8.0;HDR=No\"");
    rows.FileName = "/Data/Book.xlsx";
    rows.ExcelFirstRowAreNames = true;
    EXPECT_EQ(rows.GetExcelConnectionString(messages),
              "Provider='Microsoft.ACE.OLEDB.12.0';Data Source='/Data/Book.xlsx';"
              "Extended Properties=\"Excel 12.0 Xml;HDR=Yes\"");
    // With ExcelExtended2010 empty only the HDR part is left in Extended Properties.
    rows.ExcelExtended2010 = "";
    EXPECT_EQ(rows.GetExcelConnectionString(messages),
              "Provider='Microsoft.ACE.OLEDB.12.0';Data Source='/Data/Book.xlsx';"
              "Extended Properties=\"HDR=Yes\"");
    EXPECT_TRUE(messages.Entries().empty());

    rows.FileName = "/Data/Book.csv";
    // Any other extension gives an empty string and one error ending with that extension.
    EXPECT_EQ(rows.GetExcelConnectionString(messages), "");
    EXPECT_EQ(
        messages.Texts(TMessageKind::Error),
        std::vector<std::string>{"TxtRows.GetExcelConnectionString - unexpected error: \r.csv"});
}

TEST_F(TxtRowsLoader, OptionTexts) {
    TTxtRows rows(setup);
    // Every option is written as "name = value | ", the last one too.
    EXPECT_EQ(rows.TextOptionsText(),
              "First row contains column names = true | Fix column size = false | "
              "Separator = ; | Delimiter = \" | ");
    rows.FixLength = true;
    rows.FirstRowAreNames = false;
    rows.Separator = "<tab>";
    EXPECT_EQ(rows.TextOptionsText(),
              "First row contains column names = false | Fix column size = true | "
              "Separator = <tab> | Delimiter = \" | ");
    rows.SheetName = "Data";
    EXPECT_EQ(rows.ExcelOptionsText(),
              "First row contains column names = false | SheetName = Data | "
              "Provider = Microsoft.Jet.OLEDB.4.0 | Extended properties = Excel 8.0 | "
              "Provider2010 = Microsoft.ACE.OLEDB.12.0 | "
              "Extended properties2010 = Excel 12.0 Xml | ");
}

class TxtRowsKinds : public TTestFolder {};

TEST_F(TxtRowsKinds, ByExtensionOfAnExistingFile) {
    TSetup setup = DefaultSetup();
    struct TKind {
        const char* name;
        bool text, excel, xml;
    };
    for (const TKind& kind :
         {TKind{"a.TXT", true, false, false}, TKind{"b.prn", true, false, false},
          TKind{"c.Csv", true, false, false}, TKind{"d.xls", false, true, false},
          TKind{"e.XLSX", false, true, false}, TKind{"f.ods", false, true, false},
          TKind{"g.xml", false, false, true}, TKind{"h.dat", false, false, false}}) {
        SCOPED_TRACE(kind.name);
        // One byte is written so the file exists, since a missing .txt file is no text file, as
        // the end of the test shows.
        WriteFile(dir / kind.name, "x");
        TTxtRows rows(setup);
        rows.FileName = (dir / kind.name).string();
        EXPECT_EQ(rows.IsTextFile(), kind.text);
        EXPECT_EQ(rows.IsExcelFile(), kind.excel);
        EXPECT_EQ(rows.IsXmlFile(), kind.xml);
    }
    TTxtRows missing(setup);
    missing.FileName = (dir / "missing.txt").string();
    EXPECT_FALSE(missing.IsTextFile());
}

}  // namespace
}  // namespace qv
