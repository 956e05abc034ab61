#pragma once

// The table every import fills: rows of text cells with column titles and a
// type per column, the rows a check rejected, the import options, and the
// choices that turn the table into a time serie.

#include <cstdint>
#include <string>
#include <vector>

#include "stat/frequencies.h"

namespace qv {

class TSetup;
class TXmlElement;
class IMessageSink;

// The four titles carried from an import to the root time serie.
struct TRecTxtImportRemark {
    std::string Title;
    std::string Title1;
    std::string XTitle;
    std::string YTitle;

    bool operator==(const TRecTxtImportRemark&) const = default;
};

enum class TColumnType : std::uint8_t { NotSet = 0, Text = 1, Date = 2, Number = 3 };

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
    std::string Delimiter;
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
    TRecTxtImportRemark Remark;

    int Count() const { return static_cast<int>(Rows.size()); }
    const TTxtRow* FirstRow() const { return Rows.empty() ? nullptr : &Rows.front(); }
    // Removes all rows and titles.
    void Clear();
    // The title of a column; empty for a negative index or a column without one.
    std::string TitleOf(int index) const;
    // The cell text at (row, column); empty where the row has no such cell.
    std::string CellText(int row, int column) const;
    // Appends an empty cell of the type to every row; the new column's index
    // in the first row, -1 without rows.
    int AddColumn(TColumnType columnType);

    // The "Data" element of a data project file: counts, titles and cell texts.
    void SaveXmlToNode(TXmlElement& element) const;
    // Reads what SaveXmlToNode wrote. A missing row or cell is reported and
    // leaves the table empty (false); missing "Titles" or "Values" give false
    // silently. The counts are believed only as far as the elements reach.
    bool LoadXmlFromNode(const TXmlElement& element, IMessageSink& messages);
};

}  // namespace qv
