/*
 * Keeps the check state and order of the table's number columns for picking several Y columns.
 * SelectedKeys returns the checked columns in the order the user sets with MoveUp and MoveDown.
 * The items are built once from the table, and every method that takes an index ignores indices
 * outside the list.
 */
#include "project/view_models/more_axis_list.h"

#include <utility>

#include "base/message_sink.h"
#include "project/view_models/time_serie_choices.h"

namespace qv {

TMoreAxisList::TMoreAxisList(const TTxtRows& rows) {
    // Every item starts checked, so accepting at once takes all number columns in table order.
    for (int column : NumberColumns(rows))
        fItems.push_back({true, ColumnCaption(rows, column), column});
}

void TMoreAxisList::SetSelected(int index, bool selected) {
    if (Valid(index)) fItems[static_cast<size_t>(index)].Selected = selected;
}

bool TMoreAxisList::CanMoveUp(int index) const {
    return Valid(index) && index > 0;
}

bool TMoreAxisList::CanMoveDown(int index) const {
    return Valid(index) && index + 1 < Count();
}

int TMoreAxisList::MoveUp(int index) {
    // When the move is not allowed, the same index is returned, so the caller's selection stays on
    // the same item.
    if (!CanMoveUp(index)) return index;
    std::swap(fItems[static_cast<size_t>(index)], fItems[static_cast<size_t>(index) - 1]);
    return index - 1;
}

int TMoreAxisList::MoveDown(int index) {
    if (!CanMoveDown(index)) return index;
    std::swap(fItems[static_cast<size_t>(index)], fItems[static_cast<size_t>(index) + 1]);
    return index + 1;
}

bool TMoreAxisList::Accept(IMessageSink& messages) const {
    // Fewer than two checked items shows the message and rejects the dialog.
    if (SelectedKeys().size() >= 2) return true;
    messages.ShowInformation("You must select at least 2 column.");
    return false;
}

void TMoreAxisList::UncheckAll() {
    for (TMoreAxisItem& item : fItems) item.Selected = false;
}

std::vector<int> TMoreAxisList::SelectedKeys() const {
    std::vector<int> keys;
    for (const TMoreAxisItem& item : fItems)
        if (item.Selected) keys.push_back(item.Key);
    return keys;
}

}  // namespace qv
