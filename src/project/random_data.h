#pragma once

// "Random data..": a data set of 25 rows, x = 1 … 25 and y a random whole
// number from 0 to 100, written into the first two columns of the data grid.

#include <functional>

namespace qv {

class IMessageSink;
class TDataTable;

inline constexpr int kRandomDataRows = 25;

// Asks first unless the grid is blank; No changes nothing (false). The first
// two columns are captioned "x" and "y". `random` gives a whole number in
// [low, high] (both included).
bool GenerateRandomData(TDataTable& table, IMessageSink& messages,
                        const std::function<int(int low, int high)>& random);

// A uniform random whole number in [low, high] from a generator seeded once.
int UniformRandomInt(int low, int high);

}  // namespace qv
