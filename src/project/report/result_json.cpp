#include "project/report/result_json.h"

#include "base/number_text.h"
#include "base/program_identity.h"
#include "project/project.h"
#include "project/report/order_trees.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/statistic_code.h"

namespace qv {
namespace {

using nlohmann::json;

json ValueJson(const Value& v) {
    if (v.IsNumber()) return v.AsNumber();
    if (v.IsText()) return v.AsText();
    return nullptr;
}

json VariableJson(const TVariable& v) {
    json out = json::array();
    for (int i = 0; i < v.Count(); ++i) out.push_back(ValueJson(v.GetValue(i)));
    return out;
}

json StatisticsJson(const TStatistics& statistics) {
    json out = json::array();
    for (const TStatistic& s : statistics.Items())
        out.push_back(
            {{"code", s.Kind}, {"name", StatisticCodeName(s.Kind)}, {"value", ValueJson(s.Value)}});
    return out;
}

json RangeJson(const Value& low, const Value& high) {
    return {{"low", ValueJson(low)}, {"high", ValueJson(high)}};
}

json TestJson(const THypothesisTest& test) {
    json statistic = nullptr, critical = nullptr;
    if (const auto* t = dynamic_cast<const TKolmogorovSmirnov*>(&test)) {
        statistic = ValueJson(t->DMax);
        critical = ValueJson(t->DCritical);
    } else if (const auto* t = dynamic_cast<const TWS*>(&test)) {
        statistic = ValueJson(t->Q);
        critical = RangeJson(t->Low, t->High);
    } else if (const auto* t = dynamic_cast<const TDAgostino*>(&test)) {
        statistic = ValueJson(t->D);
        critical = RangeJson(t->Low, t->High);
    } else if (const auto* t = dynamic_cast<const TShapiroWilk*>(&test)) {
        statistic = ValueJson(t->W);
        critical = ValueJson(t->WCritical);
    } else if (const auto* t = dynamic_cast<const TJarqueBera*>(&test)) {
        statistic = ValueJson(t->JB);
        critical = ValueJson(t->JBCritical);
    }
    return {{"name", test.Name},
            {"calculated", !test.NotCalculated},
            {"statistic", statistic},
            {"critical", critical},
            {"result", test.GetResultText()},
            {"report", test.GetReportText()}};
}

json SerieJson(const TDataSerie& serie, const TResultJsonOptions& options) {
    json out = {{"key", serie.GetKey()},
                {"kind", serie.Kind},
                {"name", serie.DisplayName()},
                {"statistics", StatisticsJson(serie.Statistics)}};
    if (!serie.Formula.empty()) out["formula"] = serie.Formula;
    const auto add = [&](const char* name, double value, bool present) {
        if (present) out[name] = value;
    };
    const int k = serie.Kind;
    add("alpha", serie.Alpha,
        k == SerieKind::ExpSmoothing || k == SerieKind::DoubleExpSmoothing ||
            k == SerieKind::Brown || k == SerieKind::Holt || k == SerieKind::HoltWinters ||
            k == SerieKind::Ets);
    add("beta", serie.Beta, k == SerieKind::Holt || k == SerieKind::HoltWinters);
    add("gamma", serie.Gamma, k == SerieKind::HoltWinters);
    add("length", serie.Length,
        k == SerieKind::Sma || k == SerieKind::SmaVar || k == SerieKind::MedianSmoothing ||
            k == SerieKind::Cma || k == SerieKind::CmaVar);
    add("lag", serie.Lag, k == SerieKind::Correlation);
    add("arOrder", serie.ArOrder, k == SerieKind::Ar || k == SerieKind::Arma);
    add("maOrder", serie.MaOrder, k == SerieKind::Ma || k == SerieKind::Arma);
    add("degree", serie.Degree, k == SerieKind::PolynomialRegression);
    add("partCount", serie.PartCount, k == SerieKind::PartialSums);
    if (options.values) {
        out["x"] = VariableJson(serie.EffectiveX());
        out["values"] = VariableJson(serie.Values);
    }
    return out;
}

json ForecastJson(const TTimeSerie& chart) {
    if (chart.ForecastSeries.Empty()) return nullptr;
    const TDataSerie& forecast = chart.ForecastSeries[0];
    json out = {{"x", VariableJson(chart.ForecastX)}, {"values", VariableJson(forecast.Values)}};
    if (forecast.IntervalLevel > 0) {  // prediction limits, from the anchor on
        out["lower"] = VariableJson(forecast.Lower);
        out["upper"] = VariableJson(forecast.Upper);
        out["level"] = forecast.IntervalLevel;
    }
    return out;
}

json ModelJson(const TTimeSerie& chart) {
    if (!chart.Model) return nullptr;
    const TModel& m = *chart.Model;
    json criteria = {{"SSE", ValueJson(m.SSE)},         {"ME", ValueJson(m.ME)},
                     {"MSE", ValueJson(m.MSE)},         {"RMSE", ValueJson(m.RMSE)},
                     {"MAE", ValueJson(m.MAE)},         {"MPE", ValueJson(m.MPE)},
                     {"MAPE", ValueJson(m.MAPE)},       {"R2", ValueJson(m.R2)},
                     {"Theil", ValueJson(m.Theil)},     {"AIC", ValueJson(m.AIC)},
                     {"AICc", ValueJson(m.AICc)},       {"BIC", ValueJson(m.BIC)},
                     {"DW", ValueJson(m.DurbinWatson)}, {"SEE", ValueJson(m.SEE)}};
    // The likelihood criteria only for the models fitted by maximum likelihood.
    const auto likelihood = [&](const char* name, const Value& v) {
        if (!v.IsNull()) criteria[name] = ValueJson(v);
    };
    likelihood("logLik", m.LogLikelihood);
    likelihood("likelihoodAIC", m.LikelihoodAIC);
    likelihood("likelihoodAICc", m.LikelihoodAICc);
    likelihood("likelihoodBIC", m.LikelihoodBIC);
    return {{"criteria", criteria}, {"forecast", ForecastJson(chart)}};
}

json ChartJson(const TTimeSerie& chart, const TResultJsonOptions& options) {
    json sections = json::array();
    for (const TSectionSlot& slot : chart.SectionSlots)
        if (slot.Code != 0)
            sections.push_back(
                {{"code", slot.Code}, {"name", SectionCodeName(slot.Code)}, {"order", slot.Order}});
    json series = json::array();
    for (const auto& serie : chart.DataSeries) series.push_back(SerieJson(*serie, options));
    return {{"key", chart.GetKey()},
            {"title", chart.ChartTitle},
            {"sections", sections},
            {"problem", chart.CalcProblem ? json(chart.ProblemText) : json(nullptr)},
            {"series", series},
            {"forecast", ForecastJson(chart)},
            {"model", ModelJson(chart)}};
}

constexpr std::array<const char*, kModelGroupCount> kGroupNames = {"regressions", "AR", "MA",
                                                                   "ARMA"};
constexpr std::array<const char*, kOrderCriterionCount> kCriterionNames = {"R2",  "MAPE", "Theil",
                                                                           "AIC", "AICc", "BIC"};

json OrderModelJson(const TOrderModel& model, const TTimeSeries& series) {
    json out = {{"name", OrderModelName(model, series)}, {"chart", model.TimeSerieKey}};
    for (size_t c = 0; c < kCriterionNames.size(); ++c)
        out[kCriterionNames[c]] = ValueJson(model.Criteria[c]);
    return out;
}

json MultipleOrderJson(const TModelOrderGroup& group, const TTimeSeries& series,
                       const TMultipleCriteria& criteria) {
    json out = json::array();
    const auto rows = MultipleOrder(group, criteria);
    for (size_t i = 0; i < rows.size(); ++i) {
        const TMultipleOrderRow& row = rows[i];
        std::string quality = i + 1 == rows.size() ? "Worst" : i == 0 ? "Best" : "";
        out.push_back(
            {{"name", OrderModelName(group.Models[static_cast<size_t>(row.ModelIndex)], series)},
             {"score", row.Score},
             {"quality", quality},
             {"points", row.Points},
             {"weights", criteria.Weights}});
    }
    return out;
}

json GroupOrderJson(const TProject& project, TModelGroup g, const TMultipleCriteria& criteria) {
    const TModelOrderGroup& group = project.Order.Group(g);
    json models = json::array(), ranking = json::object(), best = json::object();
    for (const TOrderModel& model : group.Models)
        models.push_back(OrderModelJson(model, project.TimeSeries));
    for (size_t c = 0; c < kCriterionNames.size(); ++c) {
        const auto criterion = static_cast<TOrderCriterion>(c);
        json names = json::array();
        for (int index : group.RankingBy(criterion))
            names.push_back(
                OrderModelName(group.Models[static_cast<size_t>(index)], project.TimeSeries));
        ranking[kCriterionNames[c]] = names;
        const TOrderModel* winner = group.Best(criterion);
        best[kCriterionNames[c]] =
            winner ? json(OrderModelName(*winner, project.TimeSeries)) : json(nullptr);
    }
    return {{"group", kGroupNames[static_cast<size_t>(g)]},
            {"models", models},
            {"ranking", ranking},
            {"best", best},
            {"multiple", MultipleOrderJson(group, project.TimeSeries, criteria)}};
}

json TreeRowsJson(const std::vector<std::unique_ptr<TTreeRow>>& rows) {
    json out = json::array();
    for (const auto& row : rows) {
        json item = {{"name", row->Values.empty() ? "" : row->Values[0]},
                     {"value", row->Values.size() > 1 ? row->Values[1] : ""}};
        if (!row->Children.empty()) item["children"] = TreeRowsJson(row->Children);
        out.push_back(item);
    }
    return out;
}

// Pretty-printed with two spaces per level, starting at `level`. Strings never
// hold a raw line break, so every line break is between members.
std::string Indented(const json& value, int level) {
    std::string text = JsonText(value);
    const std::string indent(static_cast<size_t>(2 * level), ' ');
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

json OrderJson(const TProject& project) {
    const TMultipleCriteria criteria = TMultipleCriteria::FromSetup(project.Setup);
    json groups = json::array();
    for (int g = 0; g < kModelGroupCount; ++g)
        groups.push_back(GroupOrderJson(project, static_cast<TModelGroup>(g), criteria));
    return {{"usedCriteria", criteria.UsedCriteriaText()},
            {"groups", groups},
            {"summary", TreeRowsJson(project.Summary.SummaryTree.Rows())}};
}

}  // namespace

std::string JsonText(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

void WriteProjectResultJson(const TProject& project, const TResultJsonOptions& options,
                            const nlohmann::json& extra, std::ostream& out) {
    const TTimeSerie* root = project.RootTimeSerie();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    std::vector<std::pair<std::string, json>> head = {
        {"version", std::string(kProgramVersion)},
        {"project",
         {{"title", project.Title},
          {"valueCount", root ? root->XValues->Count() : 0},
          {"seasonal", root && root->IsSeasonal}}},
        {"statistics", original ? StatisticsJson(original->Statistics) : json::array()}};
    if (options.values && root) {
        head.emplace_back("x", VariableJson(*root->XValues));
        head.emplace_back("values", original ? VariableJson(original->Values) : json::array());
    }
    json tests = json::array();
    for (const THypothesisTest* test : project.Tests()) tests.push_back(TestJson(*test));
    head.emplace_back("tests", tests);

    const auto member = [&out](const std::string& key, const json& value) {
        out << ",\n  " << JsonText(key) << ": " << Indented(value, 1);
    };
    out << "{\n  \"program\": \"Quorvane\"";
    for (const auto& [key, value] : head) member(key, value);
    // Chart by chart: a long series' forecasts are never all held as JSON at once.
    out << ",\n  \"charts\": [";
    bool first = true;
    if (root)
        for (const auto& child : *root->Children) {
            out << (first ? "\n    " : ",\n    ") << Indented(ChartJson(*child, options), 2);
            first = false;
        }
    out << (first ? "]" : "\n  ]");
    member("order", OrderJson(project));
    for (const auto& [key, value] : extra.items()) member(key, value);
    out << "\n}\n";
}

}  // namespace qv
