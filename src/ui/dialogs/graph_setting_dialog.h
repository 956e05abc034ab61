#pragma once

// The "Specific graph settings" dialog: a live preview of the chart above
// five pages (base settings, titles, left axis, bottom axis, grid). It opens
// with the chart's current look; every change builds a working setting that
// the preview shows over the chart's base look. OK gives the working setting
// (marked as edited), "Clear.." empties it after asking, Cancel drops it.

#include <QDialog>

#include "settings/graph_setting.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class IMessageSink;
class TKVGraph;

class TFGraphSetting : public QDialog {
    Q_OBJECT
  public:
    TFGraphSetting(const TKVGraph& chart, IMessageSink& messages, QWidget* parent = nullptr);

    // The setting the controls describe now (not marked as edited).
    TKVGraph_Setting WorkingSetting() const;
    // After OK or "Clear..": the setting to give the chart, marked as edited.
    const TKVGraph_Setting& Result() const { return fResult; }

    // Picks a colour of the list; none picks "none".
    void ChooseColor(std::optional<TColor> color);

    TKVGraph* Preview() const { return fPreview; }
    QTabWidget* Pages() const { return fPages; }
    QComboBox* ColorBox() const { return fColor; }
    QComboBox* LegendBox() const { return fLegend; }
    QLineEdit* TitleEdit() const { return fTitle; }
    QCheckBox* LeftVisible() const { return fLeftVisible; }
    QCheckBox* LeftLogarithmic() const { return fLeftLog; }
    QLineEdit* LeftTitle() const { return fLeftTitle; }
    QCheckBox* BottomVisible() const { return fBottomVisible; }
    QCheckBox* BottomLogarithmic() const { return fBottomLog; }
    QLineEdit* BottomTitle() const { return fBottomTitle; }
    QCheckBox* GridHorizontal() const { return fGridHorizontal; }
    QCheckBox* GridVertical() const { return fGridVertical; }
    QPushButton* OkButton() const { return fOk; }
    QPushButton* CancelButton() const { return fCancel; }
    QPushButton* ClearButton() const { return fClear; }

  private:
    void Changed();
    void Finish(TKVGraph_Setting setting);

    const TKVGraph& fChart;
    IMessageSink& fMessages;
    TKVGraph_Setting fResult;
    TKVGraph* fPreview;
    QTabWidget* fPages;
    QComboBox* fColor;
    QComboBox* fLegend;
    QLineEdit* fTitle;
    QCheckBox* fLeftVisible;
    QCheckBox* fLeftLog;
    QLineEdit* fLeftTitle;
    QCheckBox* fBottomVisible;
    QCheckBox* fBottomLog;
    QLineEdit* fBottomTitle;
    QCheckBox* fGridHorizontal;
    QCheckBox* fGridVertical;
    QPushButton* fOk;
    QPushButton* fCancel;
    QPushButton* fClear;
    bool fLoading = true;
};

// The six legend captions in code order.
const QStringList& LegendCaptions();

}  // namespace qv
