/*
 * Recalculates the charts of one section, keeping the previous results so that they can be put
 * back when the run fails or stops. StageOf maps a section code to the stage to run and the
 * sections whose charts the stage replaces. The constructor sets aside those charts, every chart's
 * forecast, and the project's order, evaluation and summary. Run performs the stage, the
 * prediction, then the order and summary trees. Finish keeps the new results, and Restore
 * reinstates the old ones along with the previous setup. RecalculateSection drives all of this
 * under the project's progress sink.
 */
#include "project/section_recalculation.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "base/progress_sink.h"
#include "project/project.h"
#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/partial_sums.h"
#include "series/periodogram.h"
#include "series/prediction.h"
#include "series/regressions.h"
#include "series/section_code.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {
namespace {

// The stage a section depends on and the sections whose charts it makes again.
struct TSectionStage {
    // Empty for a section without a stage.
    std::function<void(TProject&)> run;
    // Charts holding any of these sections are set aside before the stage runs.
    std::vector<int> replaced;
};

TSectionStage StageOf(int code) {
    // Wraps a stage that works on the root serie as a step on the project.
    const auto onRoot = [](void (*stage)(TTimeSerie&)) {
        return [stage](TProject& p) { stage(*p.RootTimeSerie()); };
    };
    // Paired codes share one stage and replace each other's charts.
    if (code == Section::ExpSmoothing || code == Section::Brown)
        return {onRoot(CalcSimpleExpSmoothing), {Section::ExpSmoothing, Section::Brown}};
    if (code == Section::Regression)
        return {onRoot(CalcRegressions), {Section::Regression, Section::RegressionResiduals}};
    if (code == Section::PartialSums) return {onRoot(CalcPartialSums), {Section::PartialSums}};
    if (code == Section::Periodogram) return {onRoot(CalcPeriodogram), {Section::Periodogram}};
    if (code == Section::DoubleExpSmoothing || code == Section::Holt)
        return {onRoot(CalcDoubleExpSmoothing), {Section::DoubleExpSmoothing, Section::Holt}};
    if (code == Section::HoltWinters)
        return {onRoot(CalcSeasonalSmoothing), {Section::HoltWinters}};
    // The AR codes are consecutive: Ar3 gives p = 3. Each code replaces only its own chart.
    if (code >= Section::Ar1 && code <= Section::Ar5) {
        const int p = code - Section::Ar1 + 1;
        return {[p](TProject& project) { CalcAR(*project.RootTimeSerie(), p, project.Setup); },
                {code}};
    }
    if (code >= Section::Ma1 && code <= Section::Ma5) {
        const int q = code - Section::Ma1 + 1;
        return {[q](TProject& project) { CalcMA(*project.RootTimeSerie(), q, project.Setup); },
                {code}};
    }
    // ARMA codes are found by trying every p and q from 1 to 3.
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q)
            if (code == ArmaSectionCode(p, q))
                return {[p, q](TProject& project) {
                            CalcARMA(*project.RootTimeSerie(), p, q, project.Setup);
                        },
                        {code}};
    // An empty `run` is what makes SectionHasStage false.
    return {};
}

}  // namespace

bool SectionHasStage(int code) {
    return static_cast<bool>(StageOf(code).run);
}

TSectionRecalculation::TSectionRecalculation(TProject& project, int code)
    : fProject(project), fCode(code) {
    // Without a root or a stage, nothing is set aside and Run returns false.
    fApplies = project.RootTimeSerie() && SectionHasStage(code);
    if (fApplies) SetAside();
}

TSectionRecalculation::~TSectionRecalculation() {
    // Neither finished nor restored (an error on the way): what the run made stays.
    if (fOpen) Finish();
}

