#include "project/time_serie_from_rows.h"

#include <algorithm>
#include <optional>

#include "base/number_text.h"
#include "base/seasonal_date.h"
#include "base/seasonal_key.h"
#include "project/import/txt_rows.h"
#include "project/time_serie_input.h"
#include "series/time_series.h"
#include "stat/value_format.h"

namespace qv {
namespace {

std::vector<int> YColumnIndexes(const TTxtRows& rows) {
    std::vector<int> columns;
    for (const std::string& text : rows.YColumns)
        if (const auto index = ParseInt(text)) columns.push_back(static_cast<int>(*index));
    return columns;
}

// The season and cycle of each row. Mask keys and dates are read one by one;
// a plain frequency and weeks of the year are counted on from the first row
// (the checks let through only keys that run on season by season).
void FillSeasons(const TTxtRows& rows, int period, TVariable& keys, TVariable& seasons,
                 TVariable& cycles) {
    const int periodLength = rows.SeasonalPeriodLength;
    const bool counted = periodLength == static_cast<int>(TSeasonalPeriodLength::Frequency) ||
                         periodLength == static_cast<int>(TSeasonalPeriodLength::DateWeek);
    const TPerSeasonalField places = MaskFieldPlaces(rows.SeasonalMask);
    seasons.Reserve(rows.Count());
    cycles.Reserve(rows.Count());
    std::optional<TSeasonAndCycle> first;
    for (int r = 0; r < rows.Count(); ++r) {
        std::optional<TSeasonAndCycle> sc;
        if (rows.XSeasonalColumn >= 0 &&
            periodLength != static_cast<int>(TSeasonalPeriodLength::Frequency)) {
            const std::string_view key = rows.CellView(r, rows.XSeasonalColumn);
            keys.Add(Value::Text(std::string(key)));
            if (IsDatePeriodLength(periodLength)) {
                if (const auto date = ParseKeyDate(key))
                    sc = DateSeasonAndCycle(date->date, periodLength);
            } else {
                sc = SeasonAndCycleOfFields(ExtractKeyFields(key, places), periodLength);
            }
        } else if (periodLength == static_cast<int>(TSeasonalPeriodLength::Frequency)) {
            sc = TSeasonAndCycle{std::clamp(rows.SeasonalFirstSeason, 1, std::max(period, 1)), 1};
        }
        if (counted && period > 0) {
            if (r == 0) first = sc;
            if (first) sc = AdvanceSeason(*first, r, period);
        }
        if (sc) {
            seasons.Add(double(sc->season));
            cycles.Add(double(sc->cycle));
        } else {
            seasons.Add(kNull);
            cycles.Add(kNull);
        }
    }
}

}  // namespace

TTimeSerie* CreateTimeSerieFromRows(TTimeSeries& list, TTxtRows& rows) {
    if (!CheckForTimeSerie(rows, list.Messages())) return nullptr;
    return CreateTimeSerieFromCheckedRows(list, rows);
}

TTimeSerie* CreateTimeSerieFromCheckedRows(TTimeSeries& list, TTxtRows& rows) {
    if (!PrepareXColumn(rows, list.Messages())) return nullptr;
    auto& root = list.Add();
    const auto fail = [&]() -> TTimeSerie* {
        list.Remove(root);
        return nullptr;
    };
    root.SectionSlots[0] = {Section::Original, 1};
    root.ImportRemark = rows.Remark;
    root.IsSeasonal = rows.SeasonalSupport;
    root.SeasonalMask = rows.SeasonalMask;
    root.SeasonalPeriodLength = rows.SeasonalPeriodLength;
    root.SeasonalFrequency = rows.SeasonalFrequency;

    const std::vector<int> yColumns = YColumnIndexes(rows);
    for (size_t j = 0; j < yColumns.size(); ++j) {
        TDataSerie& serie = root.DataSeries.Add();
        serie.Kind = j == 0 ? SerieKind::Original : SerieKind::Info;
        serie.Values.Reserve(rows.Count());
    }

    TVariable& x = root.XValues.Edit();
    TVariable& weights = root.Weights.Edit();
    TVariable& labels = root.XLabels.Edit();
    TVariable& keys = root.SeasonalKeys.Edit();
    TVariable& seasons = root.SeasonIndexes.Edit();
    TVariable& cycles = root.SeasonCycles.Edit();
    if (root.IsSeasonal) FillSeasons(rows, root.SeasonPeriod(), keys, seasons, cycles);
    x.Reserve(rows.Count());
    weights.Reserve(rows.Count());
    for (int r = 0; r < rows.Count(); ++r) {
        const auto xValue = rows.CellNumber(r, rows.XColumn);
        if (!xValue) return fail();
        x.Add(*xValue);
        if (rows.MColumn >= 0) {
            const auto weight = rows.CellNumber(r, rows.MColumn);
            if (!weight) return fail();
            weights.Add(*weight);
        } else {
            weights.Add(1.0);
        }
        if (rows.XLabelsColumn >= 0)
            labels.AddWithKey(Value::Text(rows.CellText(r, rows.XLabelsColumn)), *xValue);
        for (size_t j = 0; j < yColumns.size(); ++j) {
            const auto y = rows.CellNumber(r, yColumns[j]);
            TVariable& values = root.DataSeries[static_cast<int>(j)].Values;
            if (y)
                values.Add(*y);
            else
                values.Add(kNull);
        }
    }
    root.RefreshCaptions();
    return &root;
}

}  // namespace qv
