#pragma once

// The "One moment, please.." window that long operations show while they run,
// and the progress sink that drives it. While it is shown the program
// repaints but takes no user input: input events are dropped until the
// operation ends. Long work runs on a worker thread; what it reports reaches
// the window through the window's thread.

#include <atomic>
#include <functional>
#include <memory>

#include <QDialog>
#include <QPointer>

#include "base/progress_sink.h"
#include "ui/main_window/input_blocker.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

class IMessageSink;
class TBusyAnimation;

// "5 %" for position 1 of 20: the share of the bar before the step, rounded down.
QString ProgressPercentText(int position, int maximum);

class TFGauge : public QDialog {
    Q_OBJECT
  public:
    explicit TFGauge(IMessageSink& messages, QWidget* parent = nullptr);

    void SetMessage(const QString& text);
    void SetSteps(int count);
    void SwitchToPercent();
    void Step(const QString& text);
    void RestartAnimation();
    // A task that can be stopped: shows "Cancel", which asks before stopping it.
    void AttachCancelTarget(std::function<void()> stop);
    bool HasCancelTarget() const { return static_cast<bool>(fStop); }

    bool PercentMode() const { return fPercentMode; }
    QString Message() const;
    QString PercentText() const;
    int Position() const;
    int Maximum() const;
    bool AnimationRunning() const;

    // Presses "Cancel": the question, and the stop on Yes.
    void CancelPressed();

  private:
    IMessageSink& fMessages;
    TBusyAnimation* fAnimation;
    QLabel* fPercent;
    QLabel* fMessage;
    QProgressBar* fBar;
    QPushButton* fCancel;
    bool fPercentMode = false;
    std::function<void()> fStop;
};

// The progress sink of the desktop program; the window exists only between
// ShowProgress and HideProgress, and user input is dropped while it does.
class TProgressWindowSink : public IProgressSink {
  public:
    explicit TProgressWindowSink(IMessageSink& messages, QWidget* parent = nullptr);
    ~TProgressWindowSink() override;

    void ShowProgress(const std::string& message) override;
    void SetProgressSteps(int count) override;
    void SwitchProgressToPercent() override;
    void StepProgress(const std::string& message) override;
    void HideProgress() override;
    // Runs the work on a worker thread while this thread keeps handling its
    // events (input stays blocked); with `stoppable` the shown window offers
    // "Cancel". An exception of the work is thrown again here.
    void RunWork(const std::function<void()>& work, bool stoppable) override;
    bool StopRequested() const override { return fStopRequested; }

    // The shown window, or none.
    TFGauge* CurrentProgressWindow() const { return fGauge; }
    // True while RunWork's worker runs.
    bool WorkRunning() const { return fWorkRunning; }

  private:
    // Runs `call` on the window's thread: at once there, queued from a worker.
    void OnWindowThread(std::function<void()> call);
    void Step(const std::string& message);

    IMessageSink& fMessages;
    QWidget* fParent;
    QPointer<TFGauge> fGauge;
    std::unique_ptr<TInputBlocker> fBlocker;
    std::atomic<bool> fStopRequested = false;
    bool fWorkRunning = false;
};

}  // namespace qv
