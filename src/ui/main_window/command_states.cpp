/*
 * Derives every command state from one context snapshot, keeping no state of its own: each project
 * kind enables its own commands, edit or memo focus enables editing, and the status text and
 * window title follow the active project.
 */
#include "ui/main_window/command_states.h"

#include "project/project_caption.h"

namespace qv {

TCommandStates ComputeCommandStates(const TCommandContext& c) {
    const bool timeSerie = c.active == TActiveProjectKind::TimeSerie;
    const bool data = c.active == TActiveProjectKind::Data;
    const bool any = timeSerie || data;
    const bool edit = c.focus == TFocusKind::Edit || c.focus == TFocusKind::Memo;

    TCommandStates s;
    s.editShortcuts = timeSerie;
    s.leftProjectsPage = any;
    s.centreProjectsPage = c.anyProjectPage;
    s.timeSerieCommands = timeSerie;
    s.dataCommands = data;
    s.anyProjectCommands = any;
    s.globalSettings = !timeSerie;
    s.editCommands = edit;
    s.copy = edit || (c.focus == TFocusKind::GraphBox && c.graphPage);
    s.saveIntoFile = c.focus == TFocusKind::Memo;
    s.commonProjectMenu = (timeSerie && c.timeSerieHasRoot) || data;
    s.closeResultWindows = any && c.resultWindowCount > 0;
    s.graphViewCommands = timeSerie && c.graphPage;
    s.refresh = s.graphViewCommands || data;
    s.paste = edit;
    s.closeAll = c.projectCount > 0;
    s.openRecent = c.recentCount > 0;
    // Modified. takes precedence over Saved.; no project, or an unchanged project with no file,
    // shows nothing.
    s.statusState = !any ? "" : c.activeModified ? "Modified." : c.activeHasFile ? "Saved." : "";
    s.windowTitle = MainWindowTitle(any ? c.activeCaption : std::string());
    s.windowModified = any && c.activeModified;
    return s;
}

}  // namespace qv