void TSectionRecalculation::SetAside() {
    TTimeSerie& root = *fProject.RootTimeSerie();
    TTimeSeries& children = *root.Children;
    // The section codes whose charts this recalculation replaces.
    const std::vector<int> replaced = StageOf(fCode).replaced;
    // Taken out before the stage runs, so that the stage finds nothing to free.
    for (int i = 0; i < children.Count(); ++i) {
        const TTimeSerie& t = children[i];
        const bool goes = std::any_of(replaced.begin(), replaced.end(),
                                      [&t](int section) { return t.HoldsSection(section); });
        // Indexes are collected in ascending order.
        if (goes) fCharts.push_back({i, nullptr});
    }
    // Charts are released from the highest index down so the lower indexes stay valid. Restore
    // inserts them in ascending order, putting each back at its old index. Example: charts at 1
    // and 3 are released as 3 then 1 and reinserted at 1 then 3.
    for (auto it = fCharts.rbegin(); it != fCharts.rend(); ++it)
        it->chart = children.Release(children[it->index]);
    // The remaining charts are recorded, so that Restore can tell them apart from charts the run
    // adds.
    for (const auto& child : children) fKept.push_back(child.get());
    // The forecast rewrites every chart's forecast: the present ones are kept aside whole.
    TTimeSeries::ForEachTimeSerie(root, [this](TTimeSerie& t) {
        // The swaps leave each chart with an empty forecast and keep its old one whole.
        TKeptForecast& kept = fForecasts.emplace_back(TKeptForecast{&t, {}, {}, TDataSeries(&t)});
        std::swap(kept.x, t.ForecastX);
        std::swap(kept.weights, t.ForecastWeights);
        std::swap(kept.series, t.ForecastSeries);
        return false;
    });
    // Order and evaluation are copied; the summary is moved out and reset.
    fOrder = fProject.Order;
    fEvaluation = fProject.Evaluation;
    fSummary = std::move(fProject.Summary);
    fProject.Summary = TProjectSummary{};
    // Marks that Finish or Restore is still due.
    fOpen = true;
}

bool TSectionRecalculation::Run(IProgressSink& progress) {
    if (!fApplies) return false;
    const std::function<void()> steps[kSteps] = {
        [this] { StageOf(fCode).run(fProject); },
        [this] { CalcPrediction(*fProject.RootTimeSerie()); },
        [this] {
            fProject.CalculateOrder();
            fProject.FillSummaryTrees();
        },
    };
    // Stop is checked before each step and once more after the last one. Each step advances the
    // progress by one.
    for (const auto& step : steps) {
        if (progress.StopRequested()) return false;
        progress.StepProgress(kRecalculationInProgress);
        step();
    }
    return !progress.StopRequested();
}

void TSectionRecalculation::Restore(const TSetup& previous) {
    // Does nothing when nothing was set aside or after Finish; a second call does nothing either.
    if (!fOpen) return;
    fOpen = false;
    TTimeSerie& root = *fProject.RootTimeSerie();
    TTimeSeries& children = *root.Children;
    // Removed from the end, so lower indexes stay valid.
    for (int i = children.Count() - 1; i >= 0; --i)
        if (std::find(fKept.begin(), fKept.end(), &children[i]) == fKept.end())
            children.Remove(children[i]);
    // Inserted in ascending index order, which restores the old positions.
    for (TSetAside& aside : fCharts) children.Insert(aside.index, std::move(aside.chart));
    fCharts.clear();
    for (TKeptForecast& kept : fForecasts) {
        TTimeSerie& t = *kept.chart;
        t.ForecastX = std::move(kept.x);
        t.ForecastWeights = std::move(kept.weights);
        std::swap(t.ForecastSeries, kept.series);
    }
    fForecasts.clear();
    fProject.Order = std::move(fOrder);
    fProject.Evaluation = std::move(fEvaluation);
    fProject.Summary = std::move(fSummary);
    // The setup from before the change is copied back as well.
    previous.CopyTo(fProject.Setup);
}

void TSectionRecalculation::Finish() {
    // Keeps what the run made and drops the forecasts and charts set aside.
    fOpen = false;
    fCharts.clear();
    fForecasts.clear();
}

bool RecalculateSection(TProject& project, int code, const TSetup& previous) {
    // The constructor has already set the old results aside.
    TSectionRecalculation recalculation(project, code);
    if (!recalculation.Applies()) return false;
    IProgressSink& progress = project.Context().Progress;
    progress.ShowProgress(kRecalculationInProgress);
    // One more step than Run makes.
    progress.SetProgressSteps(TSectionRecalculation::kSteps + 1);
    bool done = false;
    try {
        progress.RunWork([&] { done = recalculation.Run(progress); }, true);
    } catch (...) {
        recalculation.Restore(previous);
        progress.HideProgress();
        throw;
    }
    // A stop asked for after the last step still counts: nothing was shown yet.
    done = done && !progress.StopRequested();
    // A stopped or failed run is rolled back, a finished one kept.
    if (done)
        recalculation.Finish();
    else
        recalculation.Restore(previous);
    progress.HideProgress();
    return done;
}

}  // namespace qv
