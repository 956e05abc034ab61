#pragma once

// Whether the calculation of a project can fit in the memory this process may
// use, so that a project far too large is refused before the work starts
// rather than ended by the system when memory runs out.

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// The calculation with the default sections keeps about 1.9 KB per value at
// its peak (measured: 100,000 values 189 MB, 1,000,000 values 1.8 GB; see
// bench/pipeline/README.md). The refusal assumes a lower 1.75 KB, so that only
// a project that clearly cannot fit is refused.
inline constexpr double kCalculationBytesPerValue = 1.75 * 1024;

// The memory the process may use: the least of the machine's memory plus
// swap, the address-space limit and the container's memory limit; nothing
// when none is known.
std::optional<double> UsableMemoryBytes();

// Empty when `valueCount` values can be calculated within `usableBytes`,
// else the message that refuses them.
std::string MemoryRefusal(long long valueCount, std::optional<double> usableBytes);

// Gives the memory the calculation has freed back to the system before the
// results are written. The writing makes its blocks on the task threads,
// whose own memory arenas cannot reuse what the calculation freed: kept, that
// memory and the writing's would add up above the calculation's peak.
void ReturnFreedMemory();

}  // namespace qv
