#pragma once

// The "Settings" dialog: a navigation tree of pages over the global settings
// or over the settings of one project. It edits the settings in place and
// keeps a backup made when it opens; Cancel copies the backup back, so that
// every change made while it was open (appearance controls, method dialogs,
// restored defaults) is undone. OK stores the controls, after checking the
// seasonal mask in global mode.

#include <functional>
#include <map>
#include <string>

#include <QDialog>

#include "project/view_models/settings_form.h"
#include "settings/setup.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qv {

class IMessageSink;
class TKVGraph;

// A colour list: the standard colours, then the program's named colours.
QComboBox* NewColorBox(QWidget* parent);
void ChooseColor(QComboBox& box, TColor color);
TColor ChosenColor(const QComboBox& box);

class TFPrintSetting;

class TFSettings : public QDialog {
    Q_OBJECT
  public:
    TFSettings(TSetup& settings, bool projectMode, IMessageSink& messages,
               QWidget* parent = nullptr);

    // Opens the method dialog of a section on the edited settings; true on OK.
    std::function<bool(TSetup&, int code)> EditSection;
    // Runs the printing setting dialog on the edited print settings; its result code.
    std::function<int(TFPrintSetting& dialog)> EditPrintSetting;
    // "Printing setting": the printing setting dialog on the edited settings' print settings.
    int OpenPrintSetting();
    // Set by the owner of a project's settings: called after the custom
    // coefficients were removed ("Remove custom AR/MA/ARMA coefficients.."
    // is offered in project mode only while this is set).
    std::function<void()> CoefficientsRemoved;

    bool ProjectMode() const { return fProjectMode; }
    const TSetup& Backup() const { return fBackup; }

    QTreeWidget* Tree() const { return fTree; }
    QStackedWidget* Pages() const { return fPages; }
    QLabel* Heading() const { return fHeading; }
    TSettingsPage CurrentPage() const;
    void ShowPage(TSettingsPage page);
    // The control bound to a setting (QCheckBox, QComboBox or QLineEdit); none
    // when its page is not part of this mode.
    QWidget* Control(std::string_view key) const;
    QPushButton* OkButton() const { return fOk; }
    QPushButton* CancelButton() const { return fCancel; }
    QPushButton* DefaultButton() const { return fDefault; }
    QMenu* DefaultMenu() const { return fDefaultMenu; }
    QListWidget* SectionList() const { return fSectionList; }
    QPushButton* SectionButton() const { return fSectionButton; }

    // The appearance page.
    QListWidget* AppearanceList() const { return fAppearanceList; }
    QComboBox* PenColor() const { return fPenColor; }
    QComboBox* PenWidth() const { return fPenWidth; }
    QComboBox* PenStyle() const { return fPenStyle; }
    QComboBox* BrushColor() const { return fBrushColor; }
    QComboBox* BrushStyle() const { return fBrushStyle; }
    QComboBox* BarWidth() const { return fBarWidth; }
    QCheckBox* PointerVisible() const { return fPointerVisible; }
    QComboBox* PointerStyle() const { return fPointerStyle; }
    QComboBox* PointerWidth() const { return fPointerWidth; }
    QComboBox* PointerHeight() const { return fPointerHeight; }
    TKVGraph* Preview() const { return fPreview; }
    // The graph serie setting the appearance controls edit now.
    TGraphSerieSetting* AppearanceSetting() const;

    // The items of "Default..".
    void RestoreDefaults();
    void RemoveCoefficients();

    void accept() override;
    void reject() override;

  private:
    void BuildTree();
    QWidget* BuildPage(TSettingsPage page);
    QWidget* BuildSectionPage();
    QWidget* BuildPrintPage();
    QWidget* BuildAppearancePage();
    void Fill();
    void UpdateDependentStates();
    void FillAppearance();
    void AppearanceChanged();
    void ShowAppearanceState();

    TSetup& fSettings;
    TSetup fBackup;
    bool fProjectMode;
    IMessageSink& fMessages;
    bool fFilling = false;

    QLabel* fHeading = nullptr;
    QTreeWidget* fTree = nullptr;
    QStackedWidget* fPages = nullptr;
    std::map<TSettingsPage, QWidget*> fPageWidgets;
    std::map<std::string, QWidget*, std::less<>> fControls;
    QPushButton* fOk = nullptr;
    QPushButton* fCancel = nullptr;
    QPushButton* fDefault = nullptr;
    QMenu* fDefaultMenu = nullptr;
    QAction* fRemoveCoefficients = nullptr;
    QListWidget* fSectionList = nullptr;
    QPushButton* fSectionButton = nullptr;

    QListWidget* fAppearanceList = nullptr;
    QComboBox* fGraphType = nullptr;
    QComboBox* fPenColor = nullptr;
    QComboBox* fPenWidth = nullptr;
    QComboBox* fPenStyle = nullptr;
    QLabel* fPenStyleLabel = nullptr;
    QComboBox* fBrushColor = nullptr;
    QComboBox* fBrushStyle = nullptr;
    QLabel* fBrushColorLabel = nullptr;
    QLabel* fBrushStyleLabel = nullptr;
    QComboBox* fBarWidth = nullptr;
    QLabel* fBarWidthLabel = nullptr;
    QCheckBox* fPointerVisible = nullptr;
    QComboBox* fPointerStyle = nullptr;
    QComboBox* fPointerWidth = nullptr;
    QComboBox* fPointerHeight = nullptr;
    QLabel* fPointerStyleLabel = nullptr;
    QLabel* fPointerSizeLabel = nullptr;
    TKVGraph* fPreview = nullptr;
};

// The settings dialog, modal; true on OK.
bool EditSettings(TSetup& settings, bool projectMode, IMessageSink& messages,
                  QWidget* parent = nullptr, std::function<void()> coefficientsRemoved = {});

}  // namespace qv
