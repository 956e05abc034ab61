#include "series/prediction.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "base/task_pool.h"
#include "series/deferred_forecast.h"
#include "series/forecast_range.h"
#include "series/model.h"
#include "series/model_forecast.h"
#include "series/prediction_interval.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Step j of a trend forecast from the final level and trend.
double TrendValue(double level, double trend, int j) {
    return level + j * trend;
}

// The forecast serie's kind for a model serie; 0 for a serie that is not forecast.
int ForecastKind(const TDataSerie& serie) {
    if (serie.HasRegression()) return SerieKind::RegressionPrediction;
    switch (serie.Kind) {
        case SerieKind::ExpSmoothing:
            return SerieKind::ExpSmoothingPrediction;
        case SerieKind::Brown:
            return SerieKind::BrownPrediction;
        case SerieKind::DoubleExpSmoothing:
            return SerieKind::DoubleExpPrediction;
        case SerieKind::Holt:
            return SerieKind::HoltPrediction;
        case SerieKind::HoltWinters:
            return SerieKind::HoltWintersPrediction;
        case SerieKind::Ar:
            return SerieKind::ArPrediction;
        case SerieKind::Ma:
            return SerieKind::MaPrediction;
        case SerieKind::Arma:
            return SerieKind::ArmaPrediction;
        case SerieKind::Ets:
            return SerieKind::EtsPrediction;
        case SerieKind::Arima:
            return SerieKind::ArimaPrediction;
        default:
            return 0;
    }
}

// The forecast serie with the model's parameters.
TDataSerie& AddForecastSerie(TTimeSerie& t, const TDataSerie& model, int kind) {
    TDataSerie& forecast = t.ForecastSeries.Add();
    forecast.Kind = static_cast<TSerieKind>(kind);
    if (kind == SerieKind::RegressionPrediction) return forecast;
    forecast.Formula = model.Formula;
    if (kind == SerieKind::ArPrediction || kind == SerieKind::MaPrediction ||
        kind == SerieKind::ArmaPrediction || kind == SerieKind::ArimaPrediction) {
        forecast.ArOrder = model.ArOrder;
        forecast.MaOrder = model.MaOrder;
        return forecast;
    }
    forecast.Alpha = model.Alpha;
    if (kind == SerieKind::HoltPrediction || kind == SerieKind::HoltWintersPrediction)
        forecast.Beta = model.Beta;
    if (kind == SerieKind::HoltWintersPrediction) forecast.Gamma = model.Gamma;
    return forecast;
}

// Appends the forecast points of a smoothing model after its anchor; the X
// value of point j is always the range's j-th.
class TForecastBuilder {
  public:
    TForecastBuilder(const TTimeSerie& root, const TDataSerie& model, TDataSerie& forecast)
        : fRoot(root), fModel(model), fForecast(forecast), fF(root.ForecastRange->XValues) {}

    // False when a value is not a finite number. The points follow the
    // anchor in the forecast serie.
    bool Build() {
        const bool built = BuildPoints();
        fForecast.Values.AddNumbers(fPoints.data(), static_cast<int>(fPoints.size()));
        return built;
    }

  private:
    bool BuildPoints() {
        switch (fModel.Kind) {
            case SerieKind::ExpSmoothing:
                return fF.Count() == 0 || Add(LastOrZero());
            case SerieKind::Brown:
                return fF.Count() == 0 || Add(Brown());
            case SerieKind::DoubleExpSmoothing:
            case SerieKind::Holt:
                return Trend(fF.Count());
            case SerieKind::HoltWinters:
                return Trend(std::min(fF.Count(), fModel.SeasonalFactors.Count()));
            default:
                return true;
        }
    }

    // The model's last value, a null as 0; read without the others, which
    // a smoothing model may have let go.
    double LastOrZero() const {
        const Value last = fModel.Values.GetLast();
        return last.IsNumber() ? last.AsNumber() : 0.0;
    }

    bool Add(double y) {
        if (!std::isfinite(y)) return false;
        fPoints.push_back(y);
        return true;
    }

    double Brown() const {
        const TVariable& original = fRoot.OriginalSerie()->Values;
        const double y = original.Count() > 0 ? original.GetValueOrZero(original.Count() - 1) : 0;
        return fModel.Alpha * y + (1 - fModel.Alpha) * LastOrZero();
    }

