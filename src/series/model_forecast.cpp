#include "series/model_forecast.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "series/box_jenkins.h"
#include "series/deferred_forecast.h"
#include "series/model.h"
#include "series/prediction_interval.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

// What the forecast of one model serie is made from, by value, and its making.
class TModelForecast {
  public:
    TModelForecast(const TTimeSerie& root, const TTimeSerie& chart, const TDataSerie& model,
                   const Value& anchor)
        : fKind(model.Kind),
          fCurve(model.Regression),
          fAnchor(anchor),
          fRange(root.ForecastRange->XValues),
          fOriginal(root.OriginalSerie()->Values),
          fLevel(root.Setup().Prediction_IntervalLevel / 100),
          fLimits(!root.ModelsOnly) {
        if (chart.Model) {
            fAr = chart.Model->ArCoefficients;
            fMa = chart.Model->MaCoefficients;
            fPath = chart.Model->Forecast;
        }
        if (fKind == SerieKind::Ma) {
            fStart = fOriginal.GetMean();
        } else if (fKind == SerieKind::Arma) {
            const auto ar = FindModelSerie(root, SerieKind::Ar, model.ArOrder);
            if (ar && ar->Child->Model && ar->Child->Model->Residuals.Count() == fOriginal.Count())
                fArResiduals = ar->Child->Model->Residuals;
        }
        // The estimated models' own rule gives their limits with the points.
        if (fLimits && !OwnRule()) fSpread = ModelSpreadInputs(root, chart, model);
    }

    // Appends the points and the limits to `forecast`, which holds the anchor.
    TForecastOutcome Make(TDataSerie& forecast) const {
        bool endsEarly = false;
        const bool built = Points(forecast, endsEarly);
        if (!built) return TForecastOutcome::Failed;
        // The model's own rule may have given its limits with the points.
        if (fLimits && forecast.IntervalLevel == 0)
            AddModelInterval(fSpread, fRange, forecast, fLevel);
        return endsEarly ? TForecastOutcome::EndsEarly : TForecastOutcome::Built;
    }

    // The estimated models forecast by their own rule, which computes the
    // variance of every step: made again, it would cost more than it spares.
    bool OwnRule() const { return fKind == SerieKind::Ets || fKind == SerieKind::Arima; }

    // The forecast made again into an empty serie.
    void MakeAgain(TDataSerie& into) const {
        into.Values.Add(fAnchor);
        Make(into);
    }

  private:
    bool Points(TDataSerie& forecast, bool& endsEarly) const {
        std::vector<double> points;
        bool built = true;
        if (fCurve) {
            built = Regression(points);
        } else if (fKind == SerieKind::Ar) {
            built = Autoregression(points);
        } else if (fKind == SerieKind::Ma || fKind == SerieKind::Arma) {
            built = MovingAverage(points);
        } else if (OwnRule()) {
            built = ModelPath(forecast, points, endsEarly);
        }
        forecast.Values.AddNumbers(points.data(), static_cast<int>(points.size()));
        return built;
    }

    static bool Add(std::vector<double>& points, double y) {
        if (!std::isfinite(y)) return false;
        points.push_back(y);
        return true;
    }

    bool Regression(std::vector<double>& points) const {
        if (!fCurve->Calculated()) return true;
        points.reserve(size_t(fRange.Count()));
        for (int j = 0; j < fRange.Count(); ++j) {
            if (!fRange.IsNumberAt(j)) return false;
            try {
                const Value y = fCurve->GetY(fRange.GetNumber(j));
                if (!y.IsNumber() || !Add(points, y.AsNumber())) return false;
            } catch (const ERegressionError&) {
                return false;
            }
        }
        return true;
    }

    // The last `count` items of `v`, a null as 0, with room for `room` more:
    // the lags read no further back than the model's orders.
    static std::vector<double> Tail(const TVariable& v, int count, int room) {
        std::vector<double> tail;
        tail.reserve(size_t(count + room));
        tail.resize(size_t(count));
        CopyNumbersOrZero(v, v.Count() - count, count, tail.data());
        return tail;
    }

    // The autoregression continued from the original values: each forecast
    // joins the values the next one is computed from.
    bool Autoregression(std::vector<double>& points) const {
        if (fAr.Count() < 2) return true;
        const std::vector<double> c = NumbersOrZero(fAr);
        const int p = static_cast<int>(c.size()) - 1;
        if (fOriginal.Count() < p) return false;  // fewer values than lags
        std::vector<double> history = Tail(fOriginal, p, fRange.Count());
        points.reserve(size_t(fRange.Count()));
        for (int j = 0; j < fRange.Count(); ++j) {
            const double y = LagValue(c[0], c, history, static_cast<int>(history.size()));
            if (!Add(points, y)) return false;
            history.push_back(y);
        }
        return true;
    }

