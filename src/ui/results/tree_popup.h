#pragma once

// The popup menu of the tree lists: copying and cutting rows, cells and
// columns, computing over the numbers of a column, and the raw export. It is
// opened on one view at a time and acts on that view and its popup column.

#include <filesystem>
#include <functional>

#include <QDialog>
#include <QObject>
#include <QPointer>

#include "project/report/raw_export.h"
#include "project/view_models/tree_selection.h"

class QAction;
class QLabel;
class QMenu;

namespace qv {

class IMessageSink;
class TTreeListView;

// The value dialog "Information": the message in bold, the column caption in
// brackets below it, and the value in large bold type; "Copy" puts the value
// on the clipboard.
class TFValue : public QDialog {
    Q_OBJECT
  public:
    TFValue(const QString& message, const QString& caption, const QString& value,
            QWidget* parent = nullptr);

    QLabel* MessageLabel() const { return fMessage; }
    QLabel* CaptionLabel() const { return fCaption; }
    QLabel* ValueLabel() const { return fValue; }

  private:
    QLabel* fMessage;
    QLabel* fCaption;
    QLabel* fValue;
};

class TTreePopup : public QObject {
    Q_OBJECT
  public:
    TTreePopup(IMessageSink& messages, QWidget* parent);

    // The popup opens on the view's right-button presses.
    void Attach(TTreeListView& view);
    // Prepares the menu for the view (enabled commands); Popup also shows it.
    QMenu* Prepare(TTreeListView& view);
    void Popup(TTreeListView& view, const QPoint& at);
    QMenu* Menu() const { return fMenu; }
    QAction* Action(const QString& caption) const;
    TTreeListView* View() const { return fView; }

    // The commands, on the view the menu was last prepared for.
    void CopyCurrentCell();
    // The focused row's text in the popup column into a text window (not when blank).
    void TextIntoWindow();
    // "Copy to.." › "..window" / "..dock stack".
    void IntoWindow(bool dock);
    void CopySelectedRows();
    void CutSelectedRows();
    void CopyEntireColumn();
    void CopySelectedInColumn();
    void CopyAll();
    void Compute(TSelectedComputation mode);
    bool RawExport();
    void OpenAdvancedExport();

    // How values are written by the computations; four decimals when not set.
    std::function<TValueFormat()> ValueFormat;
    // Where the raw export's save dialog starts before the first export.
    std::filesystem::path ProgramFolder;
    TRawExport RawExportState;
    // The save dialog of the raw export (title, folder); tests answer in place of the user.
    std::function<QString(const QString& title, const QString& folder)> SaveFileDialog;
    // Opens the advanced export on a tree; while there is none the command is disabled.
    std::function<void(const TTreeList& tree)> AdvancedExport;
    // The time serie's value table into a window (docked with `dock`); "Copy
    // to.." is enabled for a list of a time serie while there is one.
    std::function<void(const std::string& timeSerieKey, bool dock)> CopyToWindow;
    // Opens a floating text window; while there is none the command is disabled.
    std::function<void(const QString& text)> OpenTextWindow;
    // Prints a tree (through the column/level selection when asked); while
    // there is none the commands are disabled.
    std::function<void(const TTreeList& tree, bool selectionDialog)> Print;
    // Shows the value dialog; tests read the texts in place of it.
    std::function<void(const QString& message, const QString& caption, const QString& value)>
        ShowValue;

  private:
    void SetClipboard(const std::string& text);
    QString DefaultSaveFileDialog(const QString& title, const QString& folder);

    IMessageSink& fMessages;
    QWidget* fParent;
    QMenu* fMenu;
    QPointer<TTreeListView> fView;
};

}  // namespace qv
