/*
 * Drives the main window through its fixture. It checks that the named regions, menus, shortcuts
 * and status panels exist, and that opening project files builds their tab pages and switches
 * command states. It also covers the recent-files menu, exit, close and save. Project files are
 * first written into the fixture's folder by a separate workspace and then opened by the window
 * under test. Answers queued on the message sink decide the questions the window asks, and the
 * recorded message texts are compared afterwards.
 */
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "ui/charts/box_plot.h"
#include "ui/main_window/help_files.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/status_bar.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// "MM.YYYY".
std::string SeasonalKey(int month, int year) {
    // Months below 10 get a leading zero, so SeasonalKey(3, 2020) gives "03.2020" and
    // SeasonalKey(11, 2021) gives "11.2021", matching the "m.y" mask used below.
    std::string key = month < 10 ? std::string("0") : std::string();
    return key.append(std::to_string(month)).append(".").append(std::to_string(year));
}

// Adds to WindowFixture a way to write project files and helpers to look up child widgets and menu
// captions by object name.
class MainWindow : public WindowFixture {
  protected:
    // A project file written by a workspace of its own.
    QString WriteProject(const std::string& name, const std::string& title, bool seasonal = false) {
        // The writing workspace reports into its own sink, so its messages do not mix with the
        // window's recorded ones; any entry it records becomes a test failure below.
        TRecordingMessageSink quiet;
        TNullProgressSink none;
        TPlatformValues platform;
        // Home folder is the fixture's temporary folder, so the writing workspace keeps its files
        // there.
        platform.homeFolder = folder.path().toStdString();
        TWorkspace maker(platform, quiet, none);
        const std::string path = Path(name);
        // Answers the save-file question with the chosen path, so SaveProject needs no dialog.
        maker.AskSaveFileName = [&](const std::string&, const std::string&) { return path; };
        // A ".dp" name saves an empty data project and returns at once; any other name builds a
        // time serie project from the rows below.
        if (name.ends_with(".dp")) {
            EXPECT_TRUE(maker.SaveProject(maker.CreateDataProject()));
            return QString::fromStdString(path);
        }
        TTxtRows rows(maker.GlobalSetup);
        // Builds 24 rows: column 0 counts 1 to 24, column 1 is 20 plus (i*7)%11, so it stays
        // within 20..30, and column 2 is a month key. For i = 1 this gives 1, 27, "02.2020", and
        // for i = 12 it gives 12, 27, "01.2021".
        for (int i = 1; i <= 24; ++i) {
            TTxtRow row;
            row.Columns = {{std::to_string(i), TColumnType::Number},
                           {std::to_string(20 + (i * 7) % 11), TColumnType::Number},
                           {SeasonalKey(i % 12 + 1, 2020 + i / 12), TColumnType::Text}};
            rows.Rows.push_back(row);
        }
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        // Only with seasonal set do the rows carry the month key as seasonal X column;
        // OpeningAProjectBuildsItsPages relies on this to get the two seasonal pages.
        if (seasonal) {
            rows.SeasonalSupport = true;
            rows.XSeasonalColumn = 2;
            rows.SeasonalMask = "m.y";
            rows.SeasonalPeriodLength = 0;
        }
        TProject* project = maker.CreateTimeSerieProject(rows, nullptr);
        EXPECT_TRUE(project);
        // Any message the workspace recorded while building the project fails the test, since
        // these rows are expected to import without a question or an error.
        for (const auto& e : quiet.Entries()) ADD_FAILURE() << e.text;
        // When no project was built, the caller receives an empty QString instead of a path.
        if (!project) return {};
        // The title is set after import, so the saved file carries it and the window's tab can
        // show it.
        project->Title = title;
        EXPECT_TRUE(maker.SaveProject(*project));
        return QString::fromStdString(path);
    }

    // Looks up a descendant of the window by object name and yields null when none matches.
    template <class T = QWidget>
    T* Find(const char* name) const {
        return window->findChild<T*>(name);
    }
    // Lists a menu's action texts in order, writing "-" for each separator, so a whole menu can be
    // compared with one list.
    QStringList MenuCaptions(const char* menu) const {
        QStringList captions;
        for (QAction* a : Find<QMenu>(menu)->actions())
            captions << (a->isSeparator() ? "-" : a->text());
        return captions;
    }
};

