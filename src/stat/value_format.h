#pragma once

// How a value is written into the texts the library makes (test decisions and
// reports): a null as the null text, a text as it is, a number in fixed-point
// form with the chosen number of decimals and "." as decimal mark. The
// defaults are those of a fresh settings file.

#include <string>

#include "stat/value.h"

namespace qv {

struct TValueFormat {
    int DecimalNumberCount = 4;
    std::string NullValue = "<null>";
};

std::string FormatValue(const Value& value, const TValueFormat& format);

}  // namespace qv
