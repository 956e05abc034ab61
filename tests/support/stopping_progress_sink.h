#pragma once

#include <functional>
#include <string>

#include "base/progress_sink.h"

namespace qv {

// Runs the work at once and asks it to stop once `stopAfter` steps were shown
// (never when negative), as a progress window's Cancel would.
class TStoppingProgressSink : public TRecordingProgressSink {
  public:
    void StepProgress(const std::string& message) override {
        TRecordingProgressSink::StepProgress(message);
        ++fSteps;
    }
    void RunWork(const std::function<void()>& work, bool stoppable) override {
        fSteps = 0;
        fStoppable = stoppable;
        work();
    }
    bool StopRequested() const override {
        return fStoppable && stopAfter >= 0 && fSteps >= stopAfter;
    }

    int Steps() const { return fSteps; }
    int stopAfter = -1;

  private:
    int fSteps = 0;
    bool fStoppable = false;
};

}  // namespace qv
