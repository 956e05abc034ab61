/*
 * Sets up the main window and drives it: it creates the workspace with its message, progress and
 * dialog links, wires every named command to a handler, and keeps one tab per open project in a
 * notebook. Most handlers end by calling UpdateCommandStates, which gathers the active project,
 * page, focus and counts into a TCommandContext and applies the computed states to commands, left
 * area, title and status. Pages are created by the BuildPage overloads and torn down by
 * RemovePage. Once the close event is accepted, fClosing stops any further state or page updates.
 */
#include "ui/main_window/main_window.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/platform.h"
#include "project/project_caption.h"
#include "project/view_models/data_summary.h"
#include "series/statistic.h"
#include "series/statistic_code.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "ui/charts/box_plot.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/charts/zoom_frame.h"
#include "ui/dialogs/about_window.h"
#include "ui/dialogs/export_advanced_dialog.h"
#include "ui/dialogs/message_box_sink.h"
#include "ui/dialogs/progress_window.h"
#include "ui/dialogs/window_thread_message_sink.h"
#include "ui/main_window/box_plot_popup.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/chart_popup.h"
#include "ui/main_window/command_states_view.h"
#include "ui/main_window/data_commands.h"
#include "ui/main_window/edit_commands.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/graph_page_links.h"
#include "ui/main_window/graph_view_commands.h"
#include "ui/main_window/help_files.h"
#include "ui/main_window/icons.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/memo_file.h"
#include "ui/main_window/print_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/qt_user_dialogs.h"
#include "ui/main_window/recent_menu.h"
#include "ui/main_window/status_bar.h"
#include "ui/results/dock_site.h"
#include "ui/results/frame_summary.h"
#include "ui/results/result_windows.h"
#include "ui/results/tree_list_view.h"
#include "ui/results/tree_popup.h"

