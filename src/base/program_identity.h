#pragma once

// How the program names itself in the headers of the files it writes.

#include <string_view>

namespace qv {

inline constexpr std::string_view kProgramVersion = QUORVANE_VERSION;

// The version as one integer: its digits without the dots ("1.1.2" → 112).
constexpr int VersionAsInteger(std::string_view version) {
    int value = 0;
    for (char c : version)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}
inline constexpr int kProgramVersionInt = VersionAsInteger(kProgramVersion);

inline constexpr std::string_view kCopyrightLine =
    "Quorvane - statistical analysis and forecasting of time series";

}  // namespace qv
