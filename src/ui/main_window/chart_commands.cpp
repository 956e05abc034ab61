/*
 * Carries out the chart popup commands on a remembered context. Remember stores the active page,
 * the time serie and the graph, and each command first checks the parts it needs, returning
 * quietly when any is missing. Page and graph are held by QPointer, so a deleted page or chart
 * reads as null. Commands reach the project through the page and ask the user through the window's
 * dialogs and message sink. A changed graph setting marks the project modified and refreshes the
 * boxes and command states. Compare keeps one serie key on the project between two Add calls.
 */
#include "ui/main_window/chart_commands.h"

#include <algorithm>
#include <optional>

#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "project/project.h"
#include "project/workspace.h"
#include "series/data_serie.h"
#include "series/model.h"
#include "series/model_report.h"
#include "series/serie_kind.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/kv_graph.h"
#include "ui/dialogs/data_serie_selection_dialog.h"
#include "ui/dialogs/graph_setting_dialog.h"
#include "ui/dialogs/picture_size_dialog.h"
#include "ui/dialogs/predict_value_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/print_commands.h"
#include "ui/main_window/project_page.h"
#include "ui/main_window/user_dialogs.h"
#include "ui/results/result_windows.h"
#include "ui/results/stay_up.h"

namespace qv {
namespace {

constexpr const char* kGraphSettingFilter = "Graph settings files (*.grs);;All files (*)";

}  // namespace

// Empty without a time serie or a model, so callers can test emptiness to hide the model items.
QString ModelReportText(const TTimeSerie* timeSerie) {
    if (!timeSerie || !timeSerie->Model) return {};
    std::string report = ModelReport(timeSerie->Model.get(), timeSerie->Setup().ValueFormat());
    // The report ends its lines with carriage returns.
    std::erase(report, '\n');
    std::replace(report.begin(), report.end(), '\r', '\n');
    return QString::fromStdString(report);
}

void TChartCommands::Remember(TTimeSerie* timeSerie, TKVGraph* graph) {
    // The page is taken when the popup opens, not when a command runs later, so commands act on
    // the page the popup was opened on.
    fContext = {fWindow.ActivePage(), timeSerie, graph};
}

TProject* TChartCommands::Project() const {
    return fContext.page ? fContext.page->TimeSerieProject() : nullptr;
}

void TChartCommands::CopyGraph() {
    if (fContext.graph) CopyChartToClipboard(*fContext.graph);
}

bool TChartCommands::SaveGraphPicture(TPictureKind kind) {
    const TKVGraph* graph = fContext.graph;
    if (!graph) return false;
    const TPictureFormat& format = PictureFormat(kind);
    TSetup& global = fWindow.Workspace().GlobalSetup;
    const TTimeSerie* t = fContext.timeSerie;
    // The suggested file name is the chart title, else the time serie's display name, else empty
    // when there is no time serie.
    const std::string name = t ? (t->ChartTitle.empty() ? t->DisplayName() : t->ChartTitle) : "";
    QString file = fWindow.Dialogs().AskFile({format.Caption, PictureFolder(), format.Filter,
                                              format.Suffix, true, PictureFileName(name)});
    // Blank or cancelled input returns false. The name is trimmed before a missing suffix is
    // added, so with suffix bmp "plot " becomes "plot.bmp".
    if (file.trimmed().isEmpty()) return false;
    file = file.trimmed();
    if (QFileInfo(file).suffix().isEmpty()) file += "." + format.Suffix;
    // The folder is remembered before saving, so it moves even when the save then fails.
    global.SavePathImage = QFileInfo(file).absolutePath().toStdString();
    std::optional<TColor> background;
    // An override colour is used only when the global setting asks for one; otherwise the chart's
    // own background stays.
    if (global.Graph_ChangeSaveColor) background = global.Graph_SaveColor;
    // Bitmaps are saved straight from the chart with no size dialog; the other formats ask for a
    // size and use the published look with titles.
    if (kind == TPictureKind::Bitmap)
        return SaveChartPicture(*graph, file, kind, background, fWindow.Messages());
    // Pictures to publish: the size asked for, the chart with all its titles.
    TFPictureSize size(OfferedPictureSize(graph->width(), graph->height()),
                       kind == TPictureKind::Png, &fWindow);
    // Cancelling the size dialog saves nothing and returns false.
    if (fWindow.Dialogs().RunSettings(size) != QDialog::Accepted) return false;
    TChartDescription look = graph->Description();
    if (background) look.Background = *background;
    ApplyPublishedLook(look, name, t ? t->XCaption : "", t ? t->YCaption : "");
    return SaveChartPicture(look, size.Size(), file, kind, fWindow.Messages());
}

QString TChartCommands::PictureFolder() const {
    // The settings start at the home folder: until another folder is chosen
    // the project's own folder is the better guess.
    const QString chosen = fWindow.StartFolder(fWindow.Workspace().GlobalSetup.SavePathImage);
    const TProject* project = Project();
    // The project's folder wins only while the remembered folder resolves to home and the project
    // has a file name.
    if (QDir(chosen) == QDir::home() && project && !project->FileName.empty())
        return QFileInfo(QString::fromStdString(project->FileName)).absolutePath();
    return chosen;
}

void TChartCommands::SettingChanged() {
    // Without a project the boxes and command states are still refreshed.
    if (TProject* project = Project()) project->SetModified();
    fWindow.RefreshGraphBoxes();
    fWindow.UpdateCommandStates();
}

void TChartCommands::EditGraphSetting() {
    TKVGraph* graph = fContext.graph;
    TTimeSerie* timeSerie = fContext.timeSerie;
    if (!graph || !timeSerie || !fContext.page) return;
    TFGraphSetting dialog(*graph, fWindow.Messages(), &fWindow);
    if (fWindow.Dialogs().RunGraphSetting(dialog) != QDialog::Accepted) return;
    // The dialog result is stored on the time serie first, then the graph is set from that stored
    // copy.
    timeSerie->GraphSetting.Assign(dialog.Result());
    graph->SetSetting(timeSerie->GraphSetting);
    SettingChanged();
}

void TChartCommands::LoadGraphSetting() {
    TKVGraph* graph = fContext.graph;
    TTimeSerie* timeSerie = fContext.timeSerie;
    if (!graph || !timeSerie || !fContext.page) return;
    const QString folder = QString::fromStdString(fWindow.ActiveSetup().OpenPath);
    const QString file =
        fWindow.Dialogs()
            .AskFile({"Load graph settings..", folder, kGraphSettingFilter, "grs", false})
            .trimmed();
    if (file.isEmpty()) return;
    std::string error;
    // On failure the error is shown and the graph is not touched; only a successful load is
    // applied to it.
    if (!timeSerie->GraphSetting.LoadFromFile(file.toStdString(), &error)) {
        fWindow.Messages().ShowError("Graph settings could not be read from \"" +
                                     file.toStdString() + "\": " + error);
        return;
    }
    graph->SetSetting(timeSerie->GraphSetting);
    SettingChanged();
}

void TChartCommands::SaveGraphSetting() {
    TTimeSerie* timeSerie = fContext.timeSerie;
    if (!timeSerie || !fContext.graph) return;
    const QString folder = QString::fromStdString(fWindow.ActiveSetup().SavePath);
    QString file =
        fWindow.Dialogs()
            .AskFile({"Save graph settings as..", folder, kGraphSettingFilter, "grs", true})
            .trimmed();
    if (file.isEmpty()) return;
    // The .grs suffix is added before the existence check, so the overwrite question is about the
    // file actually written.
    if (QFileInfo(file).suffix().isEmpty()) file += ".grs";
    IMessageSink& messages = fWindow.Messages();
    // Answering no to the overwrite question writes nothing.
    if (QFileInfo::exists(file) &&
        !messages.AskYesNo("File \"" + file.toStdString() + "\" exists on the disk. Override it ?"))
        return;
    std::string error;
    if (!timeSerie->GraphSetting.SaveToFile(file.toStdString(), &error))
        messages.ShowError("Graph settings could not be written into \"" + file.toStdString() +
                           "\": " + error);
}

TZoomFrame* TChartCommands::ZoomGraph() {
    TProjectPage* page = fContext.page;
    if (!page || !fContext.timeSerie || !fContext.graph) return nullptr;
    return page->ZoomTimeSerie(*fContext.timeSerie, *fContext.graph,
                               fWindow.ActiveSetup().ActivateZoomPage);
}

void TChartCommands::GraphIntoWindow(bool dock) {
    TProject* project = Project();
    if (!project || !fContext.graph || !fContext.timeSerie) return;
    // kNoDockSite means a floating window; docking uses the global default site, which is then
    // revealed.
    const int site =
        dock ? static_cast<int>(fWindow.Workspace().GlobalSetup.DefaultDockPanel()) : kNoDockSite;
    fWindow.ResultWindows().OpenGraphWindow(*project, *fContext.graph, site, fContext.timeSerie);
    fWindow.ResultWindows().RevealSite(site);
}

void TChartCommands::DataIntoWindow(bool dock) {
    TProject* project = Project();
    if (!project || !fContext.timeSerie) return;
    const int site =
        dock ? static_cast<int>(fWindow.Workspace().GlobalSetup.DefaultDockPanel()) : kNoDockSite;
    fWindow.ResultWindows().OpenTreeWindow(*project, *fContext.timeSerie, site);
    fWindow.ResultWindows().RevealSite(site);
}

void TChartCommands::ModelIntoTextWindow() {
    TProject* project = Project();
    const QString text = ModelReportText(fContext.timeSerie);
    // Both a project and a non-blank report are needed; the window opens floating and is set 400
    // high, keeping its width.
    if (!project || text.trimmed().isEmpty()) return;
    TFStayUp* window = fWindow.ResultWindows().OpenTextWindow(project, text, kNoDockSite);
    window->resize(window->width(), 400);
}

void TChartCommands::PredictValue() {
    TTimeSerie* timeSerie = fContext.timeSerie;
    // Only the first regression serie counts, and only when it carries a regression.
    TDataSerie* fit = timeSerie ? timeSerie->FirstRegressionSerie() : nullptr;
    if (!fit || !fit->Regression) return;
    TFPredictY window(*fit->Regression, fit->DisplayName(),
                      fWindow.ActiveSetup().DecimalNumberCount, fWindow.Messages(), &fWindow);
    // The predict window runs through RunSettings like the settings dialogs; its result is not
    // used.
    fWindow.Dialogs().RunSettings(window);
}

void TChartCommands::ResidualsWindow() {
    TProject* project = Project();
    if (!project || !fContext.timeSerie) return;
    TFStayUp* window =
        fWindow.ResultWindows().OpenResidualsWindow(*project, *fContext.timeSerie, kNoDockSite);
    // No resize when no window was opened.
    if (window) window->resize(500, 325);
}

std::optional<std::pair<TTimeSerie*, TDataSerie*>> TChartCommands::ChooseDataSerie(
    TProject& project, const TTimeSerie* only) {
    TFSelectDataSerie dialog(project.RootTimeSerie(), only, &fWindow);
    // Cancel gives nullopt; otherwise the dialog's selection is returned as it stands.
    if (fWindow.Dialogs().RunSettings(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.Selection();
}

TDataSerie* TChartCommands::RememberedCompareSerie() const {
    const TProject* project = Project();
    // An empty key means nothing is remembered.
    if (!project || project->CompareSerieKey.empty()) return nullptr;
    return project->TimeSeries.FindDataSerie(project->CompareSerieKey);
}

void TChartCommands::CompareAdd(bool original) {
    TProject* project = Project();
    TTimeSerie* timeSerie = fContext.timeSerie;
    if (!project || !timeSerie) return;
    TDataSerie* chosen = nullptr;
    // Original takes the root time serie's original serie; a chart with exactly one data serie
    // takes it without asking; otherwise the user picks among this time serie's series.
    if (original) {
        const TTimeSerie* root = project->RootTimeSerie();
        chosen = root ? root->OriginalSerie() : nullptr;
    } else if (timeSerie->DataSeries.Count() == 1) {
        chosen = &timeSerie->DataSeries[0];
    } else {
        const auto pick = ChooseDataSerie(*project, timeSerie);
        chosen = pick ? pick->second : nullptr;
    }
    if (!chosen) return;
    TDataSerie* remembered = RememberedCompareSerie();
    // First Add only remembers the chosen key. Second Add compares the remembered serie with the
    // new choice and clears the key only when the window opened, so a failed open keeps it for
    // another try.
    if (!remembered) {
        project->CompareSerieKey = chosen->GetKey();
        return;
    }
    if (fWindow.ResultWindows().OpenCompareWindow(*project, *remembered, kNoDockSite, *chosen))
        project->CompareSerieKey.clear();
}

void TChartCommands::CompareClear() {
    if (TProject* project = Project()) project->CompareSerieKey.clear();
}

namespace {

// Lines and copies that hold no data of the chart's own.
bool IsDataSerie(const TDataSerie& serie) {
    // Any kind not listed counts as data, so a new helper kind is treated as data until it is
    // added here.
    switch (serie.Kind) {
        case SerieKind::OriginalCopy:
        case SerieKind::Constant:
        case SerieKind::NormalDensity:
        case SerieKind::SignificanceTop:
        case SerieKind::SignificanceBottom:
            return false;
        default:
            return true;
    }
}

}  // namespace

void TChartCommands::ChartIntoDataProject() {
    const TTimeSerie* timeSerie = fContext.timeSerie;
    if (!timeSerie) return;
    // Only the first data serie is offered: the loop returns after the question whatever the
    // answer, so later series are never asked about.
    for (const auto& serie : timeSerie->DataSeries) {
        if (!IsDataSerie(*serie)) continue;
        QString name = QString::fromStdString(serie->DisplayName()).toUpper();
        if (!fWindow.Messages().AskYesNo("Take \"" + name.toStdString() +
                                         "\" data as new DATA PROJECT ?"))
            return;
        fWindow.Workspace().CreateDataProjectFromSerie(*timeSerie, *serie);
        return;
    }
}

void TChartCommands::ExportData() {
    // Unlike the other commands this uses the window's active time serie project, not the
    // remembered context.
    TProject* project = fWindow.ActiveTimeSerieProject();
    if (!project || !project->RootTimeSerie()) return;
    const auto chosen = ChooseDataSerie(*project, nullptr);
    if (!chosen) return;
    if (!fWindow.Messages().AskYesNo("Export selected data and create new DATA PROJECT ?")) return;
    // The new project is made from the picked time serie and serie only after the user confirms.
    fWindow.Workspace().CreateDataProjectFromSerie(*chosen->first, *chosen->second);
}

}  // namespace qv

namespace qv {

bool TChartCommands::PrintGraph() {
    const TKVGraph* graph = fContext.graph;
    if (!graph) return false;
    // One chart on a one-by-one page, with its base look and setting; the print job's result is
    // returned.
    TPrintManager job = MakePrintJob(fWindow);
    job.AddCharts({{graph->BaseLook(), graph->Setting(), {}}}, 1, 1);
    return ExecutePrintJob(fWindow, job);
}

bool TChartCommands::PrintSection(TGraphBox& box, int code, bool selectedOnly) {
    return TPrintCommands::Of(fWindow).PrintSection(box, code, selectedOnly);
}

bool TChartCommands::PrintModelReport() {
    // False without a time serie; otherwise the print commands print its model report.
    return fContext.timeSerie && TPrintCommands::Of(fWindow).PrintModelReport(*fContext.timeSerie);
}

}  // namespace qv
