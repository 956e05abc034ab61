/*
 * Builds the data page: a QTableView over a TDataTable through TDataGridModel, with its own header
 * and delegate to draw the active column, and a key filter for the grid and its cell editors.
 * Besides the cells, the table holds the focus, the active column and the selected rows. Each
 * operation therefore goes through Run: end any edit, pull the view's focus and selection into the
 * table, run the change while the view's signals are ignored, then push the table's state back and
 * refresh. The frame reports through ActiveColumnChanged, SummaryChanged and ContentChanged.
 */
#include "ui/main_window/frame_data.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "project/import/txt_rows.h"
#include "settings/setup.h"
#include "ui/main_window/data_grid_model.h"

namespace qv {
namespace {

const QColor kActiveCaption(192, 192, 192);
const QColor kActiveCell(230, 230, 230);
// Rows keep a fixed height; columns start at kOwnColumnWidth and go back to it whenever
// fit-to-width mode is turned off.
constexpr int kRowHeight = 20;
constexpr int kOwnColumnWidth = 100;

// The caption of the active column is bold on silver.
class TDataGridHeader : public QHeaderView {
  public:
    TDataGridHeader(const TDataTable& table, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), fTable(table) {}

  protected:
    // Only the active column's section is painted here; every other section uses the default
    // header drawing.
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        if (logical != fTable.ActiveColumn()) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        painter->save();
        painter->fillRect(rect, kActiveCaption);
        painter->setPen(QColor(150, 150, 150));
        // The right and bottom lines redraw the section borders that the silver fill covered.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        QFont bold = font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        const QString caption = QString::fromStdString(fTable.ColumnCaption(logical));
        const QRect text = rect.adjusted(4, 0, -4, 0);
        // The caption is elided on the right to fit the section less 4 pixels at each side.
        painter->drawText(text, int(CellAlignment(fTable.ColumnAlignment(logical))),
                          QFontMetrics(bold).elidedText(caption, Qt::ElideRight, text.width()));
        painter->restore();
    }

  private:
    const TDataTable& fTable;
};

}  // namespace

// The grid: cells of the active column light grey, the selected or focused
// cell in the highlight colour there and light grey elsewhere; Enter moves
// on like Tab.
class TDataGridView : public QTableView {
  public:
    TDataGridView(const TDataTable& table, QWidget* parent) : QTableView(parent), fTable(table) {}

    // Commits the open editor's value before closing it, so the text reaches the table through
    // setData instead of being dropped.
    void EndEdit() {
        if (state() != EditingState) return;
        // When no widget sits on the current cell, nothing is committed or closed.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    bool IsEditing() const { return state() == EditingState; }
    const TDataTable& Table() const { return fTable; }

  private:
    const TDataTable& fTable;
};

namespace {

class TDataGridDelegate : public QStyledItemDelegate {
  public:
    TDataGridDelegate(TDataGridView* view, QObject* keyFilter)
        : QStyledItemDelegate(view), fView(view), fKeyFilter(keyFilter) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Active column: light grey, or the highlight colour with white text when marked. Other
        // columns: marked cells light grey with black text. Everything else uses the palette's
        // base and text colours.
        const bool active = index.column() == fView->Table().ActiveColumn();
        // Marked covers selected cells and the current cell, so the cursor shows even outside a
        // selection.
        const bool marked = (opt.state & QStyle::State_Selected) || index == fView->currentIndex();
        QColor back = opt.palette.color(QPalette::Base);
        QColor text = opt.palette.color(QPalette::Text);
        if (active) {
            back = marked ? opt.palette.color(QPalette::Highlight) : kActiveCell;
            if (marked) text = Qt::white;
        } else if (marked) {
            back = kActiveCell;
            text = Qt::black;
        }
        painter->save();
        painter->fillRect(opt.rect, back);
        painter->setPen(text);
        painter->setFont(opt.font);
        // Text is inset 3 pixels at each side and elided on the right, on one line.
        const QRect area = opt.rect.adjusted(3, 0, -3, 0);
        painter->drawText(area, int(opt.displayAlignment),
                          opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, area.width()));
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Each new editor sends its keys to the frame's filter, which takes Ctrl+V for pasting
        // into the grid.
        if (editor) editor->installEventFilter(fKeyFilter);
        return editor;
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return or Enter in an editor commits the value and closes it with EditNextItem, so
            // the view moves on to the next cell as Tab does.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    TDataGridView* fView;
    QObject* fKeyFilter;
};

}  // namespace

