// Opening a saved 100,000-value project in the main window: the whole open
// until the first graph page is laid out, and the calculation alone (the same
// file opened by a workspace without a window). Their difference is what the
// window adds after the calculation ends: the pages and the first layout.
// Also how soon the calculation ends after a stop is asked for.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "base/task_pool.h"
#include "project/import/txt_rows.h"
#include "project/workspace.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/main_window.h"

namespace qv {
namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv_open_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TPlatformValues Platform() {
    TPlatformValues platform;
    platform.homeFolder = Folder();
    platform.settingsFile = Folder() / "setup.xml";
    return platform;
}

// A saved monthly project of n values, made once; empty when it could not be made.
std::string SavedProject(int n) {
    const std::string path = (Folder() / ("open_" + std::to_string(n) + ".tsp")).string();
    if (std::filesystem::exists(path)) return path;
    TRecordingMessageSink messages;
    TNullProgressSink progress;
    TWorkspace maker(Platform(), messages, progress);
    maker.AskSaveFileName = [&](const std::string&, const std::string&) { return path; };
    TTxtRows rows(maker.GlobalSetup);
    for (int i = 0; i < n; ++i) {
        TTxtRow row;
        row.Columns = {{std::to_string(i + 1), TColumnType::Number},
                       {std::to_string(100 + i / 10.0 + (i * 7) % 12), TColumnType::Number}};
        rows.Rows.push_back(row);
    }
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    TProject* project = maker.CreateTimeSerieProject(rows, nullptr);
    return project && maker.SaveProject(*project) ? path : std::string();
}

double Seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// The processor time of the calling thread: on a busy machine the window
// thread's share tells more than the wall time (the calculation runs on a worker).
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void BM_OpenProjectToFirstPage(benchmark::State& state) {
    // QUORVANE_OPEN_BENCH_PROJECT names another saved project to open instead
    // (the pipeline benchmark's series, saved by `quorvane-cli analyze --save`).
    const char* given = std::getenv("QUORVANE_OPEN_BENCH_PROJECT");
    const std::string file =
        given && *given ? std::string(given) : SavedProject(static_cast<int>(state.range(0)));
    if (file.empty()) {
        state.SkipWithError("the project could not be made");
        return;
    }
    double calculation = 0, whole = 0, windowThread = 0, afterWorker = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        {
            TRecordingMessageSink messages;
            TNullProgressSink progress;
            TWorkspace bare(Platform(), messages, progress);
            timer.start();
            benchmark::DoNotOptimize(bare.OpenProjectFile(file));
            calculation += Seconds(timer);
        }
        TRecordingMessageSink messages;
        TMainWindowOptions options;
        options.settingsFile = Folder() / "window.xml";
        options.messages = &messages;
        TFMain window(options);
        window.Workspace().GlobalSetup.AdvanceAfterStart = false;
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();
        // The last moment the window thread saw the worker still calculating.
        double workerSeen = 0;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (window.Progress().WorkRunning()) workerSeen = Seconds(timer);
        });
        timer.start();
        watch.start();
        const double threadStart = ThreadSeconds();
        window.OpenProjectFile(QString::fromStdString(file));
        TGraphBox* box = window.ActiveGraphBox(false);
        while (box && !box->IsLaidOut()) QApplication::processEvents();
        window.repaint();
        whole += Seconds(timer);
        afterWorker += Seconds(timer) - workerSeen;
        windowThread += ThreadSeconds() - threadStart;
        if (!box) state.SkipWithError("the project did not open");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["calculation_s"] = calculation / n;
    state.counters["open_to_page_s"] = whole / n;
    state.counters["after_calculation_s"] = (whole - calculation) / n;
    state.counters["window_thread_cpu_s"] = windowThread / n;
    // From the end of the calculation in the window to the first page laid out.
    state.counters["after_worker_s"] = afterWorker / n;
}
BENCHMARK(BM_OpenProjectToFirstPage)->Arg(100'000)->Iterations(1)->Unit(benchmark::kSecond);

// Runs the work as the progress window does and asks it to stop `after` its
// start, as a click on Cancel would; keeps how long the work took to end after that.
class TTimedStopSink : public TNullProgressSink {
  public:
    explicit TTimedStopSink(std::chrono::milliseconds after) : fAfter(after) {}

    void RunWork(const std::function<void()>& work, bool stoppable) override {
        using Clock = std::chrono::steady_clock;
        Clock::time_point askedAt;
        bool ended = false;
        std::mutex mutex;
        std::condition_variable done;
        std::thread canceller([&] {
            std::unique_lock lock(mutex);
            if (done.wait_for(lock, fAfter, [&] { return ended; })) return;
            askedAt = Clock::now();
            fStop = true;
        });
        if (stoppable)
            RunStoppable(work, [this] { return fStop.load(); });
        else
            work();
        const Clock::time_point end = Clock::now();
        {
            const std::lock_guard lock(mutex);
            ended = true;
        }
        done.notify_all();
        canceller.join();
        if (fStop) Latency = std::chrono::duration<double>(end - askedAt).count();
    }
    bool StopRequested() const override { return fStop; }

    // Seconds from the stop to the end of the work; negative when it ended first.
    double Latency = -1;

  private:
    std::chrono::milliseconds fAfter;
    std::atomic<bool> fStop = false;
};

// The stop asked for the given milliseconds into the open (its calculation
// takes about a second at 100,000 values): the latency is the longest task
// of the stage at work, or the rest of a stage that runs none.
void BM_StopWhileOpening(benchmark::State& state) {
    const std::string file = SavedProject(100'000);
    if (file.empty()) {
        state.SkipWithError("the project could not be made");
        return;
    }
    double latency = 0;
    for (auto _ : state) {
        TRecordingMessageSink messages;
        TTimedStopSink progress(std::chrono::milliseconds(state.range(0)));
        TWorkspace bare(Platform(), messages, progress);
        if (bare.OpenProjectFile(file)) state.SkipWithError("the open ran to its end");
        latency += progress.Latency;
    }
    state.counters["stop_to_end_ms"] = 1000 * latency / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StopWhileOpening)
    ->DenseRange(100, 600, 100)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
