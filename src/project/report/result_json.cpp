/*
 * Streams a project's results as one JSON document: program and project header, statistics of the
 * original serie, optional raw x and values, the three test lists, one object per child chart, the
 * model ordering and the recommended model, then any extra members the caller passes. Small parts
 * are built as nlohmann::json values and handed over whole with writer.Value, while long arrays
 * are written piece by piece through WriteJsonVariable. Two caches avoid formatting the same
 * numbers twice: TXTexts, made per chart, reuses the text of an X array that several series share,
 * and TForecastCopy, kept across charts, repeats a chart's forecast inside its model object. The
 * writer feeds a TBackgroundOutput that passes the text on to the stream.
 */
#include "project/report/result_json.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "base/program_identity.h"
#include "project/project.h"
#include "project/report/background_output.h"
#include "project/report/forecasts_ahead.h"
#include "project/report/json_variable.h"
#include "project/report/json_writer.h"
#include "project/report/order_trees.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/statistic_code.h"

namespace qv {
namespace {

using nlohmann::json;

// Numbers and texts keep their type; any other value becomes JSON null.
json ValueJson(const Value& v) {
    if (v.IsNumber()) return v.AsNumber();
    if (v.IsText()) return v.AsText();
    return nullptr;
}

// The "code" and "name" members a statistic and a section both begin with.
void WriteCodeAndName(TJsonWriter& writer, int code, std::string_view name) {
    writer.Key("code");
    writer.Integer(code);
    writer.Key("name");
    writer.String(name);
}

// One {code, name, value} object per statistic, in the order Items gives them.
void WriteStatistics(TJsonWriter& writer, const TStatistics& statistics) {
    writer.BeginArray();
    for (const TStatistic& s : statistics.Items()) {
        writer.BeginObject();
        WriteCodeAndName(writer, s.Kind, StatisticCodeName(s.Kind));
        writer.Key("value");
        WriteJsonValue(writer, s.Value);
        writer.EndObject();
    }
    writer.EndArray();
}

// Used for tests whose critical value is an acceptance range rather than a single number.
json RangeJson(const Value& low, const Value& high) {
    return {{"low", ValueJson(low)}, {"high", ValueJson(high)}};
}

json TestJson(const THypothesisTest& test) {
    json statistic = nullptr, critical = nullptr, pValue = nullptr;
    // The first matching type decides what fills statistic, critical and pValue; a test of none of
    // these types leaves all three null, and only the Shapiro-Wilk, unit-root and Ljung-Box
    // branches give a p-value.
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
    // "calculated" is the negation of NotCalculated; json objects sort their keys, so the order
    // listed here does not reach the output.
    return {{"name", test.Name},
            {"calculated", !test.NotCalculated},
            {"statistic", statistic},
            {"critical", critical},
            {"pValue", pValue},
            {"result", test.GetResultText()},
            {"report", test.GetReportText()}};
}

// The members of every object below come in the library's order of keys
// (byte order), as the documents made through its objects had them.

// Texts reused within a chart are kept up to this many items per array; a
// longer array is made into text again where it repeats, so that memory
// stays small.
constexpr int kLongestReusedArray = 1 << 18;

// An X array that several series of a chart share is made into text once.
class TXTexts {
  public:
    // Arrays longer than kLongestReusedArray are formatted straight into the writer and never
    // cached.
    void Write(TJsonWriter& writer, const TVariable& x) {
        // Axes let go (a curve's) are made for the writing alone.
        if (x.Count() > kLongestReusedArray) {
            WriteJsonVariable(writer, x.ForOneRead());
            return;
        }
        // A cached text is reused for the same variable or for one that shares its items, and it
        // is inserted at the current depth.
        for (const auto& [variable, text] : fTexts)
            if (variable == &x || variable->SharesItemsWith(x)) {
                writer.Formatted(text, writer.Depth());
                return;
            }
        // A separate writer at the same depth formats the array once, so the stored text already
        // has the indentation of the place it goes.
        TJsonWriter apart(writer.Depth());
        WriteJsonVariable(apart, x.ForOneRead());
        fTexts.emplace_back(&x, apart.Take());
        writer.Formatted(fTexts.back().second, writer.Depth());
    }

