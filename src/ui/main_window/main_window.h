#pragma once

// The main window: the menus and tool bars, the left area, the project pages,
// the three docking sites and the status bar, over the workspace that holds
// the open projects. Every command finds its project through the active page.

#include <filesystem>
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>

#include "project/workspace.h"
#include "ui/charts/chart_picture.h"
#include "ui/main_window/command_states.h"

class QDialog;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QSplitter;

namespace qv {

class IMessageSink;
class TDataTable;
class TDockSitePanel;
class TFrameData;
class TFrameSummary;
class TFGraphSetting;
class TGraphBox;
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
class TTreePopup;
class TZoomFrame;

struct TMainWindowOptions {
    std::filesystem::path settingsFile;  // empty: the user's settings file
    IMessageSink* messages = nullptr;    // none: message boxes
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
    // The result windows and the dock sites they go into.
    TResultWindows& ResultWindows() const { return *fResults; }
    // The remembered chart's time serie into a result window: its chart or its
    // value table, floating or docked in the default dock site.
    void GraphIntoWindow(bool dock);
    void DataIntoWindow(bool dock);
    // The text report of the time serie's model (lines by line feeds); empty when it has none.
    QString ModelText(const TTimeSerie* timeSerie) const;
    // The remembered chart's model report into a floating text window 400 high.
    void ModelIntoTextWindow();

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
    // Shows the chart of the time serie with the key: the first graph box of
    // the page that holds it scrolls to it, its page becomes active and the
    // chart is selected. False when no box holds it.
    bool LocateTimeSerie(TProjectPage& page, const std::string& key);
    void SyncViewToolbar();
    void ShowHint(const QString& text);
    void ShowState(const QString& text);
    void SetLeftMinimised(bool minimised);
    // The left "Data" tab's summary of the active data project's grid.
    void BuildDataSummary();

    // The data commands.
    void NewDataProject();
    void DataImport();
    void DataWizard();
    void DataRandom();
    void MakeTimeSerie();
    // The items of the clear drop-down, in menu order (0 "Clear all.." … 5
    // "Delete selected row(s)..").
    void DataClear(int item);

    // The graph boxes the view commands act on: every box of the active
    // project while "All" is down, else the box of the active page.
    std::vector<TGraphBox*> ChosenGraphBoxes() const;
    // Lays out every graph box of the active time serie project again.
    void RefreshGraphBoxes();

    // The chart (or "Actions on time serie" button) a popup was opened on.
    struct TGraphContext {
        QPointer<TProjectPage> page;
        TTimeSerie* timeSerie = nullptr;
        QPointer<TKVGraph> graph;
    };
    TGraphContext GraphBoxContext;
    // Remembers the chart and prepares the chart popup (what is visible and
    // enabled for it); ShowGraphPopup then opens it at `at`.
    QMenu* PrepareGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    void ShowGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph, const QPoint& at);
    QMenu* PrepareGraphBoxPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    // The commands of the two popups, on the remembered chart.
    void CopyGraph();
    bool SaveGraphPicture(TPictureKind kind);
    void EditGraphSetting();
    void LoadGraphSetting();
    void SaveGraphSetting();
    TZoomFrame* ZoomGraph();
    // The chart of the focused graph box's selected time serie to the clipboard.
    bool CopySelectedGraph();

    // The file dialogs of the chart popup; tests put their own answers here.
    struct TFileRequest {
        QString title, folder, filter, suffix;
        bool save = true;
    };
    std::function<QString(const TFileRequest&)> FileDialog;
    // Runs the "Specific graph settings" dialog; tests act in place of the user.
    std::function<int(TFGraphSetting&)> RunGraphSettingDialog;
    // Opens the method dialog of a section on the project's settings and
    // recalculates what the section depends on; true when the project changed.
    // While there is none, the sections' settings buttons stay disabled.
    std::function<bool(TProject&, int code)> SectionSetting;
    int PendingSectionCode = 0;
    void RecalculateSection(int code);

    // The settings commands: the settings dialog on the global or the active
    // project's settings, the prediction settings and the project information.
    void EditGlobalSettings();
    void EditProjectSettings();
    void EditPredictionSettings();
    void EditProjectInformation();
    // The "predict value" window of the chart popup's regression.
    void PredictValue();
    // Runs those dialogs; tests act in place of the user.
    std::function<int(QDialog&)> RunSettingsDialog;

    // The file dialogs; tests put their own answers here.
    std::function<QString()> OpenDialog;
    std::function<QString(const QString& current, const QString& extension)> SaveDialog;
    std::function<QString(const QString& folder)> SaveTextDialog;
    // The "After start.." window; shown 150 ms after the window when the setting asks.
    std::function<void()> ShowAfterStart;
    // The import wizard on the project's table; true when it was finished.
    std::function<bool(TTxtRows& rows)> ImportDialog;
    // The data wizard on a column of the grid; true when it filled the column.
    std::function<bool(TDataTable& table, int column)> DataWizardDialog;
    // The "Make TIME SERIE" dialog on the checked table; true on OK, with the
    // settings of the new project written into `chosen`.
    std::function<bool(TTxtRows& rows, TSetup& chosen)> MakeTimeSerieDialog;
    // A random whole number in [low, high] for "Random data..".
    std::function<int(int low, int high)> RandomNumber;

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
    void ConnectGraphView();
    void BuildGraphPopups();
    void ConnectSettingsCommands();
    void ConnectGraphBox(TProjectPage& page, TGraphBox& box);
    void ConnectSummary(TProjectPage& page, TFrameSummary& frame);
    void ConnectZoom(TZoomFrame* frame);
    void RestoreZooms(TProjectPage& page);
    void ConnectResultWindows();
    void RestoreResultWindows(TProjectPage& page);
    void CaptureResultWindows(TProject& project);
    bool CaptureView(TProject& project);
    QString AskFile(const TFileRequest& request);
    void AddProjectPage(TProjectPage* page, int image, const std::string& title);
    TProjectPage* PageOf(const TProjectAncestor& project) const;
    void ActivePageChanged();
    void SaveActive(bool saveAs);
    void CloseActive();
    void CloseAll();
    void SaveMemoIntoFile();
    void ConnectDataFrame(TDataProject& project, TFrameData& frame);
    void DataChanged(TDataProject& project);
    QString DefaultOpenDialog();
    QString DefaultSaveDialog(const QString& current, const QString& extension);
    QString StartFolder(const std::string& setting) const;

    std::filesystem::path fSettingsFile;
    std::unique_ptr<TMessageBoxSink> fOwnMessages;
    IMessageSink* fMessages;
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
    QMenu* fGraphPopup = nullptr;
    QMenu* fGraphBoxPopup = nullptr;
    QMenu* fPrintSectionPopup = nullptr;
    TTreePopup* fTreePopup = nullptr;
    TResultWindows* fResults = nullptr;
    bool fStarted = false;
    bool fClosing = false;
};

}  // namespace qv
