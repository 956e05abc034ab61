#pragma once

// A forecast over the whole range is as long as the serie: once made, its
// values and limits can be let go and made again, to the bit, when read.

#include <functional>

namespace qv {

class TDataSerie;

// Makes a forecast again into an empty serie: its values, anchor first, and
// when asked its limits.
using TForecastMaking = std::function<void(TDataSerie& into, bool withLimits)>;

// Lets `forecast`'s values and limits go; `make` gives them again. Both
// limits come from one making: the one not asked for is kept until it is
// read, as the readers of one read the other.
void DeferForecast(TDataSerie& forecast, TForecastMaking make);

}  // namespace qv
