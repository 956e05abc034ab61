#pragma once

// The "Printing setting" dialog: three tabs over the fields of a print
// setting. It only binds its controls to the form of the view model; OK
// writes the form back with its fallbacks, Cancel changes nothing.

#include <array>

#include <QDialog>

#include "project/view_models/print_setting_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class TPrintSetting;

class TFPrintSetting : public QDialog {
    Q_OBJECT
  public:
    TFPrintSetting(TPrintSetting& setting, QWidget* parent = nullptr);

    // Opens on the "Common" tab's "Graph report" page (for chart jobs).
    void ShowGraphReport();
    QTabWidget* Tabs() const { return fTabs; }
    QTabWidget* ReportTabs() const { return fReportTabs; }
    // The form the controls show now.
    TPrintSettingForm Form() const;
    // Sets every control from a form (as a user would type it).
    void SetForm(const TPrintSettingForm& form);

    void accept() override;

  private:
    QWidget* BuildBase();
    QWidget* BuildCommon();
    QWidget* BuildGraphAdjustment();
    void ShowColor();

    TPrintSetting& fSetting;
    QTabWidget* fTabs = nullptr;
    QTabWidget* fReportTabs = nullptr;
    QComboBox* fPreviewInit = nullptr;
    QCheckBox* fShowPrinterDialog = nullptr;
    QCheckBox* fMaximalize = nullptr;
    std::array<QComboBox*, kPrintFontSlotCount> fFontNames{};
    std::array<QLineEdit*, kPrintFontSlotCount> fFontHeights{};
    QComboBox* fHeaderType = nullptr;
    QComboBox* fFooterType = nullptr;
    QLineEdit* fCustomHeader = nullptr;
    QComboBox* fDateMask = nullptr;
    QLineEdit* fRowGap = nullptr;
    QLineEdit* fIndent = nullptr;
    QLineEdit* fGapWidth = nullptr;
    QLineEdit* fGapHeight = nullptr;
    QLineEdit* fColumns = nullptr;
    QLineEdit* fRows = nullptr;
    QPushButton* fColor = nullptr;
    TColor fGraphColor{};
    std::array<QCheckBox*, 6>
        fKeep{};  // legend, title, X title, Y title, vertical, horizontal grid
};

}  // namespace qv
