/*
 * Builds the "More Y axis selection" dialog around a TMoreAxisList that it edits in place. The
 * tree shows one check-box row per list item, in list order. Every reorder goes through the list
 * and then through Rebuild, which redraws all rows from it. Check-box toggles write straight to
 * the list, guarded by fFilling so that Rebuild's own setCheckState calls are not taken as user
 * clicks. OK closes only when the list's Accept agrees (it reports through the message sink), and
 * every reject path unchecks all items first.
 */
#include "ui/dialogs/more_axis_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/main_window/data_icons.h"

namespace qv {

TFMoreAxis::TFMoreAxis(TMoreAxisList& list, IMessageSink& messages, QWidget* parent)
    : QDialog(parent), fList(list), fMessages(messages) {
    setObjectName("FMoreAxis");
    setWindowTitle("More Y axis selection");
    resize(420, 320);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    tree = new QTreeWidget(this);
    tree->setObjectName("TreeMoreAxis");
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels({"Selected", "Column", "Key"});
    // The hidden third column carries each item's Key as text; nothing here reads it back.
    tree->setColumnHidden(2, true);
    tree->setColumnWidth(0, 80);
    row->addWidget(tree, 1);
    auto* moves = new QVBoxLayout;
    moveUp = new QPushButton("Move up", this);
    moveDown = new QPushButton("Move down", this);
    moves->addWidget(moveUp);
    moves->addWidget(moveDown);
    moves->addStretch();
    row->addLayout(moves);
    layout->addLayout(row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton("OK", this);
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(moveUp, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(moveDown, &QPushButton::clicked, this, [this] { MoveDown(); });
    connect(okButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Ignores changes made while Rebuild fills the tree and changes to columns other than the
        // check box.
        if (fFilling || column != 0) return;
        // The tree row index equals the list index because Rebuild adds rows in list order.
        fList.SetSelected(tree->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
    });
    // Focuses the first row, if the list has one, so the move buttons start in a defined state.
    Rebuild(0);
}

int TFMoreAxis::FocusedRow() const {
    // Gives -1 with no current row; CanMoveUp and CanMoveDown are asked with that value too.
    return tree->currentItem() ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
}

// clear drops the current item, so `focused` names the row to make current again; an out-of-range
// value leaves no row current.
void TFMoreAxis::Rebuild(int focused) {
    fFilling = true;
    tree->clear();
    for (int i = 0; i < fList.Count(); ++i) {
        const TMoreAxisItem& entry = fList.Items()[size_t(i)];
        auto* item = new QTreeWidgetItem(
            tree, {QString(), QString::fromStdString(entry.Caption), QString::number(entry.Key)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, entry.Selected ? Qt::Checked : Qt::Unchecked);
        item->setIcon(1, ColumnTypeIcon(TColumnType::Number));
        // Row 0 gets a bold caption four points larger than the tree's font.
        if (i == 0) {
            // The first column becomes the original data.
            QFont font = tree->font();
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() + 4);
            item->setFont(1, font);
        }
    }
    fFilling = false;
    if (focused >= 0 && focused < tree->topLevelItemCount())
        tree->setCurrentItem(tree->topLevelItem(focused));
    UpdateButtons();
}

void TFMoreAxis::UpdateButtons() {
    const int row = FocusedRow();
    moveUp->setEnabled(fList.CanMoveUp(row));
    moveDown->setEnabled(fList.CanMoveDown(row));
}

void TFMoreAxis::MoveUp() {
    const int row = FocusedRow();
    // Whatever index MoveUp returns becomes the focused row after the redraw, so the moved item
    // keeps the focus.
    if (fList.CanMoveUp(row)) Rebuild(fList.MoveUp(row));
}

void TFMoreAxis::MoveDown() {
    const int row = FocusedRow();
    if (fList.CanMoveDown(row)) Rebuild(fList.MoveDown(row));
}

void TFMoreAxis::Ok() {
    if (fList.Accept(fMessages)) accept();
}

void TFMoreAxis::Cancel() {
    reject();
}

// Unchecking happens before the base reject, so the caller sees an empty selection after Cancel,
// Escape or closing the window.
void TFMoreAxis::reject() {
    fList.UncheckAll();
    QDialog::reject();
}

}  // namespace qv
