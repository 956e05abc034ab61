#include "ui/dialogs/import_option_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv {
namespace {

QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TFTextImportSetting::TFTextImportSetting(const TTextImportOptions& options, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FTextImportSetting");
    setWindowTitle("Text file import/export settings");
    auto* layout = new QVBoxLayout(this);
    firstRowAreNames = new QCheckBox("First row contains column names", this);
    fixLength = new QCheckBox("Fix column size", this);
    layout->addWidget(firstRowAreNames);
    layout->addWidget(fixLength);
    auto* form = new QFormLayout;
    separator = new QComboBox(this);
    separator->setEditable(true);
    for (const std::string& item : SeparatorItems()) separator->addItem(Q(item));
    delimiter = new QLineEdit(this);
    delimiter->setMaxLength(1);
    delimiter->setMaximumWidth(40);
    form->addRow("Separator:", separator);
    form->addRow("Delimiter:", delimiter);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));

    firstRowAreNames->setChecked(options.FirstRowAreNames);
    fixLength->setChecked(options.FixLength);
    separator->setEditText(Q(options.Separator));
    delimiter->setText(Q(options.Delimiter));
    connect(fixLength, &QCheckBox::toggled, this, [this] { UpdateFields(); });
    UpdateFields();
}

void TFTextImportSetting::UpdateFields() {
    separator->setEnabled(!fixLength->isChecked());
    delimiter->setEnabled(!fixLength->isChecked());
}

TTextImportOptions TFTextImportSetting::Options() const {
    return {firstRowAreNames->isChecked(), fixLength->isChecked(),
            separator->currentText().toStdString(), delimiter->text().toStdString()};
}

TFExcelImportSetting::TFExcelImportSetting(const TExcelImportOptions& options, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FExcelImportSetting");
    setWindowTitle("Excel file import settings");
    auto* layout = new QVBoxLayout(this);
    firstRowAreNames = new QCheckBox("First row contains column names", this);
    layout->addWidget(firstRowAreNames);
    auto* sheetForm = new QFormLayout;
    sheetName = new QLineEdit(this);
    sheetForm->addRow("Sheet name:", sheetName);
    layout->addLayout(sheetForm);
    pages = new QTabWidget(this);
    const auto page = [this](const QString& caption, QLineEdit*& providerField,
                             QLineEdit*& extendedField) {
        auto* widget = new QWidget(pages);
        auto* form = new QFormLayout(widget);
        providerField = new QLineEdit(widget);
        extendedField = new QLineEdit(widget);
        providerField->setMinimumWidth(260);
        form->addRow("Provider:", providerField);
        form->addRow("Extended properties:", extendedField);
        pages->addTab(widget, caption);
    };
    page(".xls file", provider, extended);
    page(".xlsx file", provider2010, extended2010);
    layout->addWidget(pages);
    layout->addWidget(OkCancel(this));

    firstRowAreNames->setChecked(options.FirstRowAreNames);
    sheetName->setText(Q(options.SheetName));
    provider->setText(Q(options.Provider));
    extended->setText(Q(options.Extended));
    provider2010->setText(Q(options.Provider2010));
    extended2010->setText(Q(options.Extended2010));
}

TExcelImportOptions TFExcelImportSetting::Options() const {
    return {firstRowAreNames->isChecked(),      sheetName->text().toStdString(),
            provider->text().toStdString(),     extended->text().toStdString(),
            provider2010->text().toStdString(), extended2010->text().toStdString()};
}

TFSheetChoice::TFSheetChoice(const QStringList& sheets, QWidget* parent) : QDialog(parent) {
    setObjectName("FSheetChoice");
    setWindowTitle("Select sheet name for Excel file");
    auto* layout = new QVBoxLayout(this);
    list = new QListWidget(this);
    list->addItems(sheets);
    if (list->count() > 0) list->setCurrentRow(0);
    layout->addWidget(list);
    layout->addWidget(OkCancel(this));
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
