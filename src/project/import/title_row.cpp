/*
 * Decides from the cells alone whether a table's first row holds column titles: a text cell
 * standing over a column of numbers says yes, a first row of numbers only says no, and anything
 * else, an all-blank first row included, stays undecided.
 */
#include "project/import/title_row.h"

#include <algorithm>

#include "base/text.h"
#include "stat/value_format.h"

namespace qv {
namespace {

constexpr size_t kRowsBelow = 20;

bool IsNumber(std::string text) {
    return NormalizeNumberText(text);
}

// The cells below the first row in the column are numbers, at least one.
bool NumbersBelow(const std::vector<std::vector<std::string>>& rows, size_t column) {
    bool any = false;
    // At most kRowsBelow rows under the first are looked at: with 50 rows last is 21, so rows 1 to
    // 20; with 3 rows only rows 1 and 2.
    const size_t last = std::min(rows.size(), kRowsBelow + 1);
    for (size_t r = 1; r < last; ++r) {
        if (column >= rows[r].size() || IsBlankText(rows[r][column])) continue;
        if (!IsNumber(rows[r][column])) return false;
        any = true;
    }
    return any;
}

}  // namespace

std::optional<bool> FirstRowHoldsTitles(const std::vector<std::vector<std::string>>& rows) {
    if (rows.size() < 2) return std::nullopt;
    const std::vector<std::string>& first = rows.front();
    bool anyText = false;
    for (size_t c = 0; c < first.size(); ++c) {
        if (IsBlankText(first[c]) || IsNumber(first[c])) continue;
        anyText = true;
        if (NumbersBelow(rows, c)) return true;
    }
    const bool anyNumber = std::any_of(first.begin(), first.end(), [](const std::string& cell) {
        return !IsBlankText(cell) && IsNumber(cell);
    });
    if (!anyText && anyNumber) return false;
    return std::nullopt;
}

}  // namespace qv
