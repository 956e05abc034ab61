/*
 * Drives a progress window through the sink that owns it. ShowProgress creates the gauge, or
 * reuses it, with a busy animation running. SetProgressSteps followed by SwitchProgressToPercent
 * turns the gauge into a percent bar that StepProgress advances, and HideProgress removes it and
 * the override cursor. The cancel button asks a yes/no question before it calls the attached
 * target. Mouse clicks posted while the window is up are discarded, but paint events still arrive.
 */
#include "ui/dialogs/progress_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "base/message_sink.h"

namespace qv {
namespace {

TEST(ProgressWindow, PercentTextsOfABarFromOneToTwenty) {
    TRecordingMessageSink messages;
    TProgressWindowSink sink(messages);
    // ShowProgress starts in animation mode, and the cancel button stays hidden because no cancel
    // target is attached.
    sink.ShowProgress("Project preparing..");
    TFGauge* gauge = sink.CurrentProgressWindow();
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->windowTitle(), "One moment, please..");
    EXPECT_EQ(gauge->Message(), "Project preparing..");
    EXPECT_TRUE(gauge->AnimationRunning());
    EXPECT_FALSE(gauge->findChild<QPushButton*>("SCancel")->isVisibleTo(gauge));
    // With 20 steps each StepProgress adds 1/20, which is 5 percent. The percent text reads "0 %"
    // right after the switch.
    sink.SetProgressSteps(20);
    sink.SwitchProgressToPercent();
    EXPECT_FALSE(gauge->AnimationRunning());
    EXPECT_EQ(gauge->PercentText(), "0 %");
    std::vector<QString> texts;
    for (int i = 0; i < 20; ++i) {
        sink.StepProgress("Stage " + std::to_string(i + 1));
        texts.push_back(gauge->PercentText());
    }
    // The values are 1/20 = 5 %, 2/20 = 10 % and 20/20 = 100 %. StepProgress also replaces the
    // message with its text.
    EXPECT_EQ(texts.front(), "5 %");
    EXPECT_EQ(texts[1], "10 %");
    EXPECT_EQ(texts.back(), "100 %");
    EXPECT_EQ(gauge->Message(), "Stage 20");
    // 7/22 is 31.8 percent, and it is expected as "31 %". The text drops the fraction rather than
    // rounding up.
    EXPECT_EQ(ProgressPercentText(7, 22), "31 %");

    // A second ShowProgress reuses the window and restarts the animation.
    sink.ShowProgress("Again..");
    EXPECT_EQ(sink.CurrentProgressWindow(), gauge);
    EXPECT_TRUE(gauge->AnimationRunning());
    // Showing again leaves percent mode, so a caller must call SetProgressSteps and
    // SwitchProgressToPercent again before stepping.
    EXPECT_FALSE(gauge->PercentMode());

    sink.HideProgress();
    EXPECT_FALSE(sink.CurrentProgressWindow());
    // Hiding also clears the application's override cursor.
    EXPECT_FALSE(QApplication::overrideCursor());
    // Without a window every call but ShowProgress does nothing.
    sink.StepProgress("ignored");
    sink.SetProgressSteps(3);
    sink.HideProgress();
    EXPECT_FALSE(sink.CurrentProgressWindow());
    // These calls after the hide leave the message sink untouched.
    EXPECT_TRUE(messages.Entries().empty());
}

TEST(ProgressWindow, CancelAsksBeforeStopping) {
    TRecordingMessageSink messages;
    TFGauge gauge(messages);
    int stops = 0;
    gauge.AttachCancelTarget([&] { ++stops; });
    EXPECT_TRUE(gauge.findChild<QPushButton*>("SCancel")->isVisibleTo(&gauge));
    // Only one No is queued. The second press gets the sink's unqueued answer, which leads to
    // stopping, as the existing Yes comment and the count of 1 show.
    messages.QueueAnswer(TMessageAnswer::No);
    gauge.CancelPressed();
    EXPECT_EQ(stops, 0);
    gauge.CancelPressed();  // Yes
    EXPECT_EQ(stops, 1);
    // Each press asks the same yes/no question, and only the accepted one calls the target.
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>(2, "Skutečně přerušit ?"));
}

// Clicks that arrive while the progress window is shown are never acted on,
// also not after it closes; repaints go on.
TEST(ProgressWindow, UserInputIsDroppedDuringALongOperation) {
    QPushButton button("Close");
    button.resize(100, 30);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    // The clicks are posted, not sent, so they wait in the event queue until something processes
    // events. That lets the test place clicks inside the operation.
    const auto postClick = [&] {
        const QPointF at(10, 10);
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            &button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    postClick();
    QCoreApplication::processEvents();
    // A baseline check that a posted press and release pair counts as one click without the
    // progress window.
    ASSERT_EQ(clicks, 1) << "a click reaches the button normally";

    TRecordingMessageSink messages;
    TProgressWindowSink sink(messages);
    sink.ShowProgress("Project preparing..");
    sink.SetProgressSteps(3);
    // This click is queued after the window appears, and the click at 111 is queued between steps.
    // Neither may register, not even when processEvents runs after HideProgress.
    postClick();
    int paints = 0;
    // Counts paint events for the button and returns false, so every event still reaches the
    // button.
    struct TPaintCounter : QObject {
        int& count;
        explicit TPaintCounter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } counter(paints);
    button.installEventFilter(&counter);
    // Schedules a repaint, so a paint event is pending while the steps run and can be counted.
    button.update();
    sink.StepProgress("Stage 1");
    postClick();
    sink.StepProgress("Stage 2");
    sink.HideProgress();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1) << "clicks during the operation are dropped";
    EXPECT_GT(paints, 0) << "the window still repaints";
    // After HideProgress a new click is handled normally.
    postClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 2) << "input works again afterwards";
}

}  // namespace
}  // namespace qv
