/*
 * Lists the calculation stages of a time serie project once, in a static vector built on the first
 * call. Each stage carries its progress text, the setting that switches it, the work it runs on
 * the project, and whether it belongs to a refit. Most stages run one Calc function on the root
 * time serie through OnRoot. RunModelStages walks the list in order and runs only the refit stages
 * that have work and are switched on.
 */
#include "project/calculation_pipeline.h"

#include "project/project.h"
#include "series/autocorrelation.h"
#include "series/base_axis.h"
#include "series/base_statistics.h"
#include "series/box_jenkins.h"
#include "series/curves.h"
#include "series/differences.h"
#include "series/estimated_models.h"
#include "series/exp_smoothing.h"
#include "series/moving_smoothing.h"
#include "series/other_statistics.h"
#include "series/partial_sums.h"
#include "series/periodogram.h"
#include "series/prediction.h"
#include "series/regressions.h"
#include "series/seasonal_adjustment.h"
#include "series/transformations.h"

namespace qv {
namespace {

// Runs a stage on the root time serie when there is one.
std::function<void(TProject&)> OnRoot(void (*stage)(TTimeSerie&)) {
    // The stage pointer is captured by value, so the returned function outlives this call. A
    // project without a root time serie makes the function do nothing.
    return [stage](TProject& project) {
        if (TTimeSerie* root = project.RootTimeSerie()) stage(*root);
    };
}

}  // namespace

const std::vector<TCalculationStage>& CalculationStages() {
    using S = TStageSwitch;
    // Built on the first call and shared by every later caller; its order is the order
    // RunModelStages follows. Entries that give no fourth value keep refit = true.
    static const std::vector<TCalculationStage> stages = {
        {"Calc preparing..", S::Always, [](TProject& p) { p.PrepareNormalitySample(); }, false},
        {"Base statistical calculation..", S::Always, OnRoot(CalcBaseStatistics)},
        {"Base axis calculation..", S::Always, OnRoot(CalcBaseAxis)},
        // The periodogram fills this step, which had nothing to do: the steps stay as they were.
        {"Other base axis calculation..", S::Always, OnRoot(CalcPeriodogram), false},
        {"Other statistical calculation..", S::Always, OnRoot(CalcOtherStatistics), false},
        {"Differences..", S::Always, OnRoot(CalcDifferences), false},
        {"Transformations..", S::Always, OnRoot(CalcTransformations), false},
        {"Partial sums..", S::Always, OnRoot(CalcPartialSums), false},
        {"Moving smoothing..", S::Always, OnRoot(CalcMovingSmoothing), false},
        {"Simple exponential smoothing..", S::Always, OnRoot(CalcSimpleExpSmoothing)},
        {"Double exponential smoothing..", S::Always, OnRoot(CalcDoubleExpSmoothing)},
        {"Autocorrelation..", S::Always, OnRoot(CalcAutocorrelation), false},
        {"Box-Jenkins modelling..", S::BoxJenkins,
         [](TProject& p) {
             // The coefficients found are written back into the project's own settings.
             if (TTimeSerie* root = p.RootTimeSerie()) {
                 CalcBoxJenkins(*root, p.Setup);
                 // On a refit, automatic ARIMA runs again only when ArimaToRefit holds something;
                 // on a normal run it always runs.
                 if (!p.Refitting || p.ArimaToRefit) CalcAutomaticArima(*root, p.ArimaToRefit);
             }
         }},
        {"Regressions..", S::Always, OnRoot(CalcRegressions)},
        {"Seasonal adjustment..", S::Always, OnRoot(CalcSeasonalAdjustment), false},
        {"Seasonal smoothing..", S::Always,
         [](TProject& p) {
             // The estimated smoothing model joins the smoothing grids.
             if (TTimeSerie* root = p.RootTimeSerie()) {
                 CalcSeasonalSmoothing(*root);
                 // The state space smoothing follows the same rule, with EtsToRefit.
                 if (!p.Refitting || p.EtsToRefit) CalcStateSpaceSmoothing(*root, p.EtsToRefit);
             }
         }},
        {"Curves making..", S::Curves, OnRoot(CalcCurves), false},
        {"Prediction preparing..", S::Always, [](TProject& p) { p.PreparePredictionStage(true); },
         false},
        {"Prediction..", S::Always, OnRoot(CalcPrediction)},
        {"Hypothesis checking..", S::Always, [](TProject& p) { p.RunHypothesisTests(); }, false},
        {"View updating..", S::Always, {}},
    };
    return stages;
}

bool StageSwitchedOn(const TCalculationStage& stage, const TProject& project) {
    switch (stage.when) {
        case TStageSwitch::BoxJenkins:
            return project.Setup.Section_BoxJenkins;
        case TStageSwitch::Curves:
            return project.Setup.Section_Curves;
        case TStageSwitch::Always:
            break;
    }
    // Always, and any value the switch does not name, ends here as switched on.
    return true;
}

void RunModelStages(TProject& project, const std::function<void()>& afterStage) {
    for (const TCalculationStage& stage : CalculationStages()) {
        // Skipped: stages not marked refit, stages with no work such as the closing "View
        // updating.." entry, and stages whose section is switched off.
        if (!stage.refit || !stage.run || !StageSwitchedOn(stage, project)) continue;
        stage.run(project);
        // Called only after a stage that actually ran.
        if (afterStage) afterStage();
    }
}

}  // namespace qv
