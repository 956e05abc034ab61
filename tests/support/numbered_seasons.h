#pragma once

// A table of X and Y columns whose seasons are numbered from the first row,
// without a key column, as monthly series are set up in several tests.

#include <cstdint>

#include "base/seasonal_key.h"
#include "project/import/txt_rows.h"

namespace qv {

// The first column is X, the second Y, and the rows take `frequency`
// seasons in turn from season `first`.
inline void ChooseXYWithNumberedSeasons(TTxtRows& rows, int frequency, int first = 1) {
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    rows.SeasonalSupport = true;
    rows.SeasonalPeriodLength = static_cast<std::uint8_t>(TSeasonalPeriodLength::Frequency);
    rows.SeasonalFrequency = frequency;
    rows.SeasonalFirstSeason = first;
}

}  // namespace qv
