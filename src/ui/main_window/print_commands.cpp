/*
 * Carries out printing. MakePrintJob starts a job from the global print settings, the page layout
 * kept by the window's TPrintCommands, and a picture folder. Each Print method fills that job with
 * charts, text lines, a tree or a picture. ExecutePrintJob then runs the job through the printer
 * dialog, the preview or direct output. TPrintCommands lives as a named child of the window, is
 * found again through Of, and keeps the layout chosen in Printer setting for later jobs.
 */
#include "ui/main_window/print_commands.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <sstream>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "print/print_output.h"
#include "print/print_preview.h"
#include "print/project_print.h"
#include "project/project.h"
#include "project/report/tree_list.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/box_plot.h"
#include "ui/charts/graph_box.h"
#include "ui/dialogs/tree_print_selection_dialog.h"
#include "ui/main_window/chart_commands.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/left_area.h"
#include "ui/main_window/main_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {
namespace {

// Splits on CRLF, CR or LF, and drops only trailing empty lines. Example: "a\nb\n\n" gives {"a",
// "b"}. Empty text gives no lines, and blank lines inside the text are kept.
std::vector<std::string> TextLines(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n")))
        lines.push_back(line.toStdString());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The grid's captions and texts as a one-level tree.
void FillFromModel(TTreeList& tree, const QAbstractItemModel& model) {
    // Only top-level rows are read; each cell becomes its display text.
    std::vector<std::string> captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions.push_back(model.headerData(c, Qt::Horizontal).toString().toStdString());
    tree.SetColumns(captions);
    for (int r = 0; r < model.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells.push_back(model.index(r, c).data().toString().toStdString());
        tree.AddRow(std::move(cells));
    }
}

}  // namespace

// The picture folder starts as the remembered SavePathImage, else the active project's folder,
// else the home folder.
TPrintManager MakePrintJob(const TFMain& window) {
    TPrintManager job(window.Workspace().GlobalSetup.PrintSetting);
    job.PageLayout = TPrintCommands::Of(window).PageLayout();
    job.Info.PictureFolder =
        window.StartFolder(window.Workspace().GlobalSetup.SavePathImage).toStdString();
    return job;
}

// When the setting asks, the printer dialog comes first, and cancelling it returns false. Next the
// preview runs, or, with no preview, the output prints directly once a target is chosen. The
// picture folder is stored back whenever it is not empty, even if nothing printed. Returns true,
// and shows the page count and target, only when at least one page printed.
bool ExecutePrintJob(TFMain& window, TPrintManager& job) {
    IUserDialogs& dialogs = window.Dialogs();
    TPrintOutput output(dialogs, window.Messages());
    if (job.Setting.ShowPrinterDialogBeforePrint && !output.Choose(job)) return false;
    int pages = 0;
    if (job.Setting.PrintPreviewInit != static_cast<std::uint8_t>(TPrintPreviewInit::NoPreview)) {
        TFPrintPreview preview(job, output, dialogs, window.Messages(), &window);
        dialogs.RunPrintPreview(preview);
        pages = preview.PrintedPages();
    } else if (output.Chosen() || output.Choose(job)) {
        pages = output.Print(job);
    }
    TSetup& global = window.Workspace().GlobalSetup;
    if (!job.Info.PictureFolder.empty()) global.SavePathImage = job.Info.PictureFolder;
    if (pages > 0)
        window.ShowState(QString("Printed %1 page(s) into %2").arg(pages).arg(output.Target()));
    return pages > 0;
}

// Parented to the window. The layout starts as A4 portrait with zero margins.
TPrintCommands::TPrintCommands(TFMain& window, TMainCommands& commands)
    : QObject(&window),
      fWindow(window),
      fPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) {
    setObjectName("PrintCommands");
    connect(commands["MPrint"], &QAction::triggered, this, [this] { Print(); });
    connect(commands["MPrinterSetting"], &QAction::triggered, this, [this] { PrinterSetting(); });
}

// Requires a TPrintCommands built on this window. The lookup searches only the window's direct
// children, by the name set in the constructor.
TPrintCommands& TPrintCommands::Of(const TFMain& window) {
    return *window.findChild<TPrintCommands*>("PrintCommands", Qt::FindDirectChildrenOnly);
}

// An active data project prints its grid; anything else goes to the graphs, which return false
// without a time serie project.
bool TPrintCommands::Print() {
    if (fWindow.ActiveDataProject()) return PrintDataGrid();
    return PrintSelectedGraphs();
}

