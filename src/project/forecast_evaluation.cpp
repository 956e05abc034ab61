#include "project/forecast_evaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/message_sink.h"
#include "base/progress_sink.h"
#include "project/calculation_pipeline.h"
#include "project/project.h"
#include "series/estimated_models.h"
#include "series/forecast_range.h"
#include "series/model.h"
#include "series/prediction.h"

namespace qv {
namespace {

constexpr int kMinFitted = 8;

std::vector<double> NumbersOrNaN(const TVariable& v, int from, int to) {
    std::vector<double> out;
    out.reserve(static_cast<size_t>(std::max(0, to - from)));
    for (int i = from; i < to; ++i)
        out.push_back(v.IsNumberAt(i) ? v.GetNumber(i) : std::numeric_limits<double>::quiet_NaN());
    return out;
}

// The chart's forecast (the anchor first) when it has points after the anchor.
const TVariable* ForecastOf(const TTimeSerie& chart) {
    if (chart.CalcProblem || chart.ForecastSeries.Empty()) return nullptr;
    const TVariable& v = chart.ForecastSeries[0].Values;
    return v.Count() > 1 ? &v : nullptr;
}

// The forecast after the anchor of a chart, as numbers (NaN for a null).
std::vector<double> ForecastValues(const TTimeSerie& chart) {
    const TVariable* v = ForecastOf(chart);
    return v ? NumbersOrNaN(*v, 1, v->Count()) : std::vector<double>();
}

// A project holding the root's first `m` values, its settings without the
// coefficients an earlier fit wrote into them, and messages kept to itself.
// Of its charts it keeps only the forecasts of those `wanted` (by key).
class TPrefixRun {
  public:
    TPrefixRun(const TProject& project, int m, const std::set<std::string>& wanted)
        : fContext{project.Context().GlobalSetup,
                   fMessages,
                   fProgress,
                   project.Context().Tables,
                   project.Context().Clock,
                   project.Context().AskSaveFileName},
          fProject(fContext),
          fWanted(wanted) {
        project.Setup.CopyTo(fProject.Setup);
        for (const TCoefficientListInfo& info : CoefficientLists())
            (fProject.Setup.*info.member).Clear();
        CopyRoot(*project.RootTimeSerie(), m);
        fProject.Refitting = true;
        fProject.ArimaToRefit = AutomaticArimaModel(*project.RootTimeSerie());
        fProject.EtsToRefit = StateSpaceSmoothingModel(*project.RootTimeSerie());
    }

    // The forecast of the first chart with the key (after the anchor); empty when none.
    std::vector<double> Forecast(const std::string& key) const {
        const auto found = fForecasts.find(key);
        return found == fForecasts.end() ? std::vector<double>() : found->second;
    }

    // The model stages, forecasting the root's X values m … end − 1.
    void Run(const TTimeSerie& full, int m, int end) {
        TTimeSerie& root = *fProject.RootTimeSerie();
        root.ForecastRange = std::make_unique<TForecastRange>(&root);
        TForecastRange& range = *root.ForecastRange;
        const TVariable& x = *full.XValues;
        range.StepCount = end - m - 1;
        range.Start = x.IsNumberAt(m) ? x.GetNumber(m) : 0;
        range.XValues.Clear();
        for (int i = m; i < end; ++i) range.XValues.Add(x.GetValue(i));
        RunModelStages(fProject, [this] { KeepForecasts(); });
    }

  private:
    // After each stage its charts forecast at once, the forecasts wanted are
    // kept and the charts go (no model stage reads another stage's charts,
    // and a chart's forecast reads only the root and the charts of its
    // stage), so that the run never holds more than one stage's charts beside
    // the project it checks. The prediction stage itself then finds no charts
    // left.
    void KeepForecasts() {
        TTimeSerie& root = *fProject.RootTimeSerie();
        if (root.Children->Count() == 0) return;
        CalcPrediction(root);
        // As a search by key from the root would find them: the first of a key.
        TTimeSeries::ForEachTimeSerie(root, [this](TTimeSerie& chart) {
            const std::string key = chart.GetKey();
            if (fWanted.contains(key) && !fForecasts.contains(key))
                fForecasts.emplace(key, ForecastValues(chart));
            return false;
        });
        root.Children->Clear();
    }

