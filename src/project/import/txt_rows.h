#pragma once

// The table every import fills: rows of text cells with column titles and a
// type per column, the rows a check rejected, the import options, and the
// choices that turn the table into a time serie.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "series/import_remark.h"
#include "stat/frequencies.h"

namespace qv {

class TSetup;
class TXmlElement;
class IMessageSink;
class IDataGrid;

enum class TColumnType : std::uint8_t { NotSet = 0, Text = 1, Date = 2, Number = 3 };

// "text", "date", "number"; "not set" for a column no check has typed.
std::string_view ColumnTypeName(TColumnType type);

struct TTxtColumn {
    std::string Text;  // empty: no value
    TColumnType ColumnType = TColumnType::NotSet;
};

struct TTxtRow {
    std::string Text;  // the row as read; empty for rows from the grid or a project file
    std::vector<TTxtColumn> Columns;
};

// 1-based character positions of a fixed-width column.
struct TFixLength {
    int Start = 0;
    int End = 0;
};

struct TTxtSkippedRow {
    std::string Text;
    std::string Reason;
};

class TTxtRows {
  public:
    // The options start as the global settings of the moment.
    explicit TTxtRows(const TSetup& setup);

    std::vector<TTxtRow> Rows;
    std::vector<TFixLength> FixLengths;
    std::vector<std::string> Titles;
    std::string FileName;
    bool FirstRowAreNames = false;
    bool SkipEmptyLines = false;
    bool FixLength = false;
    std::string Separator;
    std::string Delimiter;  // the quote character
    // The decimal mark of the numbers: "." or ","; empty: either (the other
    // then groups digits in threes, see NormalizeNumberWithMark).
    std::string DecimalMark;
    bool ExcelFirstRowAreNames = false;
    std::string ExcelProvider, ExcelProvider2010;
    std::string ExcelExtended, ExcelExtended2010;
    std::string SheetName;
    std::uint8_t DateFunction = 0;
    std::uint8_t StringFunction = 0;
    int XFromDateString_IDOffset = 0;
    bool Valid = false;
    std::vector<TTxtSkippedRow> SkippedRows;
    TFrequencies ColumnCounts;
    int XColumn = -1;
    int MColumn = -1;
    int XLabelsColumn = -1;
    std::vector<std::string> YColumns;  // column indexes as decimal texts, in the chosen order
    bool SeasonalSupport = false;
    int XSeasonalColumn = -1;
    std::string SeasonalMask;
    std::uint8_t SeasonalPeriodLength = 0;
    // Period length Frequency: the number of seasons and the season of the first value.
    int SeasonalFrequency = 0;
    int SeasonalFirstSeason = 1;
    TRecTxtImportRemark Remark;

    // The text shown for a cell that holds no value, taken from the settings
    // with the other options; cells holding it are imported empty.
    std::string NullValue;

    int Count() const { return static_cast<int>(Rows.size()); }
    const TTxtRow* FirstRow() const { return Rows.empty() ? nullptr : &Rows.front(); }
    // Removes all rows and titles.
    void Clear();
    // The title of a column; empty for a negative index or a column without one.
    std::string TitleOf(int index) const;
    // The cell text at (row, column); empty where the row has no such cell.
    std::string CellText(int row, int column) const;
    // CellText without a copy; valid while the cell is unchanged.
    std::string_view CellView(int row, int column) const;
    // The cell as a number ("." or "," as decimal mark); nothing when it is not one.
    std::optional<double> CellNumber(int row, int column) const;
    // CellNumber of every row's cell in the column, a NaN where it gives
    // nothing (a number is never a NaN); read in blocks on the task threads.
    std::vector<double> ColumnNumbers(int column) const;
    // The type of a column as the first row's cell has it; NotSet without one.
    TColumnType ColumnTypeOf(int column) const;
    // The number of cells of the first row (0 without rows).
    int ColumnCount() const;
    // Appends an empty cell of the type to every row; the new column's index
    // in the first row, -1 without rows.
    int AddColumn(TColumnType columnType);

