/*
 * Builds the text table of one time serie in a fixed column order: X, then the series on the
 * chart's X values, then the rising curves read at those X values, then optional weights, four
 * seasonal columns and the hidden forecast flag. Each group's first column is derived from the
 * sizes of the groups before it. Observed rows come first, then forecast rows matched to series
 * through the forecast's Source. Columns left empty in every row are hidden at the end.
 */
#include "project/view_models/value_table.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "base/number_text.h"
#include "series/seasonal.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {

// The first column with this caption, or -1; a serie and a curve of the same kind share a caption,
// and only the first is found.
int TValueTable::ColumnIndex(const std::string& caption) const {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i].Caption == caption) return static_cast<int>(i);
    return -1;
}

namespace {

std::string TextOf(const Value& v, const TValueFormat& format) {
    if (v.IsText()) return v.AsText();
    return FormatValue(v, format);
}

// The labels of a time serie by the X value they label.
class TLabels {
  public:
    // Keeps a reference to the serie's labels, so it must not outlive `t`; only numeric keys are
    // indexed, and for a repeated key the first label wins.
    explicit TLabels(const TTimeSerie& t) : fLabels(*t.XLabels) {
        for (int i = 0; i < fLabels.Count(); ++i) {
            const Value key = fLabels.GetItemKey(i);
            if (key.IsNumber()) fIndex.emplace(key.AsNumber(), i);
        }
    }
    // The label of an X value, or the value itself (without decimals when
    // every X of the table is a whole number).
    std::string XText(const Value& x, const TValueFormat& format, bool whole) const {
        if (x.IsNumber()) {
            const auto found = fIndex.find(x.AsNumber());
            if (found != fIndex.end()) return TextOf(fLabels.GetValue(found->second), format);
            // Truncating is exact here because IsWholeNumber let through only whole values below
            // 2^53.
            if (whole) return FormatInt(static_cast<long long>(x.AsNumber()));
        }
        return TextOf(x, format);
    }