    void CopyRoot(const TTimeSerie& from, int m) {
        TTimeSerie& root = fProject.TimeSeries.Add();
        root.ModelsOnly = true;
        root.SectionSlots = from.SectionSlots;
        root.IsSeasonal = from.IsSeasonal;
        root.SeasonalMask = from.SeasonalMask;
        root.SeasonalPeriodLength = from.SeasonalPeriodLength;
        root.SeasonalFrequency = from.SeasonalFrequency;
        // The first m items, sharing the project's storage.
        const auto prefix = [m](const TVariable& source, TVariable& target) {
            target = source.Window(0, std::min(m, source.Count()));
        };
        prefix(*from.XValues, root.XValues.Edit());
        prefix(*from.Weights, root.Weights.Edit());
        prefix(*from.SeasonalKeys, root.SeasonalKeys.Edit());
        prefix(*from.SeasonIndexes, root.SeasonIndexes.Edit());
        prefix(*from.SeasonCycles, root.SeasonCycles.Edit());
        TDataSerie& original = root.DataSeries.Add();
        original.Kind = SerieKind::Original;
        original.Name = from.OriginalSerie()->Name;
        prefix(from.OriginalSerie()->Values, original.Values);
        root.RefreshCaptions();
    }

    TRecordingMessageSink fMessages;
    TNullProgressSink fProgress;
    TProjectContext fContext;
    TProject fProject;
    const std::set<std::string>& fWanted;
    std::map<std::string, std::vector<double>> fForecasts;
};

bool HasForecast(const TTimeSeries& series, const TOrderModel& model) {
    const TTimeSerie* chart = series.FindTimeSerie(model.TimeSerieKey);
    return chart && ForecastOf(*chart);
}

// A model whose criteria cover every value; AICc values over different
// counts of values do not compare.
bool FittedToAll(const TTimeSeries& series, const TOrderModel& model) {
    const TTimeSerie* chart = series.FindTimeSerie(model.TimeSerieKey);
    return !chart || !chart->Model || chart->Model->FitStart == 0;
}

double AICc(const TEvaluatedModel& m) {
    const Value& v = m.Model.Criterion(TOrderCriterion::AICc);
    return v.IsNumber() ? v.AsNumber() : std::numeric_limits<double>::infinity();
}

}  // namespace

int HoldOutLength(const TTimeSerie& root, const TSetup& setup) {
    const int n = root.XValues->Count();
    int h = setup.Prediction_HoldOut;
    if (h <= 0) h = root.SeasonPeriod() > 0 ? root.SeasonPeriod() : std::max(1, n / 10);
    return n - h >= std::max(kMinFitted, h) ? h : 0;
}

void TForecastEvaluation::Calculate(const TProject& project) {
    Clear();
    const TTimeSerie* root = project.RootTimeSerie();
    if (!root || !root->OriginalSerie()) return;
    for (int g = 0; g < kModelGroupCount; ++g)
        for (const TOrderModel& model : project.Order.Groups[static_cast<size_t>(g)].Models)
            if (HasForecast(project.TimeSeries, model))
                Models.push_back({static_cast<TModelGroup>(g), model, {}, kNull, false});

    const int n = root->XValues->Count();
    HoldOut = HoldOutLength(*root, project.Setup);
    if (HoldOut > 0 && !Models.empty()) {
        const TVariable& y = root->OriginalSerie()->Values;
        const int season = root->SeasonPeriod();
        const long long budget = std::max<long long>(1, kRefitBudget / std::max(1, n));
        const int room = n - HoldOut - kMinFitted + 1;
        const int origins = static_cast<int>(std::min<long long>({room, kMaxOrigins, budget}));
        std::set<std::string> wanted;
        for (const TEvaluatedModel& model : Models) wanted.insert(model.Model.TimeSerieKey);
        std::vector<double> sums(Models.size(), 0.0);
        std::vector<int> counts(Models.size(), 0);
        for (int k = 0; k < origins; ++k) {
            const int m = n - HoldOut - k;
            TPrefixRun run(project, m, wanted);
            run.Run(*root, m, m + HoldOut);
            const std::vector<double> train = NumbersOrNaN(y, 0, m);
            const std::vector<double> actual = NumbersOrNaN(y, m, m + HoldOut);
            const double scale = NaiveScale(train, season > 0 && m > season ? season : 1);
            for (size_t i = 0; i < Models.size(); ++i) {
                const std::vector<double> forecast = run.Forecast(Models[i].Model.TimeSerieKey);
                const TForecastAccuracy a = ForecastAccuracy(actual, forecast, scale);
                const bool whole = forecast.size() >= actual.size() && a.Points > 0;
                if (k == 0) {
                    Models[i].HoldOut = a;
                    Models[i].Covers = whole;
                }
                if (whole && a.MASE.IsNumber()) {
                    sums[i] += a.MASE.AsNumber();
                    ++counts[i];
                }
            }
        }
        Origins = origins;
        for (size_t i = 0; i < Models.size(); ++i)
            if (counts[i] == origins) Models[i].RollingMASE = sums[i] / origins;
    }

    Ranking.resize(Models.size());
    for (size_t i = 0; i < Ranking.size(); ++i) Ranking[i] = static_cast<int>(i);
    std::stable_sort(Ranking.begin(), Ranking.end(), [this](int a, int b) {
        const TEvaluatedModel& ma = Models[size_t(a)];
        const TEvaluatedModel& mb = Models[size_t(b)];
        if (ma.Covers != mb.Covers) return ma.Covers;
        const Value& va = ma.HoldOut.MASE;
        const Value& vb = mb.HoldOut.MASE;
        if (!va.IsNumber() || !vb.IsNumber()) return va.IsNumber() && !vb.IsNumber();
        return va.AsNumber() < vb.AsNumber();
    });

    // The family winners by AICc among the models checked out of sample. The
    // other forecasting models are fitted on likelihoods of different bases
    // (levels or differences), so each of them is a family of its own.
    std::vector<int> winners(kModelGroupCount, -1);
    for (size_t i = 0; i < Models.size(); ++i) {
        const TEvaluatedModel& m = Models[i];
        if (!std::isfinite(AICc(m)) || (HoldOut > 0 && !m.RollingMASE.IsNumber())) continue;
        if (m.Group == TModelGroup::Other) {
            winners.push_back(static_cast<int>(i));
            continue;
        }
        int& w = winners[static_cast<size_t>(m.Group)];
        if (w < 0 || AICc(m) < AICc(Models[size_t(w)])) w = static_cast<int>(i);
    }
    int byAICc = -1, byHoldOut = -1;
    for (int w : winners) {
        if (w < 0) continue;
        if (FittedToAll(project.TimeSeries, Models[size_t(w)].Model) &&
            (byAICc < 0 || AICc(Models[size_t(w)]) < AICc(Models[size_t(byAICc)])))
            byAICc = w;
        if (HoldOut > 0 && (byHoldOut < 0 || Models[size_t(w)].RollingMASE.AsNumber() <
                                                 Models[size_t(byHoldOut)].RollingMASE.AsNumber()))
            byHoldOut = w;
    }
    Recommended = HoldOut > 0 ? byHoldOut : byAICc;
    Confirmed = HoldOut > 0 && Recommended >= 0 && Recommended == byAICc;
}

}  // namespace qv
