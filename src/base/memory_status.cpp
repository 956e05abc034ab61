/*
 * Reads the total and available memory from /proc/meminfo text and turns them into a total in
 * kilobytes and a percentage in use. ReadMemoryStatus only loads the file, so ParseMemInfo can
 * also be fed text directly. FormatKilobytes groups thousands with commas.
 */
#include "base/memory_status.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

// The number after `name` on its line; none when there is no such line.
std::optional<long long> Field(std::string_view text, std::string_view name) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // A prefix match on the line start; istringstream skips the blanks before the number and
        // leaves the trailing "kB" unread.
        if (line.substr(0, name.size()) == name) {
            long long value = 0;
            std::istringstream in{std::string(line.substr(name.size()))};
            if (in >> value) return value;
            return std::nullopt;
        }
        at = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TMemoryStatus> ParseMemInfo(std::string_view text) {
    const auto total = Field(text, "MemTotal:");
    const auto available = Field(text, "MemAvailable:");
    if (!total || !available || *total <= 0) return std::nullopt;
    // The clamp keeps the load within 0…100 even when available exceeds the total; total 16000000
    // with available 4000000 gives 75.
    const long long used = std::clamp(*total - *available, 0LL, *total);
    TMemoryStatus status;
    status.TotalKilobytes = *total;
    status.LoadPercent = static_cast<int>(std::lround(100.0 * double(used) / double(*total)));
    return status;
}

std::optional<TMemoryStatus> ReadMemoryStatus() {
    std::ifstream in("/proc/meminfo");
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMemInfo(text.str());
}

std::string FormatKilobytes(long long kilobytes) {
    const bool negative = kilobytes < 0;
    std::string digits = std::to_string(negative ? -kilobytes : kilobytes);
    // Commas go in from the right: "16314112" gets one at 5, then at 2, giving "16,314,112".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return (negative ? "-" : "") + digits + " KB";
}

}  // namespace qv
