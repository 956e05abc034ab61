#pragma once

// The result window comparing two data series: a bold title and three tabs,
// the table of both series, the criteria of the second against the first,
// and the chart of their differences.

#include <string>

#include "project/view_models/serie_compare.h"
#include "ui/results/stay_up.h"

class QLabel;
class QTabWidget;

namespace qv {

class TKVGraph;
class TTreeListView;

class TFStayUp_Compare : public TFStayUp {
    Q_OBJECT
  public:
    // `comparison` must be comparable (no refusal); the keys name the two series.
    TFStayUp_Compare(TProject& project, TSerieComparison comparison, std::string key1,
                     std::string key2, QWidget* owner);

    const std::string& Key1() const { return fKey1; }
    const std::string& Key2() const { return fKey2; }
    QLabel* Title() const { return fTitle; }
    QTabWidget* Tabs() const { return fTabs; }
    TTreeListView* Data() const { return fData; }
    TTreeListView* Statistics() const { return fStatistics; }
    TKVGraph* Graph() const { return fGraph; }

  private:
    TSerieComparison fComparison;
    std::string fKey1, fKey2;
    QLabel* fTitle;
    QTabWidget* fTabs;
    TTreeListView* fData;
    TTreeListView* fStatistics;
    TKVGraph* fGraph;
};

}  // namespace qv
