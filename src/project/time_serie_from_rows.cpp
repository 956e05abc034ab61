#include "project/time_serie_from_rows.h"

#include <optional>

#include "base/number_text.h"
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

}  // namespace

TTimeSerie* CreateTimeSerieFromRows(TTimeSeries& list, TTxtRows& rows) {
    if (!CheckForTimeSerie(rows, list.Messages()) || !PrepareXColumn(rows, list.Messages()))
        return nullptr;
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

    const std::vector<int> yColumns = YColumnIndexes(rows);
    for (size_t j = 0; j < yColumns.size(); ++j)
        root.DataSeries.Add().Kind = j == 0 ? SerieKind::Original : SerieKind::Info;

    TVariable& x = root.XValues.Edit();
    TVariable& weights = root.Weights.Edit();
    TVariable& labels = root.XLabels.Edit();
    TVariable& keys = root.SeasonalKeys.Edit();
    TVariable& seasons = root.SeasonIndexes.Edit();
    TVariable& cycles = root.SeasonCycles.Edit();
    const bool seasonal = root.IsSeasonal && rows.XSeasonalColumn >= 0;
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
        if (seasonal) {
            const std::string key = rows.CellText(r, rows.XSeasonalColumn);
            keys.Add(Value::Text(key));
            const auto sc = SeasonAndCycle(key, rows.SeasonalMask, rows.SeasonalPeriodLength);
            seasons.Add(sc ? Value(double(sc->season)) : kNull);
            cycles.Add(sc ? Value(double(sc->cycle)) : kNull);
        }
        for (size_t j = 0; j < yColumns.size(); ++j) {
            const auto y = rows.CellNumber(r, yColumns[j]);
            root.DataSeries[static_cast<int>(j)].Values.Add(y ? Value(*y) : kNull);
        }
    }
    root.RefreshCaptions();
    return &root;
}

}  // namespace qv
