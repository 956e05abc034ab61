#pragma once

// The method settings dialogs of the sections: the exponential smoothing
// families, the partial sums, the regression degree, and the coefficient
// editor of the AR, MA and ARMA models. Each edits the settings it is given;
// nothing is stored before OK, and OK stores only after every check passed.

#include <functional>
#include <string>

#include <QDialog>

#include "project/view_models/section_setting_form.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;

namespace qv {

class IMessageSink;
class TSetup;

class TFSectionSetting : public QDialog {
    Q_OBJECT
  public:
    // For a code with a dialog (see SectionDialogOf).
    TFSectionSetting(TSetup& settings, int code, IMessageSink& messages, QWidget* parent = nullptr);

    TSectionDialog Kind() const { return fKind; }
    // Smoothing: the alpha, beta and gama fields in screen order.
    const std::vector<QDoubleSpinBox*>& SmoothingFields() const { return fSmoothing; }
    QComboBox* FirstValueInitial() const { return fFirstValue; }
    QCheckBox* OnlyOneModel() const { return fOnlyOne; }
    QSpinBox* PartialFrom() const { return fFrom; }
    QSpinBox* PartialTo() const { return fTo; }
    QSpinBox* RegressionDegree() const { return fDegree; }
    QTableWidget* Coefficients() const { return fCoefficients; }

    void accept() override;

  private:
    void BuildSmoothing(const TSmoothingDialogInfo& info);
    void BuildPartialSum();
    void BuildRegression();
    void BuildArma();

    TSetup& fSettings;
    int fCode;
    TSectionDialog fKind;
    IMessageSink& fMessages;
    const TSmoothingDialogInfo* fSmoothingInfo = nullptr;
    std::vector<QDoubleSpinBox*> fSmoothing;
    QComboBox* fFirstValue = nullptr;
    QCheckBox* fOnlyOne = nullptr;
    QSpinBox* fFrom = nullptr;
    QSpinBox* fTo = nullptr;
    QSpinBox* fDegree = nullptr;
    QTableWidget* fCoefficients = nullptr;
    TArmaLists fLists;
};

// Opens the method dialog of a section code on `settings`; true on OK. Any
// other code gives false without a dialog, and so does a coefficient model
// whose stored list is empty (`status` then gets "No data (AR)" or "No data (MA)").
bool EditSectionSetting(TSetup& settings, int code, IMessageSink& messages,
                        const std::function<void(const std::string&)>& status,
                        QWidget* parent = nullptr);

}  // namespace qv
