/*
 * Copies each column's caption and visibility, then adds every table row in order; ForecastRows is
 * not carried over.
 */
#include "project/view_models/value_table_tree.h"

namespace qv {

TTreeList ValueTableTree(const TValueTable& table) {
    TTreeList tree;
    for (const TValueTableColumn& column : table.Columns)
        tree.Columns.push_back({column.Caption, column.Visible});
    for (const std::vector<std::string>& row : table.Rows) tree.AddRow(row);
    return tree;
}

}  // namespace qv