// Each name must resolve to some QObject under the window; streaming the name tells which one is
// missing.
TEST_F(MainWindow, EveryRegionExistsUnderItsName) {
    for (const char* name : {"MainMenu1",
                             "ToolBar1",
                             "PLeft",
                             "SplitterLeft",
                             "SpeedButton3",
                             "N_Left",
                             "PG_Left",
                             "TabStatistic",
                             "Tree_Statistics",
                             "PanelBoxPlot_Original",
                             "OriginalBoxPlot",
                             "PSelected",
                             "PCStatistics",
                             "Splitter_Selected",
                             "TabData",
                             "Tree_DataStatistics",
                             "TabDockStack",
                             "PDockLeft",
                             "PLeft_Menu",
                             "Notebook",
                             "PTimeSerieToolbar",
                             "PDataToolbar",
                             "PCProjects",
                             "PDockRight",
                             "Splitter1",
                             "PDockBottom",
                             "SplitterBottom",
                             "StatusBar1",
                             "CGraph_OnRow",
                             "LCGraph_OnRow",
                             "EDataColumnTitle",
                             "SNewData",
                             "SOpenProject",
                             "SSaveProject",
                             "SSettings",
                             "SPrint",
                             "sExit",
                             "SCut",
                             "SCopy",
                             "SPaste",
                             "SUserGuide",
                             "SDataImport",
                             "SDataSQL",
                             "SDataWizard",
                             "SDataRandom",
                             "SMakeTimeSerie",
                             "SMakeDependency",
                             "SProject_Settings",
                             "SProject_PredictionSettings",
                             "SGraph_FullCollapse",
                             "SGraph_FullExpand",
                             "SExportData",
                             "SRefresh",
                             "SCloseProject"})
        EXPECT_TRUE(window->findChild<QObject*>(name)) << name;
    EXPECT_EQ(window->windowTitle(), "Quorvane®");
    EXPECT_EQ(Find<QTreeWidget>("Tree_Statistics")->headerItem()->text(0), " Original data");
    EXPECT_EQ(Find<QTreeWidget>("Tree_DataStatistics")->headerItem()->text(0), " Data summary");
    EXPECT_EQ(Find("PanelBoxPlot_Original")->height(), 50);
    EXPECT_EQ(Find<TPlot>("OriginalBoxPlot")->PlotKind, 1);
    const auto* left = Find<QTabWidget>("PG_Left");
    EXPECT_EQ(left->tabText(0), " Statistics");
    EXPECT_EQ(left->tabText(1), "Data");
    EXPECT_EQ(left->tabText(2), " Docking site");
    EXPECT_EQ(Find<QLabel>("PDockBottom_Caption")->text(), "< empty >");
    EXPECT_EQ(Find<QLabel>("PDockLeft_Caption")->text(), "< empty >");
    // With no project open, both stacks show their page whose name ends in "_empty".
    EXPECT_EQ(Find<QStackedWidget>("Notebook")->currentWidget()->objectName(), "Notebook_empty");
    EXPECT_EQ(Find<QStackedWidget>("N_Left")->currentWidget()->objectName(), "N_Left_empty");
}

