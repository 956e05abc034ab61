/*
 * Builds the residuals result window. The window owns the residual chart collection and shows it
 * in a graph box limited to the residual section, two graphs per row, as its only tab. The box is
 * rebuilt and its upper area hidden once after construction and again after every resize.
 */
#include "ui/results/residuals_window.h"

#include <QTabWidget>

#include "series/section_code.h"
#include "ui/charts/graph_box.h"

namespace qv {

TFStayUp_Residuals::TFStayUp_Residuals(TProject& project, TTimeSerie& timeSerie,
                                       std::unique_ptr<TTimeSeries> charts, QWidget* owner)
    : TFStayUp(&project, &timeSerie, kStayUpResiduals, "Residuals", owner),
      fCharts(std::move(charts)) {
    fTabs = new QTabWidget(this);
    fTabs->setObjectName("ResidualsTabs");
    fBox = new TGraphBox(fCharts->Root(), fCharts->Setup(), fTabs);
    fBox->setObjectName("ResidualsBox");
    fBox->GraphsPerRow = 2;
    fBox->Sections.Add(Section::Residuals);
    fTabs->addTab(fBox, " Graphs ");
    SetContent(fTabs);
    resize(500, 325);
    Relayout();
}

// The box goes before the charts it shows.
TFStayUp_Residuals::~TFStayUp_Residuals() {
    // fBox is a child of fTabs, so it would otherwise be deleted in the base destructor, which
    // runs after member fCharts is already destroyed.
    delete fBox;
}

void TFStayUp_Residuals::Relayout() {
    fBox->Rebuild();
    fBox->UpperArea()->hide();
}

void TFStayUp_Residuals::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, so Relayout sees the new size.
    TFStayUp::resizeEvent(event);
    Relayout();
}

}  // namespace qv
