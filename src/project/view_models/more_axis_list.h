#pragma once

// The list of number columns from which several Y columns are taken, in an
// order the user sets: the first checked column becomes the original data,
// the others info series.

#include <string>
#include <vector>

namespace qv {

class IMessageSink;
class TTxtRows;

struct TMoreAxisItem {
    bool Selected = true;
    std::string Caption;
    int Key = -1;  // the column index
};

class TMoreAxisList {
  public:
    // One checked item per number column of the table, with its caption.
    explicit TMoreAxisList(const TTxtRows& rows);

    const std::vector<TMoreAxisItem>& Items() const { return fItems; }
    int Count() const { return static_cast<int>(fItems.size()); }
    // The list is worth opening only with more than one column.
    bool Enabled() const { return fItems.size() > 1; }
    void SetSelected(int index, bool selected);

    bool CanMoveUp(int index) const;
    bool CanMoveDown(int index) const;
    // Swaps the item with its neighbour; the moved item's new index.
    int MoveUp(int index);
    int MoveDown(int index);

    // OK: at least two items must be checked, else the user is told; false.
    bool Accept(IMessageSink& messages) const;
    // Cancel: every item unchecked.
    void UncheckAll();
    // The checked columns in list order.
    std::vector<int> SelectedKeys() const;

  private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    std::vector<TMoreAxisItem> fItems;
};

}  // namespace qv
