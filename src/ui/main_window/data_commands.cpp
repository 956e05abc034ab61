/*
 * Turns the data menu, tool bar, clear drop-down and column title box into actions on the window's
 * active data project and its data frame. Each handler gets the active project or frame from the
 * TFMain and returns early when one is missing. It then lets the frame run the change and calls
 * GridChanged only when the frame reports one, so the modified flag and the summary follow real
 * edits. Import and MakeTimeSerie first end any cell edit, so the last typed value is in the table
 * before rows are read from it.
 */
#include "ui/main_window/data_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "base/message_sink.h"
#include "project/random_data.h"
#include "project/view_models/time_serie_choices.h"
#include "project/workspace.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {

TDataCommands::TDataCommands(TFMain& window, TMainCommands& commands)
    : QObject(&window), fWindow(window) {
    // Binds a slot to the action found by name in `commands`; the lambda holds `commands` by
    // reference and is used only inside this constructor.
    const auto on = [&](const char* name, auto slot) {
        connect(commands[name], &QAction::triggered, this, slot);
    };
    on("MNewData", [this] { NewDataProject(); });
    on("MDataImport", [this] { Import(); });
    on("MDataWizard", [this] { Wizard(); });
    on("MDataRandom", [this] { Random(); });
    on("MMakeTimeSerie", [this] { MakeTimeSerie(); });
    // The clear items are connected by position, so index i in the drop-down's action list is the
    // item number Clear receives; reordering the menu changes which operation each item runs.
    const QList<QAction*> clearItems = commands.dataClearMenu->actions();
    for (int i = 0; i < clearItems.size(); ++i)
        connect(clearItems[i], &QAction::triggered, this, [this, i] { Clear(i); });
    // textEdited is emitted for user typing and not for programmatic setText, so filling the box
    // from the active column does not rename the column back.
    connect(commands.dataColumnTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        // With no active frame, so no data page, the typed text is dropped.
        if (TFrameData* frame = fWindow.ActiveDataFrame()) frame->RenameActiveColumn(text);
    });
}

void TDataCommands::GridChanged() {
    // Without an active data project nothing is marked modified, but the summary is still rebuilt.
    if (TDataProject* project = fWindow.ActiveDataProject()) project->SetModified();
    fWindow.BuildDataSummary();
}

void TDataCommands::NewDataProject() {
    // Once the project exists, the view toolbar is synced and the Data tab selected, so the new
    // grid is on screen before its summary is built.
    fWindow.Workspace().CreateDataProject();
    fWindow.SyncViewToolbar();
    fWindow.Left().SelectTab(fWindow.Left().tabData);
    fWindow.BuildDataSummary();
}

void TDataCommands::Import() {
    TDataProject* project = fWindow.ActiveDataProject();
    TFrameData* frame = fWindow.ActiveDataFrame();
    // Both are needed: the imported rows are kept on the project, the cells on the frame.
    if (!project || !frame) return;
    // Commits a cell still being edited, so the typed value is in the table before the grid is
    // checked for emptiness.
    frame->EndEdit();
    // The import dialog fills project->Rows; cancelling leaves the grid untouched.
    if (!fWindow.Dialogs().RunImport(project->Rows)) return;
    // A non-empty grid is overwritten only after the user confirms; an empty grid is filled
    // without asking.
    if (!frame->Table().IsEmptyGrid() &&
        !fWindow.Messages().AskYesNo("All data in list will be deleted. Continue ?"))
        return;
    frame->FillFromRows(project->Rows, fWindow.Workspace().GlobalSetup);
    project->SetModified();
    fWindow.BuildDataSummary();
}

void TDataCommands::Wizard() {
    TFrameData* frame = fWindow.ActiveDataFrame();
    // The wizard writes into the active column, so a frame with no active column (-1) does
    // nothing.
    if (!frame || frame->ActiveColumn() < 0) return;
    // Change ends any edit and syncs focus and selection around the lambda; the wizard's result
    // tells whether anything was filled.
    const bool filled = frame->Change([&](TDataTable& table) {
        return fWindow.Dialogs().RunDataWizard(table, table.ActiveColumn());
    });
    if (filled) GridChanged();
}

void TDataCommands::Random() {
    TFrameData* frame = fWindow.ActiveDataFrame();
    if (!frame) return;
    // The random data generator gets its numbers through this callback, which passes the bounds on
    // to the dialogs object.
    const auto number = [this](int low, int high) {
        return fWindow.Dialogs().RandomNumber(low, high);
    };
    const bool generated = frame->Change(
        [&](TDataTable& table) { return GenerateRandomData(table, fWindow.Messages(), number); });
    if (generated) GridChanged();
}

void TDataCommands::Clear(int item) {
    TFrameData* frame = fWindow.ActiveDataFrame();
    if (!frame) return;
    bool changed = false;
    // Item numbers follow the drop-down's order; any other number returns without touching the
    // grid or the summary.
    switch (item) {
        case 0:
            changed = frame->ClearAll();
            break;
        case 1:
            changed = frame->ClearActiveColumn();
            break;
        case 2:
            changed = frame->ClearSelectedInActiveColumn();
            break;
        case 3:
            changed = frame->ClearSelectedRows();
            break;
        case 4:
            changed = frame->DeleteActiveColumn();
            break;
        case 5:
            changed = frame->DeleteSelectedRows();
            break;
        default:
            return;
    }
    if (changed) GridChanged();
}

void TDataCommands::MakeTimeSerie() {
    TDataProject* project = fWindow.ActiveDataProject();
    TFrameData* frame = fWindow.ActiveDataFrame();
    if (!project || !frame) return;
    frame->EndEdit();
    IMessageSink& messages = fWindow.Messages();
    // Fills project->Rows from the grid and reports problems through `messages`; false stops the
    // command before any question is asked.
    if (!LoadRowsForTimeSerie(project->Rows, frame->Table(), messages)) return;
    // Only an unsaved project raises the question; answering no goes on without saving.
    if (project->Modified &&
        messages.AskYesNo("Data are not saved. Save it before closing this form ?")) {
        // A failed or cancelled save ends the command.
        if (!fWindow.SaveProject(*project)) return;
        // Saving took the grid into the table again: it is checked once more.
        if (!LoadRowsForTimeSerie(project->Rows, frame->Table(), messages)) return;
    }
    // The dialog gets a separate TSetup, built from the active setup's environment and filled by
    // CopyTo, rather than the active setup itself.
    TSetup chosen(fWindow.ActiveSetup().Environment());
    fWindow.ActiveSetup().CopyTo(chosen);
    if (!fWindow.Dialogs().RunMakeTimeSerie(project->Rows, chosen)) return;
    // Command states are updated whether or not a project was made; only a made project switches
    // the left area to the Statistic tab.
    TProject* made = fWindow.Workspace().CreateTimeSerieProject(project->Rows, &chosen);
    fWindow.UpdateCommandStates();
    if (!made) return;
    fWindow.SyncViewToolbar();
    fWindow.Left().SelectTab(fWindow.Left().tabStatistic);
}

}  // namespace qv
