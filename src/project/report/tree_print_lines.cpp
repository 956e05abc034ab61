#include "project/report/tree_print_lines.h"

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "project/report/tree_list.h"

namespace qv {
namespace {

void VisitAll(const std::vector<std::unique_ptr<TTreeRow>>& rows, int level,
              const std::function<void(const TTreeRow&, int)>& visit) {
    for (const auto& row : rows) {
        visit(*row, level);
        VisitAll(row->Children, level + 1, visit);
    }
}

}  // namespace

std::vector<std::string> TreePrintLines(const TTreeList& tree, int indentSpaces) {
    const size_t indent = static_cast<size_t>(std::max(0, indentSpaces));
    std::vector<size_t> visible;
    for (size_t c = 0; c < tree.Columns.size(); ++c)
        if (tree.Columns[c].Visible) visible.push_back(c);

    std::vector<std::vector<std::string>> table;
    std::vector<std::string> captions;
    for (size_t c : visible) captions.push_back(tree.Columns[c].Caption);
    table.push_back(std::move(captions));
    VisitAll(tree.Rows(), 0, [&](const TTreeRow& row, int level) {
        const std::string blanks(indent * static_cast<size_t>(level), ' ');
        std::vector<std::string> cells;
        for (size_t c : visible)
            cells.push_back(blanks + (c < row.Values.size() ? row.Values[c] : ""));
        table.push_back(std::move(cells));
    });

    std::vector<size_t> widths(visible.size(), 0);
    for (const auto& cells : table)
        for (size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], Utf8Length(cells[i]) + 1);
    std::vector<std::string> lines;
    for (const auto& cells : table) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            line += cells[i];
            line.append(widths[i] - Utf8Length(cells[i]), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace qv
