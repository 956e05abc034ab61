/*
 * Builds three menus owned by the given widget: the chart popup, the graph box popup and the print
 * popup of a section header. Each item calls one TChartCommands method. The Prepare methods must
 * run before a menu is shown, since they store the chart, or the box and code, the items act on,
 * and for the chart popup set which items are visible and enabled and how Clear is captioned.
 */
#include "ui/main_window/chart_popup.h"

#include <QMenu>

#include "series/data_serie.h"
#include "series/serie_kind.h"
#include "series/time_serie.h"
#include "ui/charts/chart_picture.h"
#include "ui/charts/graph_box.h"
#include "ui/main_window/chart_commands.h"

namespace qv {

TChartPopup::TChartPopup(TChartCommands& commands, QWidget& owner)
    : QObject(&owner), fCommands(commands) {
    BuildGraphPopup(owner);
    BuildGraphBoxPopup(owner);
    fPrintSectionPopup = new QMenu(&owner);
    fPrintSectionPopup->setObjectName("PopupGraphBoxPrint");
    // The flag picks Print all (false) or Print selected (true); the box is held by QPointer, so
    // once it is deleted both items do nothing.
    for (const bool selected : {false, true})
        connect(fPrintSectionPopup->addAction(selected ? "Print selected.." : "Print all.."),
                &QAction::triggered, this, [this, selected] {
                    if (fPrintBox) fCommands.PrintSection(*fPrintBox, fPrintCode, selected);
                });
}

void TChartPopup::BuildGraphPopup(QWidget& owner) {
    TChartCommands& c = fCommands;
    // Every lambda captures the commands by reference, so the commands object must outlive this
    // popup.
    const auto on = [this](QAction* item, auto command) {
        connect(item, &QAction::triggered, this, command);
    };
    fGraphPopup = new QMenu(&owner);
    fGraphPopup->setObjectName("PopupGraph");
    QMenu* model = fGraphPopup->addMenu("Model");
    model->setObjectName("PopupGraph_Model");
    on(model->addAction("Output to text.."), [&c] { c.ModelIntoTextWindow(); });
    on(model->addAction("Output to printer.."), [&c] { c.PrintModelReport(); });
    on(model->addAction("Residuals.."), [&c] { c.ResidualsWindow(); });
    on(fGraphPopup->addAction("Copy"), [&c] { c.CopyGraph(); });
    on(fGraphPopup->addAction("Print.."), [&c] { c.PrintGraph(); });
    QMenu* copyTo = fGraphPopup->addMenu("Copy to..");
    copyTo->setObjectName("PopupGraph_CopyTo");
    on(copyTo->addAction("..window"), [&c] { c.GraphIntoWindow(false); });
    on(copyTo->addAction("..dock stack"), [&c] { c.GraphIntoWindow(true); });
    fGraphPopup->addSeparator();
    // One item per picture format, each capturing its own kind by value rather than the loop
    // variable.
    for (const TPictureFormat& format : PictureFormats())
        on(fGraphPopup->addAction(format.Caption),
           [&c, kind = format.Kind] { c.SaveGraphPicture(kind); });
    QMenu* settings = fGraphPopup->addMenu("Graph settings");
    settings->setObjectName("PopupGraph_Settings");
    on(settings->addAction("Settings dialog.."), [&c] { c.EditGraphSetting(); });
    on(settings->addAction("Load settings.."), [&c] { c.LoadGraphSetting(); });
    on(settings->addAction("Save settings.."), [&c] { c.SaveGraphSetting(); });
    fGraphPopup->addSeparator();
    QMenu* compare = fGraphPopup->addMenu("Compare");
    compare->setObjectName("PopupGraph_Compare");
    on(compare->addAction("Add.."), [&c] { c.CompareAdd(false); });
    on(compare->addAction("Add \"Original\".."), [&c] { c.CompareAdd(true); });
    // Clear and the DATA project item are kept so PrepareGraphPopup can change their caption and
    // state.
    fCompareClear = compare->addAction("Clear");
    on(fCompareClear, [&c] { c.CompareClear(); });
    QMenu* regression = fGraphPopup->addMenu("Regression");
    regression->setObjectName("PopupGraph_Regression");
    on(regression->addAction("Predict value (Y) for X.."), [&c] { c.PredictValue(); });
    fGraphPopup->addSeparator();
    fIntoDataProject = fGraphPopup->addAction("-> new DATA project..");
    on(fIntoDataProject, [&c] { c.ChartIntoDataProject(); });
}

void TChartPopup::BuildGraphBoxPopup(QWidget& owner) {
    TChartCommands& c = fCommands;
    fGraphBoxPopup = new QMenu(&owner);
    fGraphBoxPopup->setObjectName("PopupGraphBox");
    const auto on = [this](const char* caption, auto command) {
        connect(fGraphBoxPopup->addAction(caption), &QAction::triggered, this, command);
    };
    on("Zoom into \"Zoom\" page..", [&c] { c.ZoomGraph(); });
    fGraphBoxPopup->addSeparator();
    on("Graph into window..", [&c] { c.GraphIntoWindow(false); });
    on("Graph into dock stack..", [&c] { c.GraphIntoWindow(true); });
    fGraphBoxPopup->addSeparator();
    on("Data into window..", [&c] { c.DataIntoWindow(false); });
    on("Data into dock stack..", [&c] { c.DataIntoWindow(true); });
}

QMenu* TChartPopup::PrepareGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph) {
    fCommands.Remember(timeSerie, graph);
    const auto menuAction = [this](const char* name) {
        // Relies on the submenu object names set in BuildGraphPopup; a renamed submenu makes
        // findChild return null here.
        return fGraphPopup->findChild<QMenu*>(name)->menuAction();
    };
    // Model shows only with a model; inside it the two output items also need a non-empty report
    // and are matched by caption, so these captions must equal those in BuildGraphPopup.
    menuAction("PopupGraph_Model")->setVisible(timeSerie && timeSerie->Model);
    menuAction("PopupGraph_CopyTo")->setEnabled(timeSerie != nullptr);
    for (QAction* a : fGraphPopup->findChild<QMenu*>("PopupGraph_Model")->actions())
        if (a->text() == "Output to text.." || a->text() == "Output to printer..")
            a->setVisible(!ModelReportText(timeSerie).isEmpty());
    fIntoDataProject->setEnabled(timeSerie != nullptr);
    // "Clear" names the remembered serie: Clear ("name").
    const TDataSerie* remembered = fCommands.RememberedCompareSerie();
    fCompareClear->setText(
        remembered ? QString::fromStdString("Clear (\"" + remembered->DisplayName() + "\")")
                   : QString("Clear"));
    fCompareClear->setEnabled(remembered != nullptr);
    const TDataSerie* fit = timeSerie ? timeSerie->FirstRegressionSerie() : nullptr;
    // Regression shows only when the first regression serie is polynomial.
    menuAction("PopupGraph_Regression")
        ->setVisible(fit && fit->Kind == SerieKind::PolynomialRegression);
    return fGraphPopup;
}

void TChartPopup::ShowGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph, const QPoint& at) {
    PrepareGraphPopup(timeSerie, graph)->popup(at);
}

QMenu* TChartPopup::PrepareGraphBoxPopup(TTimeSerie* timeSerie, TKVGraph* graph) {
    // Nothing to hide or disable here; the box commands check the context when they run.
    fCommands.Remember(timeSerie, graph);
    return fGraphBoxPopup;
}

QMenu* TChartPopup::PreparePrintSectionPopup(TGraphBox& box, int code) {
    // The box and code are stored for the print items; the next call replaces them.
    fPrintBox = &box;
    fPrintCode = code;
    return fPrintSectionPopup;
}

void TChartPopup::ShowPrintSectionPopup(TGraphBox& box, int code, const QPoint& at) {
    PreparePrintSectionPopup(box, code)->popup(at);
}

}  // namespace qv
