#include "project/batch/serie_forecast.h"

#include <memory>
#include <new>

#include "base/number_text.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/project_context.h"
#include "project/report/order_trees.h"
#include "project/time_serie_from_rows.h"
#include "series/base_statistics.h"
#include "series/box_jenkins.h"
#include "series/prediction.h"
#include "series/regressions.h"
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
    root.ForecastRange->StepCount = horizon - 1;
}

// The chart's forecast without its anchor row (the last observed point).
TBatchForecast ForecastOf(const TTimeSerie& chart) {
    TBatchForecast forecast;
    const TVariable& values = chart.ForecastSeries[0].Values;
    const int count = std::min(chart.ForecastX.Count(), values.Count());
    for (int i = 1; i < count; ++i) {
        forecast.X.push_back(chart.ForecastX.GetNumber(i));
        forecast.Values.push_back(NumberOf(values.GetValue(i)));
    }
    return forecast;
}

const TTimeSerie* ForecastChart(const TProject& project, const TOrderModel& model) {
    const TTimeSerie* chart = project.TimeSeries.FindTimeSerie(model.TimeSerieKey);
    if (!chart || chart->ForecastSeries.Empty() || chart->ForecastX.Count() < 2) return nullptr;
    return chart;
}

}  // namespace

bool ChooseForecastModel(const TProject& project, TBatchResult& result) {
    const TOrderModel* best = nullptr;
    const TTimeSerie* bestChart = nullptr;
    int bestGroup = 0;
    // The groups the forecast stages fill; the smoothing families and the
    // estimated models join when the batch takes the recommended model.
    for (const TModelGroup group :
         {TModelGroup::Regression, TModelGroup::AR, TModelGroup::MA, TModelGroup::ARMA})
        for (const TOrderModel& model : project.Order.Group(group).Models) {
            const int g = static_cast<int>(group);
            const Value& aicc = model.Criterion(TOrderCriterion::AICc);
            if (!aicc.IsNumber()) continue;
            if (best && aicc.AsNumber() >= best->Criterion(TOrderCriterion::AICc).AsNumber())
                continue;
            if (const TTimeSerie* chart = ForecastChart(project, model)) {
                best = &model;
                bestChart = chart;
                bestGroup = g;
            }
        }
    if (!best) return false;
    result.ModelKey = best->TimeSerieKey;
    result.ModelName = OrderModelName(*best, project.TimeSeries);
    result.ModelFamily = ModelGroupCaption(static_cast<TModelGroup>(bestGroup));
    const auto criterion = [best](TOrderCriterion c) { return NumberOf(best->Criterion(c)); };
    result.Criteria = {criterion(TOrderCriterion::R2),    criterion(TOrderCriterion::MAPE),
                       criterion(TOrderCriterion::Thiel), criterion(TOrderCriterion::AIC),
                       criterion(TOrderCriterion::AICc),  criterion(TOrderCriterion::BIC)};
    result.Forecast = ForecastOf(*bestChart);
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
    choices.YColumns = {layout.HasKey ? 2 : 1};
    if (!ApplyTimeSerieChoices(rows, choices, fGlobal, fMessages) ||
        !CreateTimeSerieFromRows(project.TimeSeries, rows) || !project.CheckInput()) {
        result.Error = Reason("The values do not make a time serie.");
        return false;
    }
    result.ValueCount = project.RootTimeSerie()->XValues->Count();
    return true;
}

void TBatchAnalyst::Calculate(TProject& project) const {
    TTimeSerie& root = *project.RootTimeSerie();
    if (fSettings.Horizon > 0) SetHorizon(root, fSettings.Horizon);
    if (fSettings.Full) {
        project.Calculate();
    } else {
        CalcBaseStatistics(root);
        CalcBoxJenkins(root, project.Setup);
        CalcRegressions(root);
        project.PreparePredictionStage(false);
        CalcPrediction(root);
    }
    project.CalculateOrder();
}

TBatchResult TBatchAnalyst::Analyse(const TBatchSerie& serie) {
    TBatchResult result;
    result.Id = serie.Id;
    result.ValueCount = static_cast<int>(serie.Rows.size());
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
        if (!ChooseForecastModel(project, result))
            result.Error = "No model with a forecast could be fitted.";
    } catch (const std::bad_alloc&) {
        result.Error = "Not enough memory to analyse the serie.";
    } catch (const std::exception& e) {
        result.Error = std::string("Unexpected error: ") + e.what();
    }
    return result;
}

}  // namespace qv
