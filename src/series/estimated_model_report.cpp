/*
 * Builds plain-text reports for fitted ETS and ARIMA models through TReport. Each report has a
 * title, then the smoothing parameters and initial states or a coefficient table, then the
 * observation count, and closes with a shared block of variance, log-likelihood and information
 * criteria. Coefficient names are generated in the order of the fit's coefficient vector, so that
 * each row pairs a name with its value and standard error.
 */
#include "series/estimated_model_report.h"

#include <string>

#include "base/number_text.h"
#include "series/model_report.h"
#include "series/report_lines.h"
#include "stat/arima_inference.h"

namespace qv {
namespace {

// This closing block is shared by both reports, with each label padded to 15 columns.
void AddLikelihood(TReport& report, double sigma2, double logLik, double aic, double aicc,
                   double bic) {
    report.Line(Pad15("sigma^2") + report.Value(sigma2));
    report.Line(Pad15("Log-likelihood") + report.Value(logLik));
    report.Line(Pad15("AIC") + report.Value(aic));
    report.Line(Pad15("AICc") + report.Value(aicc));
    report.Line(Pad15("BIC") + report.Value(bic));
}

// "ar1", "ma2", "sar1", "sma1", then "mean" or "drift": the order of the
// coefficients of the fit.
std::vector<std::string> ArimaCoefficientNames(const TArimaFit& fit) {
    std::vector<std::string> names;
    // Appends prefix1 … prefixN, and nothing for a zero count; for example, p = 2 and q = 1 give
    // ar1, ar2, ma1.
    const auto add = [&names](const char* prefix, int count) {
        for (int i = 1; i <= count; ++i) names.push_back(prefix + FormatInt(i));
    };
    add("ar", fit.Order.p);
    add("ma", fit.Order.q);
    add("sar", fit.Order.P);
    add("sma", fit.Order.Q);
    // The constant is named mean for an undifferenced model and drift once the order has any
    // differencing.
    if (fit.Constant) names.push_back(fit.Order.DifferenceCount() == 0 ? "mean" : "drift");
    return names;
}

}  // namespace

std::string ArimaModelName(const TArimaFit& fit) {
    std::string name = ArimaName(fit.Order);
    if (fit.Constant) name += fit.Order.DifferenceCount() == 0 ? " with mean" : " with drift";
    return name;
}

std::string EtsReport(const TEtsFit& fit, int observations, const TValueFormat& format) {
    const TEtsForm& form = fit.Form;
    TReport report(format);
    report.Title(form.Name() + " state-space exponential smoothing");
    report.Blank();
    report.Subtitle("Smoothing parameters");
    report.Line(Pad15("alpha") + report.Value(fit.Parameters.Alpha));
    if (form.HasTrend()) report.Line(Pad15("beta") + report.Value(fit.Parameters.Beta));
    if (form.HasSeason()) report.Line(Pad15("gamma") + report.Value(fit.Parameters.Gamma));
    if (form.Damped) report.Line(Pad15("phi") + report.Value(fit.Parameters.Phi));
    report.Blank();
    report.Subtitle("Initial states");
    // i walks the initial states in the order level, trend, seasons; each bounds check ends the
    // list early when the vector is shorter than the form implies.
    size_t i = 0;
    if (i < fit.InitialState.size())
        report.Line(Pad15("level") + report.Value(fit.InitialState[i++]));
    if (form.HasTrend() && i < fit.InitialState.size())
        report.Line(Pad15("trend") + report.Value(fit.InitialState[i++]));
    // The seasonal states newest first: s1 is the season just before the data.
    for (int s = 1; s <= form.SeasonLength() && i < fit.InitialState.size(); ++s)
        report.Line(Pad15("s" + FormatInt(s)) + report.Value(fit.InitialState[i++]));
    report.Blank();
    report.Line("Number of observations: " + FormatInt(observations));
    report.Blank();
    AddLikelihood(report, fit.Sigma2, fit.LogLikelihood, fit.AIC, fit.AICc, fit.BIC);
    return report.Text();
}

std::string ArimaReport(const TArimaFit& fit, const std::vector<double>& y,
                        const TValueFormat& format) {
    TReport report(format);
    report.Title(ArimaModelName(fit));
    report.Blank();
    const std::vector<std::string> names = ArimaCoefficientNames(fit);
    // The standard errors come from the values y and are indexed like the coefficients.
    const std::vector<double> se = ArimaStandardErrors(y, fit);
    std::vector<TCoefficientInference> rows;
    // Rows stop at the shorter of the names and the coefficients.
    for (size_t i = 0; i < names.size() && i < fit.Coefficients.size(); ++i)
        rows.push_back({names[i], fit.Coefficients[i], se[i]});
    // The degrees of freedom for the t statistics are the observations left after differencing
    // minus the coefficients; for example, 120 observations, one difference and three coefficients
    // give 116.
    const int used = fit.ObservationCount - fit.Order.DifferenceCount();
    const std::string inference =
        CoefficientInferenceText(rows, used - static_cast<int>(rows.size()), format);
    // An empty inference text is replaced by a plain sentence, so the section is never blank.
    if (inference.empty()) {
        report.Line("No coefficients are estimated.");
    } else {
        report.Append(inference);
    }
    report.Blank();
    report.Line("Number of observations: " + FormatInt(fit.ObservationCount));
    report.Blank();
    AddLikelihood(report, fit.Sigma2, fit.LogLikelihood, fit.AIC, fit.AICc, fit.BIC);
    return report.Text();
}

}  // namespace qv
