/*
 * Shows a small non-modal progress window, with a turning ring of dots or a percent label, an
 * optional step bar and an optional Cancel button, and drives it through the IProgressSink calls.
 * TProgressWindowSink creates the TFGauge on the first ShowProgress and deletes it in
 * HideProgress. Between those two calls it holds a wait cursor and a TInputBlocker. Calls made
 * from a worker thread are queued onto the application thread by OnWindowThread. RunWork runs the
 * work on a std::thread while a local event loop keeps the window painting and its Cancel working;
 * Cancel sets an atomic flag that the work polls. An exception from the work is carried back and
 * rethrown on the calling thread.
 */
#include "ui/dialogs/progress_window.h"

#include <cmath>
#include <exception>
#include <thread>

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "base/message_sink.h"
#include "base/task_pool.h"

namespace qv {

// A looping busy animation: 29 frames of a turning ring of dots.
class TBusyAnimation : public QWidget {
  public:
    // Each 60 ms tick moves fFrame through 1..29 and wraps: fFrame % 29 + 1 turns 29 into 1 and 5
    // into 6. One full turn therefore takes 29 × 60 = 1740 ms.
    explicit TBusyAnimation(QWidget* parent) : QWidget(parent) {
        setFixedSize(40, 40);
        fTimer.setInterval(60);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] {
            fFrame = fFrame % kFrames + 1;
            update();
        });
    }
    static constexpr int kFrames = 29;
    // Starting always resets to frame 1, so a restarted ring begins from the same position.
    void Start() {
        fFrame = 1;
        fTimer.start();
    }
    void Stop() { fTimer.stop(); }
    bool Running() const { return fTimer.isActive(); }

  protected:
    // Twelve dots sit on a circle of radius 14 around the centre. Each dot's phase is how far the
    // moving lead has passed it, in twelfths of a turn, so the most recently passed dot is the
    // most opaque. Worked example at frame 29: the lead is at 29·12/29 = 12. Dot 0 gets fmod(12 −
    // 0 + 12, 12) = 0, so its alpha is 1.0. Dot 1 gets 11/12, so its alpha is about 0.22. The +
    // dots keeps the fmod argument positive for every i up to 11.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        constexpr int dots = 12;
        for (int i = 0; i < dots; ++i) {
            const double angle = 2 * M_PI * i / dots;
            const double phase = std::fmod(fFrame * dots / double(kFrames) - i + dots, dots) / dots;
            QColor c(40, 90, 160);
            c.setAlphaF(0.15 + 0.85 * (1 - phase));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(14 * std::cos(angle), 14 * std::sin(angle)), 3.2, 3.2);
        }
    }

  private:
    QTimer fTimer;
    int fFrame = 1;
};

// Returns an empty text for maximum 0 instead of dividing by zero. Otherwise the value is rounded
// down: 3 of 7 gives 42.857, shown as "42 %".
QString ProgressPercentText(int position, int maximum) {
    if (maximum == 0) return {};
    const int percent = static_cast<int>(std::floor(100.0 * position / maximum));
    return QString::number(percent) + " %";
}

