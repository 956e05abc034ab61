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

// A fit made ahead of its chart: the curve, or the error it raised.
struct TFitResult {
    std::unique_ptr<TRegression> regression;
    std::exception_ptr error;
};

// One regression chart of the section. An error raised while fitting or
// filling marks the chart: with the regression problem text, except for the
// Gompertz and logistic curves, whose charts only get the flag.
void AddRegressionChild(TTimeSerie& root, const TRegressionPlan& plan, TFitResult& fitted) {
    const int kind = plan.kind;
    TTimeSerie& child = AddSectionChild(root, Section::Regression, plan.order);
    TDataSerie& serie = AddKindSerie(child, kind, plan.formula);
    serie.Name = plan.name;
    serie.Degree = plan.degree;
    try {
        if (fitted.error) std::rethrow_exception(fitted.error);
        auto regression = std::move(fitted.regression);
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
    if (!child.Model || !child.Model->Calculated) return nullptr;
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

    const int maxDegree = root.Setup().Regression_PolynomialDegreeMax;
    std::vector<TRegressionPlan> plans;
    for (int d = 0; d <= maxDegree; ++d)
        plans.push_back({d, SerieKind::PolynomialRegression, "Polynomial (" + OrdinalText(d) + ")",
                         "", d, [d](const TVariable& x, const TVariable& y) {
                             return TRegressionCalc::CalcPolynomialRegression(x, y, d);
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

    // The fits read only the root's data: they run on every core first, then
    // the charts are made from them in their order.
    std::vector<TFitResult> fitted(plans.size());
    const TVariable& x = *root.XValues;
    const TVariable& y = root.OriginalSerie()->Values;
    RunTasks(static_cast<int>(plans.size()), [&](int i) {
        TFitResult& result = fitted[size_t(i)];
        try {
            result.regression = plans[size_t(i)].fit(x, y);
        } catch (...) {
            result.error = std::current_exception();
        }
    });
    for (size_t i = 0; i < plans.size(); ++i) AddRegressionChild(root, plans[i], fitted[i]);
}

}  // namespace qv
