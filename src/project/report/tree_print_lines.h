#pragma once

// A result tree as the lines of a printed table: the captions of the visible
// columns, then every row of the tree in order (collapsed or not), each cell
// indented by its row's level and padded to its column's width.

#include <string>
#include <vector>

namespace qv {

class TTreeList;

// `indentSpaces` blanks per level before every cell of a row; the columns are
// as wide as their longest indented text plus one, so no text is cut.
std::vector<std::string> TreePrintLines(const TTreeList& tree, int indentSpaces);

}  // namespace qv
