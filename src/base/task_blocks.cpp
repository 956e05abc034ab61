/*
 * Decides how many runs to cut items into: items over minItems, at most the task thread count,
 * never below one.
 */
#include "base/task_blocks.h"

#include <algorithm>

#include "base/task_pool.h"

namespace qv {

TTaskBlocks SplitForTasks(size_t items, size_t minItems) {
    const size_t byItems = items / std::max<size_t>(minItems, 1);
    const size_t threads = static_cast<size_t>(std::max(TaskThreadCount(), 1));
    return {items, static_cast<int>(std::max<size_t>(1, std::min(byItems, threads)))};
}

}  // namespace qv
