#include "project/report/result_json.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/program_identity.h"
#include "base/task_pool.h"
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
    out.get_ref<json::array_t&>().reserve(static_cast<size_t>(v.Count()));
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
    json statistic = nullptr, critical = nullptr, pValue = nullptr;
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
        pValue = ValueJson(t->RoystonPValue);
    } else if (const auto* t = dynamic_cast<const TJarqueBera*>(&test)) {
        statistic = ValueJson(t->JB);
        critical = ValueJson(t->JBCritical);
    } else if (const auto* t = dynamic_cast<const TUnitRootTest*>(&test)) {
        statistic = ValueJson(t->StatisticValue);
        critical = ValueJson(t->Critical);
        pValue = ValueJson(t->Probability);
    } else if (const auto* t = dynamic_cast<const TLjungBox*>(&test)) {
        statistic = ValueJson(t->Q);
        pValue = ValueJson(t->Probability);
    }
    return {{"name", test.Name},
            {"calculated", !test.NotCalculated},
            {"statistic", statistic},
            {"critical", critical},
            {"pValue", pValue},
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
    return {{"x", VariableJson(chart.ForecastX)},
            {"values", VariableJson(forecast.Values)},
            {"lower", VariableJson(forecast.Lower)},
            {"upper", VariableJson(forecast.Upper)},
            {"level", forecast.IntervalLevel > 0 ? json(forecast.IntervalLevel) : json(nullptr)}};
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

constexpr std::array<const char*, kModelGroupCount> kGroupNames = {
    "regressions", "AR",     "MA",   "ARMA",        "simpleSmoothing",
    "brown",       "double", "holt", "holtWinters", "other"};
constexpr std::array<const char*, kOrderCriterionCount> kCriterionNames = {"R2",  "MAPE", "Theil",
                                                                           "AIC", "AICc", "BIC"};

json AccuracyJson(const TForecastAccuracy& a) {
    return {{"points", a.Points},
            {"MAE", ValueJson(a.MAE)},
            {"RMSE", ValueJson(a.RMSE)},
            {"MAPE", ValueJson(a.MAPE)},
            {"MASE", ValueJson(a.MASE)}};
}

const TEvaluatedModel* FindEvaluated(const TForecastEvaluation& evaluation,
                                     const TOrderModel& model) {
    for (const TEvaluatedModel& m : evaluation.Models)
        if (m.Model.SerieKey == model.SerieKey) return &m;
    return nullptr;
}

json OrderModelJson(const TOrderModel& model, const TProject& project) {
    json out = {{"name", OrderModelName(model, project.TimeSeries)}, {"chart", model.TimeSerieKey}};
    for (size_t c = 0; c < kCriterionNames.size(); ++c)
        out[kCriterionNames[c]] = ValueJson(model.Criteria[c]);
    const TEvaluatedModel* evaluated = FindEvaluated(project.Evaluation, model);
    out["holdOut"] = evaluated && project.Evaluation.HoldOut > 0 ? AccuracyJson(evaluated->HoldOut)
                                                                 : json(nullptr);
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
    for (const TOrderModel& model : group.Models) models.push_back(OrderModelJson(model, project));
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

// The document's text, pretty-printed with two spaces per level, going to a
// stream in large blocks. The library's own serializer writes every value (so
// numbers and strings come out exactly as JsonText gives them); it starts a
// value at any depth, so the text is never held whole or split into lines.
class TJsonStream final : public nlohmann::detail::output_adapter_protocol<char> {
  public:
    explicit TJsonStream(std::ostream& out) : fOut(out) { fBuffer.reserve(kBlock + kBlock / 8); }

    void write_character(char c) override {
        fBuffer.push_back(c);
        if (fBuffer.size() >= kBlock) Flush();
    }
    void write_characters(const char* s, std::size_t length) override {
        fBuffer.append(s, length);
        if (fBuffer.size() >= kBlock) Flush();
    }
    void Flush() {
        fOut.write(fBuffer.data(), static_cast<std::streamsize>(fBuffer.size()));
        fBuffer.clear();
    }

  private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::ostream& fOut;
    std::string fBuffer;
};

class TJsonWriter {
  public:
    explicit TJsonWriter(std::ostream& out)
        : fStream(std::make_shared<TJsonStream>(out)),
          fSerializer(fStream, ' ', json::error_handler_t::replace) {}

    void Text(std::string_view text) { fStream->write_characters(text.data(), text.size()); }
    // The value as it would be pretty-printed `level` levels deep.
    void Value(const json& value, int level) {
        fSerializer.dump(value, true, false, 2, static_cast<unsigned>(2 * level));
    }
    void Flush() { fStream->Flush(); }

  private:
    std::shared_ptr<TJsonStream> fStream;
    nlohmann::detail::serializer<json> fSerializer;
};

// The out-of-sample ranking across the groups.
json HoldOutJson(const TProject& project) {
    const TForecastEvaluation& e = project.Evaluation;
    json ranking = json::array();
    if (e.HoldOut > 0)
        for (int index : e.Ranking) {
            const TEvaluatedModel& m = e.Models[static_cast<size_t>(index)];
            json row = {{"name", OrderModelName(m.Model, project.TimeSeries)},
                        {"key", m.Model.SerieKey},
                        {"group", kGroupNames[static_cast<size_t>(m.Group)]},
                        {"wholeHoldOut", m.Covers},
                        {"rollingMASE", ValueJson(m.RollingMASE)}};
            row.update(AccuracyJson(m.HoldOut));
            ranking.push_back(row);
        }
    return {{"length", e.HoldOut}, {"origins", e.Origins}, {"ranking", ranking}};
}

json RecommendedJson(const TProject& project) {
    const TEvaluatedModel* m = project.Evaluation.RecommendedModel();
    const TTimeSerie* chart = m ? project.TimeSeries.FindTimeSerie(m->Model.TimeSerieKey) : nullptr;
    if (!chart) return nullptr;
    json criteria = json::object();
    for (size_t c = 0; c < kCriterionNames.size(); ++c)
        criteria[kCriterionNames[c]] = ValueJson(m->Model.Criteria[c]);
    if (project.Evaluation.HoldOut > 0) {
        criteria["holdOut"] = AccuracyJson(m->HoldOut);
        criteria["rollingMASE"] = ValueJson(m->RollingMASE);
    }
    return {{"key", m->Model.SerieKey},
            {"name", OrderModelName(m->Model, project.TimeSeries)},
            {"family", ModelGroupCaption(m->Group)},
            {"criteria", criteria},
            {"confirmed", project.Evaluation.Confirmed},
            {"holdOut", project.Evaluation.HoldOut},
            {"origins", project.Evaluation.Origins},
            {"forecast", ForecastJson(*chart)}};
}

json OrderJson(const TProject& project) {
    const TMultipleCriteria criteria = TMultipleCriteria::FromSetup(project.Setup);
    json groups = json::array();
    for (int g = 0; g < kModelGroupCount; ++g)
        groups.push_back(GroupOrderJson(project, static_cast<TModelGroup>(g), criteria));
    return {{"usedCriteria", criteria.UsedCriteriaText()},
            {"groups", groups},
            {"holdOut", HoldOutJson(project)},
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
    const auto testsJson = [](const std::vector<const THypothesisTest*>& list) {
        json tests = json::array();
        for (const THypothesisTest* test : list) tests.push_back(TestJson(*test));
        return tests;
    };
    head.emplace_back("tests", testsJson(project.Tests()));
    head.emplace_back("unitRootTests", testsJson(project.UnitRootTests()));
    head.emplace_back("residualTests", testsJson(project.ResidualTests()));

    TJsonWriter writer(out);
    const auto member = [&writer](const std::string& key, const json& value) {
        writer.Text(",\n  ");
        writer.Value(key, 1);
        writer.Text(": ");
        writer.Value(value, 1);
    };
    writer.Text("{\n  \"program\": \"Quorvane\"");
    for (const auto& [key, value] : head) member(key, value);
    // A few charts at a time: a long series' forecasts are never all held as
    // JSON at once. The charts of a window are made into text side by side
    // and written in their order.
    writer.Text(",\n  \"charts\": [");
    bool first = true;
    if (root) {
        // Every key is found once here, so that the tasks only read them.
        for (const auto& child : *root->Children) child->GetKey();
        // One chart per thread at a time: the peak memory stays near one chart's.
        const int window = std::max(1, TaskThreadCount());
        const int count = root->Children->Count();
        for (int from = 0; from < count; from += window) {
            const int size = std::min(window, count - from);
            std::vector<std::string> texts(static_cast<size_t>(size));
            RunTasks(size, [&](int i) {
                const TTimeSerie& chart = (*root->Children)[from + i];
                nlohmann::detail::serializer<json> serializer(
                    nlohmann::detail::output_adapter<char>(texts[size_t(i)]), ' ',
                    json::error_handler_t::replace);
                serializer.dump(ChartJson(chart, options), true, false, 2, 4);
            });
            for (const std::string& text : texts) {
                writer.Text(first ? "\n    " : ",\n    ");
                writer.Text(text);
                first = false;
            }
        }
    }
    writer.Text(first ? "]" : "\n  ]");
    member("order", OrderJson(project));
    member("recommended", RecommendedJson(project));
    for (const auto& [key, value] : extra.items()) member(key, value);
    writer.Text("\n}\n");
    writer.Flush();
}

}  // namespace qv
