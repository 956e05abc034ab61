/*
 * Builds the data wizard: an action combo box that chooses between a constant and a sequence,
 * radio buttons for the replacing range, and a record-count constraint. PrepareWizard must be
 * called first to give it the table and column and to load defaults from the setup. Fill then
 * gathers the fields into TDataWizardChoices and leaves parsing and writing to FillColumn, which
 * reports through the message sink. UpdateFields keeps field visibility and enabled state
 * consistent and runs on each change of action, range or constraint.
 */
#include "ui/dialogs/data_wizard_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "project/data_table.h"

namespace qv {

TFDataWizard::TFDataWizard(IMessageSink& messages, QWidget* parent)
    : QDialog(parent), fMessages(messages) {
    setObjectName("FDataWizard");
    setWindowTitle("Data wizard");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("Add action type:", this), 0, 0);
    action = new QComboBox(this);
    action->setObjectName("CAction");
    // The item order must match TWizardAction, because the index is cast to that enum in Choices
    // and set from it in PrepareWizard.
    action->addItems({"Constant:", "Sequential values from number:"});
    fields->addWidget(action, 0, 1);
    constantLabel = new QLabel("Constant:", this);
    constant = new QLineEdit(this);
    constant->setObjectName("EConstant");
    valueFromLabel = new QLabel("Value from:", this);
    valueFrom = new QLineEdit(this);
    valueFrom->setObjectName("EValueFrom");
    fields->addWidget(constantLabel, 1, 0);
    fields->addWidget(constant, 1, 1);
    fields->addWidget(valueFromLabel, 2, 0);
    fields->addWidget(valueFrom, 2, 1);
    layout->addLayout(fields);

    auto* rangeBox = new QGroupBox(" Replacing range ", this);
    auto* rangeLayout = new QVBoxLayout(rangeBox);
    // There must be one caption per radio button, in TWizardRange order, because Range returns the
    // index of the checked button as that enum.
    const char* captions[] = {"For all column values", "From cursor position down",
                              "From cursor position up", "Into selected rows"};
    for (size_t i = 0; i < ranges.size(); ++i) {
        ranges[i] = new QRadioButton(captions[i], rangeBox);
        rangeLayout->addWidget(ranges[i]);
        connect(ranges[i], &QRadioButton::toggled, this, [this] { UpdateFields(); });
    }
    layout->addWidget(rangeBox);

    recordsCount = new QGroupBox(" Records count ", this);
    auto* countLayout = new QHBoxLayout(recordsCount);
    countConstraint = new QCheckBox("Record count constraint", recordsCount);
    countLabel = new QLabel("Count:", recordsCount);
    count = new QLineEdit("1", recordsCount);
    count->setObjectName("ECount");
    // The count text is limited to three characters. Whether it is a valid number is left to
    // FillColumn.
    count->setMaxLength(3);
    count->setFixedWidth(48);
    countLayout->addWidget(countConstraint);
    countLayout->addStretch();
    countLayout->addWidget(countLabel);
    countLayout->addWidget(count);
    layout->addWidget(recordsCount);
    connect(countConstraint, &QCheckBox::toggled, this, [this] { UpdateFields(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fillButton = new QPushButton("Fill", this);
    fillButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    buttons->addWidget(fillButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(fillButton, &QPushButton::clicked, this, [this] { Fill(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(action, &QComboBox::currentIndexChanged, this, [this] { UpdateFields(); });

    // The first button is checked before the first UpdateFields call so that Range finds a checked
    // button. The fixed-size constraint then makes the dialog shrink and grow as fields are hidden
    // or shown.
    ranges[0]->setChecked(true);
    UpdateFields();
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFDataWizard::PrepareWizard(TDataTable& table, int column, const TSetup& setup) {
    fTable = &table;
    fColumn = column;
    // The call is qualified with qv:: so that it reaches the free function of the same name
    // instead of this member, which would otherwise hide it.
    const TDataWizardChoices choices = qv::PrepareWizard(setup);
    constant->setText(QString::fromStdString(choices.ConstantText));
    valueFrom->setText(QString::fromStdString(choices.ValueFromText));
    action->setCurrentIndex(static_cast<int>(choices.Action));
    // Radio buttons in one group box are auto-exclusive, so checking this one unchecks the button
    // checked before.
    ranges[static_cast<size_t>(choices.Range)]->setChecked(true);
    countConstraint->setChecked(choices.CountConstraint);
    count->setText(QString::fromStdString(choices.CountText));
    UpdateFields();
}

TWizardRange TFDataWizard::Range() const {
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i]->isChecked()) return static_cast<TWizardRange>(i);
    // When no button is checked, the range falls back to all values.
    return TWizardRange::AllValues;
}

void TFDataWizard::UpdateFields() {
    // An index of -1 (no item) hides both the constant and the sequence field pairs. The sequence
    // index shows "Value from" instead of "Constant".
    const bool sequence = action->currentIndex() == static_cast<int>(TWizardAction::Sequence);
    const bool chosen = action->currentIndex() >= 0;
    constantLabel->setVisible(chosen && !sequence);
    constant->setVisible(chosen && !sequence);
    valueFromLabel->setVisible(sequence);
    valueFrom->setVisible(sequence);
    const TWizardRange range = Range();
    // The range decides whether the record-count box can be used. The count field also needs the
    // constraint checked, as decided by CountFieldEnabled.
    recordsCount->setEnabled(RecordsCountEnabled(range));
    countConstraint->setEnabled(RecordsCountEnabled(range));
    countLabel->setEnabled(RecordsCountEnabled(range));
    count->setEnabled(CountFieldEnabled(range, countConstraint->isChecked()));
}

TDataWizardChoices TFDataWizard::Choices() const {
    TDataWizardChoices choices;
    choices.Action = static_cast<TWizardAction>(action->currentIndex());
    choices.ConstantText = constant->text().toStdString();
    choices.ValueFromText = valueFrom->text().toStdString();
    choices.Range = Range();
    choices.CountConstraint = countConstraint->isChecked();
    choices.CountText = count->text().toStdString();
    return choices;
}

void TFDataWizard::Fill() {
    // Without a prepared table the Fill button does nothing. When FillColumn returns false the
    // dialog stays open so the fields can be corrected.
    if (!fTable) return;
    if (FillColumn(*fTable, fColumn, Choices(), fMessages)) accept();
}

}  // namespace qv
