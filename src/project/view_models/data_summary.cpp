/*
 * Turns a data table's focus, size and selection into three captioned groups of formatted numbers.
 */
#include "project/view_models/data_summary.h"

#include "base/number_text.h"
#include "project/data_table.h"

namespace qv {

std::vector<TSummaryGroup> BuildDataSummary(const TDataTable& table) {
    // The focused row and column are 0-based, hence the +1; a focused row 4 shows as "5".
    return {
        {"Rows",
         {{"Active row", FormatInt(table.FocusedRow() + 1)},
          {"Rows count", FormatInt(table.RowCount())}}},
        {"Columns",
         {{"Active column", FormatInt(table.FocusedColumn() + 1)},
          {"Columns count", FormatInt(table.ColumnCount())}}},
        {"Selected rows",
         {{"Selected rows count", FormatInt(static_cast<long long>(table.SelectedRows().size()))}}},
    };
}

}  // namespace qv
