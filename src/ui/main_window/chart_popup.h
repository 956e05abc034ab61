#pragma once

// The popup menus of a chart: the chart popup, the "Actions on time serie"
// popup of a graph box and the print popup of a section header. Each item
// runs a chart command on the chart the popup was opened on.

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace qv {

class TChartCommands;
class TGraphBox;
class TKVGraph;
class TTimeSerie;

class TChartPopup : public QObject {
    Q_OBJECT
  public:
    TChartPopup(TChartCommands& commands, QWidget& owner);

    // Remembers the chart and prepares the chart popup (what is visible and
    // enabled for it); ShowGraphPopup then opens it at `at`.
    QMenu* PrepareGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    void ShowGraphPopup(TTimeSerie* timeSerie, TKVGraph* graph, const QPoint& at);
    QMenu* PrepareGraphBoxPopup(TTimeSerie* timeSerie, TKVGraph* graph);
    // The print popup of a section header of `box`.
    QMenu* PreparePrintSectionPopup(TGraphBox& box, int code);
    void ShowPrintSectionPopup(TGraphBox& box, int code, const QPoint& at);

  private:
    void BuildGraphPopup(QWidget& owner);
    void BuildGraphBoxPopup(QWidget& owner);

    TChartCommands& fCommands;
    QMenu* fGraphPopup = nullptr;
    QMenu* fGraphBoxPopup = nullptr;
    QMenu* fPrintSectionPopup = nullptr;
    QPointer<TGraphBox> fPrintBox;
    int fPrintCode = 0;
    QAction* fCompareClear = nullptr;
    QAction* fIntoDataProject = nullptr;
};

}  // namespace qv
