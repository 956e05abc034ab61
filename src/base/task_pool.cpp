#include "base/task_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "base/number_text.h"

namespace qv {
namespace {

// The limit from the environment, 0 when none is given.
int LimitFromEnvironment() {
    const char* text = std::getenv("QUORVANE_THREADS");
    if (!text) return 0;
    const auto limit = ParseInt(text);
    return limit && *limit > 0 ? static_cast<int>(std::min<long long>(*limit, 256)) : 0;
}

std::atomic<int>& Limit() {
    static std::atomic<int> limit{LimitFromEnvironment()};
    return limit;
}

// Set on the threads that run tasks: a nested call runs serially there.
thread_local bool tInsideTask = false;

}  // namespace

int TaskThreadCount() {
    if (const int limit = Limit().load(); limit > 0) return limit;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void SetTaskThreadCount(int count) {
    Limit().store(std::max(0, count));
}

void RunTasks(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    // One task needs no thread count (the machine's cores are read each time it is asked).
    const int threads = tInsideTask || count == 1 ? 1 : std::min(TaskThreadCount(), count);
    std::vector<std::exception_ptr> errors(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        const bool outer = tInsideTask;
        tInsideTask = true;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                task(i);
            } catch (...) {
                errors[static_cast<size_t>(i)] = std::current_exception();
            }
        }
        tInsideTask = outer;
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(static_cast<size_t>(threads - 1));
        try {
            for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had (a limit on the process): fewer threads take every task.
        }
        work();
    }  // the helpers are joined here
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
}

}  // namespace qv
