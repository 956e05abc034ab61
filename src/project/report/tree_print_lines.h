#pragma once

// A result tree as the lines of a printed table: the captions of the chosen
// columns, then every row of a chosen level in tree order (collapsed or not),
// each cell indented by its row's level and padded to its column's width.

#include <string>
#include <vector>

namespace qv {

class TTreeList;

// Which columns (indexes into the tree's columns) and which levels (0 at the
// top) are printed; empty lists print every visible column and every level.
struct TTreePrintChoice {
    std::vector<int> Columns;
    std::vector<int> Levels;
};

// The chosen cells of a tree before they are indented and aligned.
struct TTreePrintTable {
    std::vector<std::string> Captions;
    struct TRow {
        int Level = 0;
        std::vector<std::string> Cells;
    };
    std::vector<TRow> Rows;
    bool Indented = false;  // more than one level is printed
};
TTreePrintTable TreePrintTable(const TTreeList& tree, const TTreePrintChoice& choice = {});
// The table's lines with `indentSpaces` blanks per level when it is indented.
std::vector<std::string> TreePrintLines(const TTreePrintTable& table, int indentSpaces);

// `indentSpaces` blanks per level before every cell of a row when more than
// one level is printed; the columns are as wide as their longest text plus
// one, so no text is cut.
std::vector<std::string> TreePrintLines(const TTreeList& tree, int indentSpaces,
                                        const TTreePrintChoice& choice = {});

// The column list of the selection dialog: Column "caption" (its number when
// the caption is blank) for every visible column, with the column indexes.
struct TTreePrintColumnItem {
    int Column = 0;
    std::string Caption;
};
std::vector<TTreePrintColumnItem> TreePrintColumnItems(const TTreeList& tree);
// The level list: "Level 1" … up to the tree's deepest level.
std::vector<std::string> TreePrintLevelItems(const TTreeList& tree);
// The choice from the ticks of both lists: no column ticked prints the first
// listed column, no level ticked the top level.
TTreePrintChoice TreePrintChoiceFromTicks(const TTreeList& tree, const std::vector<bool>& columns,
                                          const std::vector<bool>& levels);

}  // namespace qv
