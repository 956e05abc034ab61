#pragma once

// The result window of a model's residuals: a graph box with the residual
// chart and its histogram, two on a row, laid out again with every resize.

#include <memory>

#include "series/time_series.h"
#include "ui/results/stay_up.h"

class QTabWidget;

namespace qv {

class TGraphBox;

class TFStayUp_Residuals : public TFStayUp {
    Q_OBJECT
  public:
    // `charts`: the residual charts of the time serie (MakeResidualCharts).
    TFStayUp_Residuals(TProject& project, TTimeSerie& timeSerie,
                       std::unique_ptr<TTimeSeries> charts, QWidget* owner);
    ~TFStayUp_Residuals() override;

    TGraphBox* Box() const { return fBox; }
    QTabWidget* Tabs() const { return fTabs; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Relayout();

    std::unique_ptr<TTimeSeries> fCharts;
    QTabWidget* fTabs;
    TGraphBox* fBox;
};

}  // namespace qv
