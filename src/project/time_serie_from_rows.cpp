/*
 * Builds a project's root time serie from imported text rows. CreateTimeSerieFromRows runs
 * CheckForTimeSerie and then follows the same path as CreateTimeSerieFromCheckedRows. That path
 * prepares the X column, adds the root to the list and fills in its settings, seasonal columns, X
 * values, weights, labels and one data serie per Y column. The root is removed again when an X or
 * weight cell is not a number. Seasonal keys are read in parallel blocks; everything else runs on
 * the calling thread.
 */
#include "project/time_serie_from_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/number_text.h"
#include "base/seasonal_date.h"
#include "base/seasonal_key.h"
#include "base/task_blocks.h"
#include "base/task_pool.h"
#include "project/import/txt_rows.h"
#include "project/time_serie_input.h"
#include "series/time_series.h"
#include "stat/plain_numbers.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// Rows enough to be worth a task of their own when reading seasonal keys.
constexpr size_t kRowsPerTask = 4096;

std::vector<int> YColumnIndexes(const TTxtRows& rows) {
    std::vector<int> columns;
    // Y column entries that do not parse as integers are skipped, so the number of data series
    // follows only the readable indexes.
    for (const std::string& text : rows.YColumns)
        if (const auto index = ParseInt(text)) columns.push_back(static_cast<int>(*index));
    return columns;
}

bool AnyNaN(const std::vector<double>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(), [](double x) { return std::isnan(x); });
}

// The season and cycle of each row's key (read in blocks on the task
// threads): by the mask, or as a date.
std::vector<std::optional<TSeasonAndCycle>> KeySeasons(const TTxtRows& rows, int periodLength) {
    const TPerSeasonalField places = MaskFieldPlaces(rows.SeasonalMask);
    std::vector<std::optional<TSeasonAndCycle>> seasons(rows.Rows.size());
    const TTaskBlocks blocks = SplitForTasks(seasons.size(), kRowsPerTask);
    // Each task writes only the slots of its own block, so the shared vector needs no lock; a key
    // that cannot be read leaves its slot empty.
    RunTasks(blocks.count, [&](int b) {
        for (size_t r = blocks.First(b); r < blocks.End(b); ++r) {
            const std::string_view key = rows.CellView(static_cast<int>(r), rows.XSeasonalColumn);
            // Period lengths that are not dates read the key through the mask's field places; date
            // period lengths parse the key as a date and leave the slot empty when it is not one.
            if (!IsDatePeriodLength(periodLength)) {
                seasons[r] = SeasonAndCycleOfFields(ExtractKeyFields(key, places), periodLength);
            } else if (const auto date = ParseKeyDate(key)) {
                seasons[r] = DateSeasonAndCycle(date->date, periodLength);
            }
        }
    });
    return seasons;
}

// The season and cycle of each row. Mask keys and dates are read one by one;
// a plain frequency and weeks of the year are counted on from the first row
// (the checks let through only keys that run on season by season).
void FillSeasons(const TTxtRows& rows, int period, TVariable& keys, TVariable& seasons,
                 TVariable& cycles) {
    const int periodLength = rows.SeasonalPeriodLength;
    const bool counted = periodLength == static_cast<int>(TSeasonalPeriodLength::Frequency) ||
                         periodLength == static_cast<int>(TSeasonalPeriodLength::DateWeek);
    // The Frequency length reads no key column, even when one is selected.
    const bool keyed = rows.XSeasonalColumn >= 0 &&
                       periodLength != static_cast<int>(TSeasonalPeriodLength::Frequency);
    std::vector<std::optional<TSeasonAndCycle>> read;
    if (keyed) {
        read = KeySeasons(rows, periodLength);
        for (int r = 0; r < rows.Count(); ++r)
            keys.Add(Value::Text(std::string(rows.CellView(r, rows.XSeasonalColumn))));
    }
    const size_t count = rows.Rows.size();
    std::vector<double> seasonNumbers(count, std::numeric_limits<double>::quiet_NaN());
    std::vector<double> cycleNumbers(seasonNumbers);
    std::optional<TSeasonAndCycle> first;
    for (size_t r = 0; r < count; ++r) {
        std::optional<TSeasonAndCycle> sc;
        if (keyed)
            sc = read[r];
        else if (periodLength == static_cast<int>(TSeasonalPeriodLength::Frequency))
            sc = TSeasonAndCycle{std::clamp(rows.SeasonalFirstSeason, 1, std::max(period, 1)), 1};
        if (counted && period > 0) {
            // For counted lengths only the first row's own season is used, and row r gets that
            // season advanced r steps; when the first row has none, each row keeps what it read.
            if (r == 0) first = sc;
            if (first) sc = AdvanceSeason(*first, static_cast<int>(r), period);
        }
        if (sc) {
            seasonNumbers[r] = double(sc->season);
            cycleNumbers[r] = double(sc->cycle);
        }
    }
    // Rows with no season or cycle still hold NaN here, which FiniteOrNullVariable receives along
    // with the numbers.
    seasons = FiniteOrNullVariable(std::move(seasonNumbers));
    cycles = FiniteOrNullVariable(std::move(cycleNumbers));
}

}  // namespace

TTimeSerie* CreateTimeSerieFromRows(TTimeSeries& list, TTxtRows& rows) {
    if (!CheckForTimeSerie(rows, list.Messages())) return nullptr;
    return CreateTimeSerieFromCheckedRows(list, rows);
}

TTimeSerie* CreateTimeSerieFromCheckedRows(TTimeSeries& list, TTxtRows& rows) {
    if (!PrepareXColumn(rows, list.Messages())) return nullptr;
    auto& root = list.Add();
    // Once the root is in the list, every later failure goes through fail, so a failed build
    // leaves the list as it was before.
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
    }

    TVariable& x = root.XValues.Edit();
    TVariable& weights = root.Weights.Edit();
    TVariable& labels = root.XLabels.Edit();
    TVariable& keys = root.SeasonalKeys.Edit();
    TVariable& seasons = root.SeasonIndexes.Edit();
    TVariable& cycles = root.SeasonCycles.Edit();
    // Seasons are filled before the X check, so a later failure discards them together with the
    // root.
    if (root.IsSeasonal) FillSeasons(rows, root.SeasonPeriod(), keys, seasons, cycles);
    // Every X and weight must be a number.
    const std::vector<double> xNumbers = rows.ColumnNumbers(rows.XColumn);
    if (AnyNaN(xNumbers)) return fail();
    const std::vector<double> weightNumbers = rows.MColumn >= 0
                                                  ? rows.ColumnNumbers(rows.MColumn)
                                                  : std::vector<double>(xNumbers.size(), 1.0);
    if (AnyNaN(weightNumbers)) return fail();
    x.Reserve(rows.Count());
    weights.Reserve(rows.Count());
    x.AddNumbers(xNumbers.data(), rows.Count());
    weights.AddNumbers(weightNumbers.data(), rows.Count());
    if (rows.XLabelsColumn >= 0)
        for (int r = 0; r < rows.Count(); ++r)
            labels.AddWithKey(Value::Text(rows.CellText(r, rows.XLabelsColumn)),
                              xNumbers[static_cast<size_t>(r)]);
    // A cell that is no number (never an infinity) is a null.
    for (size_t j = 0; j < yColumns.size(); ++j)
        root.DataSeries[static_cast<int>(j)].Values =
            FiniteOrNullVariable(rows.ColumnNumbers(yColumns[j]));
    // Runs only after every data serie has its values.
    root.RefreshCaptions();
    return &root;
}

}  // namespace qv