TFrameData::TFrameData(const TSetup& global, IMessageSink& messages, QWidget* parent)
    : QWidget(parent), fTable(global), fMessages(messages) {
    setObjectName("FrameData");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fView = new TDataGridView(fTable, this);
    fView->setObjectName("Tree");
    // The model is parented to the frame, not the view, and becomes the table's listener when
    // constructed.
    fModel = new TDataGridModel(fTable, this);
    // The custom header is set before the model so it receives the model along with the view.
    fView->setHorizontalHeader(new TDataGridHeader(fTable, fView));
    fView->setModel(fModel);
    fView->setItemDelegate(new TDataGridDelegate(fView, this));
    layout->addWidget(fView);
    // Table content changes go out as the frame's ContentChanged; the callback holds this and is
    // cleared in the destructor.
    fTable.OnContentChanged = [this] { emit ContentChanged(); };

    // The selection model exists only once setModel has run, so these connections must come after
    // it.
    connect(fView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { CurrentChanged(); });
    connect(fView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(fView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { HeaderClicked(column); });
    connect(fView->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int logical, int oldVisual, int newVisual) {
                HeaderMoved(logical, oldVisual, newVisual);
            });
    // Caption, alignment and active column changes may switch the width mode and move the
    // active-column shading, so the cells are repainted.
    connect(fModel, &TDataGridModel::HeaderChanged, this, [this] {
        ApplyWidthMode();
        fView->viewport()->update();
    });
    connect(fModel, &QAbstractItemModel::columnsInserted, this, [this] { ApplyWidthMode(); });
    connect(fModel, &QAbstractItemModel::columnsRemoved, this, [this] { ApplyWidthMode(); });
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] { ApplyWidthMode(); });
}

TFrameData::~TFrameData() {
    // Clearing the callback first stops the table from signalling through a frame that is being
    // destroyed.
    fTable.OnContentChanged = nullptr;
    // The view and the model read the table: they go before it.
    delete fView;
    // The model's destructor also removes it as the table's listener.
    delete fModel;
}

QTableView* TFrameData::Tree() const {
    return fView;
}

void TFrameData::InitFrame() {
    // Starts with no active column; EnsureMinimumSize at the end goes through Run, so the view is
    // synced with the grown table.
    fTable.SetActiveColumn(-1);
    fView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Any key press starts editing the current cell, as do double clicks and clicks on a selected
    // cell.
    fView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    fView->setShowGrid(true);
    fView->setWordWrap(false);
    fView->setTabKeyNavigation(true);
    fView->setAlternatingRowColors(false);
    QHeaderView* rows = fView->verticalHeader();
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* columns = fView->horizontalHeader();
    // Sections can be dragged, but HeaderMoved undoes each drag in the header and moves the column
    // in the table instead.
    columns->setSectionsMovable(true);
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setDefaultSectionSize(kOwnColumnWidth);
    fView->installEventFilter(this);
    EnsureMinimumSize();
}

// --- operations -------------------------------------------------------------------

template <class Operation>
bool TFrameData::Run(Operation operation) {
    // EndEdit must come before PullState, so the operation sees the latest cell text along with
    // the user's current focus and selection.
    EndEdit();
    PullState();
    fSyncing = true;  // the view's own focus and selection signals wait until the end
    const bool changed = operation();
    fSyncing = false;
    // Refresh runs even when nothing changed, so the view always shows the table's state after an
    // operation.
    Refresh();
    return changed;
}

void TFrameData::Refresh() {
    PushState();
    ApplyWidthMode();
    fView->horizontalHeader()->viewport()->update();
    fView->viewport()->update();
    // Both signals are emitted every time, whether or not the active column really changed.
    emit ActiveColumnChanged();
    emit SummaryChanged();
}

void TFrameData::EnsureMinimumSize() {
    Run([this] {
        fTable.EnsureMinimumSize();
        return true;
    });
}

int TFrameData::AppendColumn() {
    int column = -1;
    Run([&] {
        // The returned index is the table's new column; -1 stays only if the lambda never ran.
        column = fTable.AppendColumn();
        return true;
    });
    return column;
}

int TFrameData::AppendRow() {
    int row = -1;
    Run([&] {
        row = fTable.AppendRow();
        return true;
    });
    return row;
}

void TFrameData::FillFromRows(const TTxtRows& rows, const TSetup& setup) {
    Run([&] {
        // BeginUpdate and EndUpdate bracket the fill; focus and active column go to the first
        // cell, or -1 when there are no rows or columns.
        fTable.BeginUpdate();
        rows.FillGrid(fTable, setup);
        fTable.SetActiveColumn(fTable.ColumnCount() > 0 ? 0 : -1);
        fTable.SetFocus(fTable.RowCount() > 0 ? 0 : -1, fTable.ColumnCount() > 0 ? 0 : -1);
        fTable.EndUpdate();
        return true;
    });
}

