#pragma once

// The statistic items of a data serie: code, value (null when it could not be
// computed) and formula text, in display order.

#include <string>
#include <vector>

#include "series/statistic_code.h"
#include "stat/value.h"
#include "stat/value_format.h"

namespace qv {

struct TStatistic {
    qv::Value Value = kNull;
    TStatisticCode Kind = StatisticCode::Untyped;
    std::string Formula;
};

// The text of a statistic's value: a count (codes 1 to 5) that is a whole
// number without decimals ("100"), every other value by the format.
std::string StatisticValueText(TStatisticCode kind, const Value& value, const TValueFormat& format);

class TStatistics {
  public:
    int Count() const { return static_cast<int>(fItems.size()); }
    const TStatistic& operator[](int index) const { return fItems[static_cast<size_t>(index)]; }
    const std::vector<TStatistic>& Items() const { return fItems; }
    void Clear() { fItems.clear(); }
    void Add(TStatisticCode kind, const Value& value, std::string formula = "");

    // The value of the first item with the code; null when there is none.
    Value GetStatValue(TStatisticCode kind) const;
    // That value as StatisticValueText writes it; empty when there is no such item.
    std::string GetStatText(TStatisticCode kind, const TValueFormat& format) const;

  private:
    std::vector<TStatistic> fItems;
};

}  // namespace qv
