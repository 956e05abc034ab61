/*
 * Builds the "Prediction settings" dialog over a TForecastRange. Start, end and step spin boxes
 * feed a TPredictionForm together with the last original X. That form computes the shown
 * prediction range and checks each field when editing of that field finishes. Every value change
 * refreshes the range label. A failed check shows the problem and pulls the focus back to the
 * field. accept writes the start, the clamped step count and the step to the range, and does
 * nothing while the step is zero.
 */
#include "ui/dialogs/prediction_setting_dialog.h"

#include <algorithm>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "series/forecast_range.h"
#include "stat/variable.h"

namespace qv {

TFPredictionSetting::TFPredictionSetting(TForecastRange& range, const TVariable& x,
                                         const TValueFormat& format, QWidget* parent)
    : QDialog(parent), fRange(range), fFormat(format) {
    setObjectName("FPredictionSetting");
    setWindowTitle("Prediction settings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const int n = x.Count();
    // With no X values the last original X is taken as 0.
    fOriginalLast = n > 0 ? x.GetValueOrZero(n - 1) : 0;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(" Settings ", this);
    auto* form = new QFormLayout(group);
    // The label shows the first and last original X, or "---" with no values.
    const QString original =
        n > 0 ? QString::fromStdString(FormatValue(x.GetValue(0), format) + " - " +
                                       FormatValue(x.GetValue(n - 1), format))
              : QString("---");
    fOriginal = new QLabel(original, group);
    form->addRow("Original X range:", fOriginal);
    const auto spin = [group](double low, double high) {
        auto* box = new QDoubleSpinBox(group);
        box->setDecimals(4);
        box->setRange(low, high);
        return box;
    };
    // Start and end are limited to 1 to 999999 while the step may be negative; all three boxes
    // keep four decimals.
    fStart = spin(1, 999999);
    fEnd = spin(1, 999999);
    fStep = spin(-999999, 999999);
    fStart->setObjectName("PredictionStart");
    fEnd->setObjectName("PredictionEnd");
    fStep->setObjectName("PredictionStep");
    // Values are set before the signals are connected, so setup triggers no updates or checks;
    // UpdateRange runs once at the end instead.
    fStart->setValue(range.Start);
    const int count = range.XValues.Count();
    // With forecast X values the end starts at the last one; otherwise it is start plus count
    // times step, for example 10 + 5 × 2 = 20, though the row is hidden then.
    fEnd->setValue(count > 0 ? range.XValues.GetValueOrZero(count - 1)
                             : range.Start + range.StepCount * range.Step);
    fStep->setValue(range.Step);
    form->addRow("Prediction X starting interval value:", fStart);
    auto* endLabel = new QLabel("Prediction X ending interval value:", group);
    form->addRow(endLabel, fEnd);
    // The end row is visible only when the range already has forecast X values.
    endLabel->setVisible(count > 0);
    fEnd->setVisible(count > 0);
    form->addRow("Step size:", fStep);
    fPrediction = new QLabel("---", group);
    fPrediction->setObjectName("PredictionRange");
    form->addRow("Prediction X range:", fPrediction);
    fValidation = new QLabel(group);
    fValidation->setObjectName("PredictionValidation");
    fValidation->setStyleSheet("color: #b90000;");
    form->addRow(fValidation);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFPredictionSetting::accept);
    connect(cancel, &QPushButton::clicked, this, &TFPredictionSetting::reject);

    // The array index is the field number CheckField expects: 0 start, 1 end, 2 step.
    const QDoubleSpinBox* fields[] = {fStart, fEnd, fStep};
    for (int i = 0; i < 3; ++i) {
        connect(fields[i], &QDoubleSpinBox::valueChanged, this, [this] { UpdateRange(); });
        connect(fields[i], &QDoubleSpinBox::editingFinished, this, [this, i] { CheckField(i); });
    }
    UpdateRange();
}

TPredictionForm TFPredictionSetting::Form() const {
    return {fOriginalLast, fStart->value(), fEnd->value(), fStep->value()};
}

void TFPredictionSetting::UpdateRange() {
    const TPredictionForm form = Form();
    // A zero step leaves the label as it was.
    if (form.step == 0) return;
    // fLast keeps the previous end when the form yields none, so the label then shows the current
    // start with the last end that could be computed.
    if (const auto last = form.Last()) fLast = last;
    if (!fLast) return;
    fPrediction->setText(QString::fromStdString(FormatValue(Value(form.start), fFormat) + " - " +
                                                FormatValue(Value(*fLast), fFormat)));
}

bool TFPredictionSetting::CheckField(int field) {
    QDoubleSpinBox* box = field == 0 ? fStart : field == 1 ? fEnd : fStep;
    // A hidden end field with no forecast X values is always accepted.
    if (field == 1 && !fEnd->isVisible() && fRange.XValues.Count() == 0) return true;
    const auto problem = Form().CheckField(field);
    fValidation->setText(problem ? QString::fromStdString(*problem) : QString());
    // The focus is returned through the event loop, so it runs after the focus move that ended the
    // editing.
    if (problem) QTimer::singleShot(0, box, [box] { box->setFocus(); });
    return !problem;
}

void TFPredictionSetting::accept() {
    const TPredictionForm form = Form();
    // With a zero step OK does nothing: the dialog stays open and no message is shown.
    if (form.step == 0) return;
    fRange.Start = form.start;
    // The stored count is kept between 1 and kMaxStepCount; a computed 0 becomes 1.
    fRange.StepCount = std::clamp(form.StepCount(), 1, TForecastRange::kMaxStepCount);
    fRange.Step = form.step;
    QDialog::accept();
}

}  // namespace qv
