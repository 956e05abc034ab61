/*
 * Writes the text report of a fitted model and the criteria rows shown for it. ModelReport picks
 * the writer: the model's own Report function when it carries one, else the regression report when
 * the fitted serie has a regression, else the Box-Jenkins report for AR, MA and ARMA, and for any
 * other kind an empty text. Both built-in reports end with the observation count and the criteria
 * block, both read from the model's observed and fitted series. CoefficientInferenceText adds a
 * Student's t table wherever standard errors are known. CriteriaRows and DurbinWatsonRow give the
 * same statistics as formatted rows, one per criterion whether or not it has a value.
 */
#include "series/model_report.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "series/box_jenkins.h"
#include "series/data_serie.h"
#include "series/model.h"
#include "series/report_lines.h"
#include "series/statistic.h"
#include "stat/probability.h"

namespace qv {
namespace {

void AddObservations(TReport& report, const TModel& model) {
    // Counts the observed serie's values, or gives 0 when the model has no observed serie.
    const int count = model.Observed ? model.Observed->Values.Count() : 0;
    report.Line("Number of observations: " + FormatInt(count));
}

// The criteria that have a value, in groups separated by empty lines.
void AddCriteria(TReport& report, const TModel& model) {
    // The criteria come from the fitted serie's statistics, not from the model's own fields.
    // Fitted must be set, which ModelReport checks before calling either report.
    const TStatistics& st = model.Fitted->Statistics;
    // Returns whether the criterion had a value, so that SEE adds its own blank line only when it
    // is printed.
    const auto line = [&](TStatisticCode code) {
        const Value value = st.GetStatValue(code);
        if (value.IsNull()) return false;
        report.Line(Pad35(StatisticCodeName(code)) + ": " + report.Value(value));
        return true;
    };
    for (TStatisticCode code :
         {StatisticCode::SSE, StatisticCode::MSE, StatisticCode::MAPE, StatisticCode::RMSE,
          StatisticCode::ME, StatisticCode::MAE, StatisticCode::MPE})
        line(code);
    // The blank lines after the first and third groups are written even when every criterion in
    // the group is null.
    report.Blank();
    if (line(StatisticCode::SEE)) report.Blank();
    for (TStatisticCode code : {StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC,
                                StatisticCode::AICc, StatisticCode::BIC})
        line(code);
    report.Blank();
    line(StatisticCode::DurbinWatson);
    line(StatisticCode::LjungBoxQ);
    // The degrees of freedom are printed as a whole number, cut toward zero, not through the
    // report's number format.
    const Value df = st.GetStatValue(StatisticCode::LjungBoxDf);
    if (df.IsNumber())
        report.Line(Pad35(StatisticCodeName(StatisticCode::LjungBoxDf)) + ": " +
                    FormatInt(static_cast<int>(df.AsNumber())));
    line(StatisticCode::LjungBoxP);
}

// The coefficients of the report's table, by the kind of the regression serie.
std::vector<std::pair<std::string, Value>> RegressionCoefficients(const TDataSerie& serie) {
    const TRegression& r = *serie.Regression;
    switch (serie.Kind) {
        case SerieKind::ExponentialRegression:
        case SerieKind::PowerRegression:
            return {{"A", r.A()}, {"B", r.B()}};
        case SerieKind::Gompertz:
        case SerieKind::Logistic:
            return {{"K", r.K()}, {"A", r.A()}, {"B", r.B()}};
        case SerieKind::ModifiedExponentialRegression:
            return {{"Gamma", r.Gamma()}, {"A", r.A()}, {"B", r.B()}};
        case SerieKind::PolynomialRegression: {
            std::vector<std::pair<std::string, Value>> out;
            const TVariable& c = r.Coefficients();
            // The polynomial's coefficients are named by letter from A. Any index past 25 is held
            // at Z, so a 27th coefficient (i = 26, 'A' + 25) is also named Z.
            for (int i = 0; i < c.Count(); ++i)
                out.emplace_back(std::string(1, static_cast<char>('A' + std::min(i, 25))),
                                 c.GetValue(i));
            return out;
        }
        default:
            return {};
    }
}

// The polynomial's coefficients with their standard errors, when the fit gave them.
std::vector<TCoefficientInference> RegressionInference(const TDataSerie& serie) {
    std::vector<TCoefficientInference> rows;
    const TRegression& r = *serie.Regression;
    // Only polynomial regressions get inference rows; every other kind returns none.
    if (serie.Kind != SerieKind::PolynomialRegression) return rows;
    const auto coefficients = RegressionCoefficients(serie);
    const TVariable& errors = r.StandardErrors();
    // When the counts differ, no rows are made, so no coefficient is paired with another's error.
    if (static_cast<size_t>(errors.Count()) != coefficients.size()) return rows;
    for (size_t i = 0; i < coefficients.size(); ++i) {
        // One coefficient that is not a number drops the whole table, not just its row.
        if (!coefficients[i].second.IsNumber()) return {};
        rows.push_back({coefficients[i].first, coefficients[i].second.AsNumber(),
                        errors.GetNumber(static_cast<int>(i))});
    }
    return rows;
}

// An AR model's coefficients with the standard errors of the least-squares
// estimate; none when the coefficients are not that estimate (set by the user).
std::vector<TCoefficientInference> ArInference(const TModel& model, int& degreesOfFreedom) {
    const TVariable& c = model.ArCoefficients;
    // p leaves out the constant: coefficients [c, φ1, φ2] give p = 2, and the refit must give 3
    // standard errors.
    const int p = c.Count() - 1;
    if (p < 1 || !model.Observed) return {};
    const auto fit = FitARLeastSquares(model.Observed->Values, p);
    if (!fit || fit->standardErrors.size() != static_cast<size_t>(p + 1)) return {};
    std::vector<TCoefficientInference> rows;
    for (int j = 0; j <= p; ++j) {
        const double estimate = fit->coefficients[size_t(j)];
        // The tolerance is relative: for an estimate of 500 it is 5e-6, and below 1 it is a flat
        // 1e-8. Any coefficient off the refit means the values did not come from it, and no table
        // is made.
        if (!c.IsNumberAt(j) ||
            std::fabs(c.GetNumber(j) - estimate) > 1e-8 * std::max(1.0, std::fabs(estimate)))
            return {};
        rows.push_back({j == 0 ? "Constant" : "AR " + FormatInt(j), c.GetNumber(j),
                        fit->standardErrors[size_t(j)]});
    }
    // degreesOfFreedom is written only when rows are returned, so the caller's initial 0 stays
    // when there are none.
    degreesOfFreedom = fit->residualDegreesOfFreedom;
    return rows;
}

std::string RegressionReport(const TModel& model, const TValueFormat& format) {
    const TDataSerie& fitted = *model.Fitted;
    const TRegression& regression = *fitted.Regression;
    TReport report(format);
    report.Title("Regression model");
    report.Blank();
    report.Line("Type: " + fitted.DisplayName());
    report.Blank();
    report.Line("The regression equation is");
    // The formula and the equation are each indented by one space under the heading.
    report.Line(std::string(" ").append(regression.GetFormulaText()));
    report.Line(std::string(" ").append(regression.GetEquationText()));
    report.Blank();
    report.Subtitle(Pad15("Predictor") + Pad15("Coef"));
    for (const auto& [name, value] : RegressionCoefficients(fitted))
        report.Line(Pad15(name) + Pad15(report.Value(value)));
    report.Blank();
    // The text is empty when there are no rows or fewer than 1 residual degree of freedom; then
    // neither the block nor its blank line is written.
    const std::string inference = CoefficientInferenceText(
        RegressionInference(fitted), regression.ResidualDegreesOfFreedom(), format);
    if (!inference.empty()) {
        report.Append(inference);
        report.Blank();
    }
    AddObservations(report, model);
    report.Blank();
    AddCriteria(report, model);
    return report.Text();
}

// The table of AR or MA coefficients (constant first); the constant's line
// only when asked for and there are coefficients.
void AddCoefficientTable(TReport& report, const TVariable& c, const std::string& prefix,
                         bool withConstant) {
    report.Subtitle(Pad15("Type") + Pad15("Coef"));
    // With no coefficients only the header is printed. Without withConstant the line at index 0 is
    // skipped, while the lags still start at index 1.
    if (c.Count() == 0) return;
    if (withConstant) report.Line(Pad15("Constant") + Pad15(report.Value(c.GetValue(0))));
    for (int j = 1; j < c.Count(); ++j)
        report.Line(Pad15(prefix + FormatInt(j)) + Pad15(report.Value(c.GetValue(j))));
}

// The report of an AR, MA or ARMA model.
std::string BoxJenkinsReport(const TModel& model, const TValueFormat& format) {
    const TDataSerie& fitted = *model.Fitted;
    // The orders in the title come from the fitted serie, not from the number of coefficients.
    const std::string p = FormatInt(fitted.ArOrder), q = FormatInt(fitted.MaOrder);
    TReport report(format);
    switch (fitted.Kind) {
        case SerieKind::Ar:
            report.Title("AR(" + p + ") process");
            break;
        case SerieKind::Ma:
            report.Title("MA(" + q + ") process");
            break;
        // Any kind other than AR or MA is titled ARMA; ModelReport calls this function only for
        // those three kinds.
        default:
            report.Title("ARMA(" + p + "," + q + ") process");
            break;
    }
    report.Blank();
    // The equation block, with its heading and blank line, is skipped when ProcessEquation gives
    // no text.
    const std::string equation = ProcessEquation(model, format);
    if (!equation.empty()) {
        report.Line("The process equation is");
        report.Line(" " + equation);
        report.Blank();
    }
    report.Subtitle("Estimates of parameters");
    report.Blank();
    switch (fitted.Kind) {
        case SerieKind::Ar: {
            AddCoefficientTable(report, model.ArCoefficients, "AR ", true);
            int df = 0;
            const auto rows = ArInference(model, df);
            if (!rows.empty()) {
                report.Blank();
                report.Append(CoefficientInferenceText(rows, df, format));
            }
            break;
        }
        case SerieKind::Ma:
            AddCoefficientTable(report, model.MaCoefficients, "MA ", true);
            break;
        default:
            AddCoefficientTable(report, model.ArCoefficients, "AR ", true);
            report.Blank();
            // In the ARMA table only the AR part shows the constant; the MA table lists its lags
            // alone.
            AddCoefficientTable(report, model.MaCoefficients, "MA ", false);
            break;
    }
    report.Blank();
    AddObservations(report, model);
    report.Blank();
    AddCriteria(report, model);
    return report.Text();
}

}  // namespace

std::string CoefficientInferenceText(const std::vector<TCoefficientInference>& rows,
                                     int degreesOfFreedom, const TValueFormat& format) {
    // Returns an empty text when there are no rows or fewer than 1 degree of freedom; callers test
    // for the empty text.
    if (rows.empty() || degreesOfFreedom < 1) return "";
    TReport report(format);
    report.Line("Coefficient inference (Student's t, " + FormatInt(degreesOfFreedom) +
                " degrees of freedom)");
    report.Subtitle(Pad15("Predictor") + Pad15("Coef") + Pad15("SE Coef") + Pad15("T") +
                    Pad15("P"));
    // The standard error, t and p are shown as null when they are not finite; the coefficient is
    // printed as it is.
    const auto finite = [](double x) { return std::isfinite(x) ? Value(x) : kNull; };
    for (const TCoefficientInference& row : rows) {
        // For example, a coefficient of 2 with a standard error of 0.5 gives t = 4, and p is the
        // two-sided Student's t tail at that t. A zero standard error makes t infinite or NaN,
        // which is then shown as null.
        const double t = row.Coefficient / row.StandardError;
        const double p = StudentTwoSidedTail(t, degreesOfFreedom);
        report.Line(Pad15(row.Name) + Pad15(report.Value(row.Coefficient)) +
                    Pad15(report.Value(finite(row.StandardError))) +
                    Pad15(report.Value(finite(t))) + Pad15(report.Value(finite(p))));
    }
    return report.Text();
}

std::string ModelReport(const TModel* model, const TValueFormat& format) {
    if (!model || !model->Fitted) return "";
    // The model's own report takes precedence, even over a regression the fitted serie may carry.
    if (model->Report) return model->Report(format);
    if (model->Fitted->HasRegression()) return RegressionReport(*model, format);
    const int kind = model->Fitted->Kind;
    if (kind == SerieKind::Ar || kind == SerieKind::Ma || kind == SerieKind::Arma)
        return BoxJenkinsReport(*model, format);
    return "";
}

std::vector<TCriteriaRow> CriteriaRows(const TStatistics& statistics, const TValueFormat& format) {
    std::vector<TCriteriaRow> rows;
    // The order differs from the text report's: the fit measures (R2 … BIC) come before the error
    // measures.
    for (TStatisticCode code :
         {StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC, StatisticCode::AICc,
          StatisticCode::BIC, StatisticCode::ME, StatisticCode::SSE, StatisticCode::MSE,
          StatisticCode::RMSE, StatisticCode::MAE, StatisticCode::MPE, StatisticCode::MAPE})
        rows.push_back({code, StatisticCodeName(code), statistics.GetStatText(code, format)});
    return rows;
}

TCriteriaRow DurbinWatsonRow(const TStatistics& statistics, const TValueFormat& format) {
    // Durbin-Watson is a separate row, named by this literal rather than by StatisticCodeName.
    return {StatisticCode::DurbinWatson, "Durbin-Watson",
            statistics.GetStatText(StatisticCode::DurbinWatson, format)};
}

}  // namespace qv
