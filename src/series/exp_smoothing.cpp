#include "series/exp_smoothing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/one_step_errors.h"
#include "series/stage_child.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "settings/smoothing_grid.h"
#include "stat/smoothing_recursions.h"

namespace qv {
namespace {

constexpr double kSaneRangeFactor = 10;
constexpr const char* kDivergentFit =
    "The fit left the range of the data (more than ten times its range away): the model "
    "diverged.";
constexpr const char* kSimpleFormula = "alpha*Yt + (1-alpha)ExpSmoothValue_t-1";
constexpr const char* kDoubleFormula = "((2+(1-alpha)/alpha)*S1) - ((1+(1-alpha)/aplha)*S2)";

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

// What every model of one stage run is fitted on: the original values with
// nulls as 0. Shared with the fitted values let go, which are made from it again.
struct TSmoothingInput {
    std::vector<double> y;
    int n = 0;
    double mean = 0;
    // Whether the original serie can be smoothed at all.
    bool usable = false;
};

// The charts are added in grid order first; the models are then fitted on
// every core, each into its own chart. A chart keeps what its measures,
// forecast and limits need; its fitted values are let go, made again when
// they are read (the fit is exact and cheap).
class TSmoothingRun {
  public:
    using TInput = std::shared_ptr<const TSmoothingInput>;
    // Fits a model: the fitted values into `out` (one per point), the final
    // state into the serie; false when the method fails.
    using TFit = std::function<bool(const TSmoothingInput& in, double* out, TDataSerie& model)>;
    // Fits models[0 … count−1] at once: as TFit for each, its success in ok[i].
    using TGroupFit = std::function<void(const TSmoothingInput& in, double* const* out,
                                         TDataSerie* const* models, int count, bool* ok)>;

    explicit TSmoothingRun(TTimeSerie& root) : fRoot(root) {
        const TVariable& original = root.OriginalSerie()->Values;
        auto input = std::make_shared<TSmoothingInput>();
        input->n = original.Count();
        input->y.assign(size_t(input->n), 0.0);
        for (int i = 0; i < input->n; ++i)
            if (original.IsNumberAt(i)) input->y[size_t(i)] = original.Numbers()[size_t(i)];
        input->usable = input->n >= 2 && original.IsNumberAt(0);
        input->mean = original.GetMean();
        fInput = std::move(input);
        SetSaneRange(original);
    }

    // A new child in `section` at `order` holding the model serie (returned)
    // and then an original copy, on the root's axis and weights. `fit` runs
    // in FitAll (the first fitted value made null when `firstNull`).
    TDataSerie& NewModel(int section, int order, TSerieKind kind, std::string name,
                         const char* formula, TFit fit, bool firstNull = false) {
        TDataSerie& model = NewChart(section, order, kind, std::move(name), formula);
        fPlanned.push_back(
            {{&model},
             std::make_shared<const TGroupFit>(
                 [fit = std::move(fit)](const TSmoothingInput& in, double* const* out,
                                        TDataSerie* const* models, int,
                                        bool* ok) { ok[0] = fit(in, out[0], *models[0]); }),
             firstNull});
        return model;
    }

    // The chart of a model fitted with others by FitGroup.
    TDataSerie& NewChart(int section, int order, TSerieKind kind, std::string name,
                         const char* formula) {
        TTimeSerie& child = fRoot.AddChild();
        child.SectionSlots[0] = {TSectionCode(section), order};
        fRoot.CopyAxisFromRoot(child);
        fRoot.CopyWeightsFromRoot(child);
        TDataSerie& model = child.DataSeries.Add();
        model.Kind = kind;
        model.Name = std::move(name);
        model.Formula = formula;
        fRoot.AddOriginalCopy(child);
        return model;
    }

