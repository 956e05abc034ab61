#include <algorithm>
#include <sstream>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "project/report/result_json.h"
#include "project/workspace.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/project_page.h"
#include "ui/saved_project.h"
#include "ui/window_fixture.h"

namespace qv {
namespace {

// Opens a project big enough that its calculation takes a while, watching the
// window every few milliseconds while it runs.
class WorkerCalculation : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowWindow(1200, 800);
        small = WriteSavedProject(Path("small.tsp"), {30, [](int i) { return 10.0 + i % 7; }});
        big = WriteSavedProject(Path("big.tsp"),
                                {25000, [](int i) { return 50.0 + (i * 7) % 11 + 0.01 * i; }});
        ASSERT_FALSE(small.isEmpty());
        ASSERT_FALSE(big.isEmpty());
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [this] { Watch(); });
    }

    // What the window shows while the worker runs.
    void Watch() {
        TProgressWindowSink& progress = window->Progress();
        if (!progress.WorkRunning()) return;
        ++ticksWhileRunning;
        TFGauge* gauge = progress.CurrentProgressWindow();
        if (!gauge) return;
        positions.push_back(gauge->Position());
        messagesSeen.push_back(gauge->Message());
        if (cancelAtPosition > 0 && gauge->Position() >= cancelAtPosition && !cancelled) {
            cancelled = true;
            auto* button = gauge->findChild<QPushButton*>("SCancel");
            cancelVisible = button && button->isVisible();
            // A real click: the input of the rest of the program is blocked meanwhile.
            if (button) QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    std::string Json(const TProject& project) const {
        std::ostringstream text;
        WriteProjectResultJson(project, {.values = true}, nlohmann::json::object(), text);
        return text.str();
    }

    QStringList TabTexts() const {
        QStringList texts;
        for (int i = 0; i < window->ProjectPages()->count(); ++i)
            texts << window->ProjectPages()->tabText(i);
        return texts;
    }

    QString small, big;
    QTimer watch;
    int ticksWhileRunning = 0;
    std::vector<int> positions;
    QStringList messagesSeen;
    int cancelAtPosition = 0;
    bool cancelled = false;
    bool cancelVisible = false;
};

TEST_F(WorkerCalculation, CancelInTheMiddleLeavesEverythingAsBefore) {
    ASSERT_TRUE(OpenLaidOut(small));
    TProject& kept = *window->Workspace().TimeSerieProjects.at(0);
    const std::string before = Json(kept);
    const QStringList tabs = TabTexts();
    const auto recent = window->Workspace().GlobalSetup.RecentFiles.Paths();
    TProjectPage* page = window->ActivePage();

    cancelAtPosition = 6;
    watch.start();
    EXPECT_FALSE(window->OpenProjectFile(big));
    watch.stop();

    ASSERT_TRUE(cancelled) << "the run was seen at stage " << cancelAtPosition;
    EXPECT_TRUE(cancelVisible) << "a calculation shows Cancel";
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo), std::vector<std::string>{"Skutečně přerušit ?"});
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 20) << "stopped before the last stages";
    EXPECT_FALSE(window->Progress().CurrentProgressWindow()) << "the window is gone";
    EXPECT_FALSE(window->Progress().WorkRunning());

    ASSERT_EQ(window->Workspace().TimeSerieProjects.size(), 1u);
    EXPECT_EQ(window->Workspace().TimeSerieProjects[0].get(), &kept);
    EXPECT_EQ(Json(kept), before);
    EXPECT_EQ(TabTexts(), tabs);
    EXPECT_EQ(window->ActivePage(), page);
    EXPECT_EQ(window->Workspace().GlobalSetup.RecentFiles.Paths(), recent);
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

TEST_F(WorkerCalculation, AnAnsweredNoGoesOnAndTheFinishedRunShowsItsPage) {
    messages.QueueAnswer(TMessageAnswer::No);
    cancelAtPosition = 3;
    watch.start();
    EXPECT_TRUE(window->OpenProjectFile(big));
    watch.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo), std::vector<std::string>{"Skutečně přerušit ?"});
    EXPECT_GT(ticksWhileRunning, 3) << "the window's timers ran during the calculation";
    // The progress window moved forward with the stages, one text after another.
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_LT(positions.front(), positions.back());
    messagesSeen.removeDuplicates();
    EXPECT_GE(messagesSeen.size(), 3) << messagesSeen.join(" | ").toStdString();

    ASSERT_EQ(window->Workspace().TimeSerieProjects.size(), 1u);
    EXPECT_EQ(window->ProjectPages()->count(), 1);
    EXPECT_TRUE(WaitLaidOut(window->ActiveGraphBox(false))) << "its first graph page is shown";
    EXPECT_FALSE(window->Progress().CurrentProgressWindow());
}

}  // namespace
}  // namespace qv