    // L + j·T, times the j-th seasonal factor for Holt-Winters. A forecast
    // over the whole range is as long as the serie: room for it at once.
    bool Trend(int count) {
        fPoints.reserve(size_t(count));
        for (int j = 1; j <= count; ++j) {
            double y = TrendValue(fModel.Level, fModel.Trend, j);
            if (fModel.Kind == SerieKind::HoltWinters)
                y *= fModel.SeasonalFactors.GetValueOrZero(j - 1);
            if (!Add(y)) return false;
        }
        return true;
    }

    const TTimeSerie& fRoot;
    const TDataSerie& fModel;
    TDataSerie& fForecast;
    const TVariable& fF;
    std::vector<double> fPoints;
};

// The X values and weights of a forecast over the whole range on the root's
// axis: the anchor, then the range. Most forecasting charts are anchored
// where the root is: they hold these (or a window of them) instead of copies.
class TWholeRangeForecast {
  public:
    explicit TWholeRangeForecast(const TTimeSerie& root) : fRange(root.ForecastRange->XValues) {
        const int n = root.XValues->Count();
        if (n == 0) return;
        fX.Reserve(fRange.Count() + 1);
        fX.Add(root.XValues->GetValue(n - 1));
        for (int j = 0; j < fRange.Count(); ++j) fX.Add(fRange.GetValue(j));
        const Value weight = root.Weights->GetLast();
        fWeights.Reserve(fRange.Count() + 1);
        for (int j = 0; j <= fRange.Count(); ++j) fWeights.Add(weight);
    }

    // The chart's forecast X and weights: its anchor and the first `points`
    // values of the range.
    void Fill(TTimeSerie& t, int points) const {
        const Value anchor = t.XValues->GetValue(t.XValues->Count() - 1);
        const Value weight = t.Weights->GetLast();
        if (points < fX.Count() && SameNumber(anchor, fX.GetValue(0)) &&
            SameNumber(weight, fWeights.GetValue(0))) {
            t.ForecastX = fX.Window(0, points + 1);
            t.ForecastWeights = fWeights.Window(0, points + 1);
            return;
        }
        t.ForecastX.Add(anchor);
        for (int j = 0; j < points; ++j) t.ForecastX.Add(fRange.GetValue(j));
        for (int j = 0; j <= points; ++j) t.ForecastWeights.Add(weight);
    }

  private:
    // Numbers equal to the bit (0 and −0 are written differently).
    static bool SameNumber(const Value& a, const Value& b) {
        return a.IsNumber() && b.IsNumber() && a.AsNumber() == b.AsNumber() &&
               std::signbit(a.AsNumber()) == std::signbit(b.AsNumber());
    }

    const TVariable& fRange;
    TVariable fX, fWeights;
};

// What a double or Holt's smoothing forecast is made of: the anchor, the
// model's final level and trend, and what its limits take from the model.
class TTrendForecast {
  public:
    TTrendForecast(const TDataSerie& model, const TDataSerie& forecast)
        : fAnchor(forecast.Values.GetValue(0)),
          fSteps(forecast.Values.Count() - 1),
          fKind(model.Kind),
          fLevel(model.Level),
          fTrend(model.Trend),
          fAlpha(model.Alpha),
          fBeta(model.Beta),
          fSquares(model.OneStepSquares),
          fIntervalLevel(forecast.IntervalLevel) {}

    // Its values and limits are let go once made.
    static void Defer(const TDataSerie& model, TDataSerie& forecast) {
        DeferForecast(forecast, [made = TTrendForecast(model, forecast)](TDataSerie& into) {
            made.Make(into);
        });
    }

  private:
    // The forecast as CalcPrediction made it.
    void Make(TDataSerie& forecast) const {
        std::vector<double> points(static_cast<size_t>(fSteps));
        for (int j = 1; j <= fSteps; ++j) points[size_t(j - 1)] = TrendValue(fLevel, fTrend, j);
        forecast.Values.Add(fAnchor);
        forecast.Values.AddNumbers(points.data(), fSteps);
        TDataSerie model(nullptr);
        model.Kind = fKind;
        model.Alpha = fAlpha;
        model.Beta = fBeta;
        model.OneStepSquares = fSquares;
        AddSmoothingInterval(model, forecast, fIntervalLevel);
    }

