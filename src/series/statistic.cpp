/*
 * Turns statistic values into text and keeps a serie's statistic items in the order they are
 * added, looking them up by code.
 */
#include "series/statistic.h"

#include <cmath>

#include "base/number_text.h"

namespace qv {

std::string StatisticValueText(TStatisticCode kind, const Value& value,
                               const TValueFormat& format) {
    // A count prints as an integer only when it is whole and below 1e15 in size, so the cast to
    // long long is exact: 100.0 prints "100", while 2.5 goes through the format.
    if (kind >= 1 && kind <= 5 && value.IsNumber() &&
        value.AsNumber() == std::floor(value.AsNumber()) && std::abs(value.AsNumber()) < 1e15)
        return FormatInt(static_cast<long long>(value.AsNumber()));
    return FormatValue(value, format);
}

void TStatistics::Add(TStatisticCode kind, const Value& value, std::string formula) {
    // A statistic that came out NaN or infinite could not be computed.
    const bool finite = !value.IsNumber() || std::isfinite(value.AsNumber());
    // Non-numbers such as null pass through unchanged; only a NaN or infinite number is stored as
    // null.
    fItems.push_back({finite ? value : kNull, kind, std::move(formula)});
}

Value TStatistics::GetStatValue(TStatisticCode kind) const {
    // When a code was added twice, the first item wins.
    for (const TStatistic& item : fItems)
        if (item.Kind == kind) return item.Value;
    return kNull;
}

std::string TStatistics::GetStatText(TStatisticCode kind, const TValueFormat& format) const {
    for (const TStatistic& item : fItems)
        if (item.Kind == kind) return StatisticValueText(kind, item.Value, format);
    return "";
}

}  // namespace qv
