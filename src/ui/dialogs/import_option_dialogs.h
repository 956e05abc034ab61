#pragma once

// The dialogs the import wizard opens: the text options ("Text file
// import/export settings"), the spreadsheet options ("Excel file import
// settings") and the sheet choice ("Select sheet name for Excel file").

#include <QDialog>
#include <QStringList>

#include "project/view_models/import_wizard.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace qv {

class TFTextImportSetting : public QDialog {
    Q_OBJECT
  public:
    explicit TFTextImportSetting(const TTextImportOptions& options, QWidget* parent = nullptr);
    TTextImportOptions Options() const;

    QCheckBox* firstRowAreNames;  // "First row contains column names"
    QCheckBox* fixLength;         // "Fix column size"
    QComboBox* separator;         // "Separator:"
    QLineEdit* delimiter;         // "Delimiter:"

  private:
    void UpdateFields();
};

class TFExcelImportSetting : public QDialog {
    Q_OBJECT
  public:
    explicit TFExcelImportSetting(const TExcelImportOptions& options, QWidget* parent = nullptr);
    TExcelImportOptions Options() const;

    QCheckBox* firstRowAreNames;  // "First row contains column names"
    QLineEdit* sheetName;         // "Sheet name:"
    QTabWidget* pages;            // ".xls file", ".xlsx file"
    QLineEdit* provider;
    QLineEdit* extended;
    QLineEdit* provider2010;
    QLineEdit* extended2010;
};

class TFSheetChoice : public QDialog {
    Q_OBJECT
  public:
    explicit TFSheetChoice(const QStringList& sheets, QWidget* parent = nullptr);
    int ChosenIndex() const;

    QListWidget* list;
};

// Shows the sheet choice; the chosen sheet's index, -1 on Cancel.
int ChooseSheetName(const QStringList& sheets, QWidget* parent);

}  // namespace qv