  private:
    // Pairs each variable with its formatted text; the pointers are only compared, and the cache
    // lives for one chart inside WriteChart while that chart's series exist.
    std::vector<std::pair<const TVariable*, std::string>> fTexts;
};

void WriteSerie(TJsonWriter& writer, const TDataSerie& serie, const TResultJsonOptions& options,
                TXTexts& xTexts) {
    const int k = serie.Kind;
    // A method's parameter, for the kinds that have it (as a float, whatever its type).
    const auto parameter = [&](const char* name, double value, bool present) {
        if (!present) return;
        writer.Key(name);
        writer.Number(value);
    };
    // Calls are ordered by key so this object keeps the byte order of the json-built ones; a new
    // parameter must be placed where its key sorts.
    writer.BeginObject();
    parameter("alpha", serie.Alpha,
              k == SerieKind::ExpSmoothing || k == SerieKind::DoubleExpSmoothing ||
                  k == SerieKind::Brown || k == SerieKind::Holt || k == SerieKind::HoltWinters ||
                  k == SerieKind::Ets);
    parameter("arOrder", serie.ArOrder, k == SerieKind::Ar || k == SerieKind::Arma);
    parameter("beta", serie.Beta, k == SerieKind::Holt || k == SerieKind::HoltWinters);
    parameter("degree", serie.Degree, k == SerieKind::PolynomialRegression);
    if (!serie.Formula.empty()) {
        writer.Key("formula");
        writer.String(serie.Formula);
    }
    parameter("gamma", serie.Gamma, k == SerieKind::HoltWinters);
    writer.Key("key");
    writer.String(serie.GetKey());
    writer.Key("kind");
    writer.Integer(serie.Kind);
    parameter("lag", serie.Lag, k == SerieKind::Correlation);
    parameter("length", serie.Length,
              k == SerieKind::Sma || k == SerieKind::SmaVar || k == SerieKind::MedianSmoothing ||
                  k == SerieKind::Cma || k == SerieKind::CmaVar);
    parameter("maOrder", serie.MaOrder, k == SerieKind::Ma || k == SerieKind::Arma);
    writer.Key("name");
    writer.String(serie.DisplayName());
    parameter("partCount", serie.PartCount, k == SerieKind::PartialSums);
    writer.Key("statistics");
    WriteStatistics(writer, serie.Statistics);
    // Values and their x are written only when the options ask for values; x comes from EffectiveX
    // through the per-chart cache.
    if (options.values) {
        writer.Key("values");
        WriteJsonVariable(writer, serie.Values.ForOneRead());
        writer.Key("x");
        xTexts.Write(writer, serie.EffectiveX());
    }
    writer.EndObject();
}

// The chart's forecast from its parts as read for this writing; with
// `copy`, a writer deeper down, the same forecast goes there too, its
// numbers made into text once.
void WriteForecast(TJsonWriter& writer, const TTimeSerie& chart, const TForecastParts& parts,
                   TJsonWriter* copy = nullptr) {
    // Each write goes to the main writer and, when there is one, to the copy, which keeps both
    // texts in step.
    const auto both = [&](const auto& write) {
        write(writer);
        if (copy) write(*copy);
    };
    // A chart without forecast series gets null in both places.
    if (chart.ForecastSeries.Empty()) {
        both([](TJsonWriter& w) { w.Null(); });
        return;
    }
    // The interval level comes from the first forecast serie alone; a zero or negative level is
    // written as null.
    const double level = chart.ForecastSeries[0].IntervalLevel;
    both([&](TJsonWriter& w) {
        w.BeginObject();
        w.Key("level");
        if (level > 0)
            w.Number(level);
        else
            w.Null();
    });
    const auto array = [&](const char* key, const TVariable& items) {
        both([&](TJsonWriter& w) { w.Key(key); });
        // The copy is passed on so that the array's numbers are formatted once and written to both
        // writers.
        WriteJsonVariable(writer, items, copy);
    };
    array("lower", parts.Lower);
    array("upper", parts.Upper);
    array("values", parts.Values);
    array("x", chart.ForecastX);
    both([](TJsonWriter& w) { w.EndObject(); });
}

// Fourteen members always appear, each null where its value is neither a number nor a text.
json CriteriaJson(const TModel& m) {
    json criteria = {{"SSE", ValueJson(m.SSE)},         {"ME", ValueJson(m.ME)},
                     {"MSE", ValueJson(m.MSE)},         {"RMSE", ValueJson(m.RMSE)},
                     {"MAE", ValueJson(m.MAE)},         {"MPE", ValueJson(m.MPE)},
                     {"MAPE", ValueJson(m.MAPE)},       {"R2", ValueJson(m.R2)},
                     {"Theil", ValueJson(m.Theil)},     {"AIC", ValueJson(m.AIC)},
                     {"AICc", ValueJson(m.AICc)},       {"BIC", ValueJson(m.BIC)},
                     {"DW", ValueJson(m.DurbinWatson)}, {"SEE", ValueJson(m.SEE)}};
    // The likelihood criteria only for the models fitted by maximum likelihood.
    const auto likelihood = [&](const char* name, const Value& v) {
        // A null likelihood value leaves the member out entirely rather than writing null.
        if (!v.IsNull()) criteria[name] = ValueJson(v);
    };
    likelihood("logLik", m.LogLikelihood);
    likelihood("likelihoodAIC", m.LikelihoodAIC);
    likelihood("likelihoodAICc", m.LikelihoodAICc);
    likelihood("likelihoodBIC", m.LikelihoodBIC);
    return criteria;
}

void WriteSections(TJsonWriter& writer, const TTimeSerie& chart) {
    writer.BeginArray();
    for (const TSectionSlot& slot : chart.SectionSlots) {
        // Slots whose code is 0 are left out of the array.
        if (slot.Code == 0) continue;
        writer.BeginObject();
        WriteCodeAndName(writer, slot.Code, SectionCodeName(slot.Code));
        writer.Key("order");
        writer.Integer(slot.Order);
        writer.EndObject();
    }
    writer.EndArray();
}

// The model's copy of a chart's forecast, made beside the chart's and held
// in blocks until its place comes, by a writer kept from chart to chart.
class TForecastCopy {
  public:
    // The writer is rebuilt only when the depth changes; otherwise it is cleared and reused with
    // its held blocks. Begin must come before the forecast is written into it, and Write after.
    TJsonWriter& Begin(int level) {
        if (!fWriter || fLevel != level) {
            fWriter = std::make_unique<TJsonWriter>(fHeld, level);
            fLevel = level;
        }
        fWriter->Clear();
        return *fWriter;
    }
    // Its text, passed on by `writer`.
    void Write(TJsonWriter& writer) {
        // Flush pushes the writer's pending text into the held blocks before they are passed on.
        fWriter->Flush();
        writer.Formatted(fHeld);
    }

