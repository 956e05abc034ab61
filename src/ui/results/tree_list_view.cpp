/*
 * Shows a TTreeList of rows in a QTreeWidget, one item per row, with the row's address kept in the
 * item so clicks, selection and copying lead back to the rows. Refill rebuilds the items from the
 * list; Decorate gives each row its grey stripes, bold headings, link underline or its own cell
 * colours, and the delegate paints those without focus marks and with grid lines. Sorting reorders
 * the items only, then re-stripes them. Expanding and collapsing are written back into the rows.
 */
#include "ui/results/tree_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "project/view_models/cell_order.h"

namespace qv {
namespace {

const QColor kGrey(230, 230, 230);
const QColor kGrid(192, 192, 192);  // silver
const QColor kHighlight(128, 128, 128);

// Draws a cell without the focus rectangle, the selection only where the view
// shows it and the cell has no colours of its own, and the grid lines.
class TTreeListDelegate : public QStyledItemDelegate {
  public:
    explicit TTreeListDelegate(TTreeListView* view) : QStyledItemDelegate(view), fView(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        o.state &= ~QStyle::State_HasFocus;
        // A cell with its own colours, or any cell while selection display is off, is painted as
        // unselected so its colours show.
        if (!fView->SelectionVisible() || index.data(kOwnColorsRole).toBool())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
        painter->save();
        painter->setPen(kGrid);
        // Grid lines go on the bottom and right edges only; the neighbours' edges close each cell.
        painter->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
        painter->drawLine(o.rect.topRight(), o.rect.bottomRight());
        painter->restore();
    }

  private:
    TTreeListView* fView;
};

// An item that sorts by the order of cells: numbers by value, empty cells last.
class TSortedItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        // An item not yet in a tree compares by column 0.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return CellLess(text(column).toStdString(), other.text(column).toStdString());
    }
};

}  // namespace

TTreeListView::TTreeListView(TTreeListStyle style, QWidget* parent)
    : QTreeWidget(parent), fStyle(style) {
    setFrameShape(QFrame::NoFrame);
    setRootIsDecorated(false);
    setIndentation(12);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TTreeListDelegate(this));
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, kHighlight);
        p.setColor(g, QPalette::HighlightedText, Qt::white);
    }
    setPalette(p);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        TTreeRow* row = RowOf(item);
        if (!row) return;
        emit CellClicked(row, column);
        if (column == fLinkColumn && !row->Link.empty()) emit LinkClicked(row);
    });
    // The list keeps what the user opened and closed: the exports walk it.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (TTreeRow* row = RowOf(item)) row->Expanded = true;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (TTreeRow* row = RowOf(item)) row->Expanded = false;
    });
}

void TTreeListView::SetTree(TTreeList* tree) {
    // Null selects the view's own empty list, so fTree is never null afterwards.
    fTree = tree ? tree : &fOwn;
    Refill();
}

void TTreeListView::SetSelectionVisible(bool visible) {
    fSelectionVisible = visible;
    viewport()->update();
}

void TTreeListView::SetLinkColumn(int column) {
    fLinkColumn = column;
    // Mouse tracking is needed for the hand cursor over links, which mouseMoveEvent sets without a
    // pressed button.
    setMouseTracking(column >= 0);
}

void TTreeListView::mouseMoveEvent(QMouseEvent* event) {
    if (fLinkColumn >= 0) {
        const QPoint at = event->position().toPoint();
        const TTreeRow* row = RowOf(itemAt(at));
        const bool link = row && !row->Link.empty() && columnAt(at.x()) == fLinkColumn;
        if (link)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
    QTreeWidget::mouseMoveEvent(event);
}

void TTreeListView::SetHeaderCaptions(const QStringList& captions) {
    fHeaderCaptions = captions;
    ApplyColumns();
}

void TTreeListView::ApplyColumns() {
    const int count = static_cast<int>(fTree->Columns.size());
    // At least one column, so an empty list still shows a header.
    setColumnCount(std::max(count, 1));
    QStringList captions;
    for (int c = 0; c < count; ++c)
        captions << (c < fHeaderCaptions.size()
                         ? fHeaderCaptions[c]
                         : QString::fromStdString(fTree->Columns[static_cast<size_t>(c)].Caption));
    setHeaderLabels(captions);
    for (int c = 0; c < count; ++c)
        setColumnHidden(c, !fTree->Columns[static_cast<size_t>(c)].Visible);
    // A table's names keep their width; the value columns share the rest.
    if (fStyle == TTreeListStyle::Table && count > 0)
        header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void TTreeListView::SetSortable(bool sortable) {
    fSortable = sortable;
    header()->setSectionsClickable(sortable);
    header()->setSortIndicatorShown(sortable);
    if (sortable)
        connect(header(), &QHeaderView::sectionClicked, this, &TTreeListView::SortBy,
                Qt::UniqueConnection);
}

void TTreeListView::SortBy(int column) {
    if (!fSortable) return;
    // The header has turned its indicator already: rising first, then the other way.
    const Qt::SortOrder order = header()->sortIndicatorSection() == column
                                    ? header()->sortIndicatorOrder()
                                    : Qt::AscendingOrder;
    header()->setSortIndicator(column, order);
    sortItems(column, order);
    // The alternate grey follows the new positions.
    DecorateChildren(invisibleRootItem());
}

void TTreeListView::DecorateChildren(QTreeWidgetItem* parent) {
    const bool top = parent == invisibleRootItem();
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* item = parent->child(i);
        if (const TTreeRow* row = RowOf(item)) Decorate(item, *row, i, top);
        DecorateChildren(item);
    }
}

void TTreeListView::Refill() {
    setUpdatesEnabled(false);
    // The indicator is cleared so the rebuilt items show in the list's own order.
    if (fSortable) header()->setSortIndicator(-1, Qt::AscendingOrder);
    clear();
    ApplyColumns();
    AddRows(fTree->Rows(), nullptr);
    setUpdatesEnabled(true);
}

void TTreeListView::AddRows(const std::vector<std::unique_ptr<TTreeRow>>& rows,
                            QTreeWidgetItem* parent) {
    const int columns = columnCount();
    int position = 0;
    for (const auto& row : rows) {
        auto* item = parent ? new TSortedItem(parent) : new TSortedItem(this);
        // The row's address is stored in column 0; the rows must outlive the items, which Refill
        // rebuilds when the list changes.
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row.get())));
        for (int c = 0; c < columns; ++c) {
            item->setText(c, QString::fromStdString(CellText(*row, static_cast<size_t>(c))));
            if (c > 0) item->setTextAlignment(c, Qt::AlignCenter);
        }
        Decorate(item, *row, position++, parent == nullptr);
        AddRows(row->Children, item);
        // Expanded after the children exist, from the state the row keeps.
        item->setExpanded(row->Expanded);
    }
}

