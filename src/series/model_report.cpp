#include "series/model_report.h"

#include <algorithm>

#include "base/number_text.h"
#include "series/box_jenkins.h"
#include "series/data_serie.h"
#include "series/model.h"
#include "series/statistic.h"

namespace qv {
namespace {

// The text of a report, written line by line.
class TReport {
  public:
    explicit TReport(const TValueFormat& format) : fFormat(format) {}

    void Line(const std::string& text) { fText += text + '\r'; }
    void Title(const std::string& text) { Underlined(text, '='); }
    void Subtitle(const std::string& text) { Underlined(text, '-'); }
    void Blank() { fText += "\n\r"; }
    std::string Value(const qv::Value& value) const { return FormatValue(value, fFormat); }
    const std::string& Text() const { return fText; }

  private:
    void Underlined(const std::string& text, char c) {
        if (text.empty()) return;
        Line(text);
        Line(std::string(text.size(), c));
    }

    const TValueFormat& fFormat;
    std::string fText;
};

// The text cut to, or filled with spaces to, `width` characters.
std::string Pad(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}
std::string Pad15(const std::string& text) {
    return Pad(text, 15);
}
std::string Pad35(const std::string& text) {
    return Pad(text, 35);
}

void AddObservations(TReport& report, const TModel& model) {
    const int count = model.Observed ? model.Observed->Values.Count() : 0;
    report.Line("Number of observations: " + FormatInt(count));
}

// The criteria that have a value, in groups separated by empty lines.
void AddCriteria(TReport& report, const TModel& model) {
    const TStatistics& st = model.Fitted->Statistics;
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
    report.Blank();
    if (line(StatisticCode::SEE)) report.Blank();
    for (TStatisticCode code : {StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC,
                                StatisticCode::AICc, StatisticCode::BIC})
        line(code);
    report.Blank();
    line(StatisticCode::DurbinWatson);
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
            for (int i = 0; i < c.Count(); ++i)
                out.emplace_back(std::string(1, static_cast<char>('A' + std::min(i, 25))),
                                 c.GetValue(i));
            return out;
        }
        default:
            return {};
    }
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
    report.Line(std::string(" ").append(regression.GetFormulaText()));
    report.Line(std::string(" ").append(regression.GetEquationText()));
    report.Blank();
    report.Subtitle(Pad15("Predictor") + Pad15("Coef"));
    for (const auto& [name, value] : RegressionCoefficients(fitted))
        report.Line(Pad15(name) + Pad15(report.Value(value)));
    report.Blank();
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
    if (c.Count() == 0) return;
    if (withConstant) report.Line(Pad15("Constant") + Pad15(report.Value(c.GetValue(0))));
    for (int j = 1; j < c.Count(); ++j)
        report.Line(Pad15(prefix + FormatInt(j)) + Pad15(report.Value(c.GetValue(j))));
}

// The report of an AR, MA or ARMA model.
std::string BoxJenkinsReport(const TModel& model, const TValueFormat& format) {
    const TDataSerie& fitted = *model.Fitted;
    const std::string p = FormatInt(fitted.ArOrder), q = FormatInt(fitted.MaOrder);
    TReport report(format);
    switch (fitted.Kind) {
        case SerieKind::Ar:
            report.Title("AR(" + p + ") process");
            break;
        case SerieKind::Ma:
            report.Title("MA(" + q + ") process");
            break;
        default:
            report.Title("ARMA(" + p + "," + q + ") process");
            break;
    }
    report.Blank();
    const std::string equation = ProcessEquation(model, format);
    if (!equation.empty()) {
        report.Line("The process equation is");
        report.Line(" " + equation);
        report.Blank();
    }
    report.Subtitle("Estimates of parameters");
    report.Blank();
    switch (fitted.Kind) {
        case SerieKind::Ar:
            AddCoefficientTable(report, model.ArCoefficients, "AR ", true);
            break;
        case SerieKind::Ma:
            AddCoefficientTable(report, model.MaCoefficients, "MA ", true);
            break;
        default:
            AddCoefficientTable(report, model.ArCoefficients, "AR ", true);
            report.Blank();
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

std::string ModelReport(const TModel* model, const TValueFormat& format) {
    if (!model || !model->Fitted) return "";
    if (model->Fitted->HasRegression()) return RegressionReport(*model, format);
    const int kind = model->Fitted->Kind;
    if (kind == SerieKind::Ar || kind == SerieKind::Ma || kind == SerieKind::Arma)
        return BoxJenkinsReport(*model, format);
    return "";
}

std::vector<TCriteriaRow> CriteriaRows(const TStatistics& statistics, const TValueFormat& format) {
    std::vector<TCriteriaRow> rows;
    for (TStatisticCode code :
         {StatisticCode::R2, StatisticCode::Theil, StatisticCode::AIC, StatisticCode::AICc,
          StatisticCode::BIC, StatisticCode::ME, StatisticCode::SSE, StatisticCode::MSE,
          StatisticCode::RMSE, StatisticCode::MAE, StatisticCode::MPE, StatisticCode::MAPE})
        rows.push_back({code, StatisticCodeName(code), statistics.GetStatText(code, format)});
    return rows;
}

TCriteriaRow DurbinWatsonRow(const TStatistics& statistics, const TValueFormat& format) {
    return {StatisticCode::DurbinWatson, "Durbin-Watson",
            statistics.GetStatText(StatisticCode::DurbinWatson, format)};
}

}  // namespace qv
