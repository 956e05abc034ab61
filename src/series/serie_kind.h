#pragma once

// Serie kinds: what a data serie holds. The numbers are stored in keys and
// project files, so they never change.

#include <cstdint>
#include <string>

namespace qv {

using TSerieKind = std::uint8_t;

inline constexpr TSerieKind kSerieKindFirst = 1;
inline constexpr TSerieKind kSerieKindLast = 79;

// The display name of a kind; empty outside 1…79.
const std::string& SerieKindName(int kind);

// Forecast series, drawn with the forecast switch of the graph box.
bool IsForecastKind(int kind);
// Smoothing series, which receive fit statistics against the observed data.
bool IsSmoothingKind(int kind);
// Model series that the prediction extends besides those with a regression.
bool IsForecastModelKind(int kind);
// Constant and limit lines, not counted as a real serie of a chart.
bool IsHelperLineKind(int kind);

}  // namespace qv
