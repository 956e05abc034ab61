#include "series/statistic.h"

#include <cmath>

namespace qv {

void TStatistics::Add(TStatisticCode kind, const Value& value, std::string formula) {
    // A statistic that came out NaN or infinite could not be computed.
    const bool finite = !value.IsNumber() || std::isfinite(value.AsNumber());
    fItems.push_back({finite ? value : kNull, kind, std::move(formula)});
}

Value TStatistics::GetStatValue(TStatisticCode kind) const {
    for (const TStatistic& item : fItems)
        if (item.Kind == kind) return item.Value;
    return kNull;
}

std::string TStatistics::GetStatText(TStatisticCode kind, const TValueFormat& format) const {
    for (const TStatistic& item : fItems)
        if (item.Kind == kind) return FormatValue(item.Value, format);
    return "";
}

}  // namespace qv
