/*
 * Drives RunOrderedBatch with three callbacks: a reader that hands out series until it returns
 * nullopt, a worker called with its worker number, and a writer that receives each result. The
 * tests check that results reach the writer in input order. They also check that an empty input
 * never calls the writer.
 */
#include "project/batch/ordered_batch.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Later series finish first; the results still come out in input order, and
// never more than the read-ahead window is read beyond the last written.
TEST(OrderedBatchTest, ResultsKeepInputOrderWithBoundedReadAhead) {
    constexpr int kSeries = 60, kJobs = 3;
    int read = 0, written = 0, maxAhead = 0;
    std::atomic<int> workersSeen{0};
    std::vector<std::string> ids;
    RunOrderedBatch(
        kJobs,
        [&]() -> std::optional<TBatchSerie> {
            if (read == kSeries) return std::nullopt;
            // read minus written is how far reading has run ahead of writing; its largest value
            // must stay within kJobs * 4, here 12.
            maxAhead = std::max(maxAhead, read - written);
            return TBatchSerie{std::to_string(read++), "", {}};
        },
        [&](int worker, const TBatchSerie& serie) {
            EXPECT_TRUE(worker >= 0 && worker < kJobs);
            workersSeen |= 1 << worker;
            const int n = std::stoi(serie.Id);
            // The delay cycles with n, for example 300 µs for n 59 and none for n 53, so
            // neighbouring series finish out of order.
            std::this_thread::sleep_for(std::chrono::microseconds((kSeries - n) % 7 * 300));
            TBatchResult result;
            result.Id = serie.Id;
            return result;
        },
        [&](TBatchResult&& result) {
            ids.push_back(result.Id);
            ++written;
        });
    ASSERT_EQ(ids.size(), static_cast<size_t>(kSeries));
    for (int i = 0; i < kSeries; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], std::to_string(i));
    EXPECT_LE(maxAhead, kJobs * 4);
}

TEST(OrderedBatchTest, EmptyInputWritesNothing) {
    int written = 0;
    RunOrderedBatch(
        2, [] { return std::optional<TBatchSerie>(); },
        [](int, const TBatchSerie&) { return TBatchResult(); }, [&](TBatchResult&&) { ++written; });
    EXPECT_EQ(written, 0);
}

}  // namespace
}  // namespace qv
