/*
 * Estimates how much memory this process may use and refuses calculations that clearly exceed it.
 * UsableMemoryBytes keeps the least of up to four limits: RAM plus swap from sysinfo, the
 * RLIMIT_AS address-space limit, and the cgroup v2 and v1 memory limit files. MemoryRefusal
 * compares that with the value count times kCalculationBytesPerValue. ReturnFreedMemory hands
 * freed heap memory back to the system.
 */
#include "cli_memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <fstream>

#include "base/number_text.h"

namespace qv {
namespace {

// A limit file of the container ("max" or a huge number when there is none).
std::optional<double> ContainerLimit(const char* path) {
    // Only the first whitespace-separated word is read. "max" does not parse and gives nothing; so
    // do zero, negative values and values of 2^60 or more.
    std::ifstream in(path);
    std::string text;
    if (!(in >> text)) return std::nullopt;
    const auto bytes = ParseInt(text);
    if (!bytes || *bytes <= 0 || *bytes >= (1LL << 60)) return std::nullopt;
    return static_cast<double>(*bytes);
}

// `least` stays empty until a known limit arrives, and then only shrinks.
void KeepLeast(std::optional<double>& least, std::optional<double> candidate) {
    if (candidate && (!least || *candidate < *least)) least = candidate;
}

// "117 MB" below 10 GB, else "12.3 GB".
std::string MemoryText(double bytes) {
    // Up to 10 GB in whole megabytes, above it in gigabytes: 5 GB shows "5120 MB", 12.3 GB (12595
    // MB) shows "12.3 GB".
    const double megabytes = bytes / (1024.0 * 1024.0);
    return megabytes < 10 * 1024.0 ? FormatFixed(megabytes, 0) + " MB"
                                   : FormatFixed(megabytes / 1024.0, 1) + " GB";
}

}  // namespace

std::optional<double> UsableMemoryBytes() {
    std::optional<double> least;
    struct sysinfo info {};
    // RAM and swap are counted in units of mem_unit bytes, so their sum is scaled by it.
    if (sysinfo(&info) == 0)
        KeepLeast(least,
                  (static_cast<double>(info.totalram) + static_cast<double>(info.totalswap)) *
                      static_cast<double>(info.mem_unit));
    rlimit limit{};
    // RLIM_INFINITY means no address-space limit, which adds nothing.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        KeepLeast(least, static_cast<double>(limit.rlim_cur));
    KeepLeast(least, ContainerLimit("/sys/fs/cgroup/memory.max"));
    KeepLeast(least, ContainerLimit("/sys/fs/cgroup/memory/memory.limit_in_bytes"));
    return least;
}

std::string MemoryRefusal(long long valueCount, std::optional<double> usableBytes) {
    const double needed = static_cast<double>(valueCount) * kCalculationBytesPerValue;
    // With no known limit nothing is refused. 1,000,000 values need 1,000,000 × 1792 bytes, about
    // 1709 MB.
    if (!usableBytes || needed <= *usableBytes) return "";
    return "Not enough memory: calculating " + FormatInt(valueCount) + " values needs at least " +
           MemoryText(needed) + ", more than the " + MemoryText(*usableBytes) +
           " this process can use.";
}

void ReturnFreedMemory() {
    // glibc's malloc_trim(0) returns free heap memory to the system.
    malloc_trim(0);
}

}  // namespace qv