// Takes the selected series on the project's graph pages. When none is selected, it takes the
// series shown by the active graph box. Each serie becomes one chart.
bool TPrintCommands::PrintSelectedGraphs() {
    const TProject* project = fWindow.ActiveTimeSerieProject();
    if (!project) return false;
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

bool TPrintCommands::PrintDataGrid() {
    TFrameData* frame = fWindow.ActiveDataFrame();
    if (!frame || !frame->Tree() || !frame->Tree()->model()) return false;
    TTreeList tree;
    FillFromModel(tree, *frame->Tree()->model());
    return PrintTree(tree, false);
}

// The printer uses screen resolution. Without a printer it switches to PDF output, so the page
// setup can still run. Margins are reset to zero after every setup, so the stored layout never
// keeps any.
bool TPrintCommands::PrinterSetting() {
    QPrinter printer(QPrinter::ScreenResolution);
    if (!fWindow.Dialogs().HasPrinter()) printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(fPageLayout);
    if (!fWindow.Dialogs().RunPageSetup(printer)) return false;
    fPageLayout = printer.pageLayout();
    fPageLayout.setMargins(QMarginsF());
    return true;
}

bool TPrintCommands::PrintSection(TGraphBox& box, int code, bool selectedOnly) {
    const TProject* project = fWindow.ActiveTimeSerieProject();
    if (!project || !box.TimeSerie) return false;
    std::vector<TPrintManager::TChart> charts;
    // Walks the section's series in their section order and stops at a serie that has no order for
    // this code. With `selectedOnly`, unselected series are skipped but still walked past.
    for (TTimeSerie* t = box.TimeSerie->FirstInSection(code, box.HideErrorSeries); t;) {
        if (!selectedOnly || t->Selected) charts.push_back(ProjectChart(*project, *t));
        const auto order = t->SectionOrder(code);
        if (!order) break;
        t = box.TimeSerie->NextInSection(code, box.HideErrorSeries, *order);
    }
    if (charts.empty()) {
        fWindow.Messages().ShowInformation("No chart to print.");
        return false;
    }
    TPrintManager job = MakePrintJob(fWindow);
    job.Info.HeaderTitle = SectionCodeName(code);
    job.AddCharts(std::move(charts));
    return ExecutePrintJob(fWindow, job);
}

bool TPrintCommands::PrintModelReport(const TTimeSerie& timeSerie) {
    return PrintText(ModelReportText(&timeSerie));
}

bool TPrintCommands::PrintText(const QString& text) {
    // Whitespace-only text returns false and shows no message.
    if (text.trimmed().isEmpty()) return false;
    TPrintManager job = MakePrintJob(fWindow);
    job.Setting.HeaderType = static_cast<std::uint8_t>(THeaderType::NoHeader);
    job.AddLines(TextLines(text));
    return ExecutePrintJob(fWindow, job);
}

bool TPrintCommands::PrintTree(const TTreeList& tree, bool selectionDialog) {
    // Without the dialog the default choice is used.
    TTreePrintChoice choice;
    if (selectionDialog) {
        TFTreePrintSelection dialog(tree, &fWindow);
        if (fWindow.Dialogs().RunSettings(dialog) != QDialog::Accepted) return false;
        choice = dialog.Choice();
    }
    TPrintManager job = MakePrintJob(fWindow);
    job.Info.HeaderTitle = "Data";
    job.AddTree({}, tree, choice);
    return ExecutePrintJob(fWindow, job);
}

bool TPrintCommands::PrintBoxPlot() {
    const TPlot* plot = fWindow.Left().originalBoxPlot;
    if (!plot) return false;
    TPrintManager job = MakePrintJob(fWindow);
    // The plot's values, kind and margin are copied into the painting lambda, so it needs nothing
    // from the widget when the page is painted. The aspect is height over width, for example
    // 200/300 = 0.667, and 1 for a zero width.
    const TBoxPlotValues values = plot->Values();
    const int kind = plot->PlotKind;
    const double margin = plot->MarginRatio;
    const double aspect =
        plot->width() > 0 ? static_cast<double>(plot->height()) / plot->width() : 1.0;
    job.AddPicture(
        "Box-plot (original data)",
        [values, kind, margin](QPainter& painter, const QRectF& rect) {
            // PaintBoxPlot draws from the origin, so the painter first moves to the rectangle's
            // corner.
            painter.translate(rect.topLeft());
            PaintBoxPlot(painter, static_cast<int>(rect.width()), static_cast<int>(rect.height()),
                         values, kind, margin);
        },
        aspect);
    return ExecutePrintJob(fWindow, job);
}

}  // namespace qv
