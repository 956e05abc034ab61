/*
 * Keeps the open projects in two owning lists and runs their life cycle against a message sink, a
 * progress sink and an optional view. Every project is built on the shared fContext, which bundles
 * the global setup, tables, sinks, clock and save-name callback. A time serie project joins its
 * list only after CalculateAndShow succeeds, while a data project is added before it opens. Free
 * removes a project's page before the project itself, and saving or opening updates the recent
 * list.
 */
#include "project/workspace.h"

#include <algorithm>
#include <system_error>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "base/text.h"
#include "project/data_serie_rows.h"
#include "project/import/txt_rows.h"
#include "project/project_caption.h"
#include "project/time_serie_from_rows.h"

namespace qv {
namespace {

// Removes the project from a collection, freeing it.
template <class T>
void Erase(std::vector<std::unique_ptr<T>>& list, const TProjectAncestor& project) {
    // A project sits in only one list, so calling this on both, as Free does, removes it once; any
    // reference to it dangles afterwards.
    std::erase_if(list, [&](const std::unique_ptr<T>& p) { return p.get() == &project; });
}

}  // namespace

std::string CloseQuestion(const std::string& title) {
    return "Project is not saved. Save it now ?\r\r[\"" + title + "\"].";
}

bool SameProjectPath(const std::string& a, const std::string& b) {
    return EqualsIgnoreAsciiCase(TrimBlanks(a), TrimBlanks(b));
}

TWorkspace::TWorkspace(const TPlatformValues& platform, IMessageSink& messages,
                       IProgressSink& progress)
    : GlobalSetup(platform),
      Tables(messages),
      fMessages(messages),
      fProgress(progress),
      fContext{GlobalSetup,
               messages,
               progress,
               Tables,
               platform.clock,
               [this](const std::string& current, const std::string& extension) {
                   // Read at each call, so the dialog may be set after construction; without one
                   // the current name is kept, as on cancel. GlobalSetup and Tables are declared
                   // before fContext and so exist when it is built.
                   return AskSaveFileName ? AskSaveFileName(current, extension) : current;
               }} {}

TWorkspace::~TWorkspace() = default;

bool TWorkspace::LoadSettings(const std::filesystem::path& file) {
    std::string problem;
    const bool loaded = GlobalSetup.LoadFromFile(file, &problem);
    // A failed load with no problem text is the missing-file case and stays silent.
    if (!loaded && !problem.empty()) fMessages.ShowError(problem);
    return loaded;
}

bool TWorkspace::SaveSettings(const std::filesystem::path& file) {
    std::string error;
    if (GlobalSetup.SaveToFile(file, &error)) return true;
    fMessages.ShowError("Setup.SaveToFile() - write error: " + error);
    return false;
}

int TWorkspace::ProjectCount() const {
    return static_cast<int>(TimeSerieProjects.size() + DataProjects.size());
}

bool TWorkspace::IsOpen(const TProjectAncestor& project) const {
    for (const auto& p : TimeSerieProjects)
        if (p.get() == &project) return true;
    for (const auto& p : DataProjects)
        if (p.get() == &project) return true;
    return false;
}

TProjectAncestor* TWorkspace::FindByFileName(const std::string& path) const {
    // Projects without a file name are skipped so they never match.
    for (const auto& p : TimeSerieProjects)
        if (!p->FileName.empty() && SameProjectPath(p->FileName, path)) return p.get();
    for (const auto& p : DataProjects)
        if (!p->FileName.empty() && SameProjectPath(p->FileName, path)) return p.get();
    return nullptr;
}

void TWorkspace::Free(TProjectAncestor& project) {
    // The view drops the page while the project still exists; only then is it freed.
    if (fView) fView->RemovePage(project);
    Erase(TimeSerieProjects, project);
    Erase(DataProjects, project);
}

TProjectAncestor* TWorkspace::OpenProjectFile(const std::string& requested) {
    std::string path(TrimBlanks(requested));
    if (path.empty()) {
        if (!AskOpenFileName) return nullptr;
        path = std::string(TrimBlanks(AskOpenFileName()));
        if (path.empty()) return nullptr;
        // The folder is remembered only when the dialog chose the file.
        GlobalSetup.OpenPath = std::filesystem::path(path).parent_path().string();
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    const bool timeSerie = IsTimeSerieProjectFile(path);
    if (!timeSerie && !IsDataProjectFile(path)) return nullptr;
    if (FindByFileName(path)) {
        fMessages.ShowError("This project is opened yet.");
        return nullptr;
    }

    // Every path from here reaches HideProgress, so the progress shown is always hidden again.
    fProgress.ShowProgress("Project preparing..");
    TProjectAncestor* opened = nullptr;
    if (timeSerie) {
        auto project = std::make_unique<TProject>(fContext);
        project->FileName = path;
        opened = CalculateAndShow(std::move(project), true);
    } else {
        // The data project gets its owner first and is erased again if its file does not open.
        DataProjects.push_back(std::make_unique<TDataProject>(fContext));
        TDataProject& project = *DataProjects.back();
        project.FileName = path;
        if (project.Open()) {
            if (fView) fView->BuildPage(project);
            opened = &project;
        } else {
            Erase(DataProjects, project);
        }
    }
    // AddRecentFile's result tells whether the view must refresh its recent list.
    if (opened && AddRecentFile(opened->FileName) && fView) fView->RecentFilesChanged();
    fProgress.HideProgress();
    return opened;
}

TProject* TWorkspace::CalculateAndShow(std::unique_ptr<TProject> project, bool open) {
    // The project joins the workspace only once its calculation ran to the
    // end: a failed or stopped one leaves everything as it was.
    bool done = false;
    fProgress.RunWork(
        [&] {
            // The && chain stops at the first failing step: Open runs only when asked, and graph
            // settings are restored only after a successful calculation. A stop request, checked
            // last, still discards the work.
            done = (!open || project->Open()) && project->CheckInput() && project->Calculate();
            if (done) project->RestoreGraphSettings();
            done = done && !fProgress.StopRequested();
        },
        true);
    // A failed project is destroyed with its unique_ptr when this returns; the returned pointer
    // stays valid while the list owns the project.
    if (!done) return nullptr;
    TimeSerieProjects.push_back(std::move(project));
    TProject& shown = *TimeSerieProjects.back();
    if (fView) fView->BuildPage(shown);
    return &shown;
}

TDataProject& TWorkspace::CreateDataProject() {
    DataProjects.push_back(std::make_unique<TDataProject>(fContext));
    TDataProject& project = *DataProjects.back();
    if (fView) fView->BuildPage(project);
    return project;
}

TDataProject& TWorkspace::CreateDataProjectFromSerie(const TTimeSerie& timeSerie,
                                                     const TDataSerie& serie) {
    DataProjects.push_back(std::make_unique<TDataProject>(fContext));
    TDataProject& project = *DataProjects.back();
    FillRowsFromDataSerie(timeSerie, serie, project.Rows, GlobalSetup.NullValue);
    // Marked modified so closing it asks whether to save.
    project.SetModified();
    if (fView) fView->BuildPage(project);
    return project;
}

TProject* TWorkspace::CreateTimeSerieProject(TTxtRows& rows, const TSetup* chosen) {
    fProgress.ShowProgress("Project creating..");
    auto project = std::make_unique<TProject>(fContext);
    if (chosen) chosen->CopyTo(project->Setup);
    CreateTimeSerieFromRows(project->TimeSeries, rows);
    TProject* made = CalculateAndShow(std::move(project), false);
    fProgress.HideProgress();
    return made;
}

bool TWorkspace::AddRecentFile(const std::string& path) {
    return GlobalSetup.RecentFiles.AddRecentFile(path);
}

bool TWorkspace::ClearRecentFiles() {
    if (!fMessages.AskYesNo("Already delete this \"Recent\" list ?")) return false;
    GlobalSetup.RecentFiles.Clear();
    if (fView) fView->RecentFilesChanged();
    return true;
}

bool TWorkspace::SaveProject(TProjectAncestor& project) {
    if (!project.Save()) return false;
    if (AddRecentFile(project.FileName) && fView) fView->RecentFilesChanged();
    return true;
}

bool TWorkspace::SaveProjectAs(TProjectAncestor& project) {
    const std::string previous = project.FileName;
    // With FileName empty and the old name in PreviousFileName, Save is left to pick the new name;
    // PreviousFileName is cleared whatever the outcome.
    project.PreviousFileName = previous;
    project.FileName.clear();
    const bool saved = SaveProject(project);
    project.PreviousFileName.clear();
    if (!saved) project.FileName = previous;
    return saved;
}

TCloseResult TWorkspace::CloseProjectWithPrompt(TProjectAncestor& project) {
    // A project already freed counts as closed, so a second close does nothing.
    if (!IsOpen(project)) return TCloseResult::Closed;
    if (project.Modified) {
        if (fView) fView->ShowPage(project);
        switch (fMessages.AskYesNoCancel(CloseQuestion(ProjectCaption(project)))) {
            case TMessageAnswer::Cancel:
                return TCloseResult::Cancelled;
            case TMessageAnswer::Yes:
                // A failed save keeps the project open and its page in place.
                if (!SaveProject(project)) return TCloseResult::Kept;
                break;
            case TMessageAnswer::No:
                break;
        }
    }
    Free(project);
    return TCloseResult::Closed;
}

bool TWorkspace::CloseAllProjects() {
    // Always the front project: a closed one leaves the list, while a Kept one stays at the front
    // and is asked about again until it closes or the user cancels.
    while (!TimeSerieProjects.empty())
        if (CloseProjectWithPrompt(*TimeSerieProjects.front()) == TCloseResult::Cancelled)
            return false;
    while (!DataProjects.empty())
        if (CloseProjectWithPrompt(*DataProjects.front()) == TCloseResult::Cancelled) return false;
    return true;
}

}  // namespace qv