  private:
    const TVariable& fLabels;
    std::unordered_map<double, int> fIndex;
};

bool IsWholeNumber(const Value& v) {
    constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
    // Values that are not numbers do not stop whole-number formatting.
    if (!v.IsNumber()) return true;
    const double x = v.AsNumber();
    // Below 2^53 every whole double is exact and fits a long long; NaN and infinities fail, so 3.0
    // passes while 3.5 and 1e20 do not.
    return std::isfinite(x) && std::fabs(x) < kLargestExactWhole && std::trunc(x) == x;
}

bool AllWhole(const TVariable& x, int from) {
    for (int i = from; i < x.Count(); ++i)
        if (!IsWholeNumber(x.GetValue(i))) return false;
    return true;
}

// A serie drawn on the chart's own X values: none of its own, or the chart's shared.
bool OnChartAxis(const TDataSerie& serie, const TTimeSerie& t) {
    return serie.XValues->Count() == 0 || serie.XValues.SharesWith(t.XValues);
}

// A curve on X values of its own (rising): its value at x by the straight line
// between its two neighbouring points; none outside its X range.
std::optional<double> CurveAt(const TDataSerie& curve, double x) {
    const std::span<const double> xs = curve.XValues->Numbers();
    const TVariable& ys = curve.Values;
    if (xs.empty() || x < xs.front() || x > xs.back()) return std::nullopt;
    // Index of the first X not below x: with xs 0, 10, 20 and ys 5, 15, 35, x = 12 gives upper 2,
    // share 0.2 and 15 + 0.2 * 20 = 19.
    const size_t upper =
        static_cast<size_t>(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
    const int hi = static_cast<int>(upper);
    if (!ys.IndexExists(hi) || !ys.IsNumberAt(hi)) return std::nullopt;
    // An exact hit needs no neighbour; upper 0 can only be such a hit at the first X.
    if (xs[upper] == x || upper == 0) return ys.GetNumber(hi);
    const int lo = hi - 1;
    if (!ys.IsNumberAt(lo)) return std::nullopt;
    const double share = (x - xs[upper - 1]) / (xs[upper] - xs[upper - 1]);
    return ys.GetNumber(lo) + share * (ys.GetNumber(hi) - ys.GetNumber(lo));
}

// Needs two or more numeric, strictly rising X values, as many as Y values; a serie that fails
// this and is not on the chart's X values gets no column.
bool IsRisingCurve(const TDataSerie& serie) {
    const TVariable& x = *serie.XValues;
    if (x.Count() < 2 || x.Count() != serie.Values.Count()) return false;
    for (int i = 0; i < x.Count(); ++i)
        if (!x.IsNumberAt(i) || (i > 0 && x.GetNumber(i) <= x.GetNumber(i - 1))) return false;
    return true;
}

// Every column but "x" whose cells are all empty is hidden.
void HideEmptyColumns(TValueTable& table) {
    // Starts at 1 so the X column always stays; with no rows at all every other column is hidden.
    for (size_t c = 1; c < table.Columns.size(); ++c) {
        const bool empty = std::all_of(table.Rows.begin(), table.Rows.end(),
                                       [c](const auto& row) { return row[c].empty(); });
        if (empty) table.Columns[c].Visible = false;
    }
}

}  // namespace

TValueTable FillValueTable(const TTimeSerie& t, const TSetup& setup) {
    const TValueFormat format = setup.ValueFormat();
    TValueTable table;
    table.Caption = " " + t.TitleName() + " values";
    table.Columns.push_back({"x"});

    // Series on the chart's own X values, each in its column.
    // Curves on X values of their own follow, read at the chart's X values.
    std::vector<const TDataSerie*> listed, curves;
    for (const auto& serie : t.DataSeries)
        if (OnChartAxis(*serie, t))
            listed.push_back(serie.get());
        else if (IsRisingCurve(*serie))
            curves.push_back(serie.get());
    // A lone data serie is captioned "y"; with several, each caption names its kind, and curves
    // always do.
    for (const auto* serie : listed)
        table.Columns.push_back({t.DataSeries.Count() == 1
                                     ? std::string("y")
                                     : "y(" + SerieKindName(serie->Kind) + ")"});
    for (const auto* curve : curves)
        table.Columns.push_back({"y(" + SerieKindName(curve->Kind) + ")"});
    const bool period = setup.ShowPeriodInTable;
    if (period) table.Columns.push_back({"m"});
    // Seasonal information: the keys of a seasonal root, and the indexes and
    // factors of a chart of a seasonal model.
    const TTimeSerie* root = t.List() ? t.List()->Root() : nullptr;
    // The serie's own keys when it has any or has no root, otherwise the root's.
    const TTimeSerie& keysOf = t.SeasonalKeys->Count() > 0 || !root ? t : *root;
    const bool seasonal = (t.IsSeasonal || t.Seasonal) && keysOf.SeasonalKeys->Count() > 0;
    const TSeasonal* model = t.Seasonal.get();
    // All four seasonal columns are added together; those the serie cannot fill stay empty and are
    // hidden later.
    if (seasonal)
        for (const char* caption : {"Seasonal key(entire)", "Seasonal key",
                                    "Seasonal index (detrended)", "Seasonal factor"})
            table.Columns.push_back({caption});
    table.Columns.push_back({"forecast", false});
    const size_t columns = table.Columns.size();
    // With two listed series, one curve and weights shown, the curve is column 3, weights 4,
    // seasonal 5 to 8 and forecast 9 of 10; without weights periodColumn equals seasonalColumn and
    // is never written.
    const size_t firstSerie = 1;
    const size_t firstCurve = firstSerie + listed.size();
    const size_t periodColumn = firstCurve + curves.size();
    const size_t seasonalColumn = periodColumn + (period ? 1 : 0);

    const TVariable& x = *t.XValues;
    const TLabels labels(t);
    // Checked once over the observed X and the forecast X after the anchor, so both kinds of rows
    // format X alike.
    const bool wholeX = AllWhole(x, 0) && AllWhole(t.ForecastX, 1);
    table.Rows.reserve(static_cast<size_t>(x.Count()));
    for (int i = 0; i < x.Count(); ++i) {
        std::vector<std::string> row(columns);
        row[0] = labels.XText(x.GetValue(i), format, wholeX);
        for (size_t j = 0; j < listed.size(); ++j) {
            const TVariable& v = listed[j]->Values;
            row[firstSerie + j] = v.IndexExists(i) ? TextOf(v.GetValue(i), format) : "";
        }
        // Curves are read only at numeric X values and stay empty outside their own X range.
        if (x.IsNumberAt(i))
            for (size_t j = 0; j < curves.size(); ++j)
                if (const auto y = CurveAt(*curves[j], x.GetNumber(i)))
                    row[firstCurve + j] = FormatValue(Value(*y), format);
        if (period && t.Weights->IndexExists(i))
            row[periodColumn] = TextOf(t.Weights->GetValue(i), format);
        if (seasonal) {
            const TVariable& keys = *keysOf.SeasonalKeys;
            const TVariable& seasons = *keysOf.SeasonIndexes;
            if (keys.IndexExists(i)) row[seasonalColumn] = TextOf(keys.GetValue(i), format);
            // Season indexes are shown as whole numbers, truncated.
            if (seasons.IndexExists(i) && seasons.IsNumberAt(i))
                row[seasonalColumn + 1] = FormatInt(static_cast<long long>(seasons.GetNumber(i)));
            if (model && model->PointIndexes.IndexExists(i))
                row[seasonalColumn + 2] = TextOf(model->PointIndexes.GetValue(i), format);
            if (model && model->Factors.IndexExists(i))
                row[seasonalColumn + 3] = TextOf(model->Factors.GetValue(i), format);
        }
        table.Rows.push_back(std::move(row));
        table.ForecastRows.push_back(false);
    }

    // Forecast rows after the anchor (the first forecast X repeats the last observed one).
    for (int i = 1; i < t.ForecastX.Count(); ++i) {
        std::vector<std::string> row(columns);
        row[0] = labels.XText(t.ForecastX.GetValue(i), format, wholeX);
        for (const auto& forecast : t.ForecastSeries) {
            // A forecast whose Source is not a listed serie has no column and is skipped.
            const auto at = std::find(listed.begin(), listed.end(), forecast->Source);
            if (at == listed.end() || !forecast->Values.IndexExists(i)) continue;
            row[firstSerie + static_cast<size_t>(at - listed.begin())] =
                TextOf(forecast->Values.GetValue(i), format);
        }
        if (period && t.ForecastWeights.IndexExists(i))
            row[periodColumn] = TextOf(t.ForecastWeights.GetValue(i), format);
        row[columns - 1] = "yes";
        table.Rows.push_back(std::move(row));
        table.ForecastRows.push_back(true);
    }
    HideEmptyColumns(table);
    return table;
}

}  // namespace qv
