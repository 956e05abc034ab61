#pragma once

// "Data wizard": fills the active column of the data grid with a constant or
// a sequence of whole numbers (the rules in project/data_wizard.h).

#include <array>

#include <QDialog>

#include "project/view_models/data_wizard.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class IMessageSink;
class TDataTable;
class TSetup;

class TFDataWizard : public QDialog {
    Q_OBJECT
  public:
    explicit TFDataWizard(IMessageSink& messages, QWidget* parent = nullptr);

    // Remembers the table and the column it fills and shows the settings' values.
    void PrepareWizard(TDataTable& table, int column, const TSetup& setup);
    TDataWizardChoices Choices() const;
    // The "Fill" button: fills and closes with OK, or stays open after No.
    void Fill();

    QComboBox* action;      // "Add action type:"
    QLabel* constantLabel;  // "Constant:"
    QLineEdit* constant;
    QLabel* valueFromLabel;  // "Value from:"
    QLineEdit* valueFrom;
    std::array<QRadioButton*, 4> ranges;  // in TWizardRange order
    QGroupBox* recordsCount;              // " Records count "
    QCheckBox* countConstraint;
    QLabel* countLabel;
    QLineEdit* count;
    QPushButton* fillButton;
    QPushButton* cancelButton;

  private:
    void UpdateFields();
    TWizardRange Range() const;

    IMessageSink& fMessages;
    TDataTable* fTable = nullptr;
    int fColumn = -1;
};

}  // namespace qv