TEST_F(MainWindow, MenusWithTheirCaptionsAndShortcuts) {
    EXPECT_EQ(
        MenuCaptions("MProgram"),
        (QStringList{"New DATA project..", "Open project..", "Open recent", "-", "Save project",
                     "Save project as..", "-", "Project information..", "Settings (global)..", "-",
                     "Printer setting..", "Print..", "-", "Exit"}));
    EXPECT_EQ(
        MenuCaptions("MEdit"),
        (QStringList{"Undo", "-", "Cut", "Copy", "Paste", "-", "Select all", "-", "Into lower",
                     "Into upper", "First to upper", "-", "Save into file..", "-", "Menu"}));
    EXPECT_EQ(MenuCaptions("MDataProject"),
              (QStringList{"Import from text/excel file..", "Import from database..",
                           "Data wizard..", "Random data..", "-", "Make TIME SERIE project.."}));
    EXPECT_EQ(MenuCaptions("MTimeSerieProject"),
              (QStringList{"Settings..", "Prediction settings..", "-", "Full collapse",
                           "Full expand", "-", "Export data as new DATA project.."}));
    EXPECT_EQ(MenuCaptions("MProject"),
              (QStringList{"Close all top windows..", "-", "Close", "Close all", "-", "Refresh"}));
    EXPECT_EQ(
        MenuCaptions("MHelp"),
        (QStringList{"User guide..", "Tutorial (step-by-step)..", "Used math formulas..", "-",
                     "Send email..", "Go to home page..", "Check new version..", "-", "About.."}));
    // Commands are looked up by action name through TMainCommands' index operator.
    TMainCommands& c = window->Commands();
    EXPECT_EQ(c["MSaveProject"]->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(c["MPrint"]->shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(c["MRefresh"]->shortcut(), QKeySequence("F5"));
    EXPECT_EQ(c["MMenu"]->shortcut(), QKeySequence("F10"));
    EXPECT_EQ(c["MIntoLower"]->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(c["MDataRandom"]->statusTip(), "Generate random data set (25 rows)");
    EXPECT_TRUE(c["MCopy"]->shortcut().isEmpty())
        << "edit shortcuts only with a time serie project";
    EXPECT_FALSE(c["MDataSQL"]->isEnabled());

    const TMainStatusBar& status = window->Status();
    // Panels 0 to 4 must match the widths in TMainStatusBar::kWidths at the same index.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(status.Panel(i)->width(), TMainStatusBar::kWidths[size_t(i)]) << i;
    EXPECT_EQ(status.PanelText(1), "v.1.1.2");
    EXPECT_FALSE(status.PanelText(0).isEmpty());
    // The hint of the command under the mouse goes to panel 3.
    c["MOpenProject"]->showStatusText(window.get());
    EXPECT_EQ(status.PanelText(3), " Open a DATA or TIME SERIE project file");
}

TEST_F(MainWindow, OpeningAProjectBuildsItsPages) {
    // Seasonal rows bring the two seasonal pages, and the ampersand in the title checks how it is
    // escaped on the tab.
    const QString file = WriteProject("sales.tsp", "Sales & Costs", true);
    ASSERT_TRUE(window->OpenProjectFile(file));
    TProjectPage* page = window->ActivePage();
    ASSERT_TRUE(page);
    const QTabWidget* projects = window->ProjectPages();
    // The tab text doubles "&" so Qt shows it literally instead of taking it as a mnemonic marker.
    EXPECT_EQ(projects->tabText(projects->currentIndex()), "Sales && Costs")
        << "an imported title is plain text";
    QStringList inner;
    for (int i = 0; i < page->InnerPages()->count(); ++i) inner << page->InnerPages()->tabText(i);
    EXPECT_EQ(inner, (QStringList{"Base analyze", "Smoothing", "Regression", "Autocorrelation",
                                  "Box-Jenkins", "Seasonal adjustment", "Seasonal smoothing",
                                  "Curves", "Summary"}));
    EXPECT_EQ(PageTag(page->InnerPages()->widget(0)), 12);
    EXPECT_EQ(PageTag(page->InnerPages()->widget(inner.size() - 1)), 13);
    EXPECT_EQ(page->InnerPages()->currentIndex(), 0);
    EXPECT_TRUE(window->IsGraphPageActive());
    EXPECT_TRUE(window->ActiveTimeSerieProject());
    EXPECT_EQ(window->ActiveTimeSerie(), window->ActiveTimeSerieProject()->RootTimeSerie());
    EXPECT_EQ(Find<QStackedWidget>("Notebook")->currentWidget()->objectName(), "Notebook_projects");
    EXPECT_EQ(Find<QTabWidget>("PG_Left")->currentWidget()->objectName(), "TabStatistic");
    EXPECT_TRUE(Find<TPlot>("OriginalBoxPlot")->Values().BoxMin)
        << "the box plot shows the original data";
    EXPECT_FALSE(Find("PSelected")->isVisibleTo(window.get())) << "the root is selected";
    EXPECT_FALSE(window->Commands()["MSettings"]->isEnabled())
        << "Settings (global) with a time serie project";
    EXPECT_EQ(window->Commands()["MCopy"]->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_TRUE(window->Commands()["MCloseProject"]->isEnabled());

    // A selection that names no serie any more falls back to the root.
    page->SelectedKey = "no such key";
    EXPECT_EQ(window->SelectedTimeSerie(), window->ActiveTimeSerie());
    // Reading the selection also clears the stale key, so the next read goes straight to the root.
    EXPECT_TRUE(page->SelectedKey.empty());

    // Surrounding spaces are trimmed before the comparison, so the same file counts as already
    // open: the call fails with one error and adds no second tab.
    EXPECT_FALSE(window->OpenProjectFile("  " + file + " "));
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"This project is opened yet."});
    EXPECT_EQ(projects->count(), 1);

    // A data project page makes "Settings (global).." available again.
    ASSERT_TRUE(window->OpenProjectFile(WriteProject("table.dp", "")));
    EXPECT_TRUE(window->ActiveDataProject());
    // The enabled state may be applied later, so a pending update also passes; the context and the
    // computed states are checked directly below.
    EXPECT_TRUE(window->Commands()["MSettings"]->isEnabled() ||
                window->Commands().IsPending("MSettings"));
    EXPECT_EQ(window->CommandContext().active, TActiveProjectKind::Data);
    EXPECT_TRUE(ComputeCommandStates(window->CommandContext()).globalSettings);
    // The left area switches to its data tab for a data project, as it switched to the statistics
    // tab for the time serie project.
    EXPECT_EQ(Find<QTabWidget>("PG_Left")->currentWidget()->objectName(), "TabData");
    EXPECT_EQ(window->ActivePage()->InnerPages()->tabText(0), "Data");
    EXPECT_EQ(PageTag(window->ActivePage()->InnerPages()->widget(0)), 14);
}

TEST_F(MainWindow, RecentMenuShowsTenEntriesThenClearRecent) {
    std::vector<QString> files;
    // Thirteen files in all: p0 to p11 and then "R&D.dp". They are added in that order, so
    // "R&D.dp" is the newest and comes first in the menu.
    for (int i = 0; i < 12; ++i)
        files.push_back(WriteProject(std::string("p").append(std::to_string(i)).append(".dp"), ""));
    files.push_back(WriteProject("R&D.dp", ""));
    for (const QString& f : files) window->Workspace().AddRecentFile(f.toStdString());
    window->RebuildRecentMenu();
    QMenu* recent = Find<QMenu>("MOpenRecent");
    const QList<QAction*> items = recent->actions();
    // Ten file entries, a separator and "Clear recent" make 12 actions, although 13 files were
    // added, so the menu shows at most ten.
    ASSERT_EQ(items.size(), 12);
    EXPECT_TRUE(items[10]->isSeparator());
    EXPECT_EQ(items[11]->text(), "Clear recent");
    EXPECT_EQ(items[0]->statusTip(), files.back()) << "the hint is the full path";
    // The caption doubles the ampersand, while the status tip keeps the plain path.
    EXPECT_TRUE(items[0]->text().endsWith("R&&D.dp"));
    EXPECT_TRUE(recent->isEnabled());

    items[0]->trigger();  // opens that project
    // Triggering the entry opens that file as the one data project of the workspace.
    EXPECT_EQ(window->Workspace().DataProjects.size(), 1u);

    // A No answer to the clear question keeps all 13 stored paths; only the menu is limited to
    // ten.
    messages.QueueAnswer(TMessageAnswer::No);
    items[11]->trigger();
    EXPECT_EQ(window->Workspace().GlobalSetup.RecentFiles.Count(), 13);
    Find<QMenu>("MOpenRecent")->actions().back()->trigger();  // Yes
    EXPECT_EQ(window->Workspace().GlobalSetup.RecentFiles.Count(), 0);
    // After clearing, the menu has no actions and is disabled.
    EXPECT_TRUE(recent->actions().isEmpty());
    EXPECT_FALSE(recent->isEnabled());
}

TEST_F(MainWindow, ExitAsksAboutEveryUnsavedProjectAndCancelKeepsAllOpen) {
    ASSERT_TRUE(window->OpenProjectFile(WriteProject("a.tsp", "A")));
    ASSERT_TRUE(window->OpenProjectFile(WriteProject("b.tsp", "B")));
    // MNewData adds a data project, giving three open projects: two time serie projects and one
    // data project.
    window->Commands()["MNewData"]->trigger();
    for (const auto& p : window->Workspace().TimeSerieProjects) p->SetModified();
    window->Workspace().DataProjects.front()->SetModified();
    window->show();

    // Cancel on the first question stops the whole exit: nothing is closed and the settings file
    // is not written.
    messages.QueueAnswer(TMessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->Workspace().ProjectCount(), 3) << "Cancel keeps every project open";
    EXPECT_EQ(window->ProjectPages()->count(), 3);
    EXPECT_FALSE(std::filesystem::exists(Path("config/setup.xml")));

    // No discards that project only and goes on with the next, of both kinds.
    for (auto a : {TMessageAnswer::No, TMessageAnswer::No, TMessageAnswer::No})
        messages.QueueAnswer(a);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.Texts(TMessageKind::YesNoCancel),
              (std::vector<std::string>{CloseQuestion("A"), CloseQuestion("A"), CloseQuestion("B"),
                                        CloseQuestion("Data project")}));
    EXPECT_EQ(window->Workspace().ProjectCount(), 0);
    EXPECT_EQ(window->ProjectPages()->count(), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("config/setup.xml"))) << "settings written at exit";
}