// CustomizeWindowHint with only WindowTitleHint shows a title bar without close, minimise or
// maximise buttons. The dialog is not modal: input is held off by the sink's TInputBlocker
// instead.
TFGauge::TFGauge(IMessageSink& messages, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fMessages(messages) {
    setObjectName("FGauge");
    setWindowTitle("One moment, please..");
    setModal(false);
    fAnimation = new TBusyAnimation(this);
    fAnimation->setObjectName("Animation");
    // The percent label, the bar and Cancel start hidden, so a fresh window shows only the ring
    // and the message.
    fPercent = new QLabel("0 %", this);
    fPercent->setObjectName("LPercent");
    QFont big = fPercent->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    fPercent->setFont(big);
    fPercent->setAlignment(Qt::AlignCenter);
    fPercent->setFixedSize(60, 40);
    fPercent->hide();
    fMessage = new QLabel(this);
    fMessage->setObjectName("LMessage");
    // Plain text, so a message containing '<' is never read as rich text.
    fMessage->setTextFormat(Qt::PlainText);
    fMessage->setWordWrap(true);
    fMessage->setMinimumSize(185, 29);
    fBar = new QProgressBar(this);
    fBar->setObjectName("ProgressBar");
    // 0..100 is only the starting range; SetSteps replaces it before the bar is ever shown.
    fBar->setRange(0, 100);
    fBar->setTextVisible(false);
    fBar->setFixedHeight(6);
    fBar->hide();
    fCancel = new QPushButton("Cancel", this);
    fCancel->setObjectName("SCancel");
    fCancel->hide();
    connect(fCancel, &QPushButton::clicked, this, &TFGauge::CancelPressed);

    auto* text = new QVBoxLayout;
    text->addWidget(fBar);
    text->addWidget(fMessage);
    auto* row = new QHBoxLayout;
    row->addWidget(fAnimation, 0, Qt::AlignTop);
    row->addWidget(fPercent, 0, Qt::AlignTop);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(fCancel, 0, Qt::AlignRight);
    // The fixed width makes long messages wrap in the label rather than widen the window.
    setFixedWidth(300);
}

void TFGauge::SetMessage(const QString& text) {
    fMessage->setText(text);
}

// A count of 0 or less still gives the range 1..1, so Step never works against an empty range. The
// bar starts at 1 and becomes visible.
void TFGauge::SetSteps(int count) {
    fBar->setRange(1, std::max(1, count));
    fBar->setValue(1);
    fBar->show();
}

// The percent label keeps its old text until the next Step updates it.
void TFGauge::SwitchToPercent() {
    fPercentMode = true;
    fAnimation->Stop();
    fAnimation->hide();
    fPercent->show();
}

// The percent text is taken before the increment. With steps 1..20, the first Step shows "5 %" and
// the twentieth shows "100 %". Further steps stay clamped at the maximum.
void TFGauge::Step(const QString& text) {
    if (fPercentMode && fBar->maximum() != 0)
        fPercent->setText(ProgressPercentText(fBar->value(), fBar->maximum()));
    fBar->setValue(std::min(fBar->value() + 1, fBar->maximum()));
    SetMessage(text);
}

// Leaves percent mode, so the next Step no longer updates the label.
void TFGauge::RestartAnimation() {
    fPercentMode = false;
    fPercent->hide();
    fAnimation->show();
    fAnimation->Start();
}

// An empty function hides Cancel again. RunWork uses this to withdraw the button when its work
// ends.
void TFGauge::AttachCancelTarget(std::function<void()> stop) {
    fStop = std::move(stop);
    fCancel->setVisible(static_cast<bool>(fStop));
}

// The ring is paused while the question is open and restarted only if it was turning before. This
// keeps a window in percent mode, where the ring is stopped, from restarting it. The stop runs
// only on Yes.
void TFGauge::CancelPressed() {
    if (!fStop) return;
    const bool running = fAnimation->Running();
    fAnimation->Stop();
    if (fMessages.AskYesNo("Skutečně přerušit ?")) fStop();
    if (running) fAnimation->Start();
}

QString TFGauge::Message() const {
    return fMessage->text();
}
QString TFGauge::PercentText() const {
    return fPercent->text();
}
int TFGauge::Position() const {
    return fBar->value();
}
int TFGauge::Maximum() const {
    return fBar->maximum();
}
bool TFGauge::AnimationRunning() const {
    return fAnimation->Running();
}

TProgressWindowSink::TProgressWindowSink(IMessageSink& messages, QWidget* parent)
    : fMessages(messages), fParent(parent) {}

// The QPointer is null if Qt already destroyed the window with its parent, and deleting null does
// nothing.
TProgressWindowSink::~TProgressWindowSink() {
    delete fGauge.data();
}

// The cursor, the blocker and the window are created only when missing, so repeated calls just
// replace the message and restart the ring. A window that already has a cancel target is let
// through the blocker, so its Cancel stays clickable.
void TProgressWindowSink::ShowProgress(const std::string& message) {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fBlocker) fBlocker = std::make_unique<TInputBlocker>();
    if (!fGauge) fGauge = new TFGauge(fMessages, fParent);
    fGauge->SetMessage(QString::fromStdString(message));
    fGauge->show();
    fGauge->raise();
    fGauge->RestartAnimation();
    if (fGauge->HasCancelTarget()) fBlocker->LetThrough(fGauge);
    TInputBlocker::ProcessPaintEvents();
}

// Queued calls run later in the application's event loop. Their lambdas capture the sink's this,
// so the sink must outlive them.
void TProgressWindowSink::OnWindowThread(std::function<void()> call) {
    if (QThread::currentThread() == qApp->thread())
        call();
    else
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

void TProgressWindowSink::SetProgressSteps(int count) {
    // fGauge is checked when the call runs, not when it is queued, so a window deleted in between
    // is skipped.
    OnWindowThread([this, count] {
        if (fGauge) fGauge->SetSteps(count);
    });
}

void TProgressWindowSink::SwitchProgressToPercent() {
    OnWindowThread([this] {
        if (fGauge) fGauge->SwitchToPercent();
    });
}

// Without running work, the caller occupies the window's thread. The step is therefore applied at
// once and painted by force, since no event loop would paint it otherwise.
void TProgressWindowSink::StepProgress(const std::string& message) {
    if (fWorkRunning) {
        // The window's thread is busy only with its events: a queued step is enough.
        OnWindowThread([this, message] { Step(message); });
        return;
    }
    Step(message);
    if (fGauge) fGauge->repaint();
    TInputBlocker::ProcessPaintEvents();
}

void TProgressWindowSink::Step(const std::string& message) {
    if (fGauge) fGauge->Step(QString::fromStdString(message));
}

// The stop flag is cleared first, so a Cancel from an earlier run cannot stop this one. The worker
// captures loop, failure and work by reference; this holds only because join comes before any of
// them go out of scope.
void TProgressWindowSink::RunWork(const std::function<void()>& work, bool stoppable) {
    fStopRequested = false;
    if (stoppable && fGauge) {
        fGauge->AttachCancelTarget([this] { fStopRequested = true; });
        if (fBlocker) fBlocker->LetThrough(fGauge);
    }
    // While this is true, StepProgress queues its steps instead of painting them directly.
    fWorkRunning = true;
    QEventLoop loop;
    std::exception_ptr failure;
    // The quit is queued behind everything the work reported, so the window
    // has shown every step when the loop ends.
    std::thread worker([&] {
        try {
            // A stop also ends the stage at work, within the tasks that began.
            if (stoppable)
                RunStoppable(work, [this] { return fStopRequested.load(); });
            else
                work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // This thread blocks here but keeps handling events, including queued steps and Cancel clicks,
    // until the worker's queued quit arrives.
    loop.exec();
    worker.join();
    fWorkRunning = false;
    // Cancel is withdrawn before a possible rethrow, so it does not outlive the work.
    if (fGauge) fGauge->AttachCancelTarget({});
    if (failure) std::rethrow_exception(failure);
}

// Pops every override cursor, including any pushed outside this sink. It then deletes the window
// and the blocker, so the next ShowProgress creates both anew.
void TProgressWindowSink::HideProgress() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    delete fGauge.data();
    fBlocker.reset();
}

}  // namespace qv
