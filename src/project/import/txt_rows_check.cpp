#include <algorithm>

#include "base/number_text.h"
#include "base/text.h"
#include "project/import/decimal_mark.h"
#include "project/import/txt_rows.h"
#include "stat/value_format.h"

namespace qv {
namespace {

bool IsSpreadsheetName(const std::string& fileName) {
    const std::string extension = LowerExtension(TrimBlanks(fileName));
    return extension == ".xls" || extension == ".xlsx" || extension == ".ods";
}

// Types the columns: number where every non-blank cell reads as one, and
// then the cells get the "." decimal mark; else text, the cells staying as
// read. The rows are gone through once for all columns: the cells rewritten
// keep their text as read until their column is known to be numbers.
void TypeColumns(std::vector<TTxtRow>& rows, size_t columns, std::string_view mark) {
    std::vector<bool> numbers(columns, true);
    std::vector<std::vector<std::pair<size_t, std::string>>> asRead(columns);
    std::string number;
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& cells = rows[r].Columns;
        for (size_t c = 0; c < columns && c < cells.size(); ++c) {
            std::string& text = cells[c].Text;
            if (!numbers[c] || IsBlankText(text)) continue;
            if (!NumberTextWithMark(text, mark, number)) {
                numbers[c] = false;
                for (auto& [row, original] : asRead[c])
                    rows[row].Columns[c].Text = std::move(original);
                std::vector<std::pair<size_t, std::string>>().swap(asRead[c]);
            } else if (number != text) {
                asRead[c].emplace_back(r, std::move(text));
                text = number;
            }
        }
    }
    for (TTxtRow& row : rows)
        for (size_t c = 0; c < columns && c < row.Columns.size(); ++c)
            row.Columns[c].ColumnType = numbers[c] ? TColumnType::Number : TColumnType::Text;
}

}  // namespace

bool TTxtRows::Check(bool clearSkipped, bool withTitles) {
    Valid = false;
    if (clearSkipped) SkippedRows.clear();
    ColumnCounts.Clear();
    if (withTitles) Titles.clear();
    if (Count() < 3) return false;

    // Whether the first row holds titles is decided on the rows as loaded, so
    // that a header of another length never promotes the first data row.
    const bool titlesFlag = IsSpreadsheetName(FileName) ? ExcelFirstRowAreNames : FirstRowAreNames;
    bool titleRow = withTitles && titlesFlag && Rows[0].Columns.size() == Rows[1].Columns.size();

    for (const TTxtRow& row : Rows)
        ColumnCounts.AddOccurrence(Value(static_cast<double>(row.Columns.size())));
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

    if (titleRow && !Rows.empty()) {
        for (const TTxtColumn& cell : Rows.front().Columns) Titles.push_back(cell.Text);
        AddSkipped(Rows.front().Text, "First row with columns caption (deleted).");
        Rows.erase(Rows.begin());
    }

    if (!Rows.empty()) {
        const size_t columns = Rows.front().Columns.size();
        std::vector<bool> empty(Rows.size(), false);
        for (size_t r = Rows.size(); r-- > 0;) {
            const auto& cells = Rows[r].Columns;
            const size_t n = std::min(columns, cells.size());
            const bool blank = std::all_of(cells.begin(), cells.begin() + static_cast<long>(n),
                                           [](const TTxtColumn& c) { return IsBlankText(c.Text); });
            if (!blank) continue;
            empty[r] = true;
            AddSkipped(Rows[r].Text, "Empty row.");
        }
        size_t next = 0;
        for (size_t r = 0; r < Rows.size(); ++r)
            if (!empty[r]) {
                if (next != r) Rows[next] = std::move(Rows[r]);
                ++next;
            }
        Rows.resize(next);
    }

    if (!Rows.empty()) {
        const size_t columns = Rows.front().Columns.size();
        TypeColumns(Rows, columns, DecimalMark);
    }

    Valid = !Rows.empty();
    return Valid;
}

}  // namespace qv