bool TFrameData::Change(const std::function<bool(TDataTable&)>& operation) {
    // The operation's result is passed through: true when it changed the table.
    return Run([&] { return operation(fTable); });
}

bool TFrameData::ClearAll() {
    // Each clear or delete hands the table the message sink; its result decides whether the caller
    // calls GridChanged.
    return Run([this] { return fTable.ClearAll(fMessages); });
}
bool TFrameData::ClearActiveColumn() {
    return Run([this] { return fTable.ClearActiveColumn(fMessages); });
}
bool TFrameData::ClearSelectedInActiveColumn() {
    return Run([this] { return fTable.ClearSelectedInActiveColumn(fMessages); });
}
bool TFrameData::ClearSelectedRows() {
    return Run([this] { return fTable.ClearSelectedRows(fMessages); });
}
bool TFrameData::DeleteActiveColumn() {
    return Run([this] { return fTable.DeleteActiveColumn(fMessages); });
}
bool TFrameData::DeleteSelectedRows() {
    return Run([this] { return fTable.DeleteSelectedRows(fMessages); });
}

bool TFrameData::Paste(const QString& text) {
    // The text is converted to std::string for the table to parse, after Run has pulled the view's
    // focus and selection into it.
    return Run([&] { return fTable.PasteText(text.toStdString()); });
}

bool TFrameData::RenameActiveColumn(const QString& caption) {
    // Renaming skips Run, so no edit is ended and no state is synced; with no active column (-1)
    // nothing is renamed.
    const int column = fTable.ActiveColumn();
    if (column < 0) return false;
    fTable.SetColumnCaption(column, caption.toStdString());
    return true;
}

void TFrameData::EndEdit() {
    fView->EndEdit();
}

bool TFrameData::IsEditing() const {
    return fView->IsEditing();
}

// --- focus and selection ------------------------------------------------------------