    // --- File kinds, by the extension in any letter case; the file must exist.
    bool IsTextFile() const;   // .txt, .prn, .csv
    bool IsXmlFile() const;    // .xml
    bool IsExcelFile() const;  // .xls, .xlsx, .ods

    // --- Loading (txt_rows_file.cpp, the parsing in txt_rows_loader.cpp).
    // Paths are opened as given.
    // Sets FileName; an existing text or spreadsheet file is read into fresh
    // rows (titles and skipped rows cleared). A missing file is reported and
    // leaves the table as it was; another kind of file or a failed read is
    // reported and leaves no rows; a sheet without records gives false and
    // no rows without a message.
    bool LoadFromFile(const std::string& fileName, IMessageSink& messages);
    // LoadFromFile, then Check(false, true). A table with too few rows or none
    // left after the check is reported, emptied (the skipped rows are kept)
    // and gives false.
    bool LoadAndCheck(const std::string& fileName, IMessageSink& messages);
    // DetectOptions (with the file's read error ignored), then LoadAndCheck;
    // a text file is read once for both.
    bool DetectLoadAndCheck(const std::string& fileName, bool textFormat, bool titles,
                            IMessageSink& messages);
    // Reads FileName as text lines and parses them with LoadFromLines.
    bool LoadFromTextFile(IMessageSink& messages);
    // Reads the chosen sheet of FileName (see ChooseSheet) with LoadFromSheetRows.
    bool LoadFromExcel(IMessageSink& messages);

    // Sets the options FileName suggests (txt_rows_detect.cpp). With
    // `textFormat`, for a delimited text file: the separator found (kept when
    // the file has one column), the quote character found (kept when no cell
    // is quoted) and the decimal mark. With `titles`, for a text file or a
    // spreadsheet: whether the first row holds titles, when its cells tell
    // (FirstRowHoldsTitles). False with `error` when the file cannot be read.
    bool DetectOptions(bool textFormat, bool titles, std::string& error);
    // The same for a text file given as its lines; the first 60 lines are
    // enough (the separator is judged on the first 50, the titles on 20 rows).
    void DetectTextOptions(const std::vector<std::string>& lines, bool textFormat, bool titles);

    // Appends the rows of a text file, given as its lines in order (physical
    // line 1 first, without line ends): rule lines are skipped, blank lines
    // too unless SkipEmptyLines is off (they are then kept as rows of empty
    // cells, which the check lists as empty rows); cells are cut by fixed
    // widths or by the separator, honouring quotes (SplitQuotedFields; a
    // quoted cell may run over line ends), null texts emptied. A separator that is not one
    // character (or "<tab>") is reported and nothing is read.
    bool LoadFromLines(const std::vector<std::string>& lines, IMessageSink& messages);
    // The same, the lines' texts moved into the rows.
    bool LoadFromLines(std::vector<std::string>&& lines, IMessageSink& messages);
    // Appends the rows of a sheet given as rows of cell texts: the first row
    // as titles row when ExcelFirstRowAreNames, then one row per record. False
    // with no rows when the sheet has no record.
    bool LoadFromSheetRows(const std::vector<std::vector<std::string>>& sheetRows);

    // The column boundaries of a fixed-width file from its first line: a
    // column starts at position 1 and wherever a non-blank follows a blank.
    bool DetectFixedColumns(std::string_view line);
    // Removes the Delimiter from the start and then from the end of the cell.
    std::string StripDelimiter(std::string_view cell) const;
    // Whether the text stands for a tab ("<tab>" in any case, blanks around).
    static bool IsTabText(std::string_view text);

