#include <algorithm>

#include "base/number_text.h"
#include "base/task_blocks.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "project/import/cell_counts.h"
#include "project/import/decimal_mark.h"
#include "project/import/txt_rows.h"
#include "stat/value_format.h"

namespace qv {
namespace {

bool IsSpreadsheetName(const std::string& fileName) {
    const std::string extension = LowerExtension(TrimBlanks(fileName));
    return extension == ".xls" || extension == ".xlsx" || extension == ".ods";
}

// Rows enough to be worth a task of their own when typing the columns.
constexpr size_t kRowsPerTask = 4096;

// The cells of a run of rows rewritten in the "." form, column by column
// while every non-blank cell of the column in the run reads as a number.
struct TTypedRun {
    std::vector<bool> numbers;  // per column: every cell a number
    // The cells rewritten in number columns: the row and the text as read.
    std::vector<std::vector<std::pair<size_t, std::string>>> asRead;
};

// Types the rows first … end−1: a column that turns out text there gets its
// cells back as read.
TTypedRun TypeRun(std::vector<TTxtRow>& rows, size_t first, size_t end, size_t columns,
                  std::string_view mark) {
    TTypedRun run{std::vector<bool>(columns, true),
                  std::vector<std::vector<std::pair<size_t, std::string>>>(columns)};
    std::string number;
    for (size_t r = first; r < end; ++r) {
        auto& cells = rows[r].Columns;
        for (size_t c = 0; c < columns && c < cells.size(); ++c) {
            std::string& text = cells[c].Text;
            if (!run.numbers[c] || IsBlankText(text)) continue;
            if (!NumberTextWithMark(text, mark, number)) {
                run.numbers[c] = false;
                for (auto& [row, original] : run.asRead[c])
                    rows[row].Columns[c].Text = std::move(original);
                std::vector<std::pair<size_t, std::string>>().swap(run.asRead[c]);
            } else if (number != text) {
                run.asRead[c].emplace_back(r, std::move(text));
                text = number;
            }
        }
    }
    return run;
}

// Whether each row from `first` on has only blank cells among its first
// `columns` (found in blocks on the task threads); 0 before `first`.
std::vector<char> EmptyRows(const std::vector<TTxtRow>& rows, size_t first, size_t columns) {
    std::vector<char> empty(rows.size(), 0);
    const TTaskBlocks blocks = SplitForTasks(rows.size() - first, kRowsPerTask);
    RunTasks(blocks.count, [&](int b) {
        for (size_t r = first + blocks.First(b); r < first + blocks.End(b); ++r) {
            const auto& cells = rows[r].Columns;
            const size_t n = std::min(columns, cells.size());
            empty[r] = std::all_of(cells.begin(), cells.begin() + static_cast<long>(n),
                                   [](const TTxtColumn& c) { return IsBlankText(c.Text); });
        }
    });
    return empty;
}

// Types the columns: number where every non-blank cell reads as one, and
// then the cells get the "." decimal mark; else text, the cells staying as
// read. Runs of rows are typed on the task threads, each keeping the cells it
// rewrote as read until the runs together tell the column's type.
void TypeColumns(std::vector<TTxtRow>& rows, size_t columns, std::string_view mark) {
    const TTaskBlocks blocks = SplitForTasks(rows.size(), kRowsPerTask);
    std::vector<TTypedRun> runs(static_cast<size_t>(blocks.count));
    RunTasks(blocks.count, [&](int b) {
        runs[static_cast<size_t>(b)] = TypeRun(rows, blocks.First(b), blocks.End(b), columns, mark);
    });
    std::vector<bool> numbers(columns, true);
    for (const TTypedRun& run : runs)
        for (size_t c = 0; c < columns; ++c) numbers[c] = numbers[c] && run.numbers[c];
    for (TTypedRun& run : runs)
        for (size_t c = 0; c < columns; ++c)
            if (!numbers[c])
                for (auto& [row, original] : run.asRead[c])
                    rows[row].Columns[c].Text = std::move(original);
    for (TTxtRow& row : rows)
        for (size_t c = 0; c < columns && c < row.Columns.size(); ++c)
            row.Columns[c].ColumnType = numbers[c] ? TColumnType::Number : TColumnType::Text;
}

}  // namespace

bool TTxtRows::EndsWithSeparator(const TTxtRow& row) const {
    if (FixLength || IsSpreadsheetName(FileName)) return false;
    const std::string separator = IsTabText(Separator) ? std::string("\t") : Separator;
    // Blanks after the last separator are no cell either (unless the blank is the separator).
    std::string_view text = row.Text;
    while (!text.empty() && IsBlank(text.back()) && !separator.ends_with(text.back()))
        text.remove_suffix(1);
    return !separator.empty() && text.ends_with(separator);
}

bool TTxtRows::RestoreEmptyLastCell(TTxtRow& row, size_t count) const {
    if (row.Columns.size() + 1 != count || !EndsWithSeparator(row)) return false;
    row.Columns.push_back({"", TColumnType::NotSet});
    return true;
}

void TTxtRows::RestoreEmptyLastCells() {
    const auto alike = [this](const TTxtRow& row) {
        return row.Columns.size() == Rows.front().Columns.size();
    };
    if (Rows.empty() || std::all_of(Rows.begin(), Rows.end(), alike)) return;  // most files
    TCellCounts counts;
    for (const TTxtRow& row : Rows) counts.Add(row.Columns.size(), EndsWithSeparator(row));
    const std::size_t prevailing = counts.Prevailing().cells;
    for (TTxtRow& row : Rows) RestoreEmptyLastCell(row, prevailing);
}

bool TTxtRows::Check(bool clearSkipped, bool withTitles) {
    Valid = false;
    if (clearSkipped) SkippedRows.clear();
    ColumnCounts.Clear();
    if (withTitles) Titles.clear();
    if (Count() < 3) return false;
    RestoreEmptyLastCells();

    // Whether the first row holds titles is decided on the rows as loaded, so
    // that a header of another length never promotes the first data row.
    const bool titlesFlag = IsSpreadsheetName(FileName) ? ExcelFirstRowAreNames : FirstRowAreNames;
    bool titleRow = withTitles && titlesFlag && Rows[0].Columns.size() == Rows[1].Columns.size();

    // Counted by runs of rows of one column count, most files being one run.
    for (size_t r = 0; r < Rows.size();) {
        const size_t size = Rows[r].Columns.size();
        size_t end = r + 1;
        while (end < Rows.size() && Rows[end].Columns.size() == size) ++end;
        ColumnCounts.AddOccurrences(Value(static_cast<double>(size)), static_cast<int>(end - r));
        r = end;
    }
    if (ColumnCounts.Count() > 1) {
        const auto prevailing =
            static_cast<size_t>(ColumnCounts.GetMostFrequent()->Value.AsNumber());
        if (Rows[0].Columns.size() != prevailing) titleRow = false;
        std::vector<TTxtRow> kept;
        kept.reserve(Rows.size());
        for (TTxtRow& row : Rows) {
            if (row.Columns.size() == prevailing) {
                kept.push_back(std::move(row));
                continue;
            }
            AddSkipped(row.Text, std::string("Different column count (") +
                                     FormatInt(static_cast<long long>(row.Columns.size())) +
                                     "). Default column count is " +
                                     FormatInt(static_cast<long long>(prevailing)) + ".");
        }
        Rows = std::move(kept);
    }

    // The titles row goes with the empty rows, in one pass.
    size_t first = 0;
    if (titleRow && !Rows.empty()) {
        for (const TTxtColumn& cell : Rows.front().Columns) Titles.push_back(cell.Text);
        AddSkipped(Rows.front().Text, "First row with columns caption (deleted).");
        first = 1;
    }

    if (Rows.size() > first) {
        const std::vector<char> empty = EmptyRows(Rows, first, Rows[first].Columns.size());
        for (size_t r = Rows.size(); r-- > first;)
            if (empty[r]) AddSkipped(Rows[r].Text, "Empty row.");
        size_t next = 0;
        for (size_t r = first; r < Rows.size(); ++r)
            if (!empty[r]) {
                if (next != r) Rows[next] = std::move(Rows[r]);
                ++next;
            }
        Rows.resize(next);
    } else {
        Rows.clear();
    }

    if (!Rows.empty()) {
        const size_t columns = Rows.front().Columns.size();
        TypeColumns(Rows, columns, DecimalMark);
    }

    Valid = !Rows.empty();
    return Valid;
}

}  // namespace qv
