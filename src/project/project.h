#pragma once

// A TIME SERIE project: its time series built from a table, the calculation
// pipeline over the root, the normality tests of the original data, and the
// ".tsp" file.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/forecast_evaluation.h"
#include "project/model_order.h"
#include "project/project_ancestor.h"
#include "project/report/project_summary.h"
#include "project/workspace_state.h"
#include "series/time_series.h"
#include "stat/distribution_normal.h"
#include "stat/hypothesis_test.h"
#include "stat/ljung_box.h"
#include "stat/unit_root_tests.h"
#include "stat/variable.h"

namespace qv {

class TXmlDocument;
class TXmlElement;
class TTxtRows;
class TModel;

// The title of a new time serie project until the user gives one.
inline constexpr const char* kNewTimeSerieProjectTitle = "Project";

class TProject : public TProjectAncestor {
  public:
    explicit TProject(const TProjectContext& context);

    int ValueCount = 0;
    int DataSeriesCount = 0;
    // The forecast range stored in an opened file; each only when its element was there.
    std::optional<double> ForecastStart, ForecastStep;
    std::optional<int> ForecastStepCount;
    TTimeSeries TimeSeries;
    TVariable NormalitySample;
    TDistribution_Normal Normal;  // mean 0, deviation 1
    std::unique_ptr<TKolmogorovSmirnov> TestKolmogorovSmirnov, TestLilliefors;
    std::unique_ptr<TWS> TestWS;
    std::unique_ptr<TDAgostino> TestDAgostino;
    std::unique_ptr<TShapiroWilk> TestShapiroWilk;
    std::unique_ptr<TJarqueBera> TestJarqueBera, TestJarqueBeraLM, TestJarqueBeraALM;
    // The unit-root tests of the original data.
    std::unique_ptr<TAugmentedDickeyFuller> TestAdf;
    std::unique_ptr<TKpss> TestKpssLevel, TestKpssTrend;
    // The Ljung–Box test of each calculated model's residuals, in chart order.
    std::vector<std::unique_ptr<TLjungBox>> LjungBoxTests;
    // Dock sites, zooms and result windows: read from an opened file, written back on save.
    TWorkspaceState Workspace;
    // The key of the data serie remembered for a comparison; empty: none.
    std::string CompareSerieKey;
    // Set in the out-of-sample refits: the full fit's automatic ARIMA, whose
    // form is fitted again instead of searched.
    // Set in the out-of-sample refits; estimated models the full fit does not
    // have are not searched for there.
    bool Refitting = false;
    const TModel* ArimaToRefit = nullptr;
    const TModel* EtsToRefit = nullptr;  // likewise the estimated smoothing model
    // Set by the desktop program: fills Workspace and the forecast flags of the
    // settings from the page; false when the page has no graph box.
    std::function<bool(TProject&)> CaptureView;

    // The models ranked by the last CalculateOrder, and the summary frame's trees.
    TModelOrder Order;
    // The out-of-sample check and the recommended model, made with the order.
    TForecastEvaluation Evaluation;
    TProjectSummary Summary;

    TTimeSerie* RootTimeSerie() const { return TimeSeries.Root(); }
    // The eight test slots in their order; empty slots left out.
    std::vector<const THypothesisTest*> Tests() const;
    // The unit-root slots (ADF, KPSS level, KPSS trend); empty slots left out.
    std::vector<const THypothesisTest*> UnitRootTests() const;
    std::vector<const THypothesisTest*> ResidualTests() const;
    // Normality, unit-root and residual tests, in this order.
    std::vector<const THypothesisTest*> AllTests() const;
    bool CheckInput();
    // Runs every stage on the root; true once they ran (a stage's failure marks its chart).
    // False when the progress sink asked to stop: the stages left are not run,
    // and the half-made results are for the caller to throw away.
    bool Calculate();
    void PrepareNormalitySample();
    void RunNormalityTests();
    // The unit-root tests of the original data and the residual tests of the models.
    void RunSerieTests();
    // Both of the above: what a new significance level needs.
    void RunHypothesisTests();
    // Ranks the models of the root's charts and checks them out of sample;
    // "Time serie is null." without a root.
    void CalculateOrder();
    void FillOrderTrees();
    void FillSummaryTree();
    void FillHypothesisTree();
    // The three fills in the order the summary tree needs (it reads the multiple-criteria trees).
    void FillSummaryTrees();
    // Re-reads the chart settings stored in the project's file onto the fresh charts.
    void RestoreGraphSettings();
    // Stage 18 alone: the forecast range, with the stored override when `withStored`.
    void PreparePredictionStage(bool withStored);

    bool Open() override;
    bool Save() override;

    void ReadGraphSettings(const TXmlDocument& document);

  private:
    bool ReadHeader(const TXmlElement& root, TTxtRows& rows);
    void ReadTxtRowsSettings(const TXmlElement& root, TTxtRows& rows) const;
    bool LoadData(const TXmlElement& root, TTxtRows& rows);
    bool OpenDocument();
    void WriteHeader(TXmlElement& root) const;
    void WriteData(TXmlElement& root) const;
    void WriteGraphSettings(TXmlElement& root) const;
};

}  // namespace qv
