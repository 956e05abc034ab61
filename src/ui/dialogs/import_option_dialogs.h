#pragma once

// The dialog the import wizard opens on a spreadsheet of several sheets:
// the sheet choice ("Select sheet name for Excel file"). The import options
// themselves are controls of the wizard.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace qv {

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
