/*
 * Shows the sheet names in a list with OK and Cancel and reports the current row when accepted.
 * ChooseSheetName runs it modally and turns Cancel into -1.
 */
#include "ui/dialogs/import_option_dialogs.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace qv {
namespace {

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

TFSheetChoice::TFSheetChoice(const QStringList& sheets, QWidget* parent) : QDialog(parent) {
    setObjectName("FSheetChoice");
    setWindowTitle("Select sheet name for Excel file");
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    list->addItems(sheets);
    // The first sheet is preselected so that OK alone gives 0. An empty list has no current row,
    // so ChosenIndex gives -1.
    if (list->count() > 0) list->setCurrentRow(0);
    layout->addWidget(list);
    layout->addWidget(OkCancel(this));
    // A double click accepts with the clicked row already current.
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

int TFSheetChoice::ChosenIndex() const {
    return list->currentRow();
}

int ChooseSheetName(const QStringList& sheets, QWidget* parent) {
    TFSheetChoice dialog(sheets, parent);
    if (dialog.exec() != QDialog::Accepted) return -1;
    return dialog.ChosenIndex();
}

}  // namespace qv
