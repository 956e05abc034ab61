/*
 * Turns one serie of a batch into a time serie project and reports its recommended model. Analyse
 * clears the recorded messages and builds a fresh project. It then runs MakeTimeSerie, Calculate
 * and TakeRecommendedModel in that order, stopping at the first failure with a one-line reason in
 * the result. MakeTimeSerie lays the serie's cells out as an X, optional key and Y table and
 * applies the seasonal choices from the settings, and Calculate sets the horizon before fitting.
 * The forecast put in the result drops the anchor row, and any value that is not a number becomes
 * empty.
 */
#include "project/batch/serie_forecast.h"

#include <memory>
#include <new>

#include "base/number_text.h"
#include "project/calculation_pipeline.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/project_context.h"
#include "project/report/order_trees.h"
#include "project/time_serie_from_rows.h"
#include "series/time_serie.h"

namespace qv {
namespace {

// Messages break lines with carriage returns for message boxes; a reason stays on one line.
std::string OneLineText(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        const bool isBreak = c == '\r' || c == '\n';
        if (isBreak || c == ' ' || c == '\t') {
            // Stays false while nothing is written yet, so leading blanks are dropped; a run of
            // any length becomes one space, written only before the next printed character, so
            // trailing blanks go too: "\r\n Bad  value\r\n" gives "Bad value".
            blank = blank || !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::optional<double> NumberOf(const Value& value) {
    if (!value.IsNumber()) return std::nullopt;
    return value.AsNumber();
}

// Titles and cells follow the order X, key (only with HasKey), Y, which is the column order
// MakeTimeSerie picks by index; each cell goes in untyped, and the row's text joins its cells with
// semicolons.
TTxtRows RowsOf(const TBatchSerie& serie, const TBatchLayout& layout, const TSetup& setup) {
    TTxtRows rows(setup);
    rows.DecimalMark = layout.DecimalMark;
    rows.Titles = {layout.XTitle};
    if (layout.HasKey) rows.Titles.push_back(layout.KeyTitle);
    rows.Titles.push_back(serie.YTitle);
    rows.Rows.reserve(serie.Rows.size());
    for (const auto& cells : serie.Rows) {
        TTxtRow row;
        for (const std::string& cell : cells) {
            row.Text += row.Columns.empty() ? cell : ";" + cell;
            row.Columns.push_back({cell, TColumnType::NotSet});
        }
        rows.Rows.push_back(std::move(row));
    }
    return rows;
}

// H forecast points: the range's X values are Start + a·Step for a = 0 … StepCount.
void SetHorizon(TTimeSerie& root, int horizon) {
    root.ForecastRange = std::make_unique<TForecastRange>(&root);
    root.ForecastRange->Compute(*root.XValues, root.Setup());
    // a runs from 0 to StepCount inclusive, so a horizon of 12 gives StepCount 11 and 12 points;
    // Calculate calls this only for a horizon above 0.
    root.ForecastRange->StepCount = horizon - 1;
}

// The value at i of a forecast's variable; nothing past its end.
std::optional<double> NumberAt(const TVariable& v, int i) {
    return i < v.Count() ? NumberOf(v.GetValue(i)) : std::nullopt;
}

// The chart's forecast without its anchor row (the last observed point).
TBatchForecast ForecastOf(const TTimeSerie& chart) {
    TBatchForecast forecast;
    const TDataSerie& serie = chart.ForecastSeries[0];
    // Only the first forecast serie is read; the count is the shorter of the X and value lists,
    // and row 0, the anchor, is skipped, so 13 forecast X values give 12 points.
    const int count = std::min(chart.ForecastX.Count(), serie.Values.Count());
    // Lower and Upper are filled for every point as soon as either list has entries, so all four
    // vectors keep one length; a bound past its list's end is empty.
    const bool limits = serie.Lower.Count() > 0 || serie.Upper.Count() > 0;
    for (int i = 1; i < count; ++i) {
        forecast.X.push_back(chart.ForecastX.GetNumber(i));
        forecast.Values.push_back(NumberAt(serie.Values, i));
        if (!limits) continue;
        forecast.Lower.push_back(NumberAt(serie.Lower, i));
        forecast.Upper.push_back(NumberAt(serie.Upper, i));
    }
    if (limits && serie.IntervalLevel > 0) forecast.Level = serie.IntervalLevel;
    return forecast;
}

TBatchAccuracy AccuracyOf(const TForecastEvaluation& evaluation, const TEvaluatedModel& model) {
    const TForecastAccuracy& a = model.HoldOut;
    // The braces fill TBatchAccuracy in its field order; any measure that is not a number is
    // empty.
    return {evaluation.HoldOut, evaluation.Origins, a.Points,         NumberOf(a.MAE),
            NumberOf(a.RMSE),   NumberOf(a.MAPE),   NumberOf(a.MASE), NumberOf(model.RollingMASE)};
}

}  // namespace

bool TakeRecommendedModel(const TProject& project, TBatchResult& result) {
    const TForecastEvaluation& evaluation = project.Evaluation;
    const TEvaluatedModel* recommended = evaluation.RecommendedModel();
    if (!recommended) return false;
    const TOrderModel& model = recommended->Model;
    const TTimeSerie* chart = project.TimeSeries.FindTimeSerie(model.TimeSerieKey);
    // Nothing is written to the result before these checks; two forecast X values are needed
    // because the first is the anchor that ForecastOf drops.
    if (!chart || chart->ForecastSeries.Empty() || chart->ForecastX.Count() < 2) return false;
    result.ModelKey = model.SerieKey;
    result.ChartKey = model.TimeSerieKey;
    result.ModelName = OrderModelName(model, project.TimeSeries);
    result.ModelFamily = ModelGroupCaption(recommended->Group);
    result.Confirmed = evaluation.Confirmed;
    const auto criterion = [&model](TOrderCriterion c) { return NumberOf(model.Criterion(c)); };
    result.Criteria = {criterion(TOrderCriterion::R2),    criterion(TOrderCriterion::MAPE),
                       criterion(TOrderCriterion::Thiel), criterion(TOrderCriterion::AIC),
                       criterion(TOrderCriterion::AICc),  criterion(TOrderCriterion::BIC)};
    // Accuracy stays unset when the evaluation held no values out.
    if (evaluation.HoldOut > 0) result.Accuracy = AccuracyOf(evaluation, *recommended);
    result.Forecast = ForecastOf(*chart);
    return true;
}

TBatchAnalyst::TBatchAnalyst(const TSetup& global, const TBatchSettings& settings)
    : fGlobal(global), fSettings(settings), fTables(fMessages) {}

std::string TBatchAnalyst::Reason(const std::string& fallback) const {
    const auto& entries = fMessages.Entries();
    return entries.empty() ? fallback : OneLineText(entries.back().text);
}

bool TBatchAnalyst::MakeTimeSerie(const TBatchSerie& serie, TProject& project,
                                  TBatchResult& result) {
    const TBatchLayout& layout = fSettings.Layout;
    TTxtRows rows = RowsOf(serie, layout, fGlobal);
    if (!rows.Check(true, false)) {
        result.Error = rows.Count() < 3 ? "Too few values (" + FormatInt(rows.Count()) +
                                              "). At least 3 values are needed."
                                        : "No values to analyse.";
        return false;
    }
    TTimeSerieChoices choices = fSettings.Season;
    choices.XColumn = 0;
    choices.XSeasonalColumn = layout.HasKey ? 1 : -1;
    // These indexes match the columns RowsOf lays out: Y is column 2 with a key, 1 without.
    choices.YColumns = {layout.HasKey ? 2 : 1};
    // The chain stops at the first failing step, so Reason gives the last message written by then,
    // or the fallback when none was.
    if (!ApplyTimeSerieChoices(rows, choices, fGlobal, fMessages) ||
        !CreateTimeSerieFromCheckedRows(project.TimeSeries, rows) || !project.CheckInput()) {
        result.Error = Reason("The values do not make a time serie.");
        return false;
    }
    // Replaces the row count set in Analyse with the count of X values the root holds.
    result.ValueCount = project.RootTimeSerie()->XValues->Count();
    return true;
}

void TBatchAnalyst::Calculate(TProject& project) const {
    TTimeSerie& root = *project.RootTimeSerie();
    if (fSettings.Horizon > 0) SetHorizon(root, fSettings.Horizon);
    // Full runs the whole pipeline; otherwise only the prediction stage is prepared and the model
    // stages run, and either way the order is calculated afterwards.
    if (fSettings.Full) {
        project.Calculate();
    } else {
        project.PreparePredictionStage(false);
        RunModelStages(project);
    }
    // The order and the out-of-sample check that recommends the model.
    project.CalculateOrder();
}

TBatchResult TBatchAnalyst::Analyse(const TBatchSerie& serie) {
    TBatchResult result;
    result.Id = serie.Id;
    // Set before anything can fail, so an error result still gives the serie's row count.
    result.ValueCount = static_cast<int>(serie.Rows.size());
    // Cleared for each serie, so Reason sees only the messages of this analysis.
    fMessages.Clear();
    try {
        TProjectContext context{
            fGlobal,
            fMessages,
            fProgress,
            fTables,
            [] { return TDateTime{}; },
            [](const std::string& current, const std::string&) { return current; }};
        TProject project(context);
        project.Title = serie.Id;
        if (!MakeTimeSerie(serie, project, result)) return result;
        Calculate(project);
        if (!TakeRecommendedModel(project, result))
            result.Error = "No model with a forecast could be fitted.";
    } catch (const std::bad_alloc&) {
        result.Error = "Not enough memory to analyse the serie.";
    } catch (const std::exception& e) {
        result.Error = std::string("Unexpected error: ") + e.what();
    }
    return result;
}

}  // namespace qv
