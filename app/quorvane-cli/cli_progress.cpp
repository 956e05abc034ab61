/*
 * Shows the calculation's progress on standard error and records the wall time and peak memory of
 * each stage. StepProgress closes the running stage, writes the new stage text with its percentage
 * and starts timing it. CloseStage fills in the seconds and peak memory of the last stage once.
 * HideProgress closes the last stage and erases the line, and ClearLine erases a shown line for a
 * message.
 */
#include "cli_progress.h"

#include <sys/resource.h>

#include <cstdio>

namespace qv {

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so /1024 gives megabytes. It is the process's peak so
    // far, not a peak for the stage alone.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

TCliProgressSink::TCliProgressSink(bool showOnTerminal) : fShow(showOnTerminal) {}

void TCliProgressSink::ShowProgress(const std::string& message) {
    if (!fShow) return;
    std::fprintf(stderr, "\r\033[K%s", message.c_str());
    fLineShown = true;
}

void TCliProgressSink::SetProgressSteps(int count) {
    fSteps = count;
    fPosition = 0;
}

// Does nothing here: the percentage is always computed from the steps.
void TCliProgressSink::SwitchProgressToPercent() {}

void TCliProgressSink::StepProgress(const std::string& message) {
    CloseStage();
    // The percentage counts the steps done before this one: with 4 steps the lines show 0, 25, 50
    // and 75 %.
    const int percent = fSteps > 0 ? fPosition * 100 / fSteps : 0;
    ++fPosition;
    if (fShow) {
        std::fprintf(stderr, "\r\033[K%3d %% %s", percent, message.c_str());
        fLineShown = true;
    }
    fTimings.push_back({message, 0, 0});
    fStageStart = std::chrono::steady_clock::now();
}

void TCliProgressSink::HideProgress() {
    CloseStage();
    if (fShow) std::fprintf(stderr, "\r\033[K");
    fLineShown = false;
}

void TCliProgressSink::ClearLine() {
    if (!fLineShown) return;
    std::fprintf(stderr, "\r\033[K");
    fLineShown = false;
}

void TCliProgressSink::CloseStage() {
    // A non-zero peak marks a stage as closed, so a second HideProgress does not overwrite its
    // time.
    if (fTimings.empty() || fTimings.back().peakMegabytes != 0) return;
    fTimings.back().seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fStageStart).count();
    fTimings.back().peakMegabytes = PeakMemoryMegabytes();
}

}  // namespace qv