namespace qv {
namespace {

// A title from a file or an import shown as a tab caption: "&" stays a character.
QString PlainCaption(const std::string& text) {
    // Example: the title "R&D" becomes "R&&D", which the tab shows as "R&D" instead of underlining
    // D as a shortcut letter.
    return QString::fromStdString(text).replace('&', "&&");
}

// A statistic that is not a number gives nullopt, so the box plot gets no value rather than a
// zero.
std::optional<double> StatisticNumber(const TDataSerie& serie, int code) {
    const Value value = serie.Statistics.GetStatValue(static_cast<TStatisticCode>(code));
    if (!value.IsNumber()) return std::nullopt;
    return value.AsNumber();
}

}  // namespace

TFMain::TFMain(TMainWindowOptions options, QWidget* parent) : QMainWindow(parent) {
    setObjectName("FMain");
    setWindowTitle("Quorvane®");
    setWindowIcon(ApplicationIcon());
    TPlatformValues platform = DefaultPlatformValues();
    // An empty option falls back to the platform path; the copy in platform is overwritten so the
    // workspace gets the same file that LoadSettings and SaveSettings use here.
    fSettingsFile = options.settingsFile.empty() ? platform.settingsFile : options.settingsFile;
    fOpenAtStart = options.openAtStart;
    platform.settingsFile = fSettingsFile;
    // A sink from the options is used through the raw pointer and is not owned; only a sink made
    // here is held in fOwnMessages.
    if (!options.messages) fOwnMessages = std::make_unique<TMessageBoxSink>(this);
    fMessages = options.messages ? options.messages : fOwnMessages.get();
    fProgress = std::make_unique<TProgressWindowSink>(*fMessages, this);
    // The workspace reports through this wrapping sink and the progress sink, not through
    // fMessages directly.
    fWorkerMessages = std::make_unique<TWindowThreadMessageSink>(*fMessages);
    fWorkspace = std::make_unique<TWorkspace>(platform, *fWorkerMessages, *fProgress);
    // The destructor clears this view again before the window goes away.
    fWorkspace->SetView(this);
    if (!options.dialogs) fOwnDialogs = std::make_unique<TQtUserDialogs>(*this);
    fDialogs = options.dialogs ? options.dialogs : fOwnDialogs.get();
    // The open dialog starts in the folder that StartFolder picks from the saved open path.
    fWorkspace->AskOpenFileName = [this] {
        return fDialogs->AskOpenProject(StartFolder(fWorkspace->GlobalSetup.OpenPath))
            .toStdString();
    };
    fWorkspace->AskSaveFileName = [this](const std::string& current, const std::string& extension) {
        return fDialogs
            ->AskSaveProject(QString::fromStdString(current), QString::fromStdString(extension),
                             StartFolder(fWorkspace->GlobalSetup.SavePath))
            .toStdString();
    };

    // ConnectCommands reads fLeft, fLeftMenu and fProjectPages, none of which is set before
    // BuildLayout in this constructor, and it looks up actions by name, so commands and layout
    // must exist first.
    fCommands = std::make_unique<TMainCommands>(*this);
    fStatus = new TMainStatusBar(this);
    setStatusBar(fStatus);
    BuildLayout();
    ConnectCommands();
    fData = new TDataCommands(*this, *fCommands);
    fChart = new TChartCommands(*this);
    fChartPopup = new TChartPopup(*fChart, *this);
    // These two helpers are not kept in fields; the print helper is found again later through
    // TPrintCommands::Of.
    new TGraphViewCommands(*this, *fCommands);
    new TPrintCommands(*this, *fCommands);
    ConnectSettingsCommands();
    fTreePopup = new TTreePopup(*fMessages, this);
    // The format is read each time the popup needs it, so it follows the active project's setup,
    // or the global setup when no time serie project is active.
    fTreePopup->ValueFormat = [this] { return ActiveSetup().ValueFormat(); };
    fTreePopup->ProgramFolder = platform.homeFolder;
    fTreePopup->AdvancedExport = [this](const TTreeList& tree) {
        TFExportAdvanced dialog(*fMessages, fWorkspace->GlobalSetup, this);
        dialog.PrepareExport(tree);
        dialog.exec();
    };
    fTreePopup->Print = [this](const TTreeList& tree, bool selection) {
        TPrintCommands::Of(*this).PrintTree(tree, selection);
    };
    // The same popup serves both statistics trees, and the left area keeps it for later use.
    fTreePopup->Attach(*fLeft->treeStatistics);
    fTreePopup->Attach(*fLeft->treeDataStatistics);
    fLeft->TreePopup = fTreePopup;
    fPageLinks = new TGraphPageLinks(*this);
    ConnectResultWindows();

    // Settings load only after every command is wired; the recent menu and command states below
    // then reflect the loaded recent files.
    fWorkspace->LoadSettings(fSettingsFile);
    // The command context includes the focused widget's kind, so every focus change recomputes the
    // states.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandStates(); });
    RebuildRecentMenu();
    UpdateCommandStates();
    resize(1200, 800);
}

TFMain::~TFMain() {
    // Detaching the view and the application-wide focusChanged connection keeps neither the
    // workspace nor a late focus change calling into a window being destroyed.
    fWorkspace->SetView(nullptr);
    disconnect(qApp, nullptr, this, nullptr);
}

void TFMain::ConnectCommands() {
    TMainCommands& c = *fCommands;
    // The header comment says every name yields a command, so c[name] is connected without a null
    // check.
    const auto on = [&](const char* name, auto slot) {
        connect(c[name], &QAction::triggered, this, slot);
    };
    on("MOpenProject", [this] { OpenProjectFile({}); });
    on("MSaveProject", [this] { SaveActive(false); });
    on("MSaveProjectAs", [this] { SaveActive(true); });
    on("MExit", [this] { close(); });
    on("MCloseProject", [this] { CloseActive(); });
    on("SCloseProject_Action", [this] { CloseActive(); });
    on("MCloseAllProjects", [this] { CloseAll(); });
    const auto edit = [this](TEditCommand command) {
        // The focus widget is read when the command fires, not when it is connected, so the
        // command acts on whatever holds focus then.
        return [this, command] { RunEditCommand(QApplication::focusWidget(), command); };
    };
    on("MUndo", edit(TEditCommand::Undo));
    on("MCut", edit(TEditCommand::Cut));
    on("MCopy", [this] {
        // A selected graph in the focused graph box is copied as a chart; anything else falls back
        // to the ordinary text copy.
        if (!CopySelectedGraph()) RunEditCommand(QApplication::focusWidget(), TEditCommand::Copy);
    });
    on("MPaste", edit(TEditCommand::Paste));
    on("MSelectAll", edit(TEditCommand::SelectAll));
    on("MIntoLower", edit(TEditCommand::IntoLower));
    on("MIntoUpper", edit(TEditCommand::IntoUpper));
    on("MFirstToUpper", edit(TEditCommand::FirstToUpper));
    on("MEdit_SaveIntoFile", [this] { SaveMemoIntoFile(); });
    on("MMenu", [this] {
        menuBar()->setFocus(Qt::ShortcutFocusReason);
        // Opens the Program menu as if the user had pressed the menu bar.
        menuBar()->setActiveAction(fCommands->menus["MProgram"]->menuAction());
    });
    // The menu item, the toolbar action and the left-area button share this one message.
    const auto dependency = [this] { fMessages->ShowInformation("Prepared for next versions."); };
    on("MMakeDependency", dependency);
    on("SMakeDependency_Action", dependency);
    connect(fLeft->makeDependency, &QPushButton::clicked, this, dependency);
    // The button fires the action itself, so it runs exactly what the menu item runs.
    connect(fLeft->makeTimeSerie, &QPushButton::clicked, c["MMakeTimeSerie"], &QAction::trigger);
    on("MUserGuide", [this] { OpenHelpFile("user_guide.pdf", *fMessages); });
    on("MTutorial", [this] { OpenHelpFile("tutorial.pdf", *fMessages); });
    on("MFormulas", [this] { OpenHelpFile("formulas.pdf", *fMessages); });
    on("MSendEmail", [] { SendEmail(); });
    on("MHomePage", [] { OpenHomePage(); });
    on("MCheckNewVersion", [this] { CheckNewVersion(*fMessages); });
    on("MAbout", [this] { TFAbout(this).exec(); });
    on("SClearRecent", [this] { fWorkspace->ClearRecentFiles(); });

    connect(fLeft, &TLeftArea::AboutRequested, this, [this] { TFAbout(this).exec(); });
    connect(fLeft, &TLeftArea::MinimiseRequested, this, [this] { SetLeftMinimised(true); });
    connect(fLeftMenu, &TLeftMenuStrip::RestoreRequested, this,
            [this] { SetLeftMinimised(false); });
    connect(fProjectPages, &QTabWidget::currentChanged, this, [this] { ActivePageChanged(); });
    connect(fLeft->pages, &QTabWidget::currentChanged, this, [this] { UpdateCommandStates(); });

    AttachBoxPlotPopup(*this);
}

// --- queries --------------------------------------------------------------------

TProjectPage* TFMain::ActivePage() const {
    // Notebook index 1 holds the project tabs; on any other index every Active query returns null
    // even when tabs exist.
    if (fNotebook->currentIndex() != 1) return nullptr;
    return qobject_cast<TProjectPage*>(fProjectPages->currentWidget());
}

TProject* TFMain::ActiveTimeSerieProject() const {
    const TProjectPage* page = ActivePage();
    return page ? page->TimeSerieProject() : nullptr;
}

TDataProject* TFMain::ActiveDataProject() const {
    const TProjectPage* page = ActivePage();
    return page ? page->DataProject() : nullptr;
}

TProjectAncestor* TFMain::ActiveProject() const {
    // A page holds either kind of project, so a time serie project wins and a data project is the
    // fallback.
    if (TProject* project = ActiveTimeSerieProject()) return project;
    return ActiveDataProject();
}

QTabWidget* TFMain::ActiveInnerPages() const {
    const TProjectPage* page = ActivePage();
    return page ? page->InnerPages() : nullptr;
}

TGraphBox* TFMain::ActiveGraphBox(bool firstPage) const {
    const TProjectPage* page = ActivePage();
    return page ? page->GraphBox(firstPage) : nullptr;
}

TTimeSerie* TFMain::ActiveTimeSerie() const {
    const TProject* project = ActiveTimeSerieProject();
    return project ? project->RootTimeSerie() : nullptr;
}

bool TFMain::IsGraphPageActive() const {
    const TProjectPage* page = ActivePage();
    return page && page->ActiveInnerTag() == kTagGraphPage;
}

TSetup& TFMain::ActiveSetup() const {
    if (TProject* project = ActiveTimeSerieProject()) return project->Setup;
    // Without an active time serie project, data projects and empty states use the global setup.
    return fWorkspace->GlobalSetup;
}

TFrameData* TFMain::ActiveDataFrame() const {
    const TProjectPage* page = ActivePage();
    // Only a data project's page has a data frame to return.
    return page && page->DataProject() ? page->DataFrame() : nullptr;
}

TProjectPage* TFMain::PageOf(const TProjectAncestor& project) const {
    for (int i = 0; i < fProjectPages->count(); ++i) {
        auto* page = qobject_cast<TProjectPage*>(fProjectPages->widget(i));
        // Pages are matched by project address, not by file name, so two projects from the same
        // file stay apart.
        if (page && &page->Project() == &project) return page;
    }
    return nullptr;
}

// --- command states -------------------------------------------------------------

TCommandContext TFMain::CommandContext() const {
    TCommandContext c;
    const TProject* timeSerie = ActiveTimeSerieProject();
    const TProjectAncestor* active = ActiveProject();
    // TimeSerie when the active project is a time serie project, Data when it is any other
    // project, None without an active page.
    c.active = timeSerie ? TActiveProjectKind::TimeSerie
               : active  ? TActiveProjectKind::Data
                         : TActiveProjectKind::None;
    c.timeSerieHasRoot = timeSerie && timeSerie->RootTimeSerie();
    c.activeModified = active && active->Modified;
    c.activeHasFile = active && !active->FileName.empty();
    if (active) c.activeCaption = ProjectCaption(*active);
    c.anyProjectPage = fProjectPages->count() > 0;
    // True only when the graph tab is active and that tab holds a graph box.
    c.graphPage = IsGraphPageActive() && ActiveGraphBox(false);
    c.focus = FocusKindOf(QApplication::focusWidget());
    // A graph box counts as focused only on the active graph page.
    if (c.focus == TFocusKind::GraphBox && QApplication::focusWidget() != ActiveGraphBox(false))
        c.focus = TFocusKind::Other;
    // Before the result windows exist the count stays zero.
    c.resultWindowCount = fResults ? fResults->CountResultWindows() : 0;
    c.projectCount = fWorkspace->ProjectCount();
    c.recentCount = fWorkspace->GlobalSetup.RecentFiles.Count();
    return c;
}

void TFMain::UpdateCommandStates() {
    // After the close event is accepted, signals from pages being torn down must not touch
    // commands or widgets.
    if (fClosing) return;
    const TCommandStates s = ComputeCommandStates(CommandContext());
    ApplyCommandStates(s, *fCommands, *fLeft);
    // Leaving the project notebook makes ActivePage return null for every following query.
    if (!s.centreProjectsPage) fNotebook->setCurrentIndex(0);
    ApplyColumnTitle(s, *fCommands, ActiveDataFrame());
    ShowState(QString::fromStdString(s.statusState));
    setWindowTitle(QString::fromStdString(s.windowTitle));
    setWindowModified(s.windowModified);
    RefreshProjectCaptions();
}

void TFMain::RefreshProjectCaptions() {
    for (int i = 0; i < fProjectPages->count(); ++i) {
        const auto* page = qobject_cast<TProjectPage*>(fProjectPages->widget(i));
        if (!page) continue;
        const QString caption = PlainCaption(ProjectCaption(page->Project()));
        // Unchanged captions are left alone; the file name tooltip is set on every pass.
        if (fProjectPages->tabText(i) != caption) fProjectPages->setTabText(i, caption);
        fProjectPages->setTabToolTip(i, QString::fromStdString(page->Project().FileName));
    }
}

// --- recent files ---------------------------------------------------------------

void TFMain::RebuildRecentMenu() {
    QMenu* menu = fCommands->recentMenu;
    // The menu is rebuilt from scratch each time, so stale items and their connections go with
    // clear().
    menu->clear();
    const auto& paths = fWorkspace->GlobalSetup.RecentFiles.Paths();
    // At most kRecentMenuItems entries appear, from the start of the stored list; with three paths
    // stored, three items appear.
    for (size_t i = 0; i < paths.size() && i < static_cast<size_t>(kRecentMenuItems); ++i) {
        const QString path = QString::fromStdString(paths[i]);
        QAction* item = menu->addAction(RecentMenuCaption(path));
        item->setStatusTip(path);
        item->setToolTip(path);
        item->setData(path);
        const int image = RecentMenuImage(path);
        // A negative image index means no icon for that path.
        if (image >= 0) item->setIcon(ProjectIcon(image));
        // The path is captured by value, so each item reopens its own file even after the menu is
        // rebuilt.
        connect(item, &QAction::triggered, this, [this, path] { OpenProjectFile(path); });
    }
    // The clear command and its separator appear only when there is something to clear; an empty
    // menu is disabled below.
    if (!paths.empty()) {
        menu->addSeparator();
        menu->addAction((*fCommands)["SClearRecent"]);
    }
    menu->setEnabled(!menu->isEmpty());
}

// --- opening, building, closing ---------------------------------------------------

bool TFMain::OpenProjectFile(const QString& path) {
    // MOpenProject passes an empty path here. The states refresh whether or not opening worked;
    // toolbar and left tab change only on success.
    TProjectAncestor* project = fWorkspace->OpenProjectFile(path.toStdString());
    UpdateCommandStates();
    if (project) {
        SyncViewToolbar();
        // A time serie project shows the statistics tab, a data project the data tab.
        fLeft->SelectTab(dynamic_cast<TProject*>(project) ? fLeft->tabStatistic : fLeft->tabData);
    }
    return project != nullptr;
}

void TFMain::AddProjectPage(TProjectPage* page, int image, const std::string& title) {
    const int index = fProjectPages->addTab(page, ProjectIcon(image), PlainCaption(title));
    fProjectPages->setTabToolTip(index, QString::fromStdString(page->Project().FileName));
    // Switching the notebook first lets ActivePage see the new page when the tab change below
    // triggers ActivePageChanged.
    fNotebook->setCurrentIndex(1);
    fProjectPages->setCurrentIndex(index);
    // Each inner tab change can show or hide graph boxes, so the view toolbar and states follow
    // it, except while closing.
    connect(page->InnerPages(), &QTabWidget::currentChanged, this, [this] {
        if (fClosing) return;
        SyncViewToolbar();
        UpdateCommandStates();
    });
}

void TFMain::BuildPage(TProject& project) {
    TTimeSerie* root = project.RootTimeSerie();
    // Without a root time serie no page is built and only an error is shown.
    if (!root) {
        fMessages->ShowError("Time serie is null.");
        return;
    }
    project.FillSummaryTrees();
    auto* page = new TProjectPage(project, TimeSeriePageLayout(project.Setup, root->IsSeasonal));
    fPageLinks->Connect(*page);
    // The project calls back into the window to store its current view before it is saved.
    project.CaptureView = [this](TProject& p) { return CaptureView(p); };
    AddProjectPage(page, kImageTimeSerieProject, ProjectCaption(project));
    ShowTimeSerieStatistics(root);
    if (QWidget* box = page->GraphBox(true)) box->setFocus();
    // Zooms are restored after the page is added and its first graph box focused.
    fPageLinks->RestoreZooms(*page);
    fLeft->SelectTab(fLeft->tabStatistic);
    // Result windows come back last, once the page exists for PageOf to find.
    RestoreResultWindows(*page);
}

void TFMain::BuildPage(TDataProject& project) {
    auto* page = new TProjectPage(project);
    TFrameData* frame = page->DataFrame();
    if (project.Rows.Count() > 0) {
        frame->FillFromRows(project.Rows, fWorkspace->GlobalSetup);
        // A table no row of which fits leaves no cell to type into.
        if (frame->Table().ColumnCount() == 0) frame->EnsureMinimumSize();
    }
    // The frame must be connected before the page is shown, so edits from the start mark the
    // project modified.
    ConnectDataFrame(project, *frame);
    AddProjectPage(page, kImageDataProject, ProjectCaption(project));
    fLeft->SelectTab(fLeft->tabData);
    BuildDataSummary();
}

void TFMain::ConnectDataFrame(TDataProject& project, TFrameData& frame) {
    // The project is captured by reference; the frame and this connection go with the page deleted
    // in RemovePage.
    connect(&frame, &TFrameData::ContentChanged, this, [this, &project] { DataChanged(project); });
    connect(&frame, &TFrameData::SummaryChanged, this, [this] { BuildDataSummary(); });
    connect(&frame, &TFrameData::ActiveColumnChanged, this, [this] { UpdateCommandStates(); });
}

void TFMain::DataChanged(TDataProject& project) {
    project.SetModified();
    BuildDataSummary();
}

void TFMain::BuildDataSummary() {
    const TFrameData* frame = ActiveDataFrame();
    // No active data frame gives an empty summary, which clears the left list.
    fLeft->FillDataSummary(frame ? qv::BuildDataSummary(frame->Table())
                                 : std::vector<TSummaryGroup>{});
    UpdateCommandStates();
}

void TFMain::RemovePage(TProjectAncestor& project) {
    TProjectPage* page = PageOf(project);
    if (!page) return;
    // The project no longer reads the grid that goes with its page.
    if (TDataProject* data = page->DataProject()) data->LoadRowsFromGrid = nullptr;
    // Result windows of the project close before its page goes, while PageOf can still find it.
    fResults->CloseProjectWindows(project);
    fProjectPages->removeTab(fProjectPages->indexOf(page));
    // removeTab only detaches the widget, so the page is deleted here.
    delete page;
}

void TFMain::ShowPage(TProjectAncestor& project) {
    if (TProjectPage* page = PageOf(project)) {
        fNotebook->setCurrentIndex(1);
        fProjectPages->setCurrentWidget(page);
    }
}

void TFMain::ActivePageChanged() {
    if (fClosing) return;
    // Switching to a project of the other kind changes the left tab; with no project only toolbar
    // and states refresh.
    if (ActiveTimeSerieProject()) {
        fLeft->SelectTab(fLeft->tabStatistic);
        ShowTimeSerieStatistics(SelectedTimeSerie());
    } else if (ActiveDataProject()) {
        fLeft->SelectTab(fLeft->tabData);
        BuildDataSummary();
    }
    SyncViewToolbar();
    UpdateCommandStates();
}

TTimeSerie* TFMain::SelectedTimeSerie() const {
    TProjectPage* page = ActivePage();
    TProject* project = page ? page->TimeSerieProject() : nullptr;
    if (!project) return nullptr;
    // A key that no longer matches a time serie is cleared, so the root is shown and later calls
    // skip the failed lookup.
    if (!page->SelectedKey.empty())
        if (TTimeSerie* found = project->TimeSeries.FindTimeSerie(page->SelectedKey)) return found;
    page->SelectedKey.clear();
    return project->RootTimeSerie();
}

void TFMain::SelectTimeSerie(const TTimeSerie* timeSerie) {
    TProjectPage* page = ActivePage();
    if (!page || !page->TimeSerieProject()) return;
    // Choosing the root, or nothing, is stored as an empty key.
    const bool root = !timeSerie || timeSerie == page->TimeSerieProject()->RootTimeSerie();
    page->SelectedKey = root ? std::string() : timeSerie->GetKey();
    ShowTimeSerieStatistics(SelectedTimeSerie());
}

void TFMain::ShowTimeSerieStatistics(TTimeSerie* timeSerie) {
    TBoxPlotValues values;
    const TTimeSerie* root = ActiveTimeSerie();
    // The box plot always shows the root's original serie, whichever time serie is selected;
    // without a root all six values stay empty.
    if (const TDataSerie* original = root ? root->OriginalSerie() : nullptr) {
        values.BoxMin = StatisticNumber(*original, StatisticCode::Min);
        values.BoxQ1 = StatisticNumber(*original, StatisticCode::Q1);
        values.BoxMedian = StatisticNumber(*original, StatisticCode::Median);
        values.BoxQ3 = StatisticNumber(*original, StatisticCode::Q3);
        values.BoxMax = StatisticNumber(*original, StatisticCode::Max);
        values.BoxMean = StatisticNumber(*original, StatisticCode::Mean);
    }
    fLeft->originalBoxPlot->SetValues(values);
    fLeft->BuildTimeSerieStatistics(timeSerie, root, ActiveSetup());
}

void TFMain::SyncViewToolbar() {
    const TProject* project = ActiveTimeSerieProject();
    if (!project) return;
    // The active graph tab's box is preferred, then the first page's box, then the project setup.
    const TGraphBox* box = ActiveGraphBox(false);
    if (!box) box = ActiveGraphBox(true);
    // Example: a stored 0 becomes 1 and selects index 0; a stored 12 becomes 10 and selects index
    // 9.
    const int onRow = std::clamp(box ? box->GraphsPerRow : project->Setup.GraphOnRowCount, 1, 10);
    fCommands->graphOnRow->setCurrentIndex(onRow - 1);
    (*fCommands)["SForecast"]->setChecked(box ? box->ShowForecast : project->Setup.ShowForecast);
    (*fCommands)["SHideErrorSeries"]->setChecked(box ? box->HideErrorSeries
                                                     : project->Setup.HideErrorSeries);
}

bool TFMain::SaveProject(TProjectAncestor& project, bool saveAs) {
    const bool saved =
        saveAs ? fWorkspace->SaveProjectAs(project) : fWorkspace->SaveProject(project);
    // A failed or cancelled save leaves captions and status unchanged.
    if (!saved) return false;
    RefreshProjectCaptions();
    ShowState("Saved.");
    return true;
}

void TFMain::SaveActive(bool saveAs) {
    TProjectAncestor* project = ActiveProject();
    if (!project) return;
    SaveProject(*project, saveAs);
    UpdateCommandStates();
}

void TFMain::CloseActive() {
    // The page refresh runs even when nothing was closed or the user kept the project.
    if (TProjectAncestor* project = ActiveProject()) fWorkspace->CloseProjectWithPrompt(*project);
    ActivePageChanged();
}

void TFMain::CloseAll() {
    // The result is not checked here; ActivePageChanged refreshes the view either way.
    fWorkspace->CloseAllProjects();
    ActivePageChanged();
}

void TFMain::SetLeftMinimised(bool minimised) {
    // The left area and its narrow strip are never visible together.
    fLeft->setVisible(!minimised);
    fLeftMenu->setVisible(minimised);
}

void TFMain::ShowHint(const QString& text) {
    fStatus->ShowHint(text);
}
void TFMain::ShowState(const QString& text) {
    fStatus->ShowState(text);
}

// --- dialogs --------------------------------------------------------------------

QString TFMain::StartFolder(const std::string& setting) const {
    const QString folder = QString::fromStdString(setting);
    // Example: a saved path that was deleted falls through to the active project's folder, and
    // then to the home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    // Nothing chosen yet: the active project's own folder, where its data live.
    if (const TProjectAncestor* project = ActiveProject(); project && !project->FileName.empty()) {
        const QString own = QFileInfo(QString::fromStdString(project->FileName)).absolutePath();
        if (QFileInfo(own).isDir()) return own;
    }
    return QDir::homePath();
}

void TFMain::SaveMemoIntoFile() {
    QWidget* memo = QApplication::focusWidget();
    // Saving applies only to a focused memo; other widgets are ignored.
    if (FocusKindOf(memo) == TFocusKind::Memo) qv::SaveMemoIntoFile(*this, *memo);
}

// --- window events --------------------------------------------------------------

bool TFMain::event(QEvent* event) {
    // Menu and toolbar status tips go to the status bar's hint field instead of the default
    // temporary message.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Start-up work runs on the first show only.
    if (fStarted) return;
    fStarted = true;
    if (!fOpenAtStart.isEmpty()) {
        // Deferred to the event loop so the window appears before the project opens; in this case
        // the after-start dialog is skipped.
        QTimer::singleShot(0, this, [this] { OpenProjectFile(fOpenAtStart); });
        return;
    }
    QTimer::singleShot(150, this, [this] {
        // The setting is read when the timer fires, after settings have loaded.
        if (fWorkspace->GlobalSetup.AdvanceAfterStart) fDialogs->ShowAfterStart();
    });
}

void TFMain::closeEvent(QCloseEvent* event) {
    // A false result means a project stayed open, so the close is refused and the page view
    // refreshed.
    if (!fWorkspace->CloseAllProjects()) {
        event->ignore();
        ActivePageChanged();
        return;
    }
    fWorkspace->SaveSettings(fSettingsFile);
    // Set after saving settings and before accepting, so later teardown signals skip their
    // updates.
    fClosing = true;
    event->accept();
}

void TFMain::RefreshGraphBoxes() {
    TProjectPage* page = ActivePage();
    if (!page || !page->TimeSerieProject()) return;
    // Only the active time serie page is rebuilt; other pages keep their boxes as they are.
    for (TGraphBox* box : page->GraphBoxes()) box->Rebuild();
}

QMenu* TFMain::PrepareGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph) {
    // Both graph menus come from the chart popup, which builds them per call.
    return fChartPopup->PrepareGraphPopup(timeSerie, graph);
}

