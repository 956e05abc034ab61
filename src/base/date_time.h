#pragma once

// A moment with the local offset from UTC it was taken in, and its ISO 8601
// text form: "2026-12-13T10:20:30.125+01:00", "Z" for offset 0, and the date
// alone for a moment at local midnight.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct TDateTime {
    std::chrono::sys_time<std::chrono::milliseconds> utc{};
    int offsetMinutes = 0;  // local time = utc + offset

    bool operator==(const TDateTime&) const = default;
};

std::string FormatDateTime(const TDateTime& moment);
std::optional<TDateTime> ParseDateTime(std::string_view text);

}  // namespace qv
