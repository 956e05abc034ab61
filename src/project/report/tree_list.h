#pragma once

// A tree list as the statistics trees show it, without a window: captioned
// columns (some hidden), rows of cell texts under one another, each row
// expanded or collapsed. The summary frame draws it; the exports read it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct TTreeColumn {
    std::string Caption;
    bool Visible = true;
};

struct TTreeRow {
    // Cell texts by column index; a row may hold fewer cells than there are columns.
    std::vector<std::string> Values;
    std::vector<std::unique_ptr<TTreeRow>> Children;
    bool Expanded = false;
    int ImageIndex = -1;  // -1: no image
    // The key of the time serie (or the name of the test) the row stands for; empty: none.
    std::string Link;

    TTreeRow& AddChild(std::vector<std::string> values = {});
    void SetValue(size_t column, std::string text);
};

class TTreeList {
  public:
    std::vector<TTreeColumn> Columns;

    const std::vector<std::unique_ptr<TTreeRow>>& Rows() const { return fRows; }
    TTreeRow& AddRow(std::vector<std::string> values = {});
    void Clear() { fRows.clear(); }
    bool Empty() const { return fRows.empty(); }
    int TopLevelCount() const { return static_cast<int>(fRows.size()); }
    void ExpandAll();
    void SetColumns(const std::vector<std::string>& captions);

    // Display order: a row, its children when it is expanded, then its next
    // sibling. `visit` gets the row and its level (0 at the top) and returns
    // false to stop the walk.
    void VisitRows(const std::function<bool(const TTreeRow&, int level)>& visit) const;
    // The largest level of any visited row; -1 without rows.
    int MaxVisitedLevel() const;
    // The visible columns and visited rows as aligned plain text, children indented.
    std::string PlainText() const;

  private:
    std::vector<std::unique_ptr<TTreeRow>> fRows;
};

}  // namespace qv
