/*
 * Builds one of four method dialogs for a section code, picked by SectionDialogOf, and stores into
 * the TSetup only when OK passes that kind's check. Smoothing values go through the generic
 * setting table, looked up by key. Partial-sum and regression values are TSetup members written
 * directly. AR/MA/ARMA coefficients are edited as text rows of a TArmaLists built from the setup
 * and handed to StoreArmaRows. A failed check focuses the offending control, shows its message and
 * keeps the dialog open.
 */
#include "ui/dialogs/section_setting_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "series/section_code.h"
#include "settings/setup.h"

namespace qv {
namespace {

// A string_view need not end in a null character, so its size is passed explicitly.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Linear search of the setting table by key. An unknown key throws logic_error, so a smoothing key
// with no matching setting fails when the dialog is built.
const TSettingField<TSetup>& FieldOf(std::string_view key) {
    for (const TSetupSetting& setting : SetupSettings())
        if (setting.field.key == key) return setting.field;
    throw std::logic_error("unknown setting " + std::string(key));
}

}  // namespace

// The outer layout is created before the Build step so that step can append its group through
// layout(). Stretch and buttons are added afterwards, below the group. A code of kind None builds
// no group and gets only OK and Cancel.
TFSectionSetting::TFSectionSetting(TSetup& settings, int code, IMessageSink& messages,
                                   QWidget* parent)
    : QDialog(parent),
      fSettings(settings),
      fCode(code),
      fKind(SectionDialogOf(code)),
      fMessages(messages) {
    setObjectName("FSectionSetting");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    switch (fKind) {
        case TSectionDialog::Smoothing:
            // The info pointer is dereferenced unchecked: every smoothing code needs its dialog
            // info.
            BuildSmoothing(*SmoothingDialogInfo(code));
            break;
        case TSectionDialog::PartialSum:
            BuildPartialSum();
            break;
        case TSectionDialog::Regression:
            BuildRegression();
            break;
        case TSectionDialog::Arma:
            BuildArma();
            break;
        case TSectionDialog::None:
            break;
    }
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFSectionSetting::accept);
    connect(cancel, &QPushButton::clicked, this, &TFSectionSetting::reject);
}

// The info is kept by pointer for accept, so it must outlive the dialog. fSmoothing receives one
// spin box per field in info.fields order, and accept relies on that shared index for both
// failure->field and fields[i].
void TFSectionSetting::BuildSmoothing(const TSmoothingDialogInfo& info) {
    fSmoothingInfo = &info;
    setWindowTitle(Q(info.caption));
    auto* group = new QGroupBox(" Settings ", this);
    auto* form = new QFormLayout(group);
    for (const TSmoothingField& field : info.fields) {
        auto* spin = new QDoubleSpinBox(group);
        spin->setObjectName(Q(field.key));
        spin->setDecimals(4);
        spin->setSingleStep(0.1);
        // Room below and above the accepted values, so the checks can tell what is wrong.
        spin->setRange(-1, field.kind == TSmoothingFieldKind::First ? 0.99 : 1);
        // The spin box clamps a stored value outside its range; a First field holding 1.5, for
        // example, shows as 0.99. std::get throws bad_variant_access if the setting is not a
        // double.
        spin->setValue(std::get<double>(GetSetting(fSettings, FieldOf(field.key))));
        form->addRow(Q(field.caption), spin);
        fSmoothing.push_back(spin);
    }
    if (!info.firstValueKey.empty()) {
        fFirstValue = new QComboBox(group);
        fFirstValue->setObjectName(Q(info.firstValueKey));
        for (std::string_view item : info.firstValueItems) fFirstValue->addItem(Q(item));
        // A stored index outside the item list leaves the combo with no selection (-1). accept
        // then skips writing it, so the stored value survives OK unchanged.
        const long long stored =
            std::get<long long>(GetSetting(fSettings, FieldOf(info.firstValueKey)));
        fFirstValue->setCurrentIndex(stored >= 0 && stored < fFirstValue->count() ? int(stored)
                                                                                  : -1);
        form->addRow("First value initial type:", fFirstValue);
    }
    if (!info.onlyOneKey.empty()) {
        fOnlyOne = new QCheckBox(Q(info.onlyOneCaption), group);
        fOnlyOne->setObjectName(Q(info.onlyOneKey));
        fOnlyOne->setChecked(std::get<bool>(GetSetting(fSettings, FieldOf(info.onlyOneKey))));
        form->addRow(fOnlyOne);
    }
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
}

void TFSectionSetting::BuildPartialSum() {
    setWindowTitle("Settings - Partial sum");
    auto* group = new QGroupBox(" Settings ", this);
    auto* form = new QFormLayout(group);
    fFrom = new QSpinBox(group);
    fTo = new QSpinBox(group);
    fFrom->setObjectName("PartialSum_From");
    fTo->setObjectName("PartialSum_To");
    // Both spin boxes allow −1000..1000; values outside that are clamped on display. Whether From
    // and To fit together is left to CheckPartialSum in accept.
    for (QSpinBox* spin : {fFrom, fTo}) spin->setRange(-1000, 1000);
    fFrom->setValue(fSettings.PartialSum_From);
    fTo->setValue(fSettings.PartialSum_To);
    form->addRow("Part count - from:", fFrom);
    form->addRow("Part count - to:", fTo);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
}

