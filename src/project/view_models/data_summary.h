#pragma once

// The data summary of a data project's grid, shown in the left "Data" tab:
// where the focus is, how large the table is and how many rows are selected.

#include <string>
#include <vector>

namespace qv {

class TDataTable;

struct TSummaryValue {
    std::string Caption;
    std::string Value;
};

struct TSummaryGroup {
    std::string Caption;
    std::vector<TSummaryValue> Values;
};

// "Rows" (active row, count), "Columns" (active column, count) and
// "Selected rows" (count); positions count from 1, 0 without a focus.
std::vector<TSummaryGroup> BuildDataSummary(const TDataTable& table);

}  // namespace qv
