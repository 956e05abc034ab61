#include "series/regressions.h"

#include <cmath>
#include <functional>

#include "base/number_text.h"
#include "series/model.h"
#include "series/model_residuals.h"
#include "series/stage_child.h"
#include "settings/setup.h"
#include "stat/regression_calc.h"

namespace qv {
namespace {

using TFit = std::function<std::unique_ptr<TRegression>(const TVariable&, const TVariable&)>;

// One regression chart of the section. An error raised while fitting or
// filling marks the chart: with the regression problem text, except for the
// Gompertz and logistic curves, whose charts only get the flag.
void AddRegressionChild(TTimeSerie& root, int order, int kind, const std::string& name,
                        const std::string& formula, int degree, const TFit& fit) {
    TTimeSerie& child = AddSectionChild(root, Section::Regression, order);
    TDataSerie& serie = AddKindSerie(child, kind, formula);
    serie.Name = name;
    serie.Degree = degree;
    try {
        auto regression = fit(*root.XValues, root.OriginalSerie()->Values);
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

    const int maxDegree = root.Setup().Regression_PolynomialDegreeMax;
    for (int d = 0; d <= maxDegree; ++d)
        AddRegressionChild(root, d, SerieKind::PolynomialRegression,
                           "Polynomial (" + OrdinalText(d) + ")", "", d,
                           [&](const TVariable& x, const TVariable& y) {
                               return TRegressionCalc::CalcPolynomialRegression(x, y, d);
                           });
    AddRegressionChild(root, 20, SerieKind::ExponentialRegression, "", "A * B^t", 0,
                       &TRegressionCalc::CalcExponentialRegression);
    AddRegressionChild(root, 25, SerieKind::ModifiedExponentialRegression, "", "gamma + A * B^x", 0,
                       &TRegressionCalc::CalcExponentialModifiedRegression);
    AddRegressionChild(root, 30, SerieKind::PowerRegression, "", "A * x^B", 0,
                       &TRegressionCalc::CalcPowerRegression);
    AddRegressionChild(root, 40, SerieKind::Gompertz, "", "k * (a^((b^x)))", 0,
                       &TRegressionCalc::CalcGompertzRegression);
    AddRegressionChild(root, 50, SerieKind::Logistic, "", "( 1 + ab^x ) / k", 0,
                       &TRegressionCalc::CalcLogisticRegression);
}

}  // namespace qv
