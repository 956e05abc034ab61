/*
 * Connects the view actions and the graphs-per-row combo box of the main commands to the graph
 * boxes. Every action that changes boxes goes through ChosenGraphBoxes, which reads the "SAll"
 * toggle at the moment of the call. Full collapse and expand act only on the window's active graph
 * box.
 */
#include "ui/main_window/graph_view_commands.h"

#include <QAction>
#include <QComboBox>

#include "project/project.h"
#include "ui/charts/graph_box.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"

namespace qv {

TGraphViewCommands::TGraphViewCommands(TFMain& window, TMainCommands& commands)
    : QObject(&window), fWindow(window), fCommands(commands) {
    TMainCommands& c = commands;
    // Combo index 0 means one graph per row; index 2 sets 3.
    connect(c.graphOnRow, &QComboBox::activated, this,
            [this](int index) { SetGraphsPerRow(index + 1); });
    // Only the action's text follows the toggle; ChosenGraphBoxes reads its checked state.
    connect(c["SAll"], &QAction::toggled, this,
            [this](bool down) { fCommands["SAll"]->setText(down ? "All" : "Active"); });
    connect(c["SForecast"], &QAction::triggered, this, [this](bool on) {
        for (TGraphBox* box : ChosenGraphBoxes()) {
            box->ShowForecast = on;
            // Forecast visibility is applied without a rebuild; hiding error series below needs
            // Rebuild.
            box->ApplyForecastVisibility();
        }
    });
    connect(c["SHideErrorSeries"], &QAction::triggered, this, [this](bool on) {
        for (TGraphBox* box : ChosenGraphBoxes()) {
            box->HideErrorSeries = on;
            box->Rebuild();
        }
    });
    // Each selection action passes its mode to SetSelection: 0 for select all, 1 for deselect all,
    // 2 for inverse.
    const std::pair<const char*, int> selection[] = {
        {"SGraph_SelectAll", 0}, {"SGraph_DeSelectAll", 1}, {"SGraph_SelectionInverse", 2}};
    for (const auto& [name, mode] : selection)
        connect(c[name], &QAction::triggered, this, [this, mode = mode] {
            for (TGraphBox* box : ChosenGraphBoxes()) box->SetSelection(mode);
        });
    connect(c["MRefresh"], &QAction::triggered, this, [this] { Refresh(); });
    connect(c["MGraph_FullCollapse"], &QAction::triggered, this, [this] {
        if (TGraphBox* box = fWindow.ActiveGraphBox(false)) box->CollapseAll(false);
    });
    connect(c["MGraph_FullExpand"], &QAction::triggered, this, [this] {
        if (TGraphBox* box = fWindow.ActiveGraphBox(false)) box->ExpandAll();
    });
}

std::vector<TGraphBox*> TGraphViewCommands::ChosenGraphBoxes() const {
    TProjectPage* page = fWindow.ActivePage();
    // No page, or a page without a time serie project, gives no boxes.
    if (!page || !page->TimeSerieProject()) return {};
    if (fCommands["SAll"]->isChecked()) return page->GraphBoxes();
    // With "SAll" up, only the page's current box is chosen, if it has one.
    if (TGraphBox* box = page->GraphBox(false)) return {box};
    return {};
}

void TGraphViewCommands::SetGraphsPerRow(int count) {
    TProject* project = fWindow.ActiveTimeSerieProject();
    if (!project) return;
    for (TGraphBox* box : ChosenGraphBoxes()) box->SetGraphsPerRow(count);
    // The project is marked modified even when no box was chosen; focus then goes back to the
    // active box.
    project->SetModified();
    if (TGraphBox* box = fWindow.ActiveGraphBox(false)) box->setFocus();
    fWindow.UpdateCommandStates();
}

void TGraphViewCommands::Refresh() {
    if (fWindow.ActiveTimeSerieProject()) {
        for (TGraphBox* box : ChosenGraphBoxes()) box->Rebuild();
    } else if (TProjectPage* page = fWindow.ActivePage()) {
        // A page without a time serie project is only repainted.
        page->update();
    }
}

}  // namespace qv
