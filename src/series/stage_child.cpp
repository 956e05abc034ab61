/*
 * Helpers that every calculation stage uses to add a chart under a root, put series in it and
 * record its failure. TChartFills collects the fill functions of a stage's charts and runs them
 * together once all the charts exist.
 */
#include "series/stage_child.h"

#include <cmath>

#include "base/task_pool.h"

namespace qv {

TTimeSerie& AddSectionChild(TTimeSerie& root, int section, int order) {
    TTimeSerie& child = root.AddChild();
    child.SectionSlots[0] = {static_cast<TSectionCode>(section), order};
    return child;
}

TTimeSerie& AddAxisChild(TTimeSerie& root, int section, int order) {
    TTimeSerie& child = AddSectionChild(root, section, order);
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    return child;
}

TDataSerie& AddKindSerie(TTimeSerie& child, int kind, const std::string& formula) {
    TDataSerie& serie = child.DataSeries.Add();
    serie.Kind = static_cast<TSerieKind>(kind);
    serie.Formula = formula;
    return serie;
}

void MarkProblem(TTimeSerie& child, const std::string& text) {
    child.CalcProblem = true;
    child.ProblemText = text;
}

void KeepStatistics(const TVariable& v) {
    // The results are discarded; each call only makes the variable compute and keep that
    // statistic.
    v.GetNullCount();
    v.GetNotNullCount();
    v.GetPositiveCount();
    v.GetZeroCount();
    v.GetNegativeCount();
    v.GetSum();
    v.GetMean();
    v.GetMin();
    v.GetMax();
    v.GetVariance();
    v.GetUnbiasedVariance();
}

Value FiniteOrNull(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

void TChartFills::Run() {
    // Each fill runs as its own task. The list is cleared afterwards, so a second Run does nothing
    // until new fills are added.
    RunTasks(static_cast<int>(fFills.size()), [this](int i) { fFills[size_t(i)](); });
    fFills.clear();
}

}  // namespace qv
