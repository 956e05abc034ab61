#include "series/exp_smoothing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/stage_child.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "settings/smoothing_grid.h"

namespace qv {
namespace {

constexpr double kSaneRangeFactor = 10;
constexpr const char* kDivergentFit =
    "The fit left the range of the data (more than ten times its range away): the model "
    "diverged.";
constexpr const char* kSimpleFormula = "alpha*Yt + (1-alpha)ExpSmoothValue_t-1";
constexpr const char* kDoubleFormula = "((2+(1-alpha)/alpha)*S1) - ((1+(1-alpha)/aplha)*S2)";

// --- the recursions ---------------------------------------------------------
// Each reads y_1 … y_n (y[0] … y[n-1], nulls as 0), writes one fitted value per
// point into `out` and returns false as soon as a value is not a finite number.

struct TFinalState {
    double level = 0, trend = 0;
};

bool SimpleSmoothing(const double* y, int n, double alpha, double first, double* out) {
    double s = first;
    out[0] = s;
    for (int t = 1; t < n; ++t) {
        s = alpha * y[t] + (1 - alpha) * s;
        if (!std::isfinite(s)) return false;
        out[t] = s;
    }
    return true;
}

bool BrownSmoothing(const double* y, int n, double alpha, double first, double* out) {
    double s = first;
    out[0] = s;
    for (int t = 1; t < n; ++t) {
        s = alpha * y[t - 1] + (1 - alpha) * s;
        if (!std::isfinite(s)) return false;
        out[t] = s;
    }
    return true;
}

// Alpha weighs the previous smoothed values; the fitted value is the level
// plus one trend step: (2 + c)·S1 − (1 + c)·S2 with c = (1 − alpha)/alpha.
bool DoubleSmoothing(const double* y, int n, double alpha, double* out, TFinalState& state) {
    if (alpha == 0) return false;
    const double c = (1 - alpha) / alpha;
    double s1 = y[0], s2 = y[0];
    out[0] = y[0];
    for (int t = 1; t < n; ++t) {
        s1 = (1 - alpha) * y[t] + alpha * s1;
        s2 = (1 - alpha) * s1 + alpha * s2;
        const double fitted = (2 + c) * s1 - (1 + c) * s2;
        if (!std::isfinite(fitted)) return false;
        out[t] = fitted;
    }
    state.level = 2 * s1 - s2;
    state.trend = c * (s1 - s2);
    return std::isfinite(state.level) && std::isfinite(state.trend);
}

bool HoltSmoothing(const double* y, int n, double alpha, double beta, double* out,
                   TFinalState& state) {
    double level = y[0], trend = 0;
    out[0] = y[0];
    for (int t = 1; t < n; ++t) {
        const double forecast = level + trend;
        const double next = alpha * y[t] + (1 - alpha) * forecast;
        trend = beta * (next - level) + (1 - beta) * trend;
        level = next;
        if (!std::isfinite(level) || !std::isfinite(trend) || !std::isfinite(forecast))
            return false;
        out[t] = forecast;
    }
    state.level = level;
    state.trend = trend;
    return true;
}

// Multiplicative seasons of period s. The index of time t lives in slot
// (t − 1) mod s of a ring, so the slot read at t holds the index one period
// earlier; slots start at 1, which is both S_1 and the factor used while no
// index of a period earlier exists.
bool HoltWintersSmoothing(const double* y, int n, int s, double alpha, double beta, double gamma,
                          double* out, TFinalState& state, std::vector<double>& ring) {
    ring.assign(static_cast<size_t>(s), 1.0);
    double level = y[0], trend = 0;
    out[0] = y[0];
    int slot = 0;
    for (int t = 1; t < n; ++t) {
        slot = slot + 1 == s ? 0 : slot + 1;
        const double f = ring[size_t(slot)];
        if (f == 0) return false;
        const double forecast = level + trend;
        const double next = alpha * (y[t] / f) + (1 - alpha) * forecast;
        trend = beta * (next - level) + (1 - beta) * trend;
        level = next;
        const double index = gamma * (y[t] / level) + (1 - gamma) * f;
        const double fitted = forecast * f;
        if (!std::isfinite(level) || !std::isfinite(trend) || !std::isfinite(index) ||
            !std::isfinite(fitted))
            return false;
        ring[size_t(slot)] = index;
        out[t] = fitted;
    }
    state.level = level;
    state.trend = trend;
    return true;
}

// --- the grids --------------------------------------------------------------

// A parameter value as its text shows it (0.1 + 2·0.1 is kept as 0.3), unless
// that text would leave the grid's range.
double ShownValue(double value) {
    const auto shown = ParseFloat(FormatGeneral(value));
    return shown && *shown >= 0 && *shown < 1 ? *shown : value;
}

// The values of each parameter of a family, outermost first. With "only one
// model" each parameter keeps its first value when it lies in [0, 1); a grid
// beyond the model limit is cut down as the settings cut it.
std::vector<std::vector<double>> GridValues(const TSetup& setup, TSmoothingFamily family,
                                            bool onlyOne) {
    std::vector<TGridParameter> grid = setup.SmoothingGrid(family);
    std::vector<std::vector<double>> values(grid.size());
    if (onlyOne) {
        for (size_t i = 0; i < grid.size(); ++i)
            if (grid[i].first >= 0 && grid[i].first < 1) values[i].push_back(grid[i].first);
        return values;
    }
    if (GridModelCount(grid) > kMaxSmoothingModels) LimitGridModels(grid);
    for (size_t i = 0; i < grid.size(); ++i) {
        const long long count = GridValueCount(grid[i]);
        for (long long k = 0; k < count; ++k)
            values[i].push_back(ShownValue(GridValue(grid[i].first, grid[i].step, k)));
    }
    return values;
}

// --- the model charts -------------------------------------------------------

// What every model of one stage run shares: the original values with nulls
// as 0. The charts are added in grid order first; the models are then fitted
// on every core, each into its own chart.
class TSmoothingRun {
  public:
    // Fits a model: the fitted values into `out` (one per point), the final
    // state into the serie; false when the method fails.
    using TFit = std::function<bool(double* out, TDataSerie& model)>;

