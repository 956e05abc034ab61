#pragma once

// Progress of the command-line program: the stage texts and the percentage on
// standard error when it is a terminal, and the wall time and peak memory of
// each stage when timings are asked for.

#include <chrono>
#include <string>
#include <vector>

#include "base/progress_sink.h"

namespace qv {

struct TStageTiming {
    std::string stage;
    double seconds = 0;
    double peakMegabytes = 0;
};

class TCliProgressSink : public IProgressSink {
  public:
    explicit TCliProgressSink(bool showOnTerminal);

    void ShowProgress(const std::string& message) override;
    void SetProgressSteps(int count) override;
    void SwitchProgressToPercent() override;
    void StepProgress(const std::string& message) override;
    void HideProgress() override;
    // Clears a shown stage line, so that a message starts on an empty line.
    void ClearLine();

    const std::vector<TStageTiming>& Timings() const { return fTimings; }

  private:
    void CloseStage();

    bool fShow;
    bool fLineShown = false;
    int fSteps = 0;
    int fPosition = 0;
    std::vector<TStageTiming> fTimings;
    std::chrono::steady_clock::time_point fStageStart;
};

double PeakMemoryMegabytes();

}  // namespace qv