    // Fits the models (charts of NewChart) in FitAll, kSmoothingLanes at a time.
    void FitGroups(const std::vector<TDataSerie*>& models, TGroupFit fit) {
        const auto shared = std::make_shared<const TGroupFit>(std::move(fit));
        for (size_t first = 0; first < models.size(); first += kSmoothingLanes) {
            const size_t last = std::min(models.size(), first + kSmoothingLanes);
            fPlanned.push_back(
                {{models.begin() + long(first), models.begin() + long(last)}, shared, false});
        }
    }

    // Fits every model added since the last call and completes its chart.
    void FitAll() {
        RunTasks(static_cast<int>(fPlanned.size()), [this](int i) {
            const TPlanned& planned = fPlanned[size_t(i)];
            const size_t count = planned.models.size();
            const std::unique_ptr<bool[]> ok(new bool[count]());
            std::vector<std::vector<double>> out =
                Fit(*fInput, *planned.fit, planned.models.data(), count, ok.get());
            for (size_t m = 0; m < count; ++m)
                Finish(planned, *planned.models[m], std::move(out[m]), ok[m]);
        });
        fPlanned.clear();
    }

  private:
    struct TPlanned {
        std::vector<TDataSerie*> models;
        std::shared_ptr<const TGroupFit> fit;
        bool firstNull;
    };

    // The fitted values of models[0 … count−1], fitted together.
    static std::vector<std::vector<double>> Fit(const TSmoothingInput& in, const TGroupFit& fit,
                                                TDataSerie* const* models, size_t count, bool* ok) {
        // Each model's values zeroed in place (not copies of one zeroed vector).
        std::vector<std::vector<double>> out(count);
        std::vector<double*> outs;
        for (auto& o : out) {
            o.resize(size_t(in.n));
            outs.push_back(o.data());
        }
        fit(in, outs.data(), models, static_cast<int>(count), ok);
        return out;
    }

    // A model's fitted values: `out`, the first one null when `firstNull`.
    static TVariable FittedValues(std::vector<double> out, bool firstNull) {
        if (!firstNull) return TVariable::OfNumbers(std::move(out));
        TVariable values;
        values.Reserve(static_cast<int>(out.size()));
        values.Add(kNull);
        values.AddNumbers(out.data() + 1, static_cast<int>(out.size()) - 1);
        return values;
    }

    // The model's fitted values made again: fitted alone, on a stand-in with
    // its parameters (a model fitted with others comes out to the bit as alone).
    static std::function<TVariable()> Refit(const TInput& input, const TPlanned& planned,
                                            const TDataSerie& model) {
        return [input, fit = planned.fit, firstNull = planned.firstNull, alpha = model.Alpha,
                beta = model.Beta, gamma = model.Gamma] {
            TDataSerie standIn(nullptr);
            standIn.Alpha = alpha;
            standIn.Beta = beta;
            standIn.Gamma = gamma;
            TDataSerie* models[] = {&standIn};
            bool ok = false;
            std::vector<std::vector<double>> out = Fit(*input, *fit, models, 1, &ok);
            return FittedValues(std::move(out[0]), firstNull);
        };
    }

    // Completes the model's chart: the fitted values when the method succeeded
    // (let go once its measures are taken), else the problem text.
    void Finish(const TPlanned& planned, TDataSerie& model, std::vector<double> out,
                bool succeeded) const {
        TTimeSerie& child = *model.GetTimeSerie();
        const int first = planned.firstNull ? 1 : 0;
        const bool sane = succeeded && StaysInSaneRange(out, first);
        if (succeeded && !sane) {
            child.AppendError(kDivergentFit, model.DisplayName());
            MarkProblem(child, kDivergentFit);
        } else if (succeeded) {
            model.Values = FittedValues(std::move(out), planned.firstNull);
            model.OneStepSquares = OneStepSquaredErrorPair(model, fRoot.OriginalSerie()->Values);
        } else {
            MarkProblem(child, kCalcProblem);
        }
        child.EndAction();
        if (sane) model.Values.Defer(Refit(fInput, planned, model));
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
        for (int i = first; i < fInput->n; ++i) {
            const double v = out[size_t(i)];
            if (!(v >= fSaneLow && v <= fSaneHigh)) return false;
        }
        return true;
    }