QMenu* TFMain::PrepareGraphBoxPopup(TTimeSerie* timeSerie, TKVGraph* graph) {
    return fChartPopup->PrepareGraphBoxPopup(timeSerie, graph);
}

TZoomFrame* TFMain::ZoomGraph() {
    return fChart->ZoomGraph();
}

bool TFMain::CopySelectedGraph() {
    // The graph must be in the focused box of the active graph tab and have a selected time serie;
    // otherwise false lets MCopy copy text.
    if (FocusKindOf(QApplication::focusWidget()) != TFocusKind::GraphBox) return false;
    TGraphBox* box = ActiveGraphBox(false);
    if (!box || QApplication::focusWidget() != box || !box->SelectedTimeSerie) return false;
    TKVGraph* graph = box->GraphOfTimeSerie(box->SelectedTimeSerie);
    if (!graph) return false;
    CopyChartToClipboard(*graph);
    return true;
}

bool TFMain::CaptureView(TProject& project) {
    TProjectPage* page = PageOf(project);
    if (!page) return false;
    // An inactive page's current graph tab is not used; its first graph box is read instead.
    TGraphBox* box = page == ActivePage() ? page->GraphBox(false) : nullptr;
    if (!box) box = page->GraphBox(true);
    if (!box) return false;
    project.Setup.ShowForecast = box->ShowForecast;
    project.Setup.HideErrorSeries = box->HideErrorSeries;
    project.Setup.GraphOnRowCount = box->GraphsPerRow;
    const std::vector<TZoomFrame*> zooms = page->ZoomFrames();
    // The zoom count and keys are taken from the page's zoom frames at save time and replace any
    // earlier list.
    project.Workspace.HasZoomPage = !zooms.empty();
    project.Workspace.ZoomPageCount = static_cast<int>(zooms.size());
    project.Workspace.ZoomKeys.clear();
    for (const TZoomFrame* zoom : zooms) project.Workspace.ZoomKeys.push_back(zoom->Key());
    CaptureResultWindows(project);
    return true;
}

}  // namespace qv
