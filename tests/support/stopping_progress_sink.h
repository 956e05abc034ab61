#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "base/progress_sink.h"
#include "base/task_pool.h"

namespace qv {

// Runs the work at once and asks it to stop once `stopAfter` steps were shown
// (never when negative), as a progress window's Cancel would: the stage shown
// last then ends with the tasks that began, if it runs any.
class TStoppingProgressSink : public TRecordingProgressSink {
  public:
    void StepProgress(const std::string& message) override {
        TRecordingProgressSink::StepProgress(message);
        ++fSteps;
    }
    void RunWork(const std::function<void()>& work, bool stoppable) override {
        fSteps = 0;
        fStoppable = stoppable;
        fTaskStopped = false;
        // The tasks ask from several threads; the steps change only between stages.
        const auto taskStop = [this] {
            const bool stop = StopRequested();
            if (stop) fTaskStopped = true;
            return stop;
        };
        if (stoppable)
            RunStoppable(work, taskStop);
        else
            work();
    }
    bool StopRequested() const override {
        return fStoppable && stopAfter >= 0 && fSteps >= stopAfter;
    }

    int Steps() const { return fSteps; }
    // Whether a stage ended with the tasks that had begun.
    bool TaskStopped() const { return fTaskStopped; }
    int stopAfter = -1;

  private:
    int fSteps = 0;
    bool fStoppable = false;
    std::atomic<bool> fTaskStopped = false;
};

}  // namespace qv
