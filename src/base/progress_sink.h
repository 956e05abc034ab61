#pragma once

// How long work reports its progress: a message, an optional number of steps,
// a percent mode, one step per stage, and the end. The desktop program shows
// the progress window, the command-line program prints the stage texts.
// Long work runs through RunWork: the desktop runs it on a worker thread and
// may let the user stop it; the work then asks StopRequested between steps,
// and its tasks before each one begins (RunStoppable).

#include <functional>
#include <string>
#include <vector>

namespace qv {

class IProgressSink {
  public:
    virtual ~IProgressSink() = default;
    virtual void ShowProgress(const std::string& message) = 0;
    virtual void SetProgressSteps(int count) = 0;
    virtual void SwitchProgressToPercent() = 0;
    virtual void StepProgress(const std::string& message) = 0;
    virtual void HideProgress() = 0;

    // Runs the work to its end. With `stoppable` the user may ask it to stop,
    // which StopRequested reports until the next run.
    virtual void RunWork(const std::function<void()>& work, bool stoppable) {
        (void)stoppable;
        work();
    }
    virtual bool StopRequested() const { return false; }
};

class TNullProgressSink : public IProgressSink {
  public:
    void ShowProgress(const std::string&) override {}
    void SetProgressSteps(int) override {}
    void SwitchProgressToPercent() override {}
    void StepProgress(const std::string&) override {}
    void HideProgress() override {}
};

// Keeps each call as a line ("show: …", "steps: 5", "percent", "step: …", "hide").
class TRecordingProgressSink : public IProgressSink {
  public:
    void ShowProgress(const std::string& message) override { fCalls.push_back("show: " + message); }
    void SetProgressSteps(int count) override {
        fCalls.push_back("steps: " + std::to_string(count));
    }
    void SwitchProgressToPercent() override { fCalls.push_back("percent"); }
    void StepProgress(const std::string& message) override { fCalls.push_back("step: " + message); }
    void HideProgress() override { fCalls.push_back("hide"); }

    const std::vector<std::string>& Calls() const { return fCalls; }

  private:
    std::vector<std::string> fCalls;
};

}  // namespace qv
