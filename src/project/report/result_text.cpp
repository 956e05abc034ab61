/*
 * Writes the plain-text report of a calculated project to a stream a part at a time. TReportText
 * holds the pending text, and Flush hands it to a TTextBlockSink, here a TBackgroundOutput over
 * the stream. WriteProjectResultText writes the header, the recommended model, the statistics and
 * optional values, the test lists, the charts, the best models per group and the hold-out ranking,
 * flushing after each large part. Helpers append to `out`, which is a reference to report.text.
 * That reference stays valid after a pass because Pass assigns the sink's returned string back to
 * the same member.
 */
#include "project/report/result_text.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "base/task_pool.h"
#include "project/project.h"
#include "project/report/background_output.h"
#include "project/report/forecast_rows.h"
#include "project/report/forecasts_ahead.h"
#include "project/report/order_trees.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/statistic.h"
#include "series/statistic_code.h"

namespace qv {
namespace {

// The report as it is written: the text collects here and goes on a part at
// a time (a chart, a forecast) to a thread that writes it while the rest is
// made, so that the report of a long serie is never held whole.
struct TReportText {
    // Receives each finished block; the blocks follow one another in the order they are passed.
    TTextBlockSink& sink;
    // Text appended since the last pass; every Append function writes here through a reference.
    std::string text;

    // Leaves `text` empty, so the next append starts a new block.
    void Flush() { Pass(text); }
    // Passes a part made apart (a block of rows) on after the text; the part
    // is left empty.
    void Pass(std::string& part) {
        // Turns each '\r' into '\n' first, so every line reaches the sink ending in '\n'.
        EndLinesWithNewLines(part);
        // The sink takes the block by move and returns the string to fill next. That string is
        // assigned back to `part`, which keeps `part` empty for the caller.
        part = sink.Pass(std::move(part));
    }
    // A "\r" the text holds ends its line as "\n" does; the scan jumps from
    // one to the next (a long forecast has none).
    static void EndLinesWithNewLines(std::string& part) {
        char* const end = part.data() + part.size();
        for (char* p = part.data(); p != end; ++p) {
            // memchr skips straight to the next '\r' in the rest of the text. After the
            // replacement, ++p resumes the search just past it, and a null result ends the scan.
            p = static_cast<char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)));
            if (!p) return;
            *p = '\n';
        }
    }
};

// Forecast rows written as one piece of work.
constexpr int kForecastRowBlock = 4096;

