/*
 * Holds a tree of rows owned through unique_ptr and formats it as aligned plain text. VisitRows
 * walks depth first in display order, going into a row's children only when the row is expanded.
 * The walk stops entirely once the visitor returns false. MaxVisitedLevel and PlainText both use
 * that walk, so collapsed children are neither measured nor printed. PlainText makes two passes,
 * one for the column widths and one for the lines.
 */
#include "project/report/tree_list.h"

#include <algorithm>

namespace qv {
namespace {

// A false from the visitor is returned all the way up, so no further row at any level is visited.
bool VisitLevel(const std::vector<std::unique_ptr<TTreeRow>>& rows, int level,
                const std::function<bool(const TTreeRow&, int)>& visit) {
    for (const auto& row : rows) {
        if (!visit(*row, level)) return false;
        if (row->Expanded && !VisitLevel(row->Children, level + 1, visit)) return false;
    }
    return true;
}

// Width in characters, counting each UTF-8 sequence once.
size_t TextWidth(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). A two-byte "é" therefore
    // counts as one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendPadded(std::string& line, const std::string& text, size_t width) {
    line += text;
    // min keeps the unsigned subtraction from wrapping; text as wide as `width` or wider gets no
    // padding.
    line.append(width - std::min(width, TextWidth(text)), ' ');
}

}  // namespace

TTreeRow& TTreeRow::AddChild(std::vector<std::string> values) {
    // Each child is owned by its row. The returned reference stays valid when more children are
    // added, because the vector moves pointers, not rows.
    Children.push_back(std::make_unique<TTreeRow>());
    Children.back()->Values = std::move(values);
    return *Children.back();
}

void TTreeRow::SetValue(size_t column, std::string text) {
    // Grows the row with empty cells as needed: SetValue(3, "x") on a one-cell row leaves four
    // cells.
    if (Values.size() <= column) Values.resize(column + 1);
    Values[column] = std::move(text);
}

TTreeRow& TTreeList::AddRow(std::vector<std::string> values) {
    fRows.push_back(std::make_unique<TTreeRow>());
    fRows.back()->Values = std::move(values);
    return *fRows.back();
}

void TTreeList::ExpandAll() {
    // Every row is expanded, including rows under collapsed ones. The lambda is held in a
    // std::function so that it can call itself.
    std::function<void(std::vector<std::unique_ptr<TTreeRow>>&)> expand = [&](auto& rows) {
        for (auto& row : rows) {
            row->Expanded = true;
            expand(row->Children);
        }
    };
    expand(fRows);
}

void TTreeList::SetColumns(const std::vector<std::string>& captions) {
    // Replaces all columns, each one visible.
    Columns.clear();
    for (const std::string& caption : captions) Columns.push_back({caption, true});
}

void TTreeList::VisitRows(const std::function<bool(const TTreeRow&, int level)>& visit) const {
    VisitLevel(fRows, 0, visit);
}

int TTreeList::MaxVisitedLevel() const {
    // Stays -1 when the walk visits no row.
    int level = -1;
    VisitRows([&](const TTreeRow&, int l) {
        level = std::max(level, l);
        return true;
    });
    return level;
}

std::string TTreeList::PlainText() const {
    constexpr size_t kIndent = 2;
    std::vector<size_t> visible;
    for (size_t c = 0; c < Columns.size(); ++c)
        if (Columns[c].Visible) visible.push_back(c);
    const auto cellText = [](const TTreeRow& row, size_t c) {
        return c < row.Values.size() ? row.Values[c] : std::string();
    };

    std::vector<size_t> widths;
    // A column starts as wide as its caption.
    for (size_t c : visible) widths.push_back(TextWidth(Columns[c].Caption));
    VisitRows([&](const TTreeRow& row, int level) {
        for (size_t i = 0; i < visible.size(); ++i) {
            // Only the first visible column carries the indent of 2 blanks per level. Example: a
            // level-2 row whose first cell is "abc" needs 4 + 3 = 7.
            const size_t indent = i == 0 ? kIndent * static_cast<size_t>(level) : 0;
            widths[i] = std::max(widths[i], indent + TextWidth(cellText(row, visible[i])));
        }
        return true;
    });

    // Every cell but the last is padded to its width plus 2 blanks; the last is not padded.
    // Trailing blanks are then trimmed, so empty cells at the end leave no spaces.
    const auto appendLine = [&](std::string& out, const std::vector<std::string>& cells) {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i + 1 < cells.size())
                AppendPadded(line, cells[i], widths[i] + kIndent);
            else
                line += cells[i];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    };
    std::string out;
    std::vector<std::string> cells;
    for (size_t c : visible) cells.push_back(Columns[c].Caption);
    // The caption line comes first, aligned the same way as the rows.
    appendLine(out, cells);
    VisitRows([&](const TTreeRow& row, int level) {
        cells.clear();
        for (size_t i = 0; i < visible.size(); ++i)
            cells.push_back((i == 0 ? std::string(kIndent * static_cast<size_t>(level), ' ') : "") +
                            cellText(row, visible[i]));
        appendLine(out, cells);
        return true;
    });
    return out;
}

}  // namespace qv
