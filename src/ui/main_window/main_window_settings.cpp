// The settings commands of the main window: the settings dialog on the global
// settings or on the active time serie project's own settings, the prediction
// settings and the project information.

#include <QApplication>
#include <QCursor>

#include "project/project.h"
#include "project/workspace.h"
#include "series/forecast_range.h"
#include "series/prediction.h"
#include "ui/charts/graph_box.h"
#include "ui/dialogs/prediction_setting_dialog.h"
#include "ui/dialogs/project_information_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/user_dialogs.h"
#include "ui/results/frame_summary.h"

namespace qv {

// Wires the four settings menu actions to their Edit methods.
void TFMain::ConnectSettingsCommands() {
    TMainCommands& c = *fCommands;
    connect(c["MSettings"], &QAction::triggered, this, [this] { EditGlobalSettings(); });
    connect(c["MProject_Settings"], &QAction::triggered, this, [this] { EditProjectSettings(); });
    connect(c["MProject_PredictionSettings"], &QAction::triggered, this,
            [this] { EditPredictionSettings(); });
    connect(c["MProjectInformation"], &QAction::triggered, this,
            [this] { EditProjectInformation(); });
}

void TFMain::EditGlobalSettings() {
    // The wait cursor covers only building the dialog. It is restored before the dialog runs, so
    // the user works with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFSettings dialog(fWorkspace->GlobalSetup, false, *fMessages, this);
    QApplication::restoreOverrideCursor();
    // On cancel nothing is refreshed; on OK only the command states are refreshed.
    if (fDialogs->RunSettings(dialog) != QDialog::Accepted) return;
    UpdateCommandStates();
}

void TFMain::EditProjectSettings() {
    TProject* project = ActiveTimeSerieProject();
    if (!project) return;
    TFSettings dialog(project->Setup, true, *fMessages, this);
    // Removing coefficients marks the project modified at once, even if the dialog is then
    // cancelled.
    dialog.CoefficientsRemoved = [project] { project->SetModified(); };
    if (fDialogs->RunSettings(dialog) != QDialog::Accepted) return;
    TTimeSerie* root = project->RootTimeSerie();
    // The prediction is recomputed only while the forecast command is checked. This happens before
    // the boxes are rebuilt, so the rebuilt boxes can show the new prediction.
    if (root && (*fCommands)["SForecast"]->isChecked()) CalcPrediction(*root);
    fChart->Forget();
    project->FillOrderTrees();
    // PageOf can find no page. The project's order trees and state are still updated, but no box
    // is rebuilt.
    if (TProjectPage* page = PageOf(*project)) {
        for (TGraphBox* box : page->GraphBoxes()) box->Rebuild();
        if (TFrameSummary* summary = page->SummaryFrame()) summary->RefillAll();
    }
    ShowTimeSerieStatistics(SelectedTimeSerie());
    project->SetModified();
    UpdateCommandStates();
}

void TFMain::EditPredictionSettings() {
    TProject* project = ActiveTimeSerieProject();
    TTimeSerie* root = project ? project->RootTimeSerie() : nullptr;
    // Needs a root serie with a forecast range and at least two x values; otherwise the command
    // does nothing.
    if (!root || !root->ForecastRange || root->XValues->Count() < 2) return;
    TForecastRange& range = *root->ForecastRange;
    TFPredictionSetting dialog(range, root->XValues.Get(), project->Setup.ValueFormat(), this);
    if (fDialogs->RunSettings(dialog) != QDialog::Accepted) return;
    // The wait cursor spans refilling the range, recalculating and rebuilding, and is restored
    // before the command states update.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    range.FillXValues();
    // A later full calculation keeps the range the user chose.
    project->ForecastStart = range.Start;
    project->ForecastStep = range.Step;
    project->ForecastStepCount = range.StepCount;
    CalcPrediction(*root);
    fChart->Forget();
    if (TProjectPage* page = PageOf(*project))
        for (TGraphBox* box : page->GraphBoxes()) box->Rebuild();
    project->SetModified();
    QApplication::restoreOverrideCursor();
    UpdateCommandStates();
}

void TFMain::EditProjectInformation() {
    TProjectAncestor* project = ActiveProject();
    if (!project) return;
    TFProjectInformation dialog(*project, this);
    // Only the command states refresh after OK.
    if (fDialogs->RunSettings(dialog) != QDialog::Accepted) return;
    UpdateCommandStates();
}

}  // namespace qv