void TTreeListView::Decorate(QTreeWidgetItem* item, const TTreeRow& row, int position,
                             bool topLevel) {
    const int columns = columnCount();
    bool grey = false;
    if (fStyle == TTreeListStyle::Statistics) {
        // Statistics: top rows are bold headings and children at even positions (0, 2, ...) are
        // grey; other styles grey odd positions, e.g. rows 0, 1, 2 give grey on row 1 only.
        grey = !topLevel && position % 2 == 0;
        if (topLevel) {
            QFont bold = font();
            bold.setBold(true);
            for (int c = 0; c < columns; ++c) item->setFont(c, bold);
        }
    } else {
        grey = position % 2 == 1;
    }
    if (fLinkColumn >= 0 && fLinkColumn < columns && !row.Link.empty()) {
        QFont link = item->font(fLinkColumn);
        link.setUnderline(true);
        item->setFont(fLinkColumn, link);
    }
    for (int c = 0; c < columns; ++c) {
        std::optional<TCellColors> own = CellColors ? CellColors(row, c) : std::nullopt;
        // This role tells the delegate to keep these colours when selected.
        item->setData(c, kOwnColorsRole, own.has_value());
        if (own) {
            item->setBackground(c, own->Background);
            item->setForeground(c, own->Text);
        } else {
            // The brushes are reset so a re-decorate after sorting removes stripes from rows that
            // moved.
            item->setBackground(c, grey ? QBrush(kGrey) : QBrush());
            item->setForeground(c, QBrush());
        }
    }
}

void TTreeListView::RefreshTexts() {
    const int columns = columnCount();
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (const TTreeRow* row = RowOf(*it))
            for (int c = 0; c < columns; ++c)
                (*it)->setText(c, QString::fromStdString(CellText(*row, static_cast<size_t>(c))));
}

TTreeRow* TTreeListView::RowOf(const QTreeWidgetItem* item) const {
    return item ? reinterpret_cast<TTreeRow*>(item->data(0, Qt::UserRole).value<quintptr>())
                : nullptr;
}

QTreeWidgetItem* TTreeListView::ItemOf(const TTreeRow* row) const {
    // A linear walk over all items.
    for (QTreeWidgetItemIterator it(const_cast<TTreeListView*>(this)); *it; ++it)
        if (RowOf(*it) == row) return *it;
    return nullptr;
}

TTreeRowSelection TTreeListView::SelectedTreeRows() const {
    TTreeRowSelection rows;
    for (TTreeRow* row : SelectedTreeRowsForEdit()) rows.push_back(row);
    return rows;
}

std::vector<TTreeRow*> TTreeListView::SelectedTreeRowsForEdit() const {
    // The items in display order: a row, then its children when it is expanded.
    std::vector<TTreeRow*> rows;
    for (QTreeWidgetItemIterator it(const_cast<TTreeListView*>(this)); *it; ++it) {
        bool shown = true;
        // A selected item under any collapsed ancestor is left out, as it is not on screen.
        for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            shown = shown && p->isExpanded();
        if (shown && (*it)->isSelected())
            if (TTreeRow* row = RowOf(*it)) rows.push_back(row);
    }
    return rows;
}

TTreeRow* TTreeListView::FocusedRow() const {
    return RowOf(currentItem());
}

void TTreeListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const int column = columnAt(event->position().toPoint().x());
        // A right press outside any column does nothing, and right presses never reach the base
        // class, so they do not change the selection.
        if (column < 0) return;
        // Kept for the popup's handler, which runs after this press.
        PopupColumn = column;
        emit PopupRequested(column, event->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TTreeListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(
            QString::fromStdString(CopySelectedRows(SelectedTreeRows(), fTree->Columns.size())));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace qv
