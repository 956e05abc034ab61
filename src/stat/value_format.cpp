#include "stat/value_format.h"

#include "base/number_text.h"

namespace qv {

std::string FormatValue(const Value& value, const TValueFormat& format) {
    if (value.IsNumber()) return FormatFixed(value.AsNumber(), format.DecimalNumberCount);
    if (value.IsText()) return value.AsText();
    return format.NullValue;
}

}  // namespace qv
