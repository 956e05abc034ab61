/*
 * Builds the popup menu shared by the tree list views, runs its commands, and provides the TFValue
 * dialog that shows one computed value. Attach links a view's PopupRequested signal to Popup.
 * Popup calls Prepare, which stores the view in fView and switches each command on or off from the
 * view's selection and from which callbacks are set. Every command then acts on fView, its
 * PopupColumn and its rows, and gets null-view and negative-column cases by returning early. Texts
 * are built by the free functions from tree_selection and put on the clipboard, while Compute,
 * RawExport and the callbacks hand results to dialogs or other windows.
 */
#include "ui/results/tree_popup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "ui/results/tree_list_view.h"

namespace qv {
namespace {

// Plain text format keeps a value that contains markup from being rendered as rich text. The point
// size is changed only when scale is not 1, so a scale of 2 turns a 9 pt font into 18 pt.
QLabel* BoldLabel(const QString& text, double scale, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    if (scale != 1) font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

}  // namespace

// Lays out the three labels above a row of two buttons, with a stretch on each side to keep the
// buttons centred. The object names let code find the widgets with findChild.
TFValue::TFValue(const QString& message, const QString& caption, const QString& value,
                 QWidget* parent)
    : QDialog(parent) {
    setObjectName("FValue");
    setWindowTitle("Information");
    auto* layout = new QVBoxLayout(this);
    fMessage = BoldLabel(message, 1, this);
    fMessage->setObjectName("LMessage");
    // The column caption is shown in brackets, so a column "Price" appears as "[Price]".
    fCaption = new QLabel("[" + caption + "]", this);
    fCaption->setObjectName("LCaption");
    fCaption->setTextFormat(Qt::PlainText);
    fCaption->setAlignment(Qt::AlignCenter);
    fValue = BoldLabel(value, 2, this);
    fValue->setObjectName("LValue");
    // The value can be selected with the mouse so part of it can be copied by hand, besides the
    // Copy button.
    fValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fMessage);
    layout->addWidget(fCaption);
    layout->addWidget(fValue);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = new QPushButton("Copy", this);
    copy->setObjectName("BCopy");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("BClose");
    close->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The lambda reads the label's text when it is clicked, so the clipboard gets whatever the
    // label shows at that moment.
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(fValue->text()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(320);
}

// The menu is parented to the given widget, which owns it. Each action is connected with this
// popup as context, so the connections end when the popup is destroyed. The captions used here are
// also the keys that Action and Prepare search for, so renaming one needs the same change there.
TTreePopup::TTreePopup(IMessageSink& messages, QWidget* parent)
    : QObject(parent), fMessages(messages), fParent(parent) {
    fMenu = new QMenu(parent);
    fMenu->setObjectName("PopupTree");
    const auto add = [this](QMenu* menu, const char* caption, auto slot) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QMenu* copy = fMenu->addMenu("Copy values..");
    copy->setObjectName("PopupTree_Copy");
    add(copy, "Copy current cell value", [this] { CopyCurrentCell(); });
    add(copy, "Copy selected rows", [this] { CopySelectedRows(); });
    add(copy, "Copy selected in column", [this] { CopySelectedInColumn(); });
    add(copy, "Copy entire column", [this] { CopyEntireColumn(); });
    add(copy, "Copy all", [this] { CopyAll(); });
    copy->addSeparator();
    add(copy, "Cut selected rows..", [this] { CutSelectedRows(); });
    QMenu* copyTo = fMenu->addMenu("Copy to..");
    copyTo->setObjectName("PopupTree_CopyTo");
    add(copyTo, "..window", [this] { IntoWindow(false); });
    add(copyTo, "..dock stack", [this] { IntoWindow(true); });
    add(fMenu, "Text into window..", [this] { TextIntoWindow(); });
    fMenu->addSeparator();
    QMenu* compute = fMenu->addMenu("Compute..");
    compute->setObjectName("PopupTree_Compute");
    add(compute, "..count", [this] { Compute(TSelectedComputation::Count); });
    add(compute, "..sum", [this] { Compute(TSelectedComputation::Sum); });
    add(compute, "..average", [this] { Compute(TSelectedComputation::Average); });
    add(compute, "..variance", [this] { Compute(TSelectedComputation::Variance); });
    add(compute, "..standard deviation",
        [this] { Compute(TSelectedComputation::StandardDeviation); });
    fMenu->addSeparator();
    // Both Print lambdas check fView and Print themselves, because a command can be triggered
    // without Prepare having disabled it.
    add(fMenu, "Print..", [this] {
        if (fView && Print) Print(fView->Tree(), false);
    });
    add(fMenu, "Print (selection dialog)..", [this] {
        if (fView && Print) Print(fView->Tree(), true);
    });
    fMenu->addSeparator();
    add(fMenu, "Raw export (txt)..", [this] { RawExport(); });
    add(fMenu, "Advanced export..", [this] { OpenAdvancedExport(); });
}

// Searches all QAction descendants of the menu, including those in the submenus, and returns the
// first one whose text matches exactly. It returns null when none matches, and Prepare uses the
// result without checking.
QAction* TTreePopup::Action(const QString& caption) const {
    for (QAction* action : fMenu->findChildren<QAction*>())
        if (action->text() == caption) return action;
    return nullptr;
}

// The QPointer turns delivery into a no-op once the view is gone. The column argument is ignored
// because the view has already stored it in PopupColumn.
void TTreePopup::Attach(TTreeListView& view) {
    connect(&view, &TTreeListView::PopupRequested, this,
            [this, v = QPointer<TTreeListView>(&view)](int, const QPoint& at) {
                if (v) Popup(*v, at);
            });
}

QMenu* TTreePopup::Prepare(TTreeListView& view) {
    fView = &view;
    // With no selected rows, the three commands that work on the selection are disabled. The other
    // copy commands stay enabled.
    const bool selected = !view.SelectedTreeRows().empty();
    for (const char* caption :
         {"Copy selected rows", "Copy selected in column", "Cut selected rows.."})
        Action(caption)->setEnabled(selected);
    Action("Advanced export..")->setEnabled(static_cast<bool>(AdvancedExport));
    Action("Text into window..")->setEnabled(static_cast<bool>(OpenTextWindow));
    for (const char* caption : {"Print..", "Print (selection dialog).."})
        Action(caption)->setEnabled(static_cast<bool>(Print));
    // The whole "Copy to.." submenu is disabled through its menu action. It needs both a
    // CopyToWindow callback and a list that belongs to a time serie.
    fMenu->findChild<QMenu*>("PopupTree_CopyTo")
        ->menuAction()
        ->setEnabled(CopyToWindow && !view.TimeSerieKey.empty());
    return fMenu;
}

void TTreePopup::Popup(TTreeListView& view, const QPoint& at) {
    Prepare(view)->popup(at);
}

void TTreePopup::SetClipboard(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

// Uses the focused row, not the selection. The column is cast to size_t only after the check has
// ruled out -1.
void TTreePopup::CopyCurrentCell() {
    if (!fView || fView->PopupColumn < 0) return;
    const TTreeRow* row = fView->FocusedRow();
    if (!row) return;
    SetClipboard(CellText(*row, static_cast<size_t>(fView->PopupColumn)));
}

void TTreePopup::TextIntoWindow() {
    if (!fView || fView->PopupColumn < 0 || !OpenTextWindow) return;
    const TTreeRow* row = fView->FocusedRow();
    if (!row) return;
    const QString text =
        QString::fromStdString(CellText(*row, static_cast<size_t>(fView->PopupColumn)));
    // Whitespace-only text opens no window.
    if (!text.trimmed().isEmpty()) OpenTextWindow(text);
}

// Repeats the checks of Prepare because the method is public and can be called without the menu.
void TTreePopup::IntoWindow(bool dock) {
    if (fView && CopyToWindow && !fView->TimeSerieKey.empty())
        CopyToWindow(fView->TimeSerieKey, dock);
}

void TTreePopup::CopySelectedRows() {
    if (!fView) return;
    SetClipboard(qv::CopySelectedRows(fView->SelectedTreeRows(), fView->Tree().Columns.size()));
}

// Cutting goes through the editable rows and changes the list itself. RefreshTexts then rewrites
// the cell texts so the rows on screen show the changed values.
void TTreePopup::CutSelectedRows() {
    if (!fView) return;
    SetClipboard(
        qv::CutSelectedRows(fView->SelectedTreeRowsForEdit(), fView->Tree().Columns.size()));
    fView->RefreshTexts();
}

void TTreePopup::CopyEntireColumn() {
    if (!fView || fView->PopupColumn < 0) return;
    SetClipboard(CopyColumn(fView->Tree(), static_cast<size_t>(fView->PopupColumn)));
}

void TTreePopup::CopySelectedInColumn() {
    if (!fView || fView->PopupColumn < 0) return;
    SetClipboard(qv::CopySelectedInColumn(fView->SelectedTreeRows(),
                                          static_cast<size_t>(fView->PopupColumn)));
}

void TTreePopup::CopyAll() {
    if (fView) SetClipboard(fView->Tree().PlainText());
}

// The wait cursor is set and restored around the computation only. On failure the error goes to
// the message sink and no value is shown. The caption comes from the view's header, so captions
// set on the header are used. A ShowValue callback takes the place of the modal TFValue dialog,
// and a default TValueFormat is used when ValueFormat is unset.
void TTreePopup::Compute(TSelectedComputation mode) {
    if (!fView || fView->PopupColumn < 0) return;
    const size_t column = static_cast<size_t>(fView->PopupColumn);
    TSelectedResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        result = ComputeSelected(fView->SelectedTreeRows(), column, mode,
                                 ValueFormat ? ValueFormat() : TValueFormat{});
        QApplication::restoreOverrideCursor();
    }
    if (!result.Ok) {
        fMessages.ShowError(result.Error);
        return;
    }
    const QString caption = fView->headerItem()->text(fView->PopupColumn);
    const QString message = QString::fromStdString(result.Message);
    const QString value = QString::fromStdString(result.Value);
    if (ShowValue) {
        ShowValue(message, caption, value);
        return;
    }
    TFValue dialog(message, caption, value, fParent);
    dialog.exec();
}

QString TTreePopup::DefaultSaveFileDialog(const QString& title, const QString& folder) {
    QFileDialog dialog(fParent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the export asks itself
    dialog.setNameFilter(kRawExportFilter);
    dialog.setDefaultSuffix("txt");
    // Returns an empty QString when the dialog is cancelled or no file was chosen. The txt suffix
    // is added to a name typed without one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void TTreePopup::OpenAdvancedExport() {
    if (fView && AdvancedExport) AdvancedExport(fView->Tree());
}

// Returns false without exporting when there is no view or no file was chosen. Otherwise it
// returns the result of Export, which reports through the message sink. The start folder comes
// from RawExportState, with ProgramFolder as its fallback.
bool TTreePopup::RawExport() {
    if (!fView) return false;
    const QString folder =
        QString::fromStdString(RawExportState.StartFolder(ProgramFolder).string());
    const QString file = SaveFileDialog ? SaveFileDialog(kRawExportDialogTitle, folder)
                                        : DefaultSaveFileDialog(kRawExportDialogTitle, folder);
    if (file.isEmpty()) return false;
    return RawExportState.Export(fView->Tree(), file.toStdString(), fMessages);
}

}  // namespace qv
