#include "base/task_pool.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Restores the machine's thread count after a test that limits it.
class TaskPool : public ::testing::Test {
  protected:
    ~TaskPool() override { SetTaskThreadCount(0); }
};

TEST_F(TaskPool, EveryTaskRunsOnceWhateverTheThreads) {
    for (int threads : {1, 2, 7}) {
        SetTaskThreadCount(threads);
        EXPECT_EQ(TaskThreadCount(), threads);
        std::vector<std::atomic<int>> runs(50);
        RunTasks(50, [&](int i) { runs[size_t(i)].fetch_add(1); });
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i].load(), 1) << threads << " " << i;
    }
    RunTasks(0, [](int) { FAIL() << "no task to run"; });
}

// Two tasks that each wait for the other to start can only end when they run at the same time.
TEST_F(TaskPool, TasksRunAtTheSameTime) {
    SetTaskThreadCount(2);
    std::mutex mutex;
    std::condition_variable started;
    int running = 0;
    bool together = true;
    RunTasks(2, [&](int) {
        std::unique_lock lock(mutex);
        ++running;
        started.notify_all();
        together = started.wait_for(lock, std::chrono::seconds(20), [&] { return running == 2; }) &&
                   together;
    });
    EXPECT_TRUE(together);
}

TEST_F(TaskPool, TheFirstFailedTaskIsReportedAfterAllEnded) {
    SetTaskThreadCount(3);
    std::atomic<int> ended{0};
    try {
        RunTasks(10, [&](int i) {
            ended.fetch_add(1);
            if (i == 7 || i == 4) throw std::runtime_error("task " + std::to_string(i));
        });
        FAIL() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 4");
    }
    EXPECT_EQ(ended.load(), 10);
}

// Calls from threads of their own (a fit begun beside the calculation) share
// the pool's threads and each ends with every task run once.
TEST_F(TaskPool, CallsFromSeveralThreadsEachEnd) {
    for (int threads : {2, 3}) {
        SetTaskThreadCount(threads);
        std::vector<std::atomic<int>> runs(4 * 200);
        std::vector<std::thread> callers;
        for (int c = 0; c < 4; ++c)
            callers.emplace_back([&runs, c] {
                for (int round = 0; round < 20; ++round)
                    RunTasks(10, [&](int i) { runs[size_t(c * 200 + round * 10 + i)] += 1; });
            });
        for (std::thread& caller : callers) caller.join();
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i].load(), 1) << threads << " " << i;
    }
}

TEST_F(TaskPool, ANestedCallRunsOnItsTask) {
    SetTaskThreadCount(2);
    std::vector<std::atomic<int>> runs(12);
    RunTasks(3, [&](int outer) {
        RunTasks(4, [&](int inner) { runs[size_t(outer * 4 + inner)].fetch_add(1); });
    });
    for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

// A stop asked for in stoppable work: no task begins after it and the work
// ends there, also when the tasks run tasks of their own; afterwards the
// thread asks nothing.
TEST_F(TaskPool, AStopEndsTheWorkWithinTheTasksThatBegan) {
    for (int threads : {1, 2}) {
        SetTaskThreadCount(threads);
        std::atomic<bool> stop{false};
        const auto stopRequested = [&] { return stop.load(); };
        std::atomic<int> begun{0};
        bool rest = false;
        EXPECT_FALSE(RunStoppable(
            [&] {
                RunTasks(100, [&](int i) {
                    begun.fetch_add(1);
                    if (i == 10) stop = true;
                });
                rest = true;
            },
            stopRequested));
        EXPECT_FALSE(rest);
        EXPECT_GE(begun.load(), 11);
        EXPECT_LE(begun.load(), 10 + threads);  // one serially

        stop = false;
        std::atomic<int> inner{0};
        EXPECT_FALSE(RunStoppable(
            [&] {
                RunTasks(2, [&](int) {
                    RunTasks(50, [&](int j) {
                        inner.fetch_add(1);
                        if (j == 5) stop = true;
                    });
                });
            },
            stopRequested));
        EXPECT_LE(inner.load(), 12) << threads;

        std::atomic<int> later{0};
        RunTasks(20, [&](int) { later.fetch_add(1); });
        EXPECT_EQ(later.load(), 20);
        EXPECT_TRUE(RunStoppable([&] { RunTasks(20, [&](int) { later.fetch_add(1); }); },
                                 [] { return false; }));
        EXPECT_EQ(later.load(), 40);
    }
}

}  // namespace
}  // namespace qv