    explicit TSmoothingRun(TTimeSerie& root) : fRoot(root) {
        const TVariable& original = root.OriginalSerie()->Values;
        fN = original.Count();
        fY.assign(size_t(fN), 0.0);
        for (int i = 0; i < fN; ++i)
            if (original.IsNumberAt(i)) fY[size_t(i)] = original.Numbers()[size_t(i)];
        fUsable = fN >= 2 && original.IsNumberAt(0);
        fMean = original.GetMean();
        SetSaneRange(original);
    }

    const double* Y() const { return fY.data(); }
    int N() const { return fN; }
    double Mean() const { return fMean; }
    // Whether the original serie can be smoothed at all.
    bool Usable() const { return fUsable; }

    // A new child in `section` at `order` holding the model serie (returned)
    // and then an original copy, on the root's axis and weights. `fit` runs
    // in FitAll (the first fitted value made null when `firstNull`).
    TDataSerie& NewModel(int section, int order, TSerieKind kind, std::string name,
                         const char* formula, TFit fit, bool firstNull = false) {
        TTimeSerie& child = fRoot.AddChild();
        child.SectionSlots[0] = {TSectionCode(section), order};
        fRoot.CopyAxisFromRoot(child);
        fRoot.CopyWeightsFromRoot(child);
        TDataSerie& model = child.DataSeries.Add();
        model.Kind = kind;
        model.Name = std::move(name);
        model.Formula = formula;
        fRoot.AddOriginalCopy(child);
        fPlanned.push_back({&model, std::move(fit), firstNull});
        return model;
    }

    // Fits every model added since the last call and completes its chart.
    void FitAll() {
        RunTasks(static_cast<int>(fPlanned.size()), [this](int i) {
            const TPlanned& planned = fPlanned[size_t(i)];
            std::vector<double> out(size_t(fN), 0.0);
            const bool ok = planned.fit(out.data(), *planned.model);
            Finish(*planned.model, out, ok, planned.firstNull);
        });
        fPlanned.clear();
    }

  private:
    struct TPlanned {
        TDataSerie* model;
        TFit fit;
        bool firstNull;
    };