    // MA and ARMA: the autoregressive part (ARMA) continued as for AR, plus
    // the moving average of the model's innovations (the first differences
    // for MA, the AR(p) model's residuals for ARMA), future innovations 0.
    // The MA model starts from the mean of the original values.
    bool MovingAverage(std::vector<double>& points) const {
        if (fMa.Count() < 2) return true;
        const bool arma = fKind == SerieKind::Arma;
        if (arma && (fAr.Count() < 2 || !fArResiduals)) return true;
        const std::vector<double> d = NumbersOrZero(fMa);
        const std::vector<double> c = arma ? NumbersOrZero(fAr) : std::vector<double>();
        const int q = static_cast<int>(d.size()) - 1, p = std::max(0, int(c.size()) - 1);
        // Each part needs as many values as its lags.
        const int n = fOriginal.Count();
        if (n < q || n < p) return false;
        const int lags = std::max(p, q), range = fRange.Count();
        std::vector<double> history = Tail(fOriginal, lags, range);
        std::vector<double> innovations =
            arma ? Tail(*fArResiduals, lags, range) : LastDifferences(lags, range);
        // The future innovations are 0.
        innovations.resize(size_t(lags + range), 0.0);
        points.reserve(size_t(range));
        for (int j = 0; j < range; ++j) {
            const int t = static_cast<int>(history.size());
            const double ma = LagValue(fStart, d, innovations, t);
            const double ar = arma ? LagValue(c[0], c, history, t) : 0.0;
            if (!std::isfinite(ma) || !std::isfinite(ar) || !Add(points, ar + ma)) return false;
            history.push_back(ar + ma);
        }
        return true;
    }

    // The last `count` of u_t = y_t − y_(t−1), 0 at the start and beside a null.
    std::vector<double> LastDifferences(int count, int room) const {
        const TVariable& y = fOriginal;
        std::vector<double> out;
        out.reserve(size_t(count + room));
        for (int t = y.Count() - count; t < y.Count(); ++t)
            out.push_back(t >= 1 && y.IsNumberAt(t) && y.IsNumberAt(t - 1)
                              ? y.GetNumber(t) - y.GetNumber(t - 1)
                              : 0.0);
        return out;
    }

    // The model's own forecasts with its prediction limits, which start at
    // the anchor with no width.
    bool ModelPath(TDataSerie& forecast, std::vector<double>& points, bool& endsEarly) const {
        const int range = fRange.Count();
        if (!fPath || range == 0) return true;
        const TModel::TPath path = fPath(range, fLevel);
        const int steps = static_cast<int>(path.Mean.size());
        if (steps > range || steps == 0 || path.Lower.size() != path.Mean.size() ||
            path.Upper.size() != path.Mean.size())
            return false;
        endsEarly = steps < range;
        forecast.IntervalLevel = fLevel;
        points.reserve(size_t(steps));
        forecast.Lower.Reserve(steps + 1);
        forecast.Upper.Reserve(steps + 1);
        forecast.Lower.Add(fAnchor);
        forecast.Upper.Add(fAnchor);
        for (int j = 0; j < steps; ++j) {
            const size_t i = static_cast<size_t>(j);
            if (!std::isfinite(path.Lower[i]) || !std::isfinite(path.Upper[i])) return false;
            if (!Add(points, path.Mean[i])) return false;
        }
        forecast.Lower.AddNumbers(path.Lower.data(), steps);
        forecast.Upper.AddNumbers(path.Upper.data(), steps);
        return true;
    }

    TSerieKind fKind;
    std::shared_ptr<const TRegression> fCurve;
    Value fAnchor;
    TVariable fRange, fOriginal;
    double fLevel;
    bool fLimits;
    TVariable fAr, fMa;  // the chart model's coefficients, constant first
    std::function<TModel::TPath(int, double)> fPath;
    double fStart = 0;                      // MA: the mean of the original values
    std::optional<TVariable> fArResiduals;  // ARMA: of the AR model it was built on
    TModelSpreadInputs fSpread;
};

}  // namespace

bool IsModelForecast(const TDataSerie& model) {
    switch (model.Kind) {
        case SerieKind::Ar:
        case SerieKind::Ma:
        case SerieKind::Arma:
        case SerieKind::Ets:
        case SerieKind::Arima:
            return true;
        default:
            return model.HasRegression();
    }
}

TForecastOutcome AddModelForecast(const TTimeSerie& root, const TTimeSerie& chart,
                                  const TDataSerie& model, TDataSerie& forecast) {
    const auto made =
        std::make_shared<const TModelForecast>(root, chart, model, forecast.Values.GetValue(0));
    const TForecastOutcome outcome = made->Make(forecast);
    // A forecast over the whole range is as long as the serie. A root
    // calculated for its models alone has its forecasts read at once.
    if (outcome != TForecastOutcome::Failed && forecast.Values.Count() > 1 && !made->OwnRule() &&
        !root.ModelsOnly)
        DeferForecast(forecast, [made](TDataSerie& into) { made->MakeAgain(into); });
    return outcome;
}

}  // namespace qv