    TTimeSerie& fRoot;
    double fSaneLow = -std::numeric_limits<double>::infinity();
    double fSaneHigh = std::numeric_limits<double>::infinity();
    TInput fInput;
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
        const auto fit = [alpha, initial](const TSmoothingInput& in, double* out, TDataSerie&) {
            if (!in.usable) return false;
            const double first = initial == 0 ? 0.0 : initial == 2 ? in.mean : in.y[0];
            return SimpleSmoothing(in.y.data(), in.n, alpha, first, out);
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
        const auto fit = [alpha, brownMean](const TSmoothingInput& in, double* out, TDataSerie&) {
            if (!in.usable) return false;
            const double first = brownMean ? in.mean : in.y[0];
            return BrownSmoothing(in.y.data(), in.n, alpha, first, out);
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
        const auto fit = [alpha](const TSmoothingInput& in, double* out, TDataSerie& model) {
            TFinalState state;
            if (!in.usable || !DoubleSmoothing(in.y.data(), in.n, alpha, out, state)) return false;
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
    std::vector<TDataSerie*> models;
    int order = 0;
    for (const double alpha : holt[0])
        for (const double beta : holt[1]) {
            TDataSerie& model = run.NewChart(
                Section::Holt, ++order, SerieKind::Holt,
                "Holt's double exponential smoothing(" + Parameters({alpha, beta}), "");
            model.Alpha = alpha;
            model.Beta = beta;
            models.push_back(&model);
        }
    run.FitGroups(models, [](const TSmoothingInput& in, double* const* out,
                             TDataSerie* const* models, int count, bool* ok) {
        if (!in.usable) return;
        TSmoothingParameters parameters[kSmoothingLanes];
        for (int m = 0; m < count; ++m) parameters[m] = {models[m]->Alpha, models[m]->Beta, 0};
        TFinalState state[kSmoothingLanes];
        HoltLanes(in.y.data(), in.n, parameters, count, out, state, ok);
        for (int m = 0; m < count; ++m)
            if (ok[m]) KeepState(*models[m], state[m]);
    });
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
    std::vector<TDataSerie*> models;
    int order = 0;
    for (const double alpha : grid[0])
        for (const double beta : grid[1])
            for (const double gamma : grid[2]) {
                TDataSerie& model = run.NewChart(
                    Section::HoltWinters, ++order, SerieKind::HoltWinters,
                    "Holt-Winters triple exponential smoothing(" + Parameters({alpha, beta, gamma}),
                    "");
                model.Alpha = alpha;
                model.Beta = beta;
                model.Gamma = gamma;
                models.push_back(&model);
            }
    const auto fit = [period](const TSmoothingInput& in, double* const* out,
                              TDataSerie* const* models, int count, bool* ok) {
        if (!in.usable || period <= 0) return;
        TSmoothingParameters parameters[kSmoothingLanes];
        for (int m = 0; m < count; ++m)
            parameters[m] = {models[m]->Alpha, models[m]->Beta, models[m]->Gamma};
        TFinalState state[kSmoothingLanes];
        std::vector<double> ring[kSmoothingLanes];
        HoltWintersLanes(in.y.data(), in.n, period, parameters, count, out, state, ring, ok);
        for (int m = 0; m < count; ++m) {
            if (!ok[m]) continue;
            KeepState(*models[m], state[m]);
            // The last `period` indices in time order: time t sits in slot (t − 1) mod s.
            for (int t = std::max(1, in.n - period + 1); t <= in.n; ++t)
                models[m]->SeasonalFactors.Add(ring[m][size_t((t - 1) % period)]);
        }
    };
    run.FitGroups(models, fit);
    run.FitAll();
}

}  // namespace qv
