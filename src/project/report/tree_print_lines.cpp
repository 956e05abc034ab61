/*
 * Turns a TTreeList into printable lines in two stages. TreePrintTable picks the chosen columns
 * and levels into plain cells, and TreePrintLines indents and pads them. VisitAll here reaches
 * every row whether it is expanded or not, unlike TTreeList::VisitRows. TreePrintColumnItems and
 * TreePrintLevelItems build the lists shown for selection. TreePrintChoiceFromTicks maps ticks,
 * given in the order of those lists, back to a choice.
 */
#include "project/report/tree_print_lines.h"

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "project/report/tree_list.h"

namespace qv {
namespace {

// Visits every row depth first, ignoring Expanded, with no way to stop early.
void VisitAll(const std::vector<std::unique_ptr<TTreeRow>>& rows, int level,
              const std::function<void(const TTreeRow&, int)>& visit) {
    for (const auto& row : rows) {
        visit(*row, level);
        VisitAll(row->Children, level + 1, visit);
    }
}

int DeepestLevel(const TTreeList& tree) {
    // -1 for an empty tree, 0 when there are only top-level rows.
    int deepest = tree.Empty() ? -1 : 0;
    VisitAll(tree.Rows(), 0,
             [&](const TTreeRow&, int level) { deepest = std::max(deepest, level); });
    return deepest;
}

std::vector<size_t> VisibleColumns(const TTreeList& tree) {
    std::vector<size_t> visible;
    for (size_t c = 0; c < tree.Columns.size(); ++c)
        if (tree.Columns[c].Visible) visible.push_back(c);
    return visible;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TTreePrintTable TreePrintTable(const TTreeList& tree, const TTreePrintChoice& choice) {
    std::vector<size_t> columns;
    // An empty column list means every visible column. Otherwise the given indexes are used in
    // their given order, hidden columns included, and out-of-range indexes are dropped.
    if (choice.Columns.empty()) {
        columns = VisibleColumns(tree);
    } else {
        for (int c : choice.Columns)
            if (c >= 0 && static_cast<size_t>(c) < tree.Columns.size())
                columns.push_back(static_cast<size_t>(c));
    }
    const bool allLevels = choice.Levels.empty();
    TTreePrintTable table;
    // The table is indented when all levels print and the tree is deeper than one level, or when
    // more than one level was chosen.
    table.Indented = allLevels ? DeepestLevel(tree) > 0 : choice.Levels.size() > 1;
    for (size_t c : columns) table.Captions.push_back(tree.Columns[c].Caption);
    VisitAll(tree.Rows(), 0, [&](const TTreeRow& row, int level) {
        if (!allLevels && !Contains(choice.Levels, level)) return;
        TTreePrintTable::TRow printed{level, {}};
        for (size_t c : columns)
            printed.Cells.push_back(c < row.Values.size() ? row.Values[c] : "");
        table.Rows.push_back(std::move(printed));
    });
    return table;
}

std::vector<std::string> TreePrintLines(const TTreePrintTable& printed, int indentSpaces) {
    // A negative indentSpaces counts as 0.
    const size_t indent = printed.Indented ? static_cast<size_t>(std::max(0, indentSpaces)) : 0;
    std::vector<std::vector<std::string>> table{printed.Captions};
    for (const TTreePrintTable::TRow& row : printed.Rows) {
        // The blanks go before every cell of the row, not only the first. Example: level 2 with 3
        // spaces puts 6 blanks before each cell.
        const std::string blanks(indent * static_cast<size_t>(std::max(0, row.Level)), ' ');
        std::vector<std::string> cells;
        for (const std::string& cell : row.Cells) cells.push_back(blanks + cell);
        table.push_back(std::move(cells));
    }
    // Columns are counted from the captions; cells beyond them are not printed. Each width is the
    // longest text plus 1. Example: a longest cell of 7 characters makes a width of 8, so columns
    // stay apart.
    std::vector<size_t> widths(printed.Captions.size(), 0);
    for (const auto& cells : table)
        for (size_t i = 0; i < cells.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], Utf8Length(cells[i]) + 1);
    std::vector<std::string> lines;
    for (const auto& cells : table) {
        std::string line;
        for (size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
            line += cells[i];
            line.append(widths[i] - Utf8Length(cells[i]), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> TreePrintLines(const TTreeList& tree, int indentSpaces,
                                        const TTreePrintChoice& choice) {
    return TreePrintLines(TreePrintTable(tree, choice), indentSpaces);
}

std::vector<TTreePrintColumnItem> TreePrintColumnItems(const TTreeList& tree) {
    std::vector<TTreePrintColumnItem> items;
    for (size_t c : VisibleColumns(tree)) {
        const std::string& caption = tree.Columns[c].Caption;
        // A blank caption is shown by the column's index instead.
        items.push_back(
            {static_cast<int>(c),
             "Column " + (IsBlankText(caption) ? std::to_string(c) : "\"" + caption + "\"")});
    }
    return items;
}

std::vector<std::string> TreePrintLevelItems(const TTreeList& tree) {
    std::vector<std::string> items;
    // DeepestLevel is recomputed on each pass of the loop. An empty tree gives -1 and so no items;
    // levels are numbered from 1.
    for (int level = 0; level <= DeepestLevel(tree); ++level)
        items.push_back("Level " + std::to_string(level + 1));
    return items;
}

TTreePrintChoice TreePrintChoiceFromTicks(const TTreeList& tree, const std::vector<bool>& columns,
                                          const std::vector<bool>& levels) {
    const std::vector<TTreePrintColumnItem> items = TreePrintColumnItems(tree);
    TTreePrintChoice choice;
    // Tick i belongs to item i of TreePrintColumnItems; ticks beyond the items are ignored.
    for (size_t i = 0; i < items.size() && i < columns.size(); ++i)
        if (columns[i]) choice.Columns.push_back(items[i].Column);
    // With no tick, the first listed column is used, or column 0 when no column is visible. The
    // list is therefore never empty.
    if (choice.Columns.empty()) choice.Columns.push_back(items.empty() ? 0 : items.front().Column);
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) choice.Levels.push_back(static_cast<int>(i));
    // Likewise only the top level when nothing is ticked. A choice made here never falls back to
    // "all levels".
    if (choice.Levels.empty()) choice.Levels.push_back(0);
    return choice;
}

}  // namespace qv
