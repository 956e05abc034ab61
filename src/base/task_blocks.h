#pragma once

// Many items cut into consecutive runs for RunTasks: one run per thread, none
// shorter than a given number of items, so that a small count stays one run
// on the calling thread. The results of the runs are merged in run order.

#include <cstddef>

namespace qv {

struct TTaskBlocks {
    size_t items = 0;
    int count = 1;  // the runs, at least 1
    // The items First(b) … End(b)−1 of run b; the runs follow one another.
    size_t First(int block) const { return items * static_cast<size_t>(block) / Count(); }
    size_t End(int block) const { return First(block + 1); }

  private:
    size_t Count() const { return static_cast<size_t>(count); }
};

// Runs of `items`, each of at least `minItems` (one run when fewer than
// 2·minItems), no more runs than TaskThreadCount.
TTaskBlocks SplitForTasks(size_t items, size_t minItems);

}  // namespace qv
