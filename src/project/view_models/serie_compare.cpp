/*
 * Compares two data series for display. It builds a table with one row per Y index (X, both
 * values, difference, ratio), a statistics table from a TModel calculated on the pair, and a
 * one-serie chart of the differences. CompareDataSeries first refuses series whose Y counts or
 * effective X counts differ, leaving every other member empty. Otherwise it fills the table while
 * collecting the differences, then runs FillStatistics and finally MakeResidualChart.
 */
#include "project/view_models/serie_compare.h"

#include "series/data_serie.h"
#include "series/model.h"
#include "series/section_code.h"
#include "series/statistic.h"
#include "series/statistic_code.h"
#include "settings/setup.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// A null operand leaves the cell empty.
std::string Cell(const Value& v, const TValueFormat& format) {
    return v.IsNumber() ? FormatValue(v, format) : std::string();
}

// Twelve criteria in a fixed order. Each value is written by StatisticValueText together with its
// code, so the text for each criterion follows that function.
void FillStatistics(TSerieComparison& c, const TModel& model, const TValueFormat& format) {
    const std::pair<TStatisticCode, Value> criteria[] = {
        {StatisticCode::R2, model.R2},     {StatisticCode::Theil, model.Theil},
        {StatisticCode::AIC, model.AIC},   {StatisticCode::AICc, model.AICc},
        {StatisticCode::BIC, model.BIC},   {StatisticCode::ME, model.ME},
        {StatisticCode::SSE, model.SSE},   {StatisticCode::MSE, model.MSE},
        {StatisticCode::RMSE, model.RMSE}, {StatisticCode::MAE, model.MAE},
        {StatisticCode::MPE, model.MPE},   {StatisticCode::MAPE, model.MAPE}};
    c.Statistics.SetColumns({"Name", "Value"});
    for (const auto& [code, value] : criteria)
        c.Statistics.AddRow({StatisticCodeName(code), StatisticValueText(code, value, format)});
}

// Every X gets a weight of 1. The chart uses the same X as the table, and its single data serie
// holds the differences. The constant line at 0 and the section slot are set before EndAction,
// which is called last.
void MakeResidualChart(TSerieComparison& c, const TVariable& x, const TVariable& differences,
                       const TSetup& setup, IMessageSink& messages) {
    c.ResidualChart = std::make_unique<TTimeSeries>(setup, messages);
    TTimeSerie& t = c.ResidualChart->Add();
    t.XValues.Edit() = x;
    TVariable& weights = t.Weights.Edit();
    for (int i = 0; i < x.Count(); ++i) weights.Add(1.0);
    TDataSerie& residuals = t.DataSeries.Add();
    residuals.Kind = SerieKind::Residuals;
    residuals.Name = "Residuals";
    residuals.Values = differences;
    t.AddConstantLine(t, 0.0);
    t.SectionSlots[0] = {Section::Residuals, 100};
    t.EndAction();
}

}  // namespace

TSerieComparison CompareDataSeries(TDataSerie& y1, TDataSerie& y2, const TSetup& setup,
                                   IMessageSink& messages) {
    TSerieComparison c;
    const TVariable& v1 = y1.Values;
    const TVariable& v2 = y2.Values;
    // Y counts are compared before X counts, so series that differ in both report the Y refusal.
    if (v1.Count() != v2.Count()) {
        c.Refusal = kCompareDifferentY;
        return c;
    }
    const TVariable& x = y1.EffectiveX();
    if (x.Count() != y2.EffectiveX().Count()) {
        c.Refusal = kCompareDifferentX;
        return c;
    }
    const TValueFormat format = setup.ValueFormat();
    const std::string name1 = y1.DisplayName(), name2 = y2.DisplayName();
    c.Title = name1 + " vs. " + name2;
    c.Data.SetColumns(
        {"X value", name1 + " (Y1)", name2 + " (Y2)", "Difference (Y1-Y2)", "Ratio (Y1/Y2)"});
    TVariable differences;
    for (int i = 0; i < v1.Count(); ++i) {
        const Value a = v1.GetValue(i), b = v2.GetValue(i);
        Value difference = kNull, ratio = kNull;
        if (a.IsNumber() && b.IsNumber()) {
            difference = a.AsNumber() - b.AsNumber();
            // A zero Y2 gives a ratio of 0 instead of a division: Y1 5 and Y2 0 give difference 5
            // and ratio 0. A null in either series leaves both results null, and Cell shows them
            // as empty cells.
            ratio = b.AsNumber() == 0 ? 0.0 : a.AsNumber() / b.AsNumber();
        }
        differences.Add(difference);
        // Only the two X counts were compared, so X can be shorter than the Y values; rows past
        // its end get an empty X cell.
        c.Data.AddRow({i < x.Count() ? FormatValue(x.GetValue(i), format) : std::string(),
                       FormatValue(a, format), FormatValue(b, format), Cell(difference, format),
                       Cell(ratio, format)});
    }
    TModel model;
    // The model is calculated from both series before FillStatistics reads its criteria.
    model.Calculate(&y1, &y2);
    FillStatistics(c, model, format);
    MakeResidualChart(c, x, differences, setup, messages);
    return c;
}

}  // namespace qv