void TFSectionSetting::BuildRegression() {
    setWindowTitle("Settings - Regression");
    auto* group = new QGroupBox(" Settings ", this);
    auto* form = new QFormLayout(group);
    fDegree = new QSpinBox(group);
    fDegree->setObjectName("Regression_PolynomialDegreeMax");
    // The spin box itself holds the degree in 2..7, which is why accept stores it with no further
    // check.
    fDegree->setRange(2, 7);
    fDegree->setValue(fSettings.Regression_PolynomialDegreeMax);
    form->addRow("Polynomial regression max. degree:", fDegree);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
}

// The coefficient names in column 0 are made read-only. Only column 1 is editable, and accept
// reads only that column.
void TFSectionSetting::BuildArma() {
    setWindowTitle("Settings - ARMA model - " + QString::fromStdString(SectionCodeName(fCode)));
    fLists = ArmaListsOf(fSettings, fCode);
    auto* group = new QGroupBox(" Settings - coefficients ", this);
    auto* groupLayout = new QVBoxLayout(group);
    fCoefficients = new QTableWidget(group);
    fCoefficients->setObjectName("Coefficients");
    fCoefficients->setColumnCount(2);
    fCoefficients->setHorizontalHeaderLabels({"Coefficient", "Value"});
    fCoefficients->verticalHeader()->hide();
    fCoefficients->horizontalHeader()->setStretchLastSection(true);
    const auto rows = ArmaRows(fLists);
    fCoefficients->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        auto* name = new QTableWidgetItem(QString::fromStdString(rows[r].coefficient));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        fCoefficients->setItem(r, 0, name);
        fCoefficients->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows[r].value)));
    }
    groupLayout->addWidget(fCoefficients);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
}

// Every kind runs its check before storing anything, so a rejected OK leaves the setup exactly as
// it was.
void TFSectionSetting::accept() {
    switch (fKind) {
        case TSectionDialog::Smoothing: {
            std::vector<double> values;
            // The values are collected in screen order, the same order as info.fields and
            // fSmoothing.
            for (QDoubleSpinBox* spin : fSmoothing) values.push_back(spin->value());
            if (const auto failure = CheckSmoothingValues(*fSmoothingInfo, values)) {
                fSmoothing[failure->field]->setFocus();
                fMessages.ShowInformation(failure->message);
                return;
            }
            for (std::size_t i = 0; i < fSmoothing.size(); ++i)
                SetSetting(fSettings, FieldOf(fSmoothingInfo->fields[i].key), values[i]);
            // The first-value type is stored only when an entry is selected.
            if (fFirstValue && fFirstValue->currentIndex() >= 0)
                SetSetting(fSettings, FieldOf(fSmoothingInfo->firstValueKey),
                           static_cast<long long>(fFirstValue->currentIndex()));
            if (fOnlyOne)
                SetSetting(fSettings, FieldOf(fSmoothingInfo->onlyOneKey), fOnlyOne->isChecked());
            break;
        }
        case TSectionDialog::PartialSum: {
            // A failure field of 0 points at From; any other value points at To.
            if (const auto failure = CheckPartialSum(fFrom->value(), fTo->value())) {
                (failure->field == 0 ? fFrom : fTo)->setFocus();
                fMessages.ShowInformation(failure->message);
                return;
            }
            fSettings.PartialSum_From = fFrom->value();
            fSettings.PartialSum_To = fTo->value();
            break;
        }
        case TSectionDialog::Regression:
            fSettings.Regression_PolynomialDegreeMax = fDegree->value();
            break;
        case TSectionDialog::Arma: {
            std::vector<std::string> values;
            for (int r = 0; r < fCoefficients->rowCount(); ++r) {
                const QTableWidgetItem* item = fCoefficients->item(r, 1);
                // A cell without an item counts as an empty text, and every text is trimmed before
                // the check.
                values.push_back(item ? item->text().trimmed().toStdString() : std::string());
            }
            if (const auto failure = StoreArmaRows(fLists, values)) {
                fCoefficients->setFocus();
                // The failure's field is a row number; its value cell is selected so the user
                // lands on the bad coefficient.
                fCoefficients->setCurrentCell(failure->field, 1);
                fMessages.ShowInformation(failure->message);
                return;
            }
            break;
        }
        // With no dialog kind, OK does not close; only Cancel does.
        case TSectionDialog::None:
            return;
    }
    QDialog::accept();
}

// Codes without a dialog return false before any window is built. For the coefficient models,
// missing data is reported through status, when one is given, and also returns false without a
// dialog. Otherwise the dialog runs modally, and only OK returns true.
bool EditSectionSetting(TSetup& settings, int code, IMessageSink& messages,
                        const std::function<void(const std::string&)>& status, QWidget* parent) {
    const TSectionDialog kind = SectionDialogOf(code);
    if (kind == TSectionDialog::None) return false;
    if (kind == TSectionDialog::Arma) {
        if (const auto missing = ArmaMissingData(ArmaListsOf(settings, code))) {
            if (status) status(*missing);
            return false;
        }
    }
    TFSectionSetting dialog(settings, code, messages, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qv
