#pragma once

// The open projects of the desktop program and what happens to them: opening
// by path (with the duplicate check), making a time serie project from rows,
// saving, "Save as", closing with the save question, closing all, the recent
// list and the settings file. The window shows the pages through
// IWorkspaceView; everything else lives here, without a window toolkit.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/data_project.h"
#include "project/project.h"
#include "project/project_context.h"
#include "settings/setup.h"
#include "stat/critical_value_tables.h"

namespace qv {

class IMessageSink;
class IProgressSink;
class TDataSerie;
class TTimeSerie;
class TTxtRows;
struct TPlatformValues;

// What the workspace asks of the window that shows it.
class IWorkspaceView {
  public:
    virtual ~IWorkspaceView() = default;
    // Adds the page of a project that was just opened or made and makes it active.
    virtual void BuildPage(TProject& project) = 0;
    virtual void BuildPage(TDataProject& project) = 0;
    // Called just before the project is freed: its page and every window bound to it go.
    virtual void RemovePage(TProjectAncestor& project) = 0;
    // Brings the project's page forward before a question about it.
    virtual void ShowPage(TProjectAncestor& project) = 0;
    virtual void RecentFilesChanged() = 0;
};

enum class TCloseResult { Closed, Kept, Cancelled };

class TWorkspace {
  public:
    TWorkspace(const TPlatformValues& platform, IMessageSink& messages, IProgressSink& progress);
    TWorkspace(const TWorkspace&) = delete;
    TWorkspace& operator=(const TWorkspace&) = delete;
    ~TWorkspace();

    TSetup GlobalSetup;
    TCriticalValueTables Tables;
    std::vector<std::unique_ptr<TProject>> TimeSerieProjects;
    std::vector<std::unique_ptr<TDataProject>> DataProjects;

    // The open dialog: a path, or empty when cancelled.
    std::function<std::string()> AskOpenFileName;
    // The save dialog: the chosen path, or `current` when cancelled.
    std::function<std::string(const std::string& current, const std::string& extension)>
        AskSaveFileName;

    void SetView(IWorkspaceView* view) { fView = view; }
    const TProjectContext& Context() const { return fContext; }
    IMessageSink& Messages() const { return fMessages; }

    // Reads the settings file (and with it the recent list); a damaged file is
    // reported. False when there was no file to read.
    bool LoadSettings(const std::filesystem::path& file);
    // Writes the settings file; a failure is reported and gives false.
    bool SaveSettings(const std::filesystem::path& file);

    // Opens a project file: an empty path asks with the open dialog. Nothing
    // happens for a missing file or an unknown extension; a file already open
    // (in any letter case) is refused with a message. A project that fails to
    // load, check or calculate, or whose calculation the user stopped, leaves
    // no trace. Returns the opened project.
    TProjectAncestor* OpenProjectFile(const std::string& path = {});
    TDataProject& CreateDataProject();
    // A new data project holding one data serie of a chart (FillRowsFromDataSerie).
    TDataProject& CreateDataProjectFromSerie(const TTimeSerie& timeSerie, const TDataSerie& serie);
    // Makes a time serie project from imported rows with the settings chosen for
    // it (the global ones when `chosen` is none); none when it is refused.
    TProject* CreateTimeSerieProject(TTxtRows& rows, const TSetup* chosen);

    // Saves; on success the file goes to the top of the recent list.
    bool SaveProject(TProjectAncestor& project);
    // Saves under a new name; on failure the project keeps its old file name.
    bool SaveProjectAs(TProjectAncestor& project);

    // Asks about unsaved changes (Yes saves, No discards, Cancel keeps it);
    // a project whose save fails stays open (Kept).
    TCloseResult CloseProjectWithPrompt(TProjectAncestor& project);
    // Closes every project of both kinds, time serie projects first, each with
    // its question; a project whose save fails is asked about again. False when
    // the user cancelled: the projects not yet closed stay open.
    bool CloseAllProjects();

    bool AddRecentFile(const std::string& path);
    // Asks first; any answer but No clears the list.
    bool ClearRecentFiles();

    int ProjectCount() const;
    bool IsOpen(const TProjectAncestor& project) const;
    // The open project whose file is `path` (trimmed, letter case ignored).
    TProjectAncestor* FindByFileName(const std::string& path) const;

  private:
    void Free(TProjectAncestor& project);
    // Opens the project's file first when `open`; runs through the progress
    // sink's RunWork, which may stop it.
    TProject* CalculateAndShow(std::unique_ptr<TProject> project, bool open);

    IMessageSink& fMessages;
    IProgressSink& fProgress;
    TProjectContext fContext;
    IWorkspaceView* fView = nullptr;
};

// The unsaved-project question for a project title.
std::string CloseQuestion(const std::string& title);
// Paths compared as the recent list and the duplicate check do: trimmed, letter case ignored.
bool SameProjectPath(const std::string& a, const std::string& b);

}  // namespace qv
