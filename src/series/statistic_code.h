#pragma once

// Statistic codes: what a statistic item of a data serie holds.

#include <cstdint>
#include <string>

namespace qv {

using TStatisticCode = std::uint8_t;

inline constexpr TStatisticCode kStatisticCodeLast = 52;

// The display name of a code; empty outside 0…52.
const std::string& StatisticCodeName(int code);

}  // namespace qv
