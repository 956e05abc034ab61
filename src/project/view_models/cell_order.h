#pragma once

// The order of a table's cells when the user sorts by a column: numbers by
// their value before texts, texts in character order, empty cells last.

#include <string>

namespace qv {

bool CellLess(const std::string& a, const std::string& b);

}  // namespace qv
