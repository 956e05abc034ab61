#include "series/regressions.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/model.h"
#include "series/model_residuals.h"
#include "series/stage_child.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/regression_calc.h"

namespace qv {
namespace {

using TFit = std::function<std::unique_ptr<TRegression>(const TVariable&, const TVariable&)>;

// A regression of the section: its chart's place, its serie and its fit.
struct TRegressionPlan {
    int order, kind;
    std::string name, formula;
    int degree;
    TFit fit;
};

// One regression chart of the section. An error raised while fitting or
// filling marks the chart: with the regression problem text, except for the
// Gompertz and logistic curves, whose charts only get the flag.
void AddRegressionChild(TTimeSerie& root, const TRegressionPlan& plan) {
    const int kind = plan.kind;
    TTimeSerie& child = AddSectionChild(root, Section::Regression, plan.order);
    TDataSerie& serie = AddKindSerie(child, kind, plan.formula);
    serie.Name = plan.name;
    serie.Degree = plan.degree;
    try {
        auto regression = plan.fit(*root.XValues, root.OriginalSerie()->Values);
        if (kind == SerieKind::PolynomialRegression && regression)
            serie.Formula = regression->GetFormulaText();
        FitRegressionChild(root, child, serie, std::move(regression));
    } catch (const std::exception& e) {
        child.AppendError(e.what(), "");
        child.CalcProblem = true;
        if (kind != SerieKind::Gompertz && kind != SerieKind::Logistic)
            child.ProblemText = kRegressionProblem;
        serie.Values.Clear();
        child.EndAction();
    }
}

}  // namespace

bool FitRegressionChild(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie,
                        std::unique_ptr<TRegression> regression) {
    serie.Regression = std::move(regression);
    const TRegression* curve = serie.Regression.get();
    if (!curve || !curve->Calculated()) {
        MarkProblem(child, kRegressionProblem);
        child.EndAction();
        return false;
    }
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    if (!child.HasKind(SerieKind::OriginalCopy)) root.AddOriginalCopy(child);

    const TVariable& x = *child.XValues;
    TVariable values;
    values.Reserve(x.Count());
    for (int i = 0; i < x.Count(); ++i) {
        if (!x.IsNumberAt(i)) {
            values.Add(kNull);
            continue;
        }
        const double xi = x.Numbers()[static_cast<size_t>(i)];
        std::string error;
        try {
            const Value y = curve->GetY(xi);
            if (!y.IsNumber() || std::isfinite(y.AsNumber())) {
                values.Add(y);
                continue;
            }
            error = "The curve has no finite value at x = " + FormatFloat(xi) + ".";
        } catch (const ERegressionError& e) {
            error = e.what();
        }
        // The chart keeps no partial curve: its values stay empty.
        child.AppendError(error, "x=" + FormatGeneral(xi));
        MarkProblem(child, kRegressionProblem);
        child.EndAction();
        return false;
    }
    serie.Values = std::move(values);

    auto model = std::make_shared<TModel>();
    model->Owner = &child;
    model->SeasonPeriod = root.SeasonPeriod();
    model->Observed = root.OriginalSerie();
    model->Fitted = &serie;
    child.Model = model;
    model->Calculate(model->Observed, &serie);
    child.EndAction();
    AddRegressionResiduals(root, child, serie);
    return true;
}

TTimeSerie* AddRegressionResiduals(TTimeSerie& root, TTimeSerie& child, TDataSerie& serie) {
    if (!child.Model || !child.Model->Calculated || root.ModelsOnly) return nullptr;
    TTimeSerie* residuals = MakeResidualChild(*child.Model, child, root);
    if (!residuals) return nullptr;
    residuals->SectionSlots[0] = {Section::RegressionResiduals,
                                  child.SectionOrder(Section::Regression).value_or(0)};
    TDataSerie& residualSerie = residuals->DataSeries[0];
    residualSerie.Source = &serie;
    residualSerie.Name = serie.DisplayName() + " - residuals";
    residuals->EndAction();
    return residuals;
}

void CalcRegressions(TTimeSerie& root) {
    if (root.IsEmpty()) return;
    root.DeleteSectionChildren(Section::Regression);
    root.DeleteSectionChildren(Section::RegressionResiduals);
    if (!root.OriginalSerie()) return;

    // The polynomials come from one reduction of the highest degree's basis,
    // whose columns the lower degrees share; each chart takes its own. The
    // reduction runs before the charts: beside them it was no faster on two
    // cores (bench BM_RegressionsSection). An error raised there marks every
    // polynomial chart, as its own would.
    const int maxDegree = root.Setup().Regression_PolynomialDegreeMax;
    std::vector<std::unique_ptr<TPolynomialRegression>> polynomials;
    std::exception_ptr polynomialError;
    try {
        polynomials = TRegressionCalc::CalcPolynomialRegressions(
            *root.XValues, root.OriginalSerie()->Values, maxDegree);
    } catch (...) {
        polynomialError = std::current_exception();
    }
    std::vector<TRegressionPlan> plans;
    for (int d = 0; d <= maxDegree; ++d)
        plans.push_back({d, SerieKind::PolynomialRegression, "Polynomial (" + OrdinalText(d) + ")",
                         "", d, [&, d](const TVariable&, const TVariable&) {
                             if (polynomialError) std::rethrow_exception(polynomialError);
                             return std::unique_ptr<TRegression>(std::move(polynomials[size_t(d)]));
                         }});
    plans.push_back({20, SerieKind::ExponentialRegression, "", "A * B^t", 0,
                     &TRegressionCalc::CalcExponentialRegression});
    plans.push_back({25, SerieKind::ModifiedExponentialRegression, "", "gamma + A * B^x", 0,
                     &TRegressionCalc::CalcExponentialModifiedRegression});
    plans.push_back(
        {30, SerieKind::PowerRegression, "", "A * x^B", 0, &TRegressionCalc::CalcPowerRegression});
    plans.push_back({40, SerieKind::Gompertz, "", "k * (a^((b^x)))", 0,
                     &TRegressionCalc::CalcGompertzRegression});
    plans.push_back({50, SerieKind::Logistic, "", "( 1 + ab^x ) / k", 0,
                     &TRegressionCalc::CalcLogisticRegression});

    // Each regression makes its chart and its residual chart side by side
    // with the others, reading only the root's data; the charts are then put
    // in the order of the regressions, each chart before its residuals.
    KeepStatistics(*root.XValues);
    KeepStatistics(root.OriginalSerie()->Values);
    const int first = root.Children->Count();
    RunTasks(static_cast<int>(plans.size()),
             [&](int i) { AddRegressionChild(root, plans[size_t(i)]); });
    root.Children->StableSortFrom(first, [&plans](const TTimeSerie& chart) {
        for (size_t i = 0; i < plans.size(); ++i)
            if (plans[i].order == chart.SectionSlots[0].Order) return static_cast<int>(i);
        return static_cast<int>(plans.size());
    });
}

}  // namespace qv
