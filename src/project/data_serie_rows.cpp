/*
 * Turns one data serie of a chart into the text rows of a data project, with one row per Y value.
 * The cells of each row are taken column by column from the effective X, the Y values and the
 * effective weights. The X labels and the seasonal keys follow when they have exactly one entry
 * per value. Numbers are written in general format and texts as they are; missing and null values
 * become the caller's null text.
 */
#include "project/data_serie_rows.h"

#include "base/number_text.h"
#include "project/import/txt_rows.h"
#include "series/data_serie.h"
#include "series/time_serie.h"
#include "series/time_series.h"

namespace qv {
namespace {

// An index past the variable's end, or a value that is neither number nor text, gives nullText, so
// a shorter column still fills every row.
std::string CellText(const TVariable& v, int i, const std::string& nullText) {
    if (!v.IndexExists(i)) return nullText;
    const Value value = v.GetValue(i);
    if (value.IsNumber()) return FormatGeneral(value.AsNumber());
    if (value.IsText()) return value.AsText();
    return nullText;
}

}  // namespace

void FillRowsFromDataSerie(const TTimeSerie& timeSerie, const TDataSerie& serie, TTxtRows& rows,
                           const std::string& nullText) {
    const TVariable& x = serie.EffectiveX();
    const TVariable& weights = serie.EffectiveWeights();
    const TVariable& y = serie.Values;
    // The row count comes from Y alone; an X or weight column shorter than Y is padded with
    // nullText through CellText.
    const int n = y.Count();
    std::vector<const TVariable*> columns = {&x, &y, &weights};
    rows.Titles = {"x", "y", "m"};
    // Labels and keys belong to the chart's own X values.
    const bool onChartAxis = serie.XValues->Count() == 0;
    // Added only with exactly one label per Y value: with 10 values and 9 labels the column is
    // left out.
    if (onChartAxis && timeSerie.XLabels->Count() == n) {
        columns.push_back(&*timeSerie.XLabels);
        rows.Titles.push_back("x_labels");
    }
    // A child chart on the root's X values has the root's keys.
    const TTimeSerie* root = timeSerie.List() ? timeSerie.List()->Root() : nullptr;
    // The root's keys are borrowed only when this chart has no keys of its own. A chart with keys
    // of a different count gets no "Seasonal" column.
    const TTimeSerie& keysOf =
        timeSerie.SeasonalKeys->Count() == 0 && root && root->XValues.SharesWith(timeSerie.XValues)
            ? *root
            : timeSerie;
    if (onChartAxis && keysOf.SeasonalKeys->Count() == n) {
        columns.push_back(&*keysOf.SeasonalKeys);
        rows.Titles.push_back("Seasonal");
    }
    rows.Rows.clear();
    rows.Rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TTxtRow row;
        for (const TVariable* column : columns)
            row.Columns.push_back({CellText(*column, i, nullText), TColumnType::NotSet});
        rows.Rows.push_back(std::move(row));
    }
}

}  // namespace qv
