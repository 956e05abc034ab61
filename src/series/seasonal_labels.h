#pragma once

// The seasonal keys of a root as names of its X values: each observed X is
// named by its key, and forecast X values beyond the last one by the keys
// that continue the series (the months after the last month, …).

#include <optional>
#include <string>
#include <unordered_map>

namespace qv {

class TTimeSerie;

// The key `steps` seasons after the root's last key, written like the keys
// (the mask's fields, or the date form); nothing without keys or when the
// last key cannot be read.
std::optional<std::string> ContinuedSeasonalKey(const TTimeSerie& root, int steps);

// The key of an X value: an observed X's own key, or for an X that lies a
// whole number k of the last X spacing beyond the last X, the key k seasons
// on. Nothing otherwise, and for a root without one key per X value.
std::optional<std::string> SeasonalKeyAtX(const TTimeSerie& root, double x);

// The keys of the root's X values and of its forecast range's X values.
// Empty for a root without one key per X value.
std::unordered_map<double, std::string> SeasonalKeyLabels(const TTimeSerie& root);

}  // namespace qv