TEST_F(MainWindow, CloseSaveAndTheStatePanel) {
    window->Commands()["MNewData"]->trigger();
    TDataProject* data = window->ActiveDataProject();
    ASSERT_TRUE(data);
    // Panel 2 shows the save state: empty for a fresh project, "Modified." after a change once
    // states are refreshed, and "Saved." after saving.
    EXPECT_EQ(window->Status().PanelText(2), "");
    data->SetModified();
    // Marking the project modified does not refresh the panel here; UpdateCommandStates does.
    window->UpdateCommandStates();
    EXPECT_EQ(window->Status().PanelText(2), "Modified.");

    const QString target = QString::fromStdString(Path("saved.dp"));
    // The scripted save dialog checks what the window offers and returns the target path.
    dialogs.SaveProject = [&](const QString& suggested, const QString& extension) {
        EXPECT_EQ(extension, ".dp");
        EXPECT_EQ(suggested, "Data project.dp") << "the dialog offers the project's name";
        return target;
    };
    window->Commands()["MSaveProject"]->trigger();
    EXPECT_FALSE(data->Modified);
    EXPECT_EQ(window->Status().PanelText(2), "Saved.");
    // Saving under a path makes it the only recent file.
    EXPECT_EQ(window->Workspace().GlobalSetup.RecentFiles.Paths(),
              std::vector<std::string>{target.toStdString()});
    // "[*]" is Qt's placeholder for the modified mark, which is shown only while isWindowModified
    // is true.
    EXPECT_EQ(window->windowTitle(), "saved.dp[*] — Quorvane");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->ProjectPages()->tabText(0), "saved.dp");
    EXPECT_EQ(window->StartFolder({}), QFileInfo(target).absolutePath())
        << "file dialogs start in the project's folder";

    // A second new project becomes active under the default name "Data project".
    window->Commands()["MNewData"]->trigger();
    EXPECT_EQ(window->Status().PanelText(2), "") << "a project never saved is not \"Saved.\"";
    EXPECT_EQ(window->windowTitle(), "Data project[*] — Quorvane");
    window->ActiveDataProject()->SetModified();
    window->UpdateCommandStates();
    EXPECT_TRUE(window->isWindowModified());
    // Clearing Modified by hand lets this project close without a question, after which the saved
    // project is active again.
    window->ActiveDataProject()->Modified = false;
    window->Commands()["MCloseProject"]->trigger();
    EXPECT_EQ(window->Status().PanelText(2), "Saved.") << "back on the saved project";

    // Closing the last project empties the tabs, brings back the empty notebook page and disables
    // both close commands.
    window->Commands()["MCloseProject"]->trigger();
    EXPECT_TRUE(messages.Entries().empty()) << "a saved project closes without a question";
    EXPECT_EQ(window->ProjectPages()->count(), 0);
    EXPECT_EQ(Find<QStackedWidget>("Notebook")->currentWidget()->objectName(), "Notebook_empty");
    EXPECT_FALSE(window->Commands()["MCloseProject"]->isEnabled());
    EXPECT_FALSE(window->Commands()["MCloseAllProjects"]->isEnabled());
}