    // Completes the model's chart: the fitted values when the method succeeded
    // (the first one null when `firstNull`), else the problem text.
    void Finish(TDataSerie& model, const std::vector<double>& out, bool succeeded,
                bool firstNull) const {
        TTimeSerie& child = *model.GetTimeSerie();
        const int first = firstNull ? 1 : 0;
        if (succeeded && !StaysInSaneRange(out, first)) {
            child.AppendError(kDivergentFit, model.DisplayName());
            MarkProblem(child, kDivergentFit);
        } else if (succeeded) {
            TVariable& values = model.Values;
            values.Reserve(fN);
            if (firstNull) values.Add(kNull);
            values.AddNumbers(out.data() + first, fN - first);
        } else {
            MarkProblem(child, kCalcProblem);
        }
        child.EndAction();
    }

    // Ten times the data's range beyond either end of it (ten times the
    // level for constant data): a fit outside has diverged.
    void SetSaneRange(const TVariable& original) {
        const Value min = original.GetMin(), max = original.GetMax();
        if (!min.IsNumber() || !max.IsNumber()) return;
        const double low = min.AsNumber(), high = max.AsNumber();
        const double span = high > low ? high - low : std::max(1.0, std::fabs(high));
        fSaneLow = low - kSaneRangeFactor * span;
        fSaneHigh = high + kSaneRangeFactor * span;
    }
    bool StaysInSaneRange(const std::vector<double>& out, int first) const {
        for (int i = first; i < fN; ++i) {
            const double v = out[size_t(i)];
            if (!(v >= fSaneLow && v <= fSaneHigh)) return false;
        }
        return true;
    }

    TTimeSerie& fRoot;
    double fSaneLow = -std::numeric_limits<double>::infinity();
    double fSaneHigh = std::numeric_limits<double>::infinity();
    std::vector<double> fY;
    int fN = 0;
    double fMean = 0;
    bool fUsable = false;
    std::vector<TPlanned> fPlanned;
};

std::string Parameters(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) {
        if (!text.empty()) text += ',';
        text += FormatGeneral(v);
    }
    text += ')';
    return text;
}

bool Runnable(const TTimeSerie& root) {
    return !root.IsEmpty() && root.OriginalSerie();
}

// Keeps the final level and trend of a fitted model.
void KeepState(TDataSerie& model, const TFinalState& state) {
    model.Level = state.level;
    model.Trend = state.trend;
}

}  // namespace

void CalcSimpleExpSmoothing(TTimeSerie& root) {
    if (!Runnable(root)) return;
    root.DeleteSectionChildren(Section::ExpSmoothing);
    root.DeleteSectionChildren(Section::Brown);
    const TSetup& setup = root.Setup();
    TSmoothingRun run(root);

    const auto simple =
        GridValues(setup, TSmoothingFamily::Simple, setup.ExponentialSmoothing_OnlyOneModel);
    const int initial = setup.ExponentialSmoothing_FirstValueInitial;
    for (size_t k = 0; k < simple[0].size(); ++k) {
        const double alpha = simple[0][k];
        // A null first value counts as 0 in the recursion and stays null in the serie.
        const auto fit = [&run, alpha, initial](double* out, TDataSerie&) {
            if (!run.Usable()) return false;
            const double first = initial == 0 ? 0.0 : initial == 2 ? run.Mean() : run.Y()[0];
            return SimpleSmoothing(run.Y(), run.N(), alpha, first, out);
        };
        TDataSerie& model = run.NewModel(Section::ExpSmoothing, int(k), SerieKind::ExpSmoothing,
                                         "Exponential Smoothing(" + Parameters({alpha}),
                                         kSimpleFormula, fit, initial == 0);
        model.Alpha = alpha;
    }

    const auto brown =
        GridValues(setup, TSmoothingFamily::Brown, setup.ExponentialSmoothingBrown_OnlyOneModel);
    const bool brownMean = setup.ExponentialSmoothingBrown_FirstValueInitial == 1;
    for (size_t k = 0; k < brown[0].size(); ++k) {
        const double alpha = brown[0][k];
        const auto fit = [&run, alpha, brownMean](double* out, TDataSerie&) {
            if (!run.Usable()) return false;
            const double first = brownMean ? run.Mean() : run.Y()[0];
            return BrownSmoothing(run.Y(), run.N(), alpha, first, out);
        };
        TDataSerie& model = run.NewModel(Section::Brown, int(k), SerieKind::Brown,
                                         "Brown's exponential Smoothing(" + Parameters({alpha}),
                                         kSimpleFormula, fit);
        model.Alpha = alpha;
    }
    run.FitAll();
}

