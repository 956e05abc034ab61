#include "base/task_pool.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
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
// The question of the stoppable work this thread runs (RunStoppable), if any.
thread_local const std::function<bool()>* tStopRequested = nullptr;

// Sets the thread's stop question for a scope.
class TStopQuestion {
  public:
    explicit TStopQuestion(const std::function<bool()>* question) : fOuter(tStopRequested) {
        tStopRequested = question;
    }
    ~TStopQuestion() { tStopRequested = fOuter; }
    TStopQuestion(const TStopQuestion&) = delete;
    TStopQuestion& operator=(const TStopQuestion&) = delete;

  private:
    const std::function<bool()>* fOuter;
};

class TPool;

// One call's tasks: the numbers are handed out to the calling thread and to
// the pool's threads that join it, up to `helpers` of them.
class TJob {
  public:
    TJob(int count, const std::function<void(int)>& task, int helpers)
        : fCount(count),
          fTask(task),
          fStopRequested(tStopRequested),
          fErrors(static_cast<size_t>(count)),
          fHelpers(helpers) {}

    // Runs tasks until every number is taken or a stop is asked for. The
    // tasks ask the caller's question too.
    void Work() {
        const bool outer = tInsideTask;
        tInsideTask = true;
        const TStopQuestion question(fStopRequested);
        for (int i = fNext.fetch_add(1); i < fCount; i = fNext.fetch_add(1)) {
            if (fStopRequested && (*fStopRequested)()) {
                fStopped = true;
                break;
            }
            try {
                fTask(i);
            } catch (...) {
                fErrors[static_cast<size_t>(i)] = std::current_exception();
            }
        }
        tInsideTask = outer;
    }

    void RaiseFirstError() const {
        if (fStopped) throw EStopped{};
        for (const std::exception_ptr& error : fErrors)
            if (error) std::rethrow_exception(error);
    }

  private:
    friend class TPool;
    // Whether a pool thread may join: read and changed under the pool's lock.
    bool Open() const { return !fClosed && fJoined < fHelpers && fNext.load() < fCount; }

    int fJoined = 0;   // pool threads that took part
    int fRunning = 0;  // of them, those still working
    bool fClosed = false;
    const int fCount;
    const std::function<void(int)>& fTask;
    const std::function<bool()>* const fStopRequested;
    std::atomic<bool> fStopped{false};
    std::vector<std::exception_ptr> fErrors;
    const int fHelpers;
    std::atomic<int> fNext{0};
};

// Threads kept for the whole process, waiting for jobs to join: a call does
// not pay for starting threads. Calls from several threads that are not tasks
// share them; a call's own thread always works on its job too, so a job ends
// even when no pool thread is free.
class TPool {
  public:
    // Never destroyed: its threads wait until the process ends.
    static TPool& Get() {
        static TPool* const pool = new TPool;
        return *pool;
    }

    void Share(TJob& job) {
        {
            const std::lock_guard lock(fMutex);
            Grow(TaskThreadCount() - 1);
            fJobs.push_back(&job);
        }
        fWork.notify_all();
    }

    // Hands out no more of the job and waits until the pool threads that
    // joined it have ended their tasks.
    void Close(TJob& job) {
        std::unique_lock lock(fMutex);
        job.fClosed = true;
        fJobs.erase(std::find(fJobs.begin(), fJobs.end(), &job));
        fEnded.wait(lock, [&] { return job.fRunning == 0; });
    }

  private:
    // Starts threads up to `count` (fewer when the system has none to give).
    void Grow(int count) {
        if (fThreads == 0 && count > 0) ShareMemoryUnderAddressLimit();
        while (fThreads < count) {
            try {
                std::thread([this] { Serve(); }).detach();
            } catch (const std::system_error&) {
                return;
            }
            ++fThreads;
        }
    }

    // A thread that allocates gets a memory arena of its own, which reserves
    // 64 MB of address space. Under a limit of the address space that
    // reservation fails and allocations with it, so the threads then share
    // the first arena.
    static void ShareMemoryUnderAddressLimit() {
        rlimit limit{};
        if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            mallopt(M_ARENA_MAX, 1);
    }

    void Serve() {
        std::unique_lock lock(fMutex);
        for (;;) {
            TJob* job = nullptr;
            fWork.wait(lock, [&] {
                const auto open = std::find_if(fJobs.begin(), fJobs.end(),
                                               [](const TJob* j) { return j->Open(); });
                job = open == fJobs.end() ? nullptr : *open;
                return job != nullptr;
            });
            ++job->fJoined;
            ++job->fRunning;
            lock.unlock();
            job->Work();
            lock.lock();
            if (--job->fRunning == 0) fEnded.notify_all();
        }
    }

    std::mutex fMutex;
    std::condition_variable fWork, fEnded;
    std::vector<TJob*> fJobs;
    int fThreads = 0;
};

}  // namespace

int TaskThreadCount() {
    if (const int limit = Limit().load(); limit > 0) return limit;
    // The system is asked once: the answer takes a read of the system's files.
    static const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return cores;
}

void SetTaskThreadCount(int count) {
    Limit().store(std::max(0, count));
}

void RunTasks(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    const int threads = tInsideTask ? 1 : std::min(TaskThreadCount(), count);
    TJob job(count, task, threads - 1);
    if (threads > 1) TPool::Get().Share(job);
    job.Work();
    if (threads > 1) TPool::Get().Close(job);
    job.RaiseFirstError();
}

void StopPoint() {
    if (tStopRequested && (*tStopRequested)()) throw EStopped{};
}

bool RunStoppable(const std::function<void()>& work, const std::function<bool()>& stopRequested) {
    const TStopQuestion question(&stopRequested);
    try {
        work();
    } catch (const EStopped&) {
        return false;
    }
    return true;
}

}  // namespace qv
