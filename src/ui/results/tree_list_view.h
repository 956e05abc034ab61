#pragma once

// A tree list on screen: the rows and visible columns of a TTreeList in a
// flat tree widget with silver grid lines, bold group rows and light grey
// alternate rows, several rows selectable at once. Cells may be given colours
// of their own that win over the grey and the selection. A right-button press
// over a column asks for the tree popup.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QTreeWidget>

#include "project/report/tree_list.h"
#include "project/view_models/tree_selection.h"

namespace qv {

// How rows alternate: statistics trees grey every child row at an even
// position within its parent and draw group rows bold; tables grey the rows
// at odd positions.
enum class TTreeListStyle { Statistics, Table };

struct TCellColors {
    QColor Background;
    QColor Text;
};

class TTreeListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit TTreeListView(TTreeListStyle style = TTreeListStyle::Statistics,
                           QWidget* parent = nullptr);

    // The list shown; the view's own one until another is given. A given list
    // must outlive the view or be replaced first.
    void SetTree(TTreeList* tree);
    TTreeList& Tree() const { return *fTree; }
    // Builds the rows again from the list (after it changed).
    void Refill();
    // Writes the cell texts of the list into the rows again (the rows themselves unchanged).
    void RefreshTexts();

    // Colours of a cell of its own; none: the style's colours.
    std::function<std::optional<TCellColors>(const TTreeRow& row, int column)> CellColors;
    // Whether selected cells are drawn in the highlight colour.
    void SetSelectionVisible(bool visible);
    bool SelectionVisible() const { return fSelectionVisible; }
    // The column whose cells link to what their row stands for: a hand cursor
    // over rows with a link, and a click reports LinkClicked. -1: none.
    void SetLinkColumn(int column);
    // The header's captions; empty: the list's column captions.
    void SetHeaderCaptions(const QStringList& captions);
    // A click on a column's caption sorts the rows by it (again: the other way);
    // the list itself keeps its order, and refilling shows it again.
    void SetSortable(bool sortable);

    TTreeRow* RowOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* ItemOf(const TTreeRow* row) const;
    // The selected rows in display order.
    TTreeRowSelection SelectedTreeRows() const;
    std::vector<TTreeRow*> SelectedTreeRowsForEdit() const;
    TTreeRow* FocusedRow() const;
    // The column the last popup was opened on; -1 before any.
    int PopupColumn = -1;
    // The key of the time serie the list belongs to; empty when it belongs to none.
    std::string TimeSerieKey;

  signals:
    // A right-button press over a column, with the column and the global position.
    void PopupRequested(int column, const QPoint& at);
    // A left click on a cell.
    void CellClicked(TTreeRow* row, int column);
    // A left click on the link column of a row with a link.
    void LinkClicked(TTreeRow* row);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void AddRows(const std::vector<std::unique_ptr<TTreeRow>>& rows, QTreeWidgetItem* parent);
    void ApplyColumns();
    void Decorate(QTreeWidgetItem* item, const TTreeRow& row, int position, bool group);
    void DecorateChildren(QTreeWidgetItem* parent);
    void SortBy(int column);

    TTreeListStyle fStyle;
    TTreeList fOwn;
    TTreeList* fTree = &fOwn;
    QStringList fHeaderCaptions;
    bool fSelectionVisible = true;
    int fLinkColumn = -1;
    bool fSortable = false;
};

// The role of an item's data that marks a cell whose own colours win over the selection.
inline constexpr int kOwnColorsRole = Qt::UserRole + 1;

}  // namespace qv
