#pragma once

// One serie of a panel as the batch forecast takes it, the layout its cells
// share, and what the analysis of one serie gives back.

#include <optional>
#include <string>
#include <vector>

#include "project/view_models/time_serie_choices.h"

namespace qv {

// The columns every serie of a panel has: X, the seasonal key when there is a
// key column, and Y; the titles of the first two and the decimal mark of the file.
struct TBatchLayout {
    std::string XTitle, KeyTitle;
    bool HasKey = false;
    std::string DecimalMark;  // "." or ","; empty: either

    int CellCount() const { return HasKey ? 3 : 2; }
};

// The cells of one serie as read, one row per value: X, [key,] Y.
struct TBatchSerie {
    std::string Id;
    std::string YTitle;
    std::vector<std::vector<std::string>> Rows;
};

struct TBatchSettings {
    TBatchLayout Layout;
    // The seasonal choices (support, mask, period length, frequency, first
    // season, date offset); the columns are set from the layout.
    TTimeSerieChoices Season;
    int Horizon = 0;    // forecast points; 0: the length the settings give
    bool Full = false;  // every stage of the pipeline, not only what the forecast needs
};

struct TBatchCriteria {
    std::optional<double> R2, MAPE, Theil, AIC, AICc, BIC;
};

// The recommended model's errors out of sample: fitted on all but the last
// HoldOut values, forecasting them (MASE scaled by the naive forecast of the
// fitted part), and its mean MASE over the rolling origins that ranked it.
struct TBatchAccuracy {
    int HoldOut = 0;  // values held out
    int Origins = 0;  // fits made, the hold-out fit the first
    int Points = 0;   // pairs compared
    std::optional<double> MAE, RMSE, MAPE, MASE, RollingMASE;
};

struct TBatchForecast {
    std::vector<double> X;
    std::vector<std::optional<double>> Values;
    // The prediction interval at Level percent; empty when the model gives none.
    std::vector<std::optional<double>> Lower, Upper;
    std::optional<double> Level;
};

struct TBatchResult {
    std::string Id;
    int ValueCount = 0;
    std::string Error;  // not empty: the serie could not be analysed, and why
    // The recommended model: its data serie, its chart, name and family.
    std::string ModelKey, ChartKey, ModelName, ModelFamily;
    // The hold-out winner also has the smallest AICc of the family winners.
    bool Confirmed = false;
    TBatchCriteria Criteria;
    std::optional<TBatchAccuracy> Accuracy;  // absent when the serie is too short for a hold-out
    TBatchForecast Forecast;

    bool Failed() const { return !Error.empty(); }
};

}  // namespace qv