    // --- Spreadsheet texts. Nothing is ever connected with them: the sheet is
    // read by ChooseSheet's rule; these texts are only shown or stored.
    // The connection text for FileName's kind; an unknown kind is reported
    // and gives an empty text.
    std::string GetExcelConnectionString(IMessageSink& messages) const;
    // "select * from [sheet]" naming the sheet ChooseSheet picks; empty
    // without sheets.
    std::string GetExcelSelect(const std::vector<std::string>& sheetNames) const;
    // The index of the sheet to read for SheetName: the typed name without
    // surrounding quotes and trailing "$" equals a sheet's name (letter case
    // ignored), else the first sheet whose name contains it, else 0; -1
    // without sheets. SheetName itself is left as typed.
    int ChooseSheet(const std::vector<std::string>& sheetNames) const;
    // A typed sheet name without blanks and quotes around and trailing "$".
    static std::string NormalizeSheetName(std::string_view typed);

    // --- Texts of the import options.
    std::string TextOptionsText() const;
    std::string ExcelOptionsText() const;
    // "[" rows "/" skipped rows "]".
    std::string CountersText() const;

    // A separator that ends a line opens no cell after it, so that a file may
    // end every line with one. Where the other rows have `count` cells, a row
    // of a text file one cell short that ends with the separator left its
    // last cell empty ("2,5," under "x,y,z"): it gets that cell (true).
    bool RestoreEmptyLastCell(TTxtRow& row, size_t count) const;

    // --- The consistency check (txt_rows_check.cpp): rejects rows of
    // another column count and empty rows, takes the titles row, types the
    // columns. True when rows remain (Valid).
    bool Check(bool clearSkipped, bool withTitles);

    // --- Grid transfer (txt_rows_grid.cpp).
    void LoadFromGrid(const IDataGrid& grid);
    // Refills the grid with the rows whose cell count is the first row's; the
    // columns are aligned by the setup's ColumnAlignment.
    void FillGrid(IDataGrid& grid, const TSetup& setup) const;

    // The "Data" element of a data project file: counts, titles and cell texts.
    void SaveXmlToNode(TXmlElement& element) const;
    // Reads what SaveXmlToNode wrote. A missing "Titles", "Values", row or cell,
    // or a count above kMaxNumberedChildren, is reported and leaves the table
    // empty (false). The counts are believed only as far as the elements reach.
    bool LoadXmlFromNode(const TXmlElement& element, IMessageSink& messages);

  private:
    // How a line reads on its own, before the lines are put together in order.
    enum class TLineKind : std::uint8_t { Blank, Rule, Cells, OpenQuote, NotRecognized };

    // LoadFromLines; the rows' texts are moved from `lines` when they are not const.
    template <class Lines>
    bool LoadLines(Lines& lines, IMessageSink& messages);
    // The kind of a line and, for Cells, its cells: cut at the fixed widths
    // (when `widths` were found) or at the separator. A line whose quote is
    // left open is OpenQuote, without cells: it needs the lines after it.
    TLineKind CutAlone(std::string_view line, const std::string& separator, bool widths,
                       std::vector<TTxtColumn>& cells) const;
    // The cells of a line at the fixed widths.
    std::vector<TTxtColumn> FixedCells(std::string_view line) const;
    // LoadFromFile and LoadAndCheck; a text file's `lines`, when given, are
    // taken for the file's text (and emptied once loaded).
    bool LoadFromFileOrLines(const std::string& fileName, std::vector<std::string>* lines,
                             IMessageSink& messages);
    bool LoadAndCheckFileOrLines(const std::string& fileName, std::vector<std::string>* lines,
                                 IMessageSink& messages);
    // The cells of lines[index], which `text` holds, cut at the separator; a
    // quoted cell that goes on over line ends takes the following lines
    // (index moves to the last one taken, `text` gets them all, joined by
    // line ends).
    std::vector<std::string> CutLine(const std::vector<std::string>& lines, size_t& index,
                                     const std::string& separator, std::string& text) const;
    void AddSkipped(std::string text, std::string reason);
    // Gives the rows of a text file one cell short of the rows around them,
    // and ending with the separator, their empty last cell (Check).
    void RestoreEmptyLastCells();
    // Whether a row of a text file ends with the separator (blanks after it aside).
    bool EndsWithSeparator(const TTxtRow& row) const;
    // Cells are empty where they hold the null text.
    std::string CellOrEmpty(std::string cell) const;
};

}  // namespace qv