// Pads by byte count. When the text is already as wide as `width` or wider, it still gets one
// blank so the next column stays apart. Example: "MSE" at width 48 gets 45 blanks, and a 50-byte
// name gets one.
std::string Padded(const std::string& text, size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

// One line per statistic: indent, name padded to 48, then the value text chosen by the statistic's
// kind.
void AppendStatistics(std::string& out, const TStatistics& statistics, const TValueFormat& format,
                      const std::string& indent) {
    for (const TStatistic& s : statistics.Items())
        out += indent + Padded(StatisticCodeName(s.Kind), 48) +
               StatisticValueText(s.Kind, s.Value, format) + "\n";
}

void AppendModel(std::string& out, const TModel& m, const TValueFormat& format) {
    // Pointers to the model's fields, so a single loop can test each criterion for null and print
    // its name.
    const std::pair<const char*, const Value*> criteria[] = {
        {"SSE", &m.SSE},   {"MSE", &m.MSE},        {"RMSE", &m.RMSE},   {"MAE", &m.MAE},
        {"MAPE", &m.MAPE}, {"R2", &m.R2},          {"Theil", &m.Theil}, {"AIC", &m.AIC},
        {"BIC", &m.BIC},   {"DW", &m.DurbinWatson}};
    std::string line;
    // Null criteria are skipped and the rest are joined by ", ". With only SSE and R2 set, the
    // line reads "model: SSE <v>, R2 <v>".
    for (const auto& [name, value] : criteria)
        if (!value->IsNull())
            line +=
                std::string(line.empty() ? "" : ", ") + name + " " + FormatValue(*value, format);
    // No model line at all when every criterion is null.
    if (!line.empty()) out += "      model: " + line + "\n";
    // The likelihood line depends only on the log-likelihood. Its AIC, AICc and BIC are then
    // formatted without a null check of their own.
    if (m.LogLikelihood.IsNull()) return;
    // The models fitted by maximum likelihood also give the criteria on it.
    out += "      likelihood: log-likelihood " + FormatValue(m.LogLikelihood, format) + ", AIC " +
           FormatValue(m.LikelihoodAIC, format) + ", AICc " +
           FormatValue(m.LikelihoodAICc, format) + ", BIC " + FormatValue(m.LikelihoodBIC, format) +
           "\n";
}

void AppendForecast(TReportText& report, const TTimeSerie& chart, const TValueFormat& format) {
    std::string& out = report.text;
    // A chart without forecast series gets a single line and no columns.
    if (chart.ForecastSeries.Empty()) {
        out += "      no forecast\n";
        return;
    }
    // Only the first forecast series supplies the interval level.
    const TDataSerie& forecast = chart.ForecastSeries[0];
    const TForecastParts parts = TForecastParts::ReadOnce(chart);
    const TVariable &values = parts.Values, &lower = parts.Lower, &upper = parts.Upper;
    // Interval columns appear only when a level is set and both bounds have exactly as many values
    // as the forecast. Otherwise the bounds are passed as nullptr and just x and the forecast are
    // written.
    const bool interval = forecast.IntervalLevel > 0 && lower.Count() == values.Count() &&
                          upper.Count() == values.Count();
    // The level is shown as a percentage: 0.95 goes to FormatGeneral as 95.
    if (interval)
        out += std::string(kForecastIndent, ' ') + Padded("x", kForecastColumnWidth) +
               Padded("forecast", kForecastColumnWidth) + "interval " +
               FormatGeneral(forecast.IntervalLevel * 100) + " %\n";
    const TForecastColumns columns{chart.ForecastX, values, interval ? &lower : nullptr,
                                   interval ? &upper : nullptr};
    const auto appendRows = [&](int from, int to, std::string& text) {
        AppendForecastRows(text, columns, from, to, format);
    };
    // A long forecast is written in blocks of rows on every core, passed on in order.
    const int rows = std::min(values.Count(), chart.ForecastX.Count());
    // Ceiling division. Example: 10000 rows give (10000 + 4095) / 4096 = 3 blocks, covering rows
    // 0–4096, 4096–8192 and 8192–10000.
    const int blocks = (rows + kForecastRowBlock - 1) / kForecastRowBlock;
    // Up to 4096 rows (zero or one block) are formatted straight into the pending text, with no
    // tasks.
    if (blocks <= 1) {
        appendRows(0, rows, out);
        return;
    }
    // One string per block, so each task writes only its own string.
    std::vector<std::string> texts(static_cast<size_t>(blocks));
    RunTasks(blocks, [&](int b) {
        appendRows(b * kForecastRowBlock, std::min(rows, (b + 1) * kForecastRowBlock),
                   texts[size_t(b)]);
    });
    // The pending text (chart heading, column header) is passed first, so it comes before the rows
    // on the stream.
    report.Flush();
    // Blocks go to the sink in index order whatever order the tasks ran in; each string is left
    // empty.
    for (std::string& text : texts) report.Pass(text);
}

// Per group the best model by each criterion and by the weighted order, then
// the forecast of each model named there, once.
void AppendBestModels(TReportText& report, const TProject& project, const TValueFormat& format) {
    std::string& out = report.text;
    out += "\nBest models\n";
    // Each model group gets a caption and its own lines.
    for (int g = 0; g < kModelGroupCount; ++g) {
        const auto group = static_cast<TModelGroup>(g);
        const TTreeList& multiple = project.Summary.MultipleTree(group);
        // Distinct best models in first-seen order, so a model that is best by several criteria
        // gets its forecast only once.
        std::vector<const TOrderModel*> models;
        std::string lines;
        for (int c = 0; c < kOrderCriterionCount; ++c) {
            const auto criterion = static_cast<TOrderCriterion>(c);
            const TOrderModel* best = project.Order.Group(group).Best(criterion);
            // A criterion without a best model in this group gets no line.
            if (!best) continue;
            lines += "    " + Padded("by \"" + OrderCriterionName(criterion) + "\"", 56) +
                     OrderModelName(*best, project.TimeSeries) + "\n";
            if (std::find(models.begin(), models.end(), best) == models.end())
                models.push_back(best);
        }
        // The multiple-criteria line names the first cell of the summary tree's first top-level
        // row.
        if (!multiple.Empty())
            lines += "    " + Padded("by the multiple criteria", 56) +
                     multiple.Rows().front()->Values[0] + "\n";
        // When no criterion and no summary row produced a line, the caption ends in ": no models".
        out += "  " + GroupSummaryCaption(group) + (lines.empty() ? ": no models\n" : "\n" + lines);
        for (const TOrderModel* model : models)
            if (const TTimeSerie* chart = project.TimeSeries.FindTimeSerie(model->TimeSerieKey)) {
                out += "    Forecast of " + OrderModelName(*model, project.TimeSeries) + "\n";
                AppendForecast(report, *chart, format);
                // Flushed after each forecast, so every forecast leaves as its own block.
                report.Flush();
            }
    }
}

// The four hold-out figures, in a fixed order, on one line.
std::string AccuracyText(const TForecastAccuracy& a, const TValueFormat& format) {
    return "MASE " + FormatValue(a.MASE, format) + ", MAE " + FormatValue(a.MAE, format) +
           ", RMSE " + FormatValue(a.RMSE, format) + ", MAPE " + FormatValue(a.MAPE, format);
}

// The recommended model, its criteria, hold-out figures and forecast with intervals.
void AppendRecommended(TReportText& report, const TProject& project, const TValueFormat& format) {
    std::string& out = report.text;
    const TForecastEvaluation& e = project.Evaluation;
    const TEvaluatedModel* m = e.RecommendedModel();
    // `chart` is null both when nothing is recommended and when the recommended model's chart is
    // not found. Either way the section reads "none".
    const TTimeSerie* chart = m ? project.TimeSeries.FindTimeSerie(m->Model.TimeSerieKey) : nullptr;
    out += "\nRecommended model\n";
    if (!chart) {
        out += "  none\n";
        return;
    }
    out += "  " + OrderModelName(m->Model, project.TimeSeries) + "  [" +
           ModelGroupCaption(m->Group) + "]\n";
    // AICc is always printed. The hold-out figures, the rolling-origin MASE and the confirmation
    // wording follow only when values were held out.
    out += "    AICc " + FormatValue(m->Model.Criterion(TOrderCriterion::AICc), format);
    if (e.HoldOut > 0)
        out += "; hold-out of " + std::to_string(e.HoldOut) +
               " values: " + AccuracyText(m->HoldOut, format) + "; mean MASE over " +
               std::to_string(e.Origins) + " rolling origins " +
               FormatValue(m->RollingMASE, format) +
               (e.Confirmed ? "; confirms the smallest AICc" : "; preferred to the smallest AICc");
    out += "\n";
    // The forecast's short text stays pending; the caller flushes it.
    AppendForecast(report, *chart, format);
}

// Every forecasting model by its accuracy on the held-out values.
void AppendHoldOutRanking(std::string& out, const TProject& project, const TValueFormat& format) {
    const TForecastEvaluation& e = project.Evaluation;
    // Without held-out values the whole section is left out.
    if (e.HoldOut <= 0) return;
    out += "\nOut-of-sample accuracy (last " + std::to_string(e.HoldOut) +
           " values held out, by MASE)\n";
    int place = 0;
    // Ranking holds indexes into Models in rank order; `place` numbers them from 1.
    for (int index : e.Ranking) {
        const TEvaluatedModel& m = e.Models[static_cast<size_t>(index)];
        // When m.Covers is false, the number of values the figures rest on is added in brackets.
        out += "  " +
               Padded(std::to_string(++place) + ". " + OrderModelName(m.Model, project.TimeSeries),
                      56) +
               AccuracyText(m.HoldOut, format) +
               (m.Covers ? "" : " (" + std::to_string(m.HoldOut.Points) + " values)") + "\n";
    }
}

// How the seasons are told: the keys' mask, or the seasons counted from the
// first value, or the dates' field.
std::string SeasonText(const TTimeSerie& root) {
    using P = TSeasonalPeriodLength;
    // Frequency seasons print the period count. The date kinds name their field, and any other
    // value prints SeasonalMask as it stands.
    switch (static_cast<P>(root.SeasonalPeriodLength)) {
        case P::Frequency:
            return std::to_string(root.SeasonPeriod()) + " seasons";
        case P::DateMonth:
            return "dates, month of year";
        case P::DateQuarter:
            return "dates, quarter";
        case P::DateWeek:
            return "dates, week of year";
        case P::DateWeekday:
            return "dates, day of week";
        default:
            return root.SeasonalMask;
    }
}

}  // namespace

