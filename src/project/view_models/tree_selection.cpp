/*
 * Turns selected tree rows into clipboard text and statistics. Every copy function reads cells
 * through CellText, so a missing cell reads as empty. Cells are joined with TABs, and rows or
 * column cells with carriage returns. Control bytes are trimmed from the ends of the collected
 * text. CutSelectedRows copies before it empties, and ComputeSelected reads one column of the same
 * selection as numbers.
 */
#include "project/view_models/tree_selection.h"

#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "base/text.h"

namespace qv {
namespace {

constexpr char kTab = '\t';
constexpr char kCr = '\r';

// Copied rows lose every control byte around them (DEL is kept).
void Trim(std::string& text) {
    text = std::string(TrimBlanks(text, TBlanks::Control));
}

// Shared by copying (const rows) and cutting (mutable rows). Each cell gets a TAB after it, and
// the trim removes the last one. A row whose cells are all empty is trimmed away with its leading
// CR, so rows "a", "", "b" in one column give "a\rb".
template <class Row>
std::string RowsText(const std::vector<Row*>& rows, size_t columnCount) {
    std::string text;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) text += kCr;
        for (size_t c = 0; c < columnCount; ++c) text += CellText(*rows[r], c) + kTab;
        Trim(text);
    }
    Trim(text);
    return text;
}

// Lives for the whole program, so the reference CellText returns for a missing cell never dangles.
const std::string kEmpty;

}  // namespace

const std::string& CellText(const TTreeRow& row, size_t column) {
    return column < row.Values.size() ? row.Values[column] : kEmpty;
}

TTreeRowSelection SelectedRows(const TTreeList& tree,
                               const std::function<bool(const TTreeRow&)>& isSelected) {
    TTreeRowSelection rows;
    tree.VisitRows([&](const TTreeRow& row, int) {
        if (isSelected(row)) rows.push_back(&row);
        return true;
    });
    return rows;
}

std::string CopySelectedRows(const TTreeRowSelection& rows, size_t columnCount) {
    return RowsText(rows, columnCount);
}

std::string CutSelectedRows(const std::vector<TTreeRow*>& rows, size_t columnCount) {
    // The text is taken before any cell is cleared; cells past columnCount or past the row's own
    // values are left alone.
    std::string text = RowsText(rows, columnCount);
    for (TTreeRow* row : rows)
        for (size_t c = 0; c < columnCount && c < row->Values.size(); ++c) row->Values[c].clear();
    return text;
}

std::string CopyColumn(const TTreeList& tree, size_t column) {
    std::string text;
    tree.VisitRows([&](const TTreeRow& row, int) {
        text += CellText(row, column) + kCr;
        return true;
    });
    // Removes the last CR; empty cells at the start or end of the column vanish with it, while
    // those in between stay as empty lines.
    Trim(text);
    return text;
}

std::string CopySelectedInColumn(const TTreeRowSelection& rows, size_t column) {
    std::string text;
    for (const TTreeRow* row : rows) text += CellText(*row, column) + kCr;
    Trim(text);
    return text;
}

TSelectedResult ComputeSelected(const TTreeRowSelection& rows, size_t column,
                                TSelectedComputation mode, const TValueFormat& format) {
    TSelectedResult result;
    std::vector<double> numbers;
    for (const TTreeRow* row : rows) {
        // A copy, so the normalization below never changes the row's cell.
        std::string text = CellText(*row, column);
        const std::optional<double> number =
            NormalizeNumberText(text) ? ParseFloat(text) : std::nullopt;
        // One non-number fails the whole computation, Count included.
        if (!number) {
            result.Error = kNotNumberError;
            return result;
        }
        numbers.push_back(*number);
    }
    const double n = static_cast<double>(numbers.size());
    double sum = 0;
    for (double x : numbers) sum += x;
    if (mode == TSelectedComputation::Count) {
        result.Ok = true;
        result.Message = "Count of selected rows = ";
        result.Value = FormatInt(static_cast<long long>(numbers.size()));
        return result;
    }
    if (mode == TSelectedComputation::Sum) {
        result.Ok = true;
        result.Message = "Sum of selected rows = ";
        result.Value = FormatValue(Value(sum), format);
        return result;
    }
    // Count and Sum of no rows still succeed with 0; the rest would divide by zero.
    if (numbers.empty()) {
        result.Error = kNotNumberError;
        return result;
    }
    const double mean = sum / n;
    double squares = 0;
    for (double x : numbers) squares += (x - mean) * (x - mean);
    // Divisor n, not n - 1: for 1, 2, 3 the mean is 2, the variance 2/3 and the deviation about
    // 0.816.
    const double variance = squares / n;
    double value = 0;
    switch (mode) {
        case TSelectedComputation::Average:
            result.Message = "Average of selected rows = ";
            value = mean;
            break;
        case TSelectedComputation::Variance:
            result.Message = "Variance of selected rows = ";
            value = variance;
            break;
        default:
            result.Message = "Standard deviation of selected rows = ";
            value = std::sqrt(variance);
            break;
    }
    result.Ok = true;
    result.Value = FormatValue(Value(value), format);
    return result;
}

}  // namespace qv
