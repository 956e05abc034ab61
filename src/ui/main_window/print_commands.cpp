#include "ui/main_window/print_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "print/project_print.h"
#include "project/project.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {

TPrintManager MakePrintJob(const TFMain& window) {
    return TPrintManager(window.Workspace().GlobalSetup.PrintSetting);
}

bool ExecutePrintJob(TFMain& window, const TPrintManager& job) {
    IUserDialogs& dialogs = window.Dialogs();
    if (dialogs.HasPrinter()) {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setDocName(QString::fromStdString(job.Info.JobTitle));
        if (!dialogs.RunPrintDialog(printer)) return false;
        if (job.Render(printer) > 0) return true;
        window.Messages().ShowError("The printer cannot be printed on.");
        return false;
    }
    TSetup& global = window.Workspace().GlobalSetup;
    QString file = dialogs.AskPrintFile(window.StartFolder(global.SavePathImage)).trimmed();
    if (file.isEmpty()) return false;
    if (QFileInfo(file).suffix().isEmpty()) file += ".pdf";
    global.SavePathImage = QFileInfo(file).absolutePath().toStdString();
    const int pages = job.PrintToPdf(file, window.Messages());
    if (pages > 0) window.ShowState(QString("Printed %1 page(s) into %2").arg(pages).arg(file));
    return pages > 0;
}

TPrintCommands::TPrintCommands(TFMain& window, TMainCommands& commands)
    : QObject(&window), fWindow(window) {
    connect(commands["MPrint"], &QAction::triggered, this, [this] { PrintSelectedGraphs(); });
}

bool TPrintCommands::PrintSelectedGraphs() {
    const TProject* project = fWindow.ActiveTimeSerieProject();
    if (!project) {
        fWindow.Messages().ShowInformation(
            "Only the charts of a TIME SERIE project print in this version.");
        return false;
    }
    std::vector<TTimeSerie*> chosen;
    for (TTimeSerie* t : GraphPageTimeSeries(*project))
        if (t->Selected) chosen.push_back(t);
    if (chosen.empty())
        if (TGraphBox* box = fWindow.ActiveGraphBox(false)) chosen = box->ShownTimeSeries();
    if (chosen.empty()) {
        fWindow.Messages().ShowInformation("No chart to print.");
        return false;
    }
    TPrintManager job = MakePrintJob(fWindow);
    job.Info.HeaderTitle = "Selected graphs";
    std::vector<TPrintManager::TChart> charts;
    for (const TTimeSerie* t : chosen) charts.push_back(ProjectChart(*project, *t));
    job.AddCharts(std::move(charts));
    return ExecutePrintJob(fWindow, job);
}

}  // namespace qv