void WriteProjectResultText(const TProject& project, bool withValues, std::ostream& stream) {
    const TValueFormat format = project.Setup.ValueFormat();
    const TTimeSerie* root = project.RootTimeSerie();
    // The background output wraps the stream; every block passed to the report goes through it.
    TBackgroundOutput background(stream);
    TReportText report{background, {}};
    std::string& out = report.text;
    out = "Project: " + project.Title + "\n";
    // Without a root serie, the report is only the title and one line.
    if (!root) {
        out += "No time serie.\n";
        report.Flush();
        return;
    }
    out += "Values: " + std::to_string(root->XValues->Count()) +
           (root->IsSeasonal ? ", seasonal (" + SeasonText(*root) + ")" : "") + "\n";
    // The recommended model is written right after the header, before the statistics.
    AppendRecommended(report, project, format);
    report.Flush();

    // Statistics and values appear only when the root has an original serie.
    if (const TDataSerie* original = root->OriginalSerie()) {
        out += "\nStatistics of " + original->DisplayName() + "\n";
        AppendStatistics(out, original->Statistics, format, "  ");
        if (withValues) {
            out += "\nValues (x, y)\n";
            // One line per value of the original serie: x and y separated by a tab, with x read at
            // the same index. The block is flushed because it can be long.
            for (int i = 0; i < original->Values.Count(); ++i) {
                out += "  ";
                AppendValueText(out, *root->XValues, i, format);
                out += '\t';
                AppendValueText(out, original->Values, i, format);
                out += '\n';
            }
            report.Flush();
        }
    }

    // Tests from project.Tests() go under one "Normality tests" heading that carries the
    // significance level.
    const auto tests = project.Tests();
    if (!tests.empty()) {
        out += "\nNormality tests (alpha " +
               AlphaText(static_cast<TAlpha>(project.Setup.SignificanceLevel)) + ")\n";
        for (const THypothesisTest* test : tests)
            out += "  " + Padded(test->Name, 48) + test->GetResultText() + "\n";
    }
    // Same format for the other test lists; an empty list writes neither heading nor lines.
    const auto addTests = [&](const std::string& title,
                              const std::vector<const THypothesisTest*>& list) {
        if (list.empty()) return;
        out += "\n" + title + " (alpha " +
               AlphaText(static_cast<TAlpha>(project.Setup.SignificanceLevel)) + ")\n";
        for (const THypothesisTest* test : list)
            out += "  " + Padded(test->Name, 48) + test->GetResultText() + "\n";
    };
    addTests("Unit-root tests", project.UnitRootTests());
    addTests("Residual autocorrelation tests (Ljung-Box)", project.ResidualTests());

    out += "\nCharts\n";
    for (const auto& child : *root->Children) {
        std::string sections;
        // Only slots with a nonzero code are named, joined by "; ".
        for (const TSectionSlot& slot : child->SectionSlots)
            if (slot.Code != 0)
                sections += (sections.empty() ? "" : "; ") + SectionCodeName(slot.Code);
        out += "  " + child->ChartTitle + "  [" + sections + "]\n";
        // Problem and model lines come only for charts that have them.
        if (child->CalcProblem) out += "      problem: " + child->ProblemText + "\n";
        if (child->Model) AppendModel(out, *child->Model, format);
    }
    // The chart list leaves as one block before the best models.
    report.Flush();
    AppendBestModels(report, project, format);
    // The ranking is appended to the pending text, and the final flush sends it.
    AppendHoldOutRanking(out, project, format);
    report.Flush();
}

}  // namespace qv
