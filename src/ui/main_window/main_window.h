#pragma once

// The main window: the menus and tool bars, the left area, the project pages,
// the three docking sites and the status bar, over the workspace that holds
// the open projects. Every command finds its project through the active page.

#include <filesystem>
#include <memory>

#include <QMainWindow>
#include <QPointer>

#include "project/workspace.h"
#include "ui/main_window/command_states.h"

class QMenu;
class QStackedWidget;
class QTabWidget;
class QSplitter;

namespace qv {

class IMessageSink;
class IUserDialogs;
class TDataTable;
class TDockSitePanel;
class TFrameData;
class TFrameSummary;
class TChartCommands;
class TChartPopup;
class TDataCommands;
class TGraphBox;
class TGraphPageLinks;
class TKVGraph;
class TLeftArea;
class TLeftMenuStrip;
class TMainCommands;
class TMainStatusBar;
class TMessageBoxSink;
class TProgressWindowSink;
class TProjectPage;
class TResultWindows;
class TTimeSerie;
class TTextPopup;
class TTreePopup;
class TZoomFrame;

struct TMainWindowOptions {
    std::filesystem::path settingsFile;  // empty: the user's settings file
    IMessageSink* messages = nullptr;    // none: message boxes
    IUserDialogs* dialogs = nullptr;     // none: the real dialogs
    // A project opened as soon as the window shows, instead of the welcome dialog.
    QString openAtStart;
};

class TFMain : public QMainWindow, private IWorkspaceView {
    Q_OBJECT
  public:
    explicit TFMain(TMainWindowOptions options = {}, QWidget* parent = nullptr);
    ~TFMain() override;

    TWorkspace& Workspace() const { return *fWorkspace; }
    TMainCommands& Commands() const { return *fCommands; }
    TMainStatusBar& Status() const { return *fStatus; }
    TLeftArea& Left() const { return *fLeft; }
    TProgressWindowSink& Progress() const { return *fProgress; }
    const std::filesystem::path& SettingsFile() const { return fSettingsFile; }
    // The popup menu of the statistics and summary trees.
    TTreePopup& TreePopup() const { return *fTreePopup; }
    // The popup menu of the read-only text boxes.
    TTextPopup& TextPopup() const { return *fTextPopup; }
    // The result windows and the dock sites they go into.
    TResultWindows& ResultWindows() const { return *fResults; }
    // The text report of the time serie's model (lines by line feeds); empty when it has none.
    QString ModelText(const TTimeSerie* timeSerie) const;

    // The active project of each kind; none while the centre shows no project.
    TProject* ActiveTimeSerieProject() const;
    TDataProject* ActiveDataProject() const;
    TProjectAncestor* ActiveProject() const;
    TProjectPage* ActivePage() const;
    QTabWidget* ActiveInnerPages() const;
    TGraphBox* ActiveGraphBox(bool firstPage) const;
    TTimeSerie* ActiveTimeSerie() const;
    bool IsGraphPageActive() const;
    TSetup& ActiveSetup() const;
    // The data frame of the active data project, or none.
    TFrameData* ActiveDataFrame() const;
    QTabWidget* ProjectPages() const { return fProjectPages; }

    void UpdateCommandStates();
    TCommandContext CommandContext() const;
    void RebuildRecentMenu();
    bool OpenProjectFile(const QString& path);
    // The statistics of a time serie of the active project: its box plot;
    // the "Selected time serie" panel only for a serie that is not the root.
    void ShowTimeSerieStatistics(TTimeSerie* timeSerie);
    // The selected time serie of the active project, found again by its key;
    // the root when the key names no serie any more.
    TTimeSerie* SelectedTimeSerie() const;
    void SelectTimeSerie(const TTimeSerie* timeSerie);
    void SyncViewToolbar();
    void ShowHint(const QString& text);
    void ShowState(const QString& text);
    void SetLeftMinimised(bool minimised);
    // The left "Data" tab's summary of the active data project's grid.
    void BuildDataSummary();

    // Lays out every graph box of the active time serie project again.
    void RefreshGraphBoxes();

    // The chart popups and their commands on the chart they were opened on.
    TChartCommands& Chart() const { return *fChart; }
    TChartPopup& ChartPopup() const { return *fChartPopup; }
    QMenu* PrepareGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    QMenu* PrepareGraphBoxPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    TZoomFrame* ZoomGraph();
    // The chart of the focused graph box's selected time serie to the clipboard.
    bool CopySelectedGraph();

    // The settings commands: the settings dialog on the global or the active
    // project's settings, the prediction settings and the project information.
    void EditGlobalSettings();
    void EditProjectSettings();
    void EditPredictionSettings();
    void EditProjectInformation();

    // Saves the active project (under a new name with `saveAs`); on success its
    // tab shows the file and the status "Saved.".
    bool SaveProject(TProjectAncestor& project, bool saveAs = false);

    IMessageSink& Messages() const { return *fMessages; }
    IUserDialogs& Dialogs() const { return *fDialogs; }
    // Where a file dialog starts: the folder the setting remembers, else the
    // active project's folder, else the home folder.
    QString StartFolder(const std::string& setting) const;
    TProjectPage* PageOf(const TProjectAncestor& project) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildPage(TProject& project) override;
    void BuildPage(TDataProject& project) override;
    void RemovePage(TProjectAncestor& project) override;
    void ShowPage(TProjectAncestor& project) override;
    void RecentFilesChanged() override { RebuildRecentMenu(); }

    void BuildLayout();
    void ConnectCommands();
    void ConnectSettingsCommands();
    void ConnectResultWindows();
    void RestoreResultWindows(TProjectPage& page);
    void CaptureResultWindows(TProject& project);
    bool CaptureView(TProject& project);
    void AddProjectPage(TProjectPage* page, int image, const std::string& title);
    // Every project tab shows its project's caption and its file as the tip.
    void RefreshProjectCaptions();
    void ActivePageChanged();
    void SaveActive(bool saveAs);
    void CloseActive();
    void CloseAll();
    void SaveMemoIntoFile();
    void ConnectDataFrame(TDataProject& project, TFrameData& frame);
    void DataChanged(TDataProject& project);

    std::filesystem::path fSettingsFile;
    std::unique_ptr<TMessageBoxSink> fOwnMessages;
    IMessageSink* fMessages;
    // What the projects report from a worker thread reaches fMessages here.
    std::unique_ptr<IMessageSink> fWorkerMessages;
    std::unique_ptr<IUserDialogs> fOwnDialogs;
    IUserDialogs* fDialogs;
    std::unique_ptr<TProgressWindowSink> fProgress;
    std::unique_ptr<TWorkspace> fWorkspace;
    std::unique_ptr<TMainCommands> fCommands;
    TMainStatusBar* fStatus = nullptr;
    TLeftArea* fLeft = nullptr;
    TLeftMenuStrip* fLeftMenu = nullptr;
    QSplitter* fSplitterLeft = nullptr;
    QStackedWidget* fNotebook = nullptr;
    QTabWidget* fProjectPages = nullptr;
    TDockSitePanel* fDockRight = nullptr;
    TDockSitePanel* fDockBottom = nullptr;
    TDataCommands* fData = nullptr;
    TChartCommands* fChart = nullptr;
    TChartPopup* fChartPopup = nullptr;
    TGraphPageLinks* fPageLinks = nullptr;
    TTreePopup* fTreePopup = nullptr;
    TTextPopup* fTextPopup = nullptr;
    TResultWindows* fResults = nullptr;
    bool fStarted = false;
    QString fOpenAtStart;
    bool fClosing = false;
};

}  // namespace qv