    Value fAnchor;
    int fSteps;
    TSerieKind fKind;
    double fLevel, fTrend, fAlpha, fBeta;
    std::optional<TOneStepSquarePair> fSquares;
    double fIntervalLevel;
};

// The forecast of one model serie of the chart.
TForecastOutcome ForecastSerie(const TTimeSerie& root, TTimeSerie& t, const TDataSerie& model,
                               int kind, const TWholeRangeForecast& whole) {
    TDataSerie& forecast = AddForecastSerie(t, model, kind);
    const int n = t.XValues->Count();
    if (n == 0 || model.Values.Count() == 0) return TForecastOutcome::Built;
    forecast.Source = &model;
    forecast.Values.Add(model.Values.GetLast());
    forecast.ForecastFrom = n - 1;
    if (IsModelForecast(model)) {
        const TForecastOutcome outcome = AddModelForecast(root, t, model, forecast);
        if (outcome != TForecastOutcome::Failed) whole.Fill(t, forecast.Values.Count() - 1);
        return outcome;
    }
    TForecastBuilder builder(root, model, forecast);
    if (!builder.Build()) return TForecastOutcome::Failed;
    whole.Fill(t, forecast.Values.Count() - 1);
    // A root calculated for its models alone has its forecasts read at once.
    if (root.ModelsOnly) return TForecastOutcome::Built;
    const double level = root.Setup().Prediction_IntervalLevel / 100;
    AddSmoothingInterval(model, forecast, level, &root.OriginalSerie()->Values);
    // Their limits made again need the one-step errors kept at the fit.
    const bool trend = kind == SerieKind::DoubleExpPrediction || kind == SerieKind::HoltPrediction;
    if (trend && (model.OneStepSquares || forecast.IntervalLevel == 0))
        TTrendForecast::Defer(model, forecast);
    return TForecastOutcome::Built;
}

std::string EndsEarlyMessage(const std::string& model, int steps) {
    return "The forecast of " + model + " ends after " + std::to_string(steps) +
           " steps: the prediction limits of its multiplicative parts take too long to "
           "compute further.";
}

// Every chart's forecast, from the root; the notice of a model's own forecast
// that ended before the range did.
std::string ForecastChart(const TTimeSerie& root, TTimeSerie& t, const TWholeRangeForecast& whole) {
    std::string endedEarly;
    for (const auto& serie : t.DataSeries) {
        const int kind = ForecastKind(*serie);
        if (kind == 0) continue;
        t.ClearForecast();
        endedEarly.clear();
        if (t.CalcProblem) break;
        const TForecastOutcome outcome = ForecastSerie(root, t, *serie, kind, whole);
        if (outcome == TForecastOutcome::Failed) {
            t.ClearForecast();
            break;
        }
        if (outcome == TForecastOutcome::EndsEarly)
            endedEarly = EndsEarlyMessage(serie->Name, t.ForecastX.Count() - 1);
    }
    return endedEarly;
}

}  // namespace

void CalcPrediction(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    if (!root.ForecastRange) PreparePrediction(root);
    std::vector<TTimeSerie*> charts;
    TTimeSeries::ForEachTimeSerie(root, [&charts](TTimeSerie& t) {
        charts.push_back(&t);
        return false;
    });
    // The estimated models' forecasts take longest: handed out first, they
    // leave no core alone at the end.
    std::stable_partition(charts.begin(), charts.end(),
                          [](const TTimeSerie* t) { return t->Model && t->Model->Forecast; });
    const TWholeRangeForecast whole(root);
    std::vector<std::string> endedEarly(charts.size());
    // Each chart's forecast reads the root and writes only that chart.
    RunTasks(static_cast<int>(charts.size()), [&](int i) {
        TTimeSerie& t = *charts[size_t(i)];
        endedEarly[size_t(i)] = ForecastChart(root, t, whole);
    });
    for (const std::string& message : endedEarly)
        if (!message.empty()) root.Messages().ShowInformation(message);
}

std::string RangeText(const TForecastRange& range, const TValueFormat& format) {
    return RangeText(range.XValues, format);
}

std::string RangeText(const TVariable& x, const TValueFormat& format) {
    if (x.Count() == 0) return "";
    return FormatValue(x.GetFirst(), format) + " - " + FormatValue(x.GetLast(), format);
}

}  // namespace qv