void CalcDoubleExpSmoothing(TTimeSerie& root) {
    if (!Runnable(root)) return;
    root.DeleteSectionChildren(Section::DoubleExpSmoothing);
    root.DeleteSectionChildren(Section::Holt);
    const TSetup& setup = root.Setup();
    TSmoothingRun run(root);

    const auto dbl =
        GridValues(setup, TSmoothingFamily::Double, setup.ExponentialSmoothingDouble_OnlyOneModel);
    for (size_t k = 0; k < dbl[0].size(); ++k) {
        const double alpha = dbl[0][k];
        const auto fit = [&run, alpha](double* out, TDataSerie& model) {
            TFinalState state;
            if (!run.Usable() || !DoubleSmoothing(run.Y(), run.N(), alpha, out, state))
                return false;
            KeepState(model, state);
            return true;
        };
        TDataSerie& model = run.NewModel(
            Section::DoubleExpSmoothing, int(k), SerieKind::DoubleExpSmoothing,
            "Double Exponential Smoothing(" + Parameters({alpha}), kDoubleFormula, fit);
        model.Alpha = alpha;
    }

    const auto holt = GridValues(setup, TSmoothingFamily::Holt,
                                 setup.ExponentialSmoothingDoubleHolt_OnlyOneModel);
    int order = 0;
    for (const double alpha : holt[0])
        for (const double beta : holt[1]) {
            const auto fit = [&run, alpha, beta](double* out, TDataSerie& model) {
                TFinalState state;
                if (!run.Usable() || !HoltSmoothing(run.Y(), run.N(), alpha, beta, out, state))
                    return false;
                KeepState(model, state);
                return true;
            };
            TDataSerie& model = run.NewModel(
                Section::Holt, ++order, SerieKind::Holt,
                "Holt's double exponential smoothing(" + Parameters({alpha, beta}), "", fit);
            model.Alpha = alpha;
            model.Beta = beta;
        }
    run.FitAll();
}

void CalcSeasonalSmoothing(TTimeSerie& root) {
    if (!Runnable(root) || !root.IsSeasonal) return;
    root.DeleteSectionChildren(Section::HoltWinters);
    const int period = root.SeasonPeriod();
    // Fewer than two cycles give no seasonal index to learn from (the
    // seasonal adjustment stage says so).
    if (period > 0 && !root.HasSeasonalCycles()) return;
    const TSetup& setup = root.Setup();
    TSmoothingRun run(root);

    const auto grid = GridValues(setup, TSmoothingFamily::HoltWinters,
                                 setup.ExponentialSmoothingTripleHoltWinters_OnlyOneModel);
    int order = 0;
    for (const double alpha : grid[0])
        for (const double beta : grid[1])
            for (const double gamma : grid[2]) {
                const auto fit = [&run, period, alpha, beta, gamma](double* out,
                                                                    TDataSerie& model) {
                    TFinalState state;
                    std::vector<double> ring;
                    if (!run.Usable() || period <= 0 ||
                        !HoltWintersSmoothing(run.Y(), run.N(), period, alpha, beta, gamma, out,
                                              state, ring))
                        return false;
                    KeepState(model, state);
                    // The last `period` indices in time order: time t sits in slot (t − 1) mod s.
                    for (int t = std::max(1, run.N() - period + 1); t <= run.N(); ++t)
                        model.SeasonalFactors.Add(ring[size_t((t - 1) % period)]);
                    return true;
                };
                TDataSerie& model = run.NewModel(
                    Section::HoltWinters, ++order, SerieKind::HoltWinters,
                    "Holt-Winters triple exponential smoothing(" + Parameters({alpha, beta, gamma}),
                    "", fit);
                model.Alpha = alpha;
                model.Beta = beta;
                model.Gamma = gamma;
            }
    run.FitAll();
}

}  // namespace qv