TEST_F(MainWindow, WelcomeDialogOnlyWithoutAProjectToOpen) {
    ShowWindow(800, 600);
    // With no project to open at start, the dialog shown after start is counted once.
    EXPECT_TRUE(WaitUntil([this] { return dialogs.AfterStartShown == 1; }));

    const QString file =
        WriteSavedProject(Path("start.tsp"), {24, [](int i) { return 10.0 + i % 5; }});
    ASSERT_FALSE(file.isEmpty());
    TScriptedDialogs startDialogs;
    TMainWindowOptions options;
    options.settingsFile = Path("config/setup.xml");
    options.messages = &messages;
    options.dialogs = &startDialogs;
    options.openAtStart = file;
    // A second window built with openAtStart set should open that file and skip the after-start
    // dialog.
    TFMain started(options);
    started.show();
    EXPECT_TRUE(WaitUntil([&] { return started.ActiveTimeSerieProject() != nullptr; }));
    // The extra wait gives a delayed dialog time to appear, so a count of 0 means it was not
    // shown.
    QTest::qWait(300);
    EXPECT_EQ(startDialogs.AfterStartShown, 0);
    EXPECT_EQ(started.windowTitle(), "start.tsp[*] — Quorvane");
}

// Making a dependency does nothing without a data project. With one, it and the version check each
// show one information message, in that order.
TEST_F(MainWindow, HelpAndDependencyMessages) {
    window->Commands()["MMakeDependency"]->trigger();
    EXPECT_TRUE(messages.Entries().empty()) << "no data project: nothing";
    window->Commands()["MNewData"]->trigger();
    window->Commands()["MMakeDependency"]->trigger();
    window->Commands()["MCheckNewVersion"]->trigger();
    EXPECT_EQ(messages.Texts(TMessageKind::Information),
              (std::vector<std::string>{"Prepared for next versions.", kUpdatesMessage}));
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

}  // namespace
}  // namespace qv