  private:
    THeldBlocks fHeld;
    std::unique_ptr<TJsonWriter> fWriter;
    int fLevel = 0;
};

// The forecast appears twice when the chart has a model, the chart's and its
// model's one level deeper: its numbers are made into text once, unless it is
// too long to hold (then twice).
void WriteChart(TJsonWriter& writer, const TTimeSerie& chart, const TForecastParts& forecastParts,
                const TResultJsonOptions& options, TForecastCopy& forecastCopy) {
    writer.BeginObject();
    // The model's forecast sits inside the "model" object, one level below the chart's own
    // forecast, so the copy is formatted at that depth.
    const int modelLevel = writer.Depth() + 1;
    // A forecast whose X has more than 262144 items (1 << 18) is not held; the model's forecast is
    // then written a second time from the same parts.
    const bool copied = chart.Model && chart.ForecastX.Count() <= kLongestReusedArray;
    TJsonWriter* copy = copied ? &forecastCopy.Begin(modelLevel) : nullptr;
    writer.Key("forecast");
    WriteForecast(writer, chart, forecastParts, copy);
    writer.Key("key");
    writer.String(chart.GetKey());
    writer.Key("model");
    if (chart.Model) {
        writer.BeginObject();
        writer.Key("criteria");
        writer.Value(CriteriaJson(*chart.Model));
        writer.Key("forecast");
        // The held copy is used only when it was made for this chart.
        if (copied)
            forecastCopy.Write(writer);
        else
            WriteForecast(writer, chart, forecastParts);
        writer.EndObject();
    } else {
        writer.Null();
    }
    writer.Key("problem");
    if (chart.CalcProblem)
        writer.String(chart.ProblemText);
    else
        writer.Null();
    writer.Key("sections");
    WriteSections(writer, chart);
    writer.Key("series");
    writer.BeginArray();
    // A new cache for each chart, so X text is shared only among the series of one chart.
    TXTexts xTexts;
    for (const auto& serie : chart.DataSeries) WriteSerie(writer, *serie, options, xTexts);
    writer.EndArray();
    writer.Key("title");
    writer.String(chart.ChartTitle);
    writer.EndObject();
}

// Indexed by the TModelGroup value cast to size_t, so the names must follow that enum's order.
constexpr std::array<const char*, kModelGroupCount> kGroupNames = {
    "regressions", "AR",     "MA",   "ARMA",        "simpleSmoothing",
    "brown",       "double", "holt", "holtWinters", "other"};
// Indexed by criterion number: position c names both Criteria[c] and TOrderCriterion c.
constexpr std::array<const char*, kOrderCriterionCount> kCriterionNames = {"R2",  "MAPE", "Theil",
                                                                           "AIC", "AICc", "BIC"};

json AccuracyJson(const TForecastAccuracy& a) {
    return {{"points", a.Points},
            {"MAE", ValueJson(a.MAE)},
            {"RMSE", ValueJson(a.RMSE)},
            {"MAPE", ValueJson(a.MAPE)},
            {"MASE", ValueJson(a.MASE)}};
}

// Linear search by serie key; the first match wins, and null means the model was not evaluated.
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
    // holdOut is null unless the model was evaluated and values were actually held out.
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
        // The first row is "Best" and the last is "Worst"; with a single row the last-row test
        // comes first, so that row is "Worst". Every row repeats the full list of weights.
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
        // Each criterion gets the full ranking by name and its single winner, which is null when
        // the group has none.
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

// Recurses through the children; a row with fewer than two values gets "" for the missing name or
// value, and "children" appears only when there are any.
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

// The out-of-sample ranking across the groups.
json HoldOutJson(const TProject& project) {
    const TForecastEvaluation& e = project.Evaluation;
    json ranking = json::array();
    // Without a hold-out the ranking stays empty, but length and origins are still written.
    if (e.HoldOut > 0)
        for (int index : e.Ranking) {
            const TEvaluatedModel& m = e.Models[static_cast<size_t>(index)];
            json row = {{"name", OrderModelName(m.Model, project.TimeSeries)},
                        {"key", m.Model.SerieKey},
                        {"group", kGroupNames[static_cast<size_t>(m.Group)]},
                        {"wholeHoldOut", m.Covers},
                        {"rollingMASE", ValueJson(m.RollingMASE)}};
            // Adds points, MAE, RMSE, MAPE and MASE to the row's own members.
            row.update(AccuracyJson(m.HoldOut));
            ranking.push_back(row);
        }
    return {{"length", e.HoldOut}, {"origins", e.Origins}, {"ranking", ranking}};
}

void WriteRecommended(TJsonWriter& writer, const TProject& project) {
    const TEvaluatedModel* m = project.Evaluation.RecommendedModel();
    // Null when there is no recommended model or when its chart key is not found among the time
    // series.
    const TTimeSerie* chart = m ? project.TimeSeries.FindTimeSerie(m->Model.TimeSerieKey) : nullptr;
    if (!chart) {
        writer.Null();
        return;
    }
    json criteria = json::object();
    for (size_t c = 0; c < kCriterionNames.size(); ++c)
        criteria[kCriterionNames[c]] = ValueJson(m->Model.Criteria[c]);
    // The hold-out members are added to the same criterion set only when values were held out.
    if (project.Evaluation.HoldOut > 0) {
        criteria["holdOut"] = AccuracyJson(m->HoldOut);
        criteria["rollingMASE"] = ValueJson(m->RollingMASE);
    }
    writer.BeginObject();
    writer.Key("confirmed");
    writer.Bool(project.Evaluation.Confirmed);
    writer.Key("criteria");
    writer.Value(criteria);
    writer.Key("family");
    writer.String(ModelGroupCaption(m->Group));
    writer.Key("forecast");
    // The forecast is read again here with ReadOnce and written without a copy.
    WriteForecast(writer, *chart, TForecastParts::ReadOnce(*chart));
    writer.Key("holdOut");
    writer.Integer(project.Evaluation.HoldOut);
    writer.Key("key");
    writer.String(m->Model.SerieKey);
    writer.Key("name");
    writer.String(OrderModelName(m->Model, project.TimeSeries));
    writer.Key("origins");
    writer.Integer(project.Evaluation.Origins);
    writer.EndObject();
}

json OrderJson(const TProject& project) {
    // The weights come from the setup once and are shared by every group's multiple order.
    const TMultipleCriteria criteria = TMultipleCriteria::FromSetup(project.Setup);
    json groups = json::array();
    for (int g = 0; g < kModelGroupCount; ++g)
        groups.push_back(GroupOrderJson(project, static_cast<TModelGroup>(g), criteria));
    // "summary" holds whatever rows the stored summary tree has when this runs.
    return {{"usedCriteria", criteria.UsedCriteriaText()},
            {"groups", groups},
            {"holdOut", HoldOutJson(project)},
            {"summary", TreeRowsJson(project.Summary.SummaryTree.Rows())}};
}

}  // namespace

std::string JsonText(const json& value) {
    // Two-space indent, non-ASCII characters kept as they are, and invalid UTF-8 replaced instead
    // of throwing.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

namespace {

// The list becomes one JSON array; an empty list writes [].
void WriteTests(TJsonWriter& writer, const std::vector<const THypothesisTest*>& list) {
    json tests = json::array();
    for (const THypothesisTest* test : list) tests.push_back(TestJson(*test));
    writer.Value(tests);
}

}  // namespace

void WriteProjectResultJson(const TProject& project, const TResultJsonOptions& options,
                            const nlohmann::json& extra, std::ostream& out) {
    // Without a root, valueCount is 0, seasonal is false, statistics and charts are empty arrays,
    // and x and values are omitted.
    const TTimeSerie* root = project.RootTimeSerie();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    // The text goes to `out` from a thread of its own while the rest is made.
    TBackgroundOutput background(out);
    TJsonWriter writer(background);
    writer.BeginObject();
    writer.Key("program");
    writer.String("Quorvane");
    writer.Key("version");
    writer.String(kProgramVersion);
    writer.Key("project");
    writer.Value({{"title", project.Title},
                  {"valueCount", root ? root->XValues->Count() : 0},
                  {"seasonal", root && root->IsSeasonal}});
    writer.Key("statistics");
    if (original)
        WriteStatistics(writer, original->Statistics);
    else
        writer.Value(json::array());
    if (options.values && root) {
        writer.Key("x");
        WriteJsonVariable(writer, *root->XValues);
        writer.Key("values");
        if (original)
            WriteJsonVariable(writer, original->Values);
        else
            writer.Value(json::array());
    }
    writer.Key("tests");
    WriteTests(writer, project.Tests());
    writer.Key("unitRootTests");
    WriteTests(writer, project.UnitRootTests());
    writer.Key("residualTests");
    WriteTests(writer, project.ResidualTests());
    writer.Key("charts");
    writer.BeginArray();
    if (root) {
        std::vector<const TTimeSerie*> charts;
        for (const auto& chart : *root->Children) charts.push_back(chart.get());
        // Forecasts let go are made again for the writing alone.
        TForecastsAhead forecasts(charts);
        // Kept across charts so that its writer and blocks are reused while the depth stays the
        // same.
        TForecastCopy forecastCopy;
        // Take(i) hands over the forecast parts of the i-th chart, in the same order the charts
        // were collected.
        for (size_t i = 0; i < charts.size(); ++i)
            WriteChart(writer, *charts[i], forecasts.Take(static_cast<int>(i)), options,
                       forecastCopy);
    }
    writer.EndArray();
    writer.Key("order");
    writer.Value(OrderJson(project));
    writer.Key("recommended");
    WriteRecommended(writer, project);
    // Extra members come after all the fixed ones, in the order extra.items() gives.
    for (const auto& [key, value] : extra.items()) {
        writer.Key(key);
        writer.Value(value);
    }
    writer.EndObject();
    // Flush comes first so the whole document precedes the closing newline; Finish is the last
    // call on the background output.
    writer.Flush();
    background.sputc('\n');
    background.Finish();
}

}  // namespace qv
