#pragma once

// The rows of a forecast in the text report, "x  forecast  lower - upper",
// laid out straight in characters: the forecasts of a long serie run to
// millions of numbers.

#include <cstddef>
#include <string>

#include "stat/value_format.h"

namespace qv {

class TVariable;

// The rows' layout, which the header above them follows: an indent, then x
// and the forecast in columns of this width.
inline constexpr std::size_t kForecastIndent = 6;
inline constexpr std::size_t kForecastColumnWidth = 16;

struct TForecastColumns {
    const TVariable& x;
    const TVariable& values;
    // The interval's ends, both or neither.
    const TVariable* lower = nullptr;
    const TVariable* upper = nullptr;
};

// The rows from … to − 1, each ending with a line break, appended to `text`.
void AppendForecastRows(std::string& text, const TForecastColumns& columns, int from, int to,
                        const TValueFormat& format);

}  // namespace qv
