#pragma once

// After the method settings of one section changed: the stage that section
// depends on is run again on the root, then the forecast and the model order.
// The run may be stopped; a stopped run leaves the project as it was before,
// with the settings it had before the method dialog changed them.

#include <memory>
#include <vector>

#include "project/forecast_evaluation.h"
#include "project/model_order.h"
#include "project/report/project_summary.h"
#include "series/data_serie.h"
#include "stat/variable.h"

namespace qv {

class IProgressSink;
class TProject;
class TSetup;
class TTimeSerie;

// The text of the progress window while a section is recalculated.
inline constexpr const char* kRecalculationInProgress = "Recalculation in progress..";

// True for the codes whose stage can run again on its own (the sections with
// method settings).
bool SectionHasStage(int code);

// One recalculation of a section. Made before the run: the charts the stage
// replaces are set aside (not freed), and the forecasts, the model order and
// the summary are kept, so that Restore can put back the project exactly as
// it was. Set-aside and Restore/Finish run on the thread that owns the
// project's views; Run may run on a worker.
class TSectionRecalculation {
  public:
    TSectionRecalculation(TProject& project, int code);
    ~TSectionRecalculation();
    TSectionRecalculation(const TSectionRecalculation&) = delete;
    TSectionRecalculation& operator=(const TSectionRecalculation&) = delete;

    // False without a root or for a code with no stage: nothing was set aside.
    bool Applies() const { return fApplies; }
    // The number of steps Run reports.
    static constexpr int kSteps = 3;
    // The stage, the forecast of the root, the model order with the summary,
    // one progress step each; asks the sink to stop before each. True when
    // every step ran.
    bool Run(IProgressSink& progress);
    // Puts back the charts, forecasts, order and summary as they were when
    // this was made, freeing what the run made, and the settings `previous`.
    void Restore(const TSetup& previous);
    // Keeps what the run made and frees the set-aside charts.
    void Finish();

  private:
    struct TSetAside {
        int index;
        std::unique_ptr<TTimeSerie> chart;
    };
    struct TKeptForecast {
        TTimeSerie* chart;
        TVariable x, weights;
        TDataSeries series;
    };
    void SetAside();

    TProject& fProject;
    int fCode;
    bool fApplies = false;
    bool fOpen = false;
    std::vector<TSetAside> fCharts;
    std::vector<TTimeSerie*> fKept;  // the root's children that stay, in their order
    std::vector<TKeptForecast> fForecasts;
    TModelOrder fOrder;
    TForecastEvaluation fEvaluation;
    TProjectSummary fSummary;
};

// The whole recalculation through the project's progress sink: the progress
// window with kRecalculationInProgress, the run as stoppable work, and then
// Finish, or Restore with `previous` when it was stopped (or failed; the
// error is thrown again). True when the section was recalculated.
bool RecalculateSection(TProject& project, int code, const TSetup& previous);

}  // namespace qv
