/*
 * Checks that SplitForTasks cuts a range of items into runs for the thread count set, each
 * following the one before, covering the range exactly and holding at least minItems when enough
 * items exist.
 */
#include "base/task_blocks.h"

#include <gtest/gtest.h>

#include "base/task_pool.h"

namespace qv {
namespace {

class TaskBlocks : public ::testing::Test {
  protected:
    // Sets 0 again so one case's thread count does not carry into later tests.
    ~TaskBlocks() override { SetTaskThreadCount(0); }
};

TEST_F(TaskBlocks, RunsFollowOneAnotherAndAreLongEnough) {
    struct TCase {
        size_t items, minItems;
        int threads, runs;
    };
    // With 10 items at least, 19 items make 1 run and 20 make 2. A zero minimum gives one run per
    // thread, but never more runs than items (2 items, 3 threads: 2 runs), and 0 items still give
    // 1 run.
    const TCase cases[] = {{0, 10, 4, 1},    {19, 10, 4, 1}, {20, 10, 4, 2}, {1000, 10, 4, 4},
                           {1000, 10, 1, 1}, {7, 0, 3, 3},   {2, 0, 3, 2}};
    for (const TCase& c : cases) {
        SetTaskThreadCount(c.threads);
        const TTaskBlocks blocks = SplitForTasks(c.items, c.minItems);
        EXPECT_EQ(blocks.count, c.runs) << c.items << " " << c.threads;
        EXPECT_EQ(blocks.First(0), 0u);
        EXPECT_EQ(blocks.End(blocks.count - 1), c.items);
        for (int b = 0; b < blocks.count; ++b) {
            // The least length only holds when the items can fill one run.
            if (c.items >= c.minItems) {
                EXPECT_GE(blocks.End(b) - blocks.First(b), c.minItems) << c.items << " " << b;
            }
            if (b > 0) {
                EXPECT_EQ(blocks.First(b), blocks.End(b - 1));
            }
        }
    }
}

}  // namespace
}  // namespace qv
