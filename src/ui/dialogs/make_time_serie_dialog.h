#pragma once

// "Make TIME SERIE": the user chooses the X, Y, weight, label and seasonal
// key columns of a data project's table, the X conversion, the seasonal
// keys and four titles. OK writes the choices into the table and checks
// them (project/time_serie_dialog.h); the dialog keeps the settings the new
// project receives.

#include <functional>
#include <memory>

#include <QDialog>

#include "project/view_models/more_axis_list.h"
#include "project/view_models/time_serie_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qv {

class IMessageSink;
class TSetup;

// The data of the "More axis values.." item in the Y list.
inline constexpr int kMoreAxisItem = -2;

class TFMakeTimeSerie : public QDialog {
    Q_OBJECT
  public:
    // `active`: the settings the new project starts from (a copy is kept);
    // `global`: the conversion and seasonal defaults.
    TFMakeTimeSerie(TTxtRows& rows, const TSetup& active, const TSetup& global,
                    IMessageSink& messages, QWidget* parent = nullptr);
    ~TFMakeTimeSerie() override;

    // The settings copy the new project receives.
    const TSetup& Setup() const { return *fSetup; }
    const TTimeSerieDialogContent& Content() const { return fContent; }
    TMoreAxisList& MoreAxisList() { return fMoreAxis; }
    bool MoreAxisMode() const;

    // The more-axis list: edits the list, true on OK. Tests put their own here.
    std::function<bool(TMoreAxisList&)> MoreAxisDialog;

    void OpenMoreAxis();
    void ShowAdvanced(bool shown);
    // The "OK" button.
    void Ok();

    QLineEdit* title;          // "Title:"
    QLineEdit* title1;         // the second title
    QLineEdit* xTitle;         // "X axis title:"
    QLineEdit* yTitle;         // "Y axis title:"
    QComboBox* xColumn;        // "X axis column (time):"
    QComboBox* xLabelsColumn;  // "X axis labels (optional):"
    QComboBox* yColumn;        // "Y axis column (values):"
    QComboBox* mColumn;        // "X period size (optional):"
    QPushButton* moreAxis;     // "More axis.."
    QPushButton* settings;     // "Settings.."
    QPushButton* advanced;     // "Advanced.."
    QPushButton* okButton;
    QPushButton* cancelButton;
    QGroupBox* converting;  // "X column converting"
    QComboBox* dateFunction;
    QComboBox* stringFunction;
    QLineEdit* offset;
    QGroupBox* seasonal;  // "Seasonal settings"
    QCheckBox* seasonalSupport;
    QComboBox* seasonalColumn;
    QComboBox* seasonalMask;
    QComboBox* periodLength;
    QSpinBox* seasonalFrequency;  // period length Frequency
    QSpinBox* firstSeason;

  private:
    void UpdateStates();
    TTimeSerieChoices Choices() const;

    TTxtRows& fRows;
    const TSetup& fGlobal;
    IMessageSink& fMessages;
    std::unique_ptr<TSetup> fSetup;
    TTimeSerieDialogContent fContent;
    TMoreAxisList fMoreAxis;
};

}  // namespace qv
