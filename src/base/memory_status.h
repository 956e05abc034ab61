#pragma once

// The machine's memory as the About window shows it: the physical memory in
// kilobytes and the share of it in use.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct TMemoryStatus {
    long long TotalKilobytes = 0;
    int LoadPercent = 0;  // 0…100
};

// From the text of /proc/meminfo ("MemTotal:" and "MemAvailable:" in kB);
// none when either line is missing or the total is not positive.
std::optional<TMemoryStatus> ParseMemInfo(std::string_view text);
// The status of this machine; none when it cannot be read.
std::optional<TMemoryStatus> ReadMemoryStatus();

// "16,314,112 KB": thousands separated by commas, no decimals.
std::string FormatKilobytes(long long kilobytes);

}  // namespace qv