void TFrameData::PullState() {
    const QModelIndex current = fView->currentIndex();
    // An invalid current index is stored as focus (-1, -1).
    fTable.SetFocus(current.isValid() ? current.row() : -1,
                    current.isValid() ? current.column() : -1);
    std::vector<int> rows;
    // Each range adds every row from its top to its bottom, in range order; the range's columns
    // are ignored.
    for (const QItemSelectionRange& range : fView->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
    fTable.SetSelectedRows(std::move(rows));
}

void TFrameData::PushState() {
    fSyncing = true;
    QItemSelectionModel* selection = fView->selectionModel();
    const int row = fTable.FocusedRow();
    // With no focused column the active column is used, so the current cell lands in the active
    // column.
    const int column = fTable.FocusedColumn() >= 0 ? fTable.FocusedColumn() : fTable.ActiveColumn();
    // NoUpdate moves the current index without selecting it; the selection is rebuilt below.
    if (row >= 0 && column >= 0)
        selection->setCurrentIndex(fModel->index(row, column), QItemSelectionModel::NoUpdate);
    QItemSelection rows;
    const std::vector<int>& selected = fTable.SelectedRows();
    const int lastColumn = fTable.ColumnCount() - 1;
    // Runs of consecutive rows become one range across all columns: {2, 3, 4, 7} gives rows 2 to 4
    // and row 7. With no columns (lastColumn -1) nothing is selected.
    for (size_t i = 0; i < selected.size() && lastColumn >= 0;) {
        size_t j = i;
        while (j + 1 < selected.size() && selected[j + 1] == selected[j] + 1) ++j;
        rows.select(fModel->index(selected[i], 0), fModel->index(selected[j], lastColumn));
        i = j + 1;
    }
    // ClearAndSelect replaces the view's whole selection with the table's; an empty list clears
    // it.
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    fSyncing = false;
}

void TFrameData::CurrentChanged() {
    // Ignored while Run, PushState or a key press moves the current index, so the view does not
    // overwrite the table's state mid-operation.
    if (fSyncing) return;
    const QModelIndex current = fView->currentIndex();
    // SetFocus reports whether the active column moved with the focus; only then are the widths
    // reapplied and the header repainted.
    const bool activeChanged = fTable.SetFocus(current.isValid() ? current.row() : -1,
                                               current.isValid() ? current.column() : -1);
    if (activeChanged) {
        ApplyWidthMode();
        fView->horizontalHeader()->viewport()->update();
        fView->viewport()->update();
        emit ActiveColumnChanged();
    }
    emit SummaryChanged();
}

void TFrameData::SelectionChanged() {
    if (fSyncing) return;
    // A user selection change is copied into the table and the summary refreshed.
    PullState();
    emit SummaryChanged();
}

void TFrameData::HeaderClicked(int column) {
    // The clicked column becomes active and the current cell moves into it, keeping the row, or
    // row 0 when nothing is current; if that row does not exist, only the active column changes.
    fTable.SetActiveColumn(column);
    const int row = fView->currentIndex().isValid() ? fView->currentIndex().row() : 0;
    if (row < fTable.RowCount())
        fView->selectionModel()->setCurrentIndex(fModel->index(row, column),
                                                 QItemSelectionModel::NoUpdate);
    PullState();
    Refresh();
}

void TFrameData::HeaderMoved(int, int oldVisual, int newVisual) {
    // The view keeps its columns in the table's order: the move is undone in
    // the header and made in the table.
    QHeaderView* header = fView->horizontalHeader();
    {
        // The blocker stops the reverse move from calling HeaderMoved again.
        const QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
    }
    Run([&] {
        // Visual positions work as table indices because the header is always put back in table
        // order: dragging the first column to third moves table column 0 to 2.
        fTable.MoveColumn(oldVisual, newVisual);
        return true;
    });
}

bool TFrameData::FitsColumnsToWidth() const {
    return fTable.FitColumnsToWidth();
}

void TFrameData::ApplyWidthMode() {
    const bool fits = fTable.FitColumnsToWidth();
    // The resize mode is set on the first call and after that only when the table's fit setting
    // flips, so widths the user dragged otherwise stay.
    if (fWidthModeSet && fits == fWidthFits) return;
    fWidthModeSet = true;
    fWidthFits = fits;
    QHeaderView* header = fView->horizontalHeader();
    if (fits) {
        header->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        // Leaving stretch mode resets every column to kOwnColumnWidth.
        for (int c = 0; c < header->count(); ++c) header->resizeSection(c, kOwnColumnWidth);
    }
}

// --- keys ---------------------------------------------------------------------------

void TFrameData::MoveToNextCell() {
    const QModelIndex current = fView->currentIndex();
    if (!current.isValid()) return;
    int row = current.row();
    int column = current.column() + 1;
    // Past the last column the move wraps to column 0 of the next row; from the last cell of the
    // last row nothing happens.
    if (column >= fTable.ColumnCount()) {
        column = 0;
        if (++row >= fTable.RowCount()) return;
    }
    fView->setCurrentIndex(fModel->index(row, column));
}

bool TFrameData::HandleKey(QKeyEvent* event) {
    // Only Ctrl, Alt and Shift count; other modifier bits, such as the keypad one, are masked off.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool editing = fView->IsEditing();
    // Ctrl+V is taken even while a cell is being edited and pasted into the grid.
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_V) {
        Paste(QApplication::clipboard()->text());
        return true;
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_A) {
        // While editing, Ctrl+A stays with the editor so it selects the editor's text.
        if (editing) return false;
        fView->selectAll();
        PullState();
        emit SummaryChanged();
        return true;
    }
    // Any other key with a modifier is left to the view.
    if (modifiers != Qt::NoModifier) return false;
    // The key goes to the table after the view's state is pulled, with the view's signals ignored;
    // Refresh follows only when the table reports a change.
    const auto press = [&](TGridKey key) {
        PullState();
        fSyncing = true;
        const bool changed = fTable.PressKey(key, editing);
        fSyncing = false;
        if (changed) Refresh();
        return changed;
    };
    switch (event->key()) {
        case Qt::Key_Insert:
            press(TGridKey::Insert);
            // Insert and Delete are consumed only when no cell is being edited; otherwise they
            // reach the editor.
            return !editing;
        case Qt::Key_Delete:
            press(TGridKey::Delete);
            return !editing;
        case Qt::Key_Down:
            press(TGridKey::Down);
            return false;  // the grid moves down, into the new row when one was appended
        case Qt::Key_Right:
            // Right is consumed only when the table changed; otherwise the view moves the current
            // cell itself.
            return press(TGridKey::Right);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While editing, Return reaches the editor, where the delegate commits and moves to
            // the next item.
            if (editing) return false;
            MoveToNextCell();
            return true;
        default:
            return false;
    }
}

bool TFrameData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Besides the view, the frame filters every cell editor the delegate creates, so an event from
    // anything else comes from an editor.
    if (watched != fView) {
        // A cell editor: only the paste key is the frame's.
        const bool paste =
            key->key() == Qt::Key_V &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                Qt::ControlModifier;
        // All other editor keys go on to the editor.
        if (!paste) return false;
        Paste(QApplication::clipboard()->text());
        return true;
    }
    return HandleKey(key);
}

}  // namespace qv
