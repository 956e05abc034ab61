#pragma once

// The data frame of a data project: one editable grid over the project's
// table (TDataTable) on the "Data" page. The frame shows the table, keeps
// the table told of the user's focus and selection, handles the grid's own
// keys and runs the data menu's operations; every rule lives in the table.

#include <functional>

#include <QWidget>

#include "project/data_table.h"

class QTableView;

namespace qv {

class IMessageSink;
class TDataGridModel;
class TDataGridView;
class TSetup;
class TTxtRows;

class TFrameData : public QWidget {
    Q_OBJECT
  public:
    // `global`: the global settings the table reads; `messages` answers the
    // clear and delete questions.
    TFrameData(const TSetup& global, IMessageSink& messages, QWidget* parent = nullptr);
    ~TFrameData() override;

    TDataTable& Table() { return fTable; }
    const TDataTable& Table() const { return fTable; }
    QTableView* Tree() const;
    TDataGridModel* Model() const { return fModel; }
    int ActiveColumn() const { return fTable.ActiveColumn(); }

    // Once, right after the frame is made: no active column, the grid's look
    // and keys, then the minimum size.
    void InitFrame();
    void EnsureMinimumSize();
    int AppendColumn();
    int AppendRow();
    // Replaces the grid with the rows (FillGrid); column 0 becomes active
    // when there are columns.
    void FillFromRows(const TTxtRows& rows, const TSetup& setup);

    // The data menu's operations; true when the grid changed.
    bool ClearAll();
    bool ClearActiveColumn();
    bool ClearSelectedInActiveColumn();
    bool ClearSelectedRows();
    bool DeleteActiveColumn();
    bool DeleteSelectedRows();

    // A change of the table made elsewhere (the data wizard, random data):
    // the table takes the view's focus and selection first, the view shows
    // the result after. The operation's result is returned.
    bool Change(const std::function<bool(TDataTable&)>& operation);

    // Ends cell editing and pastes the text at the focused cell.
    bool Paste(const QString& text);
    // Renames the active column; false without one.
    bool RenameActiveColumn(const QString& caption);
    // Ends an open cell editor, keeping what was typed.
    void EndEdit();
    bool IsEditing() const;

    // The table takes the view's focus and selection / the view shows the table's.
    void PullState();
    void PushState();
    // Whether the columns share the grid's width now.
    bool FitsColumnsToWidth() const;

  signals:
    // The content changed: cells, rows, columns or captions.
    void ContentChanged();
    // The focus, the selection or the size changed: the data summary is rebuilt.
    void SummaryChanged();
    void ActiveColumnChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool HandleKey(QKeyEvent* event);
    template <class Operation>
    bool Run(Operation operation);
    void ApplyWidthMode();
    void Refresh();
    void CurrentChanged();
    void SelectionChanged();
    void HeaderClicked(int column);
    void HeaderMoved(int logical, int oldVisual, int newVisual);
    void MoveToNextCell();

    TDataTable fTable;
    IMessageSink& fMessages;
    TDataGridModel* fModel;
    TDataGridView* fView;
    bool fSyncing = false;
    bool fWidthFits = true;
    bool fWidthModeSet = false;
};

}  // namespace qv
