#pragma once

// A forecast over the whole range is as long as the serie: once made, its
// values and limits can be let go and made again, to the bit, when read.

#include <functional>

namespace qv {

class TDataSerie;

// Makes a forecast again into an empty serie: its values, anchor first, and
// its limits.
using TForecastMaking = std::function<void(TDataSerie& into)>;

// Lets `forecast`'s values and limits go; `make` gives them again. One
// making gives all three: the parts not asked for are kept until they are
// read, as the readers of one read the others (at most one of each waits).
void DeferForecast(TDataSerie& forecast, TForecastMaking make);

}  // namespace qv
