#pragma once

// The text commands of a tree list's popup menu over its selected rows: the
// rows or one column copied as text (cells separated by a TAB, rows by a
// carriage return), cutting (copying, then emptying the cells) and the
// count, sum, average, variance and standard deviation of the numbers in a
// column of the selected rows.

#include <functional>
#include <string>
#include <vector>

#include "project/report/tree_list.h"
#include "stat/value_format.h"

namespace qv {

// Selected rows in display order (see TTreeList::VisitRows).
using TTreeRowSelection = std::vector<const TTreeRow*>;

// The selected rows of `tree` in display order: those `isSelected` accepts.
TTreeRowSelection SelectedRows(const TTreeList& tree,
                               const std::function<bool(const TTreeRow&)>& isSelected);

// Every selected row, its cells in column order joined by TABs; blanks and
// control characters are trimmed from the collected text after each row and
// at the end, and rows are separated by a carriage return.
std::string CopySelectedRows(const TTreeRowSelection& rows, size_t columnCount);
// As CopySelectedRows; every copied cell is then emptied.
std::string CutSelectedRows(const std::vector<TTreeRow*>& rows, size_t columnCount);
// The column's text of every visited row, each followed by a carriage return,
// trimmed at the end.
std::string CopyColumn(const TTreeList& tree, size_t column);
// The same for the selected rows only.
std::string CopySelectedInColumn(const TTreeRowSelection& rows, size_t column);
// A cell's text; empty when the row has no such cell.
const std::string& CellText(const TTreeRow& row, size_t column);

enum class TSelectedComputation { Count, Sum, Average, Variance, StandardDeviation };

inline constexpr const char* kNotNumberError = "In list is not selected number value.";

struct TSelectedResult {
    bool Ok = false;
    std::string Error;    // when not Ok
    std::string Message;  // "Sum of selected rows = "
    std::string Value;    // the number as text
};

// Reads the column of the selected rows as numbers ("," or "." as decimal
// mark) and computes the count (a whole number) or the sum, mean, variance
// (divisor n) or standard deviation (fixed-point, `format`'s decimals). A cell
// that is not a number fails with kNotNumberError, as does an average,
// variance or deviation of no numbers at all.
TSelectedResult ComputeSelected(const TTreeRowSelection& rows, size_t column,
                                TSelectedComputation mode, const TValueFormat& format);

}  // namespace qv
