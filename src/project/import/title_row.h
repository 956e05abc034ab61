#pragma once

// Whether the first row of a table holds column titles, judged from its cells.

#include <optional>
#include <string>
#include <vector>

namespace qv {

// True when some column has a text above numbers: its first cell is neither
// empty nor a number while the cells below it (up to 20 rows, empty cells
// skipped) are numbers, at least one. False when the first row holds
// numbers (and empty cells) only. Nothing when the cells cannot tell: fewer
// than two rows, or texts under every text of the first row.
std::optional<bool> FirstRowHoldsTitles(const std::vector<std::vector<std::string>>& rows);

}  // namespace qv
