#include "series/estimated_models.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "series/box_jenkins.h"
#include "series/estimated_model_report.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/stage_child.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/auto_arima.h"
#include "stat/box_cox.h"
#include "stat/ets_fit.h"

namespace qv {
namespace {

constexpr int kModelOrder = 10;
constexpr const char* kTooLongForArima =
    "The automatic ARIMA order search is left out for series over 2000 values.";

// The original values from `first` on; none when one of all is missing.
std::optional<std::vector<double>> CompleteValues(const TTimeSerie& root, int first) {
    const TVariable& original = root.OriginalSerie()->Values;
    for (int i = 0; i < first && i < original.Count(); ++i)
        if (!original.IsNumberAt(i)) return std::nullopt;
    std::vector<double> y;
    y.reserve(static_cast<size_t>(std::max(0, original.Count() - first)));
    for (int i = first; i < original.Count(); ++i) {
        if (!original.IsNumberAt(i)) return std::nullopt;
        y.push_back(original.GetNumber(i));
    }
    return y;
}

// The first value the estimated smoothing is fitted on.
int EtsWindowStart(const TTimeSerie& root) {
    return std::max(0, root.OriginalSerie()->Values.Count() - kEtsFitMaxValues);
}

int Period(const TTimeSerie& root) {
    return root.HasSeasonalCycles() ? root.SeasonPeriod() : 1;
}

// The values after `first` nulls.
void FillValues(TDataSerie& serie, const std::vector<double>& values, int first = 0) {
    serie.Values.Clear();
    serie.Values.Reserve(first + static_cast<int>(values.size()));
    for (int i = 0; i < first; ++i) serie.Values.Add(kNull);
    serie.Values.AddNumbers(values.data(), static_cast<int>(values.size()));
}

// The chart's model with the criteria of the fitted serie from `first` on.
TModel& AttachModel(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie, int parameters,
                    int first = 0) {
    auto model = std::make_shared<TModel>();
    model->Owner = &child;
    model->EstimatedParameterCount = parameters;
    child.Model = model;
    model->CalculateFrom(root.OriginalSerie(), &serie, first);
    return *model;
}

// Values fitted on the Box-Cox scale of λ (none: the original scale) taken back.
std::vector<double> OriginalScale(std::vector<double> z, const std::optional<double>& lambda) {
    if (lambda)
        for (double& v : z) v = InverseBoxCox(v, *lambda);
    return z;
}

TModel::TPath OriginalScale(std::vector<double> mean, std::vector<double> lower,
                            std::vector<double> upper, const std::optional<double>& lambda) {
    return {OriginalScale(std::move(mean), lambda), OriginalScale(std::move(lower), lambda),
            OriginalScale(std::move(upper), lambda)};
}

// The scale the estimated models are fitted on: the original values from
// `first` on, or their Box-Cox transformation when the setting asks for it
// (λ by Guerrero's method on them, or the λ of the model a refit keeps).
// Fitted values and forecasts are taken back to the original scale.
class TFitScale {
  public:
    TFitScale(const TTimeSerie& root, const TModel* keep, int first = 0)
        : fValues(CompleteValues(root, first)) {
        if (!fValues || !root.Setup().Prediction_BoxCox) return;
        fLambda = keep && keep->BoxCoxLambda ? keep->BoxCoxLambda
                                             : GuerreroLambda(*fValues, Period(root));
        if (!fLambda) return;
        for (double& v : *fValues) {
            v = BoxCox(v, *fLambda);
            if (!std::isfinite(v)) {
                fValues.reset();
                return;
            }
        }
    }

    const std::optional<double>& Lambda() const { return fLambda; }
    // The values to fit, on the scale; none when one is missing or has no
    // transformed value.
    const std::optional<std::vector<double>>& Values() const { return fValues; }

    // " (Box-Cox lambda = 0.1234)" after the model's name.
    std::string NameTail() const {
        return fLambda ? " (Box-Cox lambda = " + FormatSignificant(*fLambda, 4) + ")" : "";
    }

