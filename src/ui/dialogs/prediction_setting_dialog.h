#pragma once

// The "Prediction settings" dialog over the forecast range of a root time
// serie: where the forecast starts and ends and its step. Leaving a field
// checks it and keeps the focus there until its value is acceptable; OK
// stores the start, the step and the step count that reaches the end.

#include <optional>

#include <QDialog>

#include "project/view_models/section_setting_form.h"
#include "stat/value_format.h"

class QDoubleSpinBox;
class QLabel;

namespace qv {

class TForecastRange;
class TVariable;

class TFPredictionSetting : public QDialog {
    Q_OBJECT
  public:
    // `x`: the root's X values (at least one).
    TFPredictionSetting(TForecastRange& range, const TVariable& x, const TValueFormat& format,
                        QWidget* parent = nullptr);

    QLabel* OriginalRange() const { return fOriginal; }
    QLabel* PredictionRange() const { return fPrediction; }
    QLabel* Validation() const { return fValidation; }
    QDoubleSpinBox* Start() const { return fStart; }
    QDoubleSpinBox* End() const { return fEnd; }
    QDoubleSpinBox* Step() const { return fStep; }
    // Checks a field as leaving it does (0 start, 1 end, 2 step); false when refused.
    bool CheckField(int field);

    void accept() override;

  private:
    TPredictionForm Form() const;
    void UpdateRange();

    TForecastRange& fRange;
    TValueFormat fFormat;
    double fOriginalLast = 0;
    std::optional<double> fLast;
    QLabel* fOriginal = nullptr;
    QLabel* fPrediction = nullptr;
    QLabel* fValidation = nullptr;
    QDoubleSpinBox* fStart = nullptr;
    QDoubleSpinBox* fEnd = nullptr;
    QDoubleSpinBox* fStep = nullptr;
};

}  // namespace qv
