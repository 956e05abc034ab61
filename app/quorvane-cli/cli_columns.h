#pragma once

// The column options of the command-line program (by 1-based number or by
// title) turned into the choices that make a time serie from a table.

#include <optional>
#include <string>
#include <vector>

#include "project/view_models/time_serie_choices.h"

namespace qv {

class TSetup;

struct TColumnOptions {
    std::string x, y, weight, labels, seasonKey, seasonMask, period;
    int firstSeason = 0;  // 0: not given
};

// The column index of a number ("3") or a title (any letter case); nothing
// when neither names a column, with `error` saying so.
std::optional<int> ResolveColumn(const TTxtRows& rows, const std::string& text, std::string& error);

// X defaults to the column titled x, year, date or time, else the first; Y to the preselection (a
// number column whose title starts with "Y" when the setting asks for it), else the first number
// column other than X. Nothing, with `error`, for an option that names no column.
std::optional<TTimeSerieChoices> ChooseColumns(const TTxtRows& rows, const TColumnOptions& options,
                                               const TSetup& setup, std::string& error);

}  // namespace qv
