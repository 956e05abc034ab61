#pragma once

// Which commands of the main window are visible and enabled, as a pure
// function of what the window shows: recomputed in full after every command
// and every change of the active project, page or control.

#include <string>

namespace qv {

enum class TActiveProjectKind { None, TimeSerie, Data };
enum class TFocusKind { Other, Edit, Memo, GraphBox };

struct TCommandContext {
    TActiveProjectKind active = TActiveProjectKind::None;
    bool timeSerieHasRoot = false;
    bool activeModified = false;
    bool anyProjectPage = false;  // the project page control has a page
    bool graphPage = false;       // the active inner page is a graph page with a box
    TFocusKind focus = TFocusKind::Other;
    int resultWindowCount = 0;
    int projectCount = 0;            // open projects of both kinds
    int recentCount = 0;             // entries of the recent list
    bool activeHasFile = false;      // the active project was saved or opened from a file
    std::string activeCaption = {};  // the name the active project is shown with
};

struct TCommandStates {
    bool editShortcuts = false;     // Ctrl+Z/X/C/V/A bound to the edit commands
    bool leftProjectsPage = false;  // left notebook on "projects", the statistics pages visible
    bool centreProjectsPage = false;
    bool timeSerieCommands = false;  // TabStatistic, time serie tool bar and menu, project settings
    bool dataCommands = false;       // TabData, data tool bar and menu
    bool anyProjectCommands = false;  // save, save as, information, print, close, Edit menu
    bool globalSettings = false;
    bool editCommands = false;  // undo, cut, paste, select all, case conversions
    bool copy = false;
    bool saveIntoFile = false;
    bool commonProjectMenu = false;
    bool closeResultWindows = false;
    bool graphViewCommands = false;  // collapse/expand, selection, per-row, forecast, errors
    bool refresh = false;
    bool paste = false;
    bool closeAll = false;         // "Close all": any project open
    bool openRecent = false;       // "Open recent" has entries
    std::string statusState;       // panel 2
    std::string windowTitle = {};  // with "[*]" where the modified mark goes
    bool windowModified = false;
};

TCommandStates ComputeCommandStates(const TCommandContext& c);

}  // namespace qv