  private:
    std::optional<std::vector<double>> fValues;
    std::optional<double> fLambda;
};

// The fit of the complete values y on the scale; none when a value is
// missing, no model fits, or the fit raised an error (kept in the chart's
// error log).
template <class Fit, class F>
std::shared_ptr<const Fit> Attempt(const std::optional<std::vector<double>>& y, TTimeSerie& child,
                                   F fit) {
    try {
        if (!y) return nullptr;
        std::optional<Fit> best = fit(*y);
        return best ? std::make_shared<const Fit>(std::move(*best)) : nullptr;
    } catch (const std::exception& e) {
        child.AppendError(e.what(), child.DisplayName());
        return nullptr;
    }
}

// The last choice of a family on this thread with its period and values: a
// project calculated again with the same data (reopened, a section
// recalculated) takes it instead of searching again.
template <class Fit>
struct TLastSelection {
    int period = -1;
    std::vector<double> y;
    std::optional<Fit> fit;
};

template <class Fit, class Select>
std::optional<Fit> Remembered(TLastSelection<Fit>& last, const std::vector<double>& y, int period,
                              Select select) {
    if (last.period != period || last.y != y) {
        std::optional<Fit> fit = select();
        last = {period, y, std::move(fit)};
    }
    return last.fit;
}

// The report's line of the values a model fitted to the last of them was fitted on.
std::string WindowLine(int fitted, int count) {
    return fitted < count ? "\n\rFitted to the last " + FormatInt(fitted) + " of " +
                                FormatInt(count) + " values\r"
                          : "";
}

// The report's line of the transformation the model was fitted on.
std::string BoxCoxLine(const std::optional<double>& lambda, const TValueFormat& format) {
    return lambda ? "\n\rFitted to Box-Cox transformed values, lambda = " +
                        FormatValue(*lambda, format) + "\r"
                  : "";
}

void Fail(TTimeSerie& child) {
    MarkProblem(child, kCalcProblem);
    child.EndAction();
}

void SetLikelihood(TModel& model, double logLik, double aic, double aicc, double bic) {
    model.LogLikelihood = FiniteOrNull(logLik);
    model.LikelihoodAIC = FiniteOrNull(aic);
    model.LikelihoodAICc = FiniteOrNull(aicc);
    model.LikelihoodBIC = FiniteOrNull(bic);
}

}  // namespace

void CalcStateSpaceSmoothing(TTimeSerie& root, const TModel* keep) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    root.DeleteSectionChildren(Section::StateSpaceSmoothing);
    TTimeSerie& child = AddAxisChild(root, Section::StateSpaceSmoothing, kModelOrder);
    TDataSerie& serie = AddKindSerie(child, SerieKind::Ets);
    serie.Name = SerieKindName(SerieKind::Ets);
    root.AddOriginalCopy(child);
    const bool kept = keep && keep->EtsForm;
    const int first = EtsWindowStart(root);
    const TFitScale scale(root, kept ? keep : nullptr, first);
    const auto fit = Attempt<TEtsFit>(scale.Values(), child, [&](const std::vector<double>& y) {
        if (kept) return FitEts(y, *keep->EtsForm);
        thread_local TLastSelection<TEtsFit> last;
        return Remembered(last, y, Period(root),
                          [&] { return SelectEts(y, Period(root), scale.Lambda().has_value()); });
    });
    if (!fit) return Fail(child);
    serie.Name = fit->Form.Name() + scale.NameTail();
    serie.Alpha = fit->Parameters.Alpha;
    serie.Beta = fit->Form.HasTrend() ? fit->Parameters.Beta : 0.0;
    serie.Gamma = fit->Form.HasSeason() ? fit->Parameters.Gamma : 0.0;
    serie.Level = fit->FinalState[0];
    serie.Trend = fit->Form.HasTrend() ? fit->FinalState[1] : 0.0;
    FillValues(serie, OriginalScale(fit->Fitted, scale.Lambda()), first);
    TModel& model = AttachModel(root, child, serie, fit->ParameterCount, first);
    SetLikelihood(model, fit->LogLikelihood, fit->AIC, fit->AICc, fit->BIC);
    model.EtsForm = fit->Form;
    model.BoxCoxLambda = scale.Lambda();
    const int observations = static_cast<int>(fit->Fitted.size());
    model.Report = [fit, observations, count = serie.Values.Count(),
                    lambda = scale.Lambda()](const TValueFormat& format) {
        return EtsReport(*fit, observations, format) + WindowLine(observations, count) +
               BoxCoxLine(lambda, format);
    };
    model.Forecast = [fit, lambda = scale.Lambda()](int steps, double level) {
        // The prediction tells when the forecast ends before the range.
        TEtsForecast f = ForecastEts(*fit, std::min(steps, EtsMaxForecastSteps(fit->Form)), level);
        return OriginalScale(std::move(f.Mean), std::move(f.Lower), std::move(f.Upper), lambda);
    };
    child.EndAction();
}

