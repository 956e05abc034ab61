/*
 * Analyses series on a pool of worker threads and hands the results on in the order they were
 * read. Only the calling thread reads input and emits results. Workers take indexed series from
 * fQueue, analyse them without the lock, and file the results in fDone by index. All shared state
 * is guarded by one mutex, and one condition variable is notified on every change. Run returns
 * once input has ended and every read serie has been emitted.
 */
#include "project/batch/ordered_batch.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace qv {
namespace {

// With 2 jobs at most 8 series are read but not yet emitted.
constexpr size_t kReadAheadPerJob = 4;

class TOrderedBatch {
  public:
    // The workers start in the body, after every member is set. The analysis function is held by
    // reference and must outlive the batch.
    TOrderedBatch(int jobs, const TSerieAnalysis& analyse)
        : fWindow(static_cast<size_t>(jobs) * kReadAheadPerJob), fAnalyse(analyse) {
        for (int w = 0; w < jobs; ++w) fWorkers.emplace_back([this, w] { Work(w); });
    }

    // The flag is set under the lock so that no waiting worker misses it. Workers leave even if
    // series are still queued.
    ~TOrderedBatch() {
        {
            std::lock_guard lock(fMutex);
            fStop = true;
        }
        fChanged.notify_all();
        for (std::thread& worker : fWorkers) worker.join();
    }

    void Run(const TSerieSource& next, const TResultSink& emit) {
        std::unique_lock lock(fMutex);
        for (;;) {
            // A ready result is emitted before more input is read, which frees room in the window.
            fChanged.wait(lock, [this] { return Ready() || CanRead() || Finished(); });
            if (Ready()) {
                TBatchResult result = std::move(fDone.begin()->second);
                fDone.erase(fDone.begin());
                ++fEmitted;
                // The callbacks run without the lock so that workers keep filing results
                // meanwhile.
                lock.unlock();
                emit(std::move(result));
                lock.lock();
            } else if (CanRead()) {
                lock.unlock();
                std::optional<TBatchSerie> serie = next();
                lock.lock();
                if (serie)
                    fQueue.emplace_back(fRead++, std::move(*serie));
                else
                    fEndOfInput = true;
                fChanged.notify_all();
            } else {
                return;
            }
        }
    }

  private:
    // fDone is ordered by index, so its first entry is the only result that can be next.
    bool Ready() const { return !fDone.empty() && fDone.begin()->first == fEmitted; }
    // The gap between series read and results emitted is what the window bounds.
    bool CanRead() const { return !fEndOfInput && fRead - fEmitted < fWindow; }
    bool Finished() const { return fEndOfInput && fEmitted == fRead; }

    void Work(int worker) {
        std::unique_lock lock(fMutex);
        for (;;) {
            fChanged.wait(lock, [this] { return fStop || !fQueue.empty(); });
            if (fStop) return;
            // Taken first in, first out, so lower indices are analysed first.
            auto [index, serie] = std::move(fQueue.front());
            fQueue.pop_front();
            lock.unlock();
            TBatchResult result = fAnalyse(worker, serie);
            lock.lock();
            fDone.emplace(index, std::move(result));
            fChanged.notify_all();
        }
    }

    const size_t fWindow;
    const TSerieAnalysis& fAnalyse;
    std::mutex fMutex;
    std::condition_variable fChanged;
    std::deque<std::pair<size_t, TBatchSerie>> fQueue;
    std::map<size_t, TBatchResult> fDone;
    size_t fRead = 0, fEmitted = 0;
    bool fEndOfInput = false, fStop = false;
    std::vector<std::thread> fWorkers;
};

}  // namespace

void RunOrderedBatch(int jobs, const TSerieSource& next, const TSerieAnalysis& analyse,
                     const TResultSink& emit) {
    // A job count below 1 is raised to 1.
    TOrderedBatch batch(jobs < 1 ? 1 : jobs, analyse);
    batch.Run(next, emit);
}

}  // namespace qv
