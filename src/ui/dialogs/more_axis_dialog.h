#pragma once

// "More Y axis selection": the number columns with check boxes, in an order
// the user sets with "Move up" and "Move down"; the first checked column
// becomes the original data, the others info series.

#include <QDialog>

#include "project/view_models/more_axis_list.h"

class QPushButton;
class QTreeWidget;

namespace qv {

class IMessageSink;

class TFMoreAxis : public QDialog {
    Q_OBJECT
  public:
    // Edits `list` in place; Cancel unchecks every column.
    TFMoreAxis(TMoreAxisList& list, IMessageSink& messages, QWidget* parent = nullptr);

    void MoveUp();
    void MoveDown();
    // OK: needs two checked columns, else the user is told and the list stays open.
    void Ok();
    void Cancel();
    // Cancel, Escape and the window's close button all uncheck every column.
    void reject() override;

    QTreeWidget* tree;
    QPushButton* moveUp;
    QPushButton* moveDown;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void Rebuild(int focused);
    void UpdateButtons();
    int FocusedRow() const;

    TMoreAxisList& fList;
    IMessageSink& fMessages;
    bool fFilling = false;
};

}  // namespace qv
