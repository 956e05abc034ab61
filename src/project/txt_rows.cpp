/*
 * Implements the table's constructor and its small helpers. The import options are copied from the
 * setup when the table is constructed, so later setup changes do not reach an existing table. The
 * lookups return empty text instead of failing on indexes outside the table.
 */
#include "project/txt_rows.h"

#include "project/setup.h"

namespace qv {

TTxtRows::TTxtRows(const TSetup& setup)
    : FirstRowAreNames(setup.FirstRowAreNames),
      SkipEmptyLines(setup.SkipEmptyLines),
      FixLength(setup.FixLength),
      Separator(setup.Separator),
      Delimiter(setup.Delimiter),
      ExcelFirstRowAreNames(setup.ExcelFirstRowAreNames),
      ExcelProvider(setup.ExcelProvider),
      ExcelProvider2010(setup.ExcelProvider2010),
      ExcelExtended(setup.ExcelExtended),
      ExcelExtended2010(setup.ExcelExtended2010),
      DateFunction(setup.DateFunction),
      StringFunction(setup.StringFunction),
      XFromDateString_IDOffset(setup.XFromDateString_IDOffset),
      SeasonalPeriodLength(setup.SeasonalPeriodLength) {}

void TTxtRows::Clear() {
    Rows.clear();
    Titles.clear();
}

std::string TTxtRows::TitleOf(int index) const {
    if (index < 0 || index >= static_cast<int>(Titles.size())) return "";
    return Titles[static_cast<size_t>(index)];
}

std::string TTxtRows::CellText(int row, int column) const {
    if (row < 0 || row >= Count() || column < 0) return "";
    const auto& columns = Rows[static_cast<size_t>(row)].Columns;
    if (column >= static_cast<int>(columns.size())) return "";
    return columns[static_cast<size_t>(column)].Text;
}

int TTxtRows::AddColumn(TColumnType columnType) {
    if (Rows.empty()) return -1;
    for (TTxtRow& row : Rows) row.Columns.push_back({"", columnType});
    // The index is taken from the first row only. Each row gets the new cell at its own end, so
    // the index matches the other rows only when every row has as many cells as the first.
    return static_cast<int>(Rows.front().Columns.size()) - 1;
}

}  // namespace qv