void CalcAutomaticArima(TTimeSerie& root, const TModel* keep) {
    if (root.IsEmpty() || !root.OriginalSerie() || !root.Setup().Section_BoxJenkins) return;
    root.DeleteSectionChildren(Section::Arima);
    TTimeSerie& child = AddAxisChild(root, Section::Arima, kModelOrder);
    TDataSerie& serie = AddKindSerie(child, SerieKind::Arima);
    serie.Name = SerieKindName(SerieKind::Arima);
    root.AddOriginalCopy(child);
    const bool kept = keep && keep->ArimaOrder;
    if (!kept && root.OriginalSerie()->Values.Count() > kAutoArimaMaxValues) {
        child.AppendError(kTooLongForArima, child.DisplayName());
        return Fail(child);
    }
    const TFitScale scale(root, kept ? keep : nullptr);
    const auto fit = Attempt<TArimaFit>(scale.Values(), child, [&](const std::vector<double>& y) {
        if (kept) return FitArima(y, *keep->ArimaOrder, keep->ArimaConstant);
        thread_local TLastSelection<TArimaFit> last;
        return Remembered(last, y, Period(root), [&] { return AutoArima(y, Period(root)); });
    });
    if (!fit) return Fail(child);
    serie.Name = ArimaModelName(*fit) + scale.NameTail();
    serie.ArOrder = fit->Order.p;
    serie.MaOrder = fit->Order.q;
    FillValues(serie, OriginalScale(fit->Fitted, scale.Lambda()));
    const int parameters = static_cast<int>(fit->Coefficients.size()) + 1;
    TModel& model = AttachModel(root, child, serie, parameters);
    SetLikelihood(model, fit->LogLikelihood, fit->AIC, fit->AICc, fit->BIC);
    model.ArimaOrder = fit->Order;
    model.ArimaConstant = fit->Constant;
    model.BoxCoxLambda = scale.Lambda();
    model.Report = [fit, z = *scale.Values(), lambda = scale.Lambda()](const TValueFormat& format) {
        return ArimaReport(*fit, z, format) + BoxCoxLine(lambda, format);
    };
    model.Forecast = [fit, lambda = scale.Lambda()](int steps, double level) {
        TArimaForecast f = ForecastArima(*fit, steps, level);
        return OriginalScale(std::move(f.Mean), std::move(f.Lower), std::move(f.Upper), lambda);
    };
    child.EndAction();
    AnalyseResiduals(model, root, child, serie);
}

const TModel* StateSpaceSmoothingModel(const TTimeSerie& root) {
    if (!root.Children) return nullptr;
    for (const auto& chart : *root.Children)
        if (chart->HoldsSection(Section::StateSpaceSmoothing) && chart->Model &&
            !chart->CalcProblem)
            return chart->Model.get();
    return nullptr;
}

const TModel* AutomaticArimaModel(const TTimeSerie& root) {
    if (!root.Children) return nullptr;
    for (const auto& chart : *root.Children)
        if (chart->HoldsSection(Section::Arima) && chart->Model && !chart->CalcProblem)
            return chart->Model.get();
    return nullptr;
}

}  // namespace qv
