#pragma once

// What every calculation stage does with the charts it adds to a root: a
// child placed in a section, a serie of a kind in it, a failure recorded on
// the child, and numbers that are stored only when they are finite.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "series/time_serie.h"

namespace qv {

// The problem texts the stages show instead of a failed chart.
inline constexpr const char* kCalcProblem = "Calc problem.";
inline constexpr const char* kFewValuesInOriginal =
    "A lot of values for this calculation in original serie.";
inline constexpr const char* kFewValuesInFirstDifference =
    "A lot of values for this calculation in 1st difference serie.";
inline constexpr const char* kRegressionProblem = "Problem with regression calculation.";

// A new child of the root in slot 1 of the section with the order.
TTimeSerie& AddSectionChild(TTimeSerie& root, int section, int order);
// A child that also takes the root's X values, labels and weights.
TTimeSerie& AddAxisChild(TTimeSerie& root, int section, int order);
// A new serie of the kind with the formula text, appended to the chart.
TDataSerie& AddKindSerie(TTimeSerie& child, int kind, const std::string& formula = "");
// The chart's calculation failed: the flag and the text shown instead of it.
void MarkProblem(TTimeSerie& child, const std::string& text);
// The number, or null when it is not finite (an overflow, a 0/0).
Value FiniteOrNull(double x);

// Asks the variable for every statistic it keeps once computed, so that
// tasks running side by side afterwards only read them.
void KeepStatistics(const TVariable& v);

// Runs `fill`, which fills the child and returns false when its calculation
// fails; a failure or an error raised by `fill` marks the child with
// `problem` (the error is kept in the error log). The child is then completed
// with EndAction. Returns whether the calculation succeeded.
template <class F>
bool CompleteChild(TTimeSerie& child, const std::string& problem, F&& fill) {
    bool done = false;
    try {
        done = fill();
    } catch (const std::exception& e) {
        child.AppendError(e.what(), child.DisplayName());
        done = false;
    }
    if (!done) MarkProblem(child, problem);
    child.EndAction();
    return done;
}

// The charts of a stage are added in their order; their values are filled
// and completed afterwards on every core, each fill writing only its chart.
class TChartFills {
  public:
    void Add(std::function<void()> fill) { fFills.push_back(std::move(fill)); }
    // Runs the fills added and forgets them.
    void Run();

  private:
    std::vector<std::function<void()>> fFills;
};

}  // namespace qv
