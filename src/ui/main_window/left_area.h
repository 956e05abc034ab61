#pragma once

// The left area of the main window: the statistics of the active time serie
// project (with the box plot of the original data), the data summary of the
// active data project, the left docking site, the logo, and the 20-pixel
// strip that stands in for the area while it is minimised.

#include <vector>

#include <QWidget>

#include "project/view_models/data_summary.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace qv {

class TDataSerie;
class TDockSitePanel;
class TPlot;
class TSetup;
class TTimeSerie;
class TTreeListView;
class TTreePopup;

class TLeftArea : public QWidget {
    Q_OBJECT
  public:
    explicit TLeftArea(QWidget* parent = nullptr);

    QStackedWidget* notebook;           // N_Left: "projects" (0) and "empty" (1)
    QTabWidget* pages;                  // PG_Left
    QWidget* tabStatistic;              // TabStatistic
    QWidget* tabData;                   // TabData
    QWidget* tabDockStack;              // TabDockStack
    TTreeListView* treeStatistics;      // Tree_Statistics
    TTreeListView* treeDataStatistics;  // Tree_DataStatistics
    TPlot* originalBoxPlot;             // OriginalBoxPlot inside PanelBoxPlot_Original
    QWidget* selected;                  // PSelected
    QTabWidget* statisticsPages;        // PCStatistics
    TDockSitePanel* dockLeft;           // PDockLeft
    QPushButton* makeTimeSerie;
    QPushButton* makeDependency;
    QToolButton* minimise;  // SpeedButton3

    // The popup of the statistics trees; none: the trees have no popup.
    TTreePopup* TreePopup = nullptr;

    void ShowProjectsPage(bool projects);
    // The statistics of a time serie: a serie whose first data serie is the
    // original data fills Tree_Statistics and hides "Selected time serie";
    // another gets one tab per data serie in PCStatistics under the panel,
    // while Tree_Statistics shows the original data of `root`. None clears both.
    void BuildTimeSerieStatistics(const TTimeSerie* timeSerie, const TTimeSerie* root,
                                  const TSetup& setup);
    // The statistics trees of the tabs of PCStatistics, in tab order.
    std::vector<TTreeListView*> SelectedStatisticsTrees() const;
    // Refills Tree_DataStatistics: group rows bold, every second value row light grey.
    void FillDataSummary(const std::vector<TSummaryGroup>& groups);
    void SelectTab(QWidget* tab);

  signals:
    void MinimiseRequested();
    void AboutRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* fLogo;
};

// The strip shown in place of the minimised left area; the mouse over it restores the area.
class TLeftMenuStrip : public QWidget {
    Q_OBJECT
  public:
    explicit TLeftMenuStrip(QWidget* parent = nullptr);

  signals:
    void RestoreRequested();

  protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace qv
