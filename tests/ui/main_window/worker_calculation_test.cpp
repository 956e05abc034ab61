/*
 * Runs long project calculations in the main window and checks what Cancel, and a declined Cancel,
 * leave behind. SetUp writes a small and a big saved project and connects a 5 ms timer to Watch.
 * While the worker runs, Watch records the gauge's positions and messages, and once the gauge
 * reaches cancelAtPosition it clicks its Cancel button a single time. Each test sets
 * cancelAtPosition and any queued answer, then starts the timer around the open or the
 * recalculation and stops it after. It then compares the recorded progress, the project's JSON
 * results, the tabs and the settings with those taken beforehand.
 */
#include <algorithm>
#include <sstream>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "project/report/result_json.h"
#include "project/workspace.h"
#include "series/section_code.h"
#include "series/time_serie.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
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
        // Thirty values, 10 plus i % 7, so each lies between 10 and 16; this project opens
        // quickly.
        small = WriteSavedProject(Path("small.tsp"), {30, [](int i) { return 10.0 + i % 7; }});
        // There are 25000 points, each 50 plus (i * 7) % 11 plus a slope of 0.01 per point. The
        // run must last long enough for the 5 ms timer to fire more than three times, which the
        // tests assert.
        big = WriteSavedProject(Path("big.tsp"),
                                {25000, [](int i) { return 50.0 + (i * 7) % 11 + 0.01 * i; }});
        // Stops the test before any test case tries to open an empty path.
        ASSERT_FALSE(small.isEmpty());
        ASSERT_FALSE(big.isEmpty());
        // The timer is only set up here. Each test starts and stops it around the one call it
        // observes, so Watch sees only that run.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [this] { Watch(); });
    }

    // What the window shows while the worker runs.
    void Watch() {
        TProgressWindowSink& progress = window->Progress();
        // Ticks while nothing runs are ignored, so every counter below describes the worker alone.
        if (!progress.WorkRunning()) return;
        ++ticksWhileRunning;
        TFGauge* gauge = progress.CurrentProgressWindow();
        // A running worker may not have its gauge up yet. Such a tick counts as running but
        // records no position or message.
        if (!gauge) return;
        positions.push_back(gauge->Position());
        messagesSeen.push_back(gauge->Message());
        // This clicks at most once per test. A cancelAtPosition of 0 disables it, and the
        // cancelled flag stops later ticks that still see a position at or past the threshold.
        if (cancelAtPosition > 0 && gauge->Position() >= cancelAtPosition && !cancelled) {
            // The flag is set before the click, so a tick handled while the click is processed
            // finds it already set and does not click again.
            cancelled = true;
            auto* button = gauge->findChild<QPushButton*>("SCancel");
            // This records whether the button was visible at the moment of the click, which the
            // cancel tests assert.
            cancelVisible = button && button->isVisible();
            // A real click: the input of the rest of the program is blocked meanwhile.
            if (button) QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    // Serialises the project's results, including every serie's values, into one string, so two
    // states can be compared exactly. Results below leaves the values out.
    std::string Json(const TProject& project) const {
        std::ostringstream text;
        WriteProjectResultJson(project, {.values = true}, nlohmann::json::object(), text);
        return text.str();
    }

    // The captions of the project tabs in order, for comparing the tabs before and after a run.
    QStringList TabTexts() const {
        QStringList texts;
        for (int i = 0; i < window->ProjectPages()->count(); ++i)
            texts << window->ProjectPages()->tabText(i);
        return texts;
    }

    // Shows the graph page holding the section, laid out; its header, or none.
    TSectionHeader* ShowSection(TProjectPage& page, int code) {
        QTabWidget* inner = page.InnerPages();
        // Takes the first graph box whose Sections contain the code and switches the inner tab
        // widget to the page that holds that box.
        for (TGraphBox* box : page.GraphBoxes()) {
            if (!box->Sections.Find(code)) continue;
            for (int i = 0; i < inner->count(); ++i)
                if (inner->widget(i)->isAncestorOf(box)) inner->setCurrentIndex(i);
            // A box that is not laid out in time ends the search with none rather than moving on
            // to a later box.
            if (!WaitLaidOut(box)) return nullptr;
            for (TSectionHeader* header : box->Headers())
                if (header->Code() == code) return header;
        }
        return nullptr;
    }

    // The big project opened and laid out with its regressions shown, and
    // marked unmodified; the section's header, or none.
    TSectionHeader* ShowRegressionsOfBig() {
        // A failed open gives a null page, and then no header.
        TProjectPage* page = OpenLaidOut(big);
        TSectionHeader* header = page ? ShowSection(*page, Section::Regression) : nullptr;
        // Cleared so that Modified, after a recalculation, reflects only what that recalculation
        // did.
        if (header) window->Workspace().TimeSerieProjects.at(0)->Modified = false;
        return header;
    }

    // The results of a big project without the values of every serie.
    std::string Results(const TProject& project) const {
        std::ostringstream text;
        WriteProjectResultJson(project, {}, nlohmann::json::object(), text);
        return text.str();
    }

    // The charts of the section the active graph box shows.
    std::vector<const TTimeSerie*> ShownIn(int code) const {
        std::vector<const TTimeSerie*> shown;
        // Keeps the active box's order and pointers, so tests can compare whole vectors and see
        // whether the same chart objects are still shown.
        for (const TTimeSerie* t : window->ActiveGraphBox(false)->ShownTimeSeries())
            if (t->HoldsSection(code)) shown.push_back(t);
        return shown;
    }

    // Presses the section's "Section settings.." button, whose dialog asks for
    // polynomials up to the second degree, and waits until the recalculation
    // that follows has ended.
    void RecalculateRegressions(TSectionHeader& header) {
        bool asked = false;
        // The scripted section dialog records whether it was asked about the regression section.
        // It lowers the maximum polynomial degree to 2 and returns true.
        dialogs.SectionSetting = [&asked](TProject& project, int code) {
            asked = code == Section::Regression;
            project.Setup.Regression_PolynomialDegreeMax = 2;
            return true;
        };
        // The timer starts before the click, so the whole recalculation the click sets off is
        // observed.
        watch.start();
        header.SettingsButton()->click();
        // The wait also requires asked. Otherwise it could pass at once, before the worker has
        // even started, since nothing is running at that point.
        EXPECT_TRUE(WaitUntil([&] {
            return asked && !window->Progress().WorkRunning() &&
                   !window->Progress().CurrentProgressWindow();
        }));
        watch.stop();
    }

    QString small, big;
    QTimer watch;
    // Ticks while the worker ran, counted whether or not a gauge was shown.
    int ticksWhileRunning = 0;
    // Gauge positions in tick order; the tests check that they never go back.
    std::vector<int> positions;
    QStringList messagesSeen;
    // Gauge position at which Watch clicks Cancel; 0 means never.
    int cancelAtPosition = 0;
    bool cancelled = false;
    bool cancelVisible = false;
};

TEST_F(WorkerCalculation, CancelInTheMiddleLeavesEverythingAsBefore) {
    ASSERT_TRUE(OpenLaidOut(small));
    TProject& kept = *window->Workspace().TimeSerieProjects.at(0);
    // Everything the small project shows, values included, taken before the big one is opened.
    // This lets the test show that the cancelled open changed none of it.
    const std::string before = Json(kept);
    const QStringList tabs = TabTexts();
    const auto recent = window->Workspace().GlobalSetup.RecentFiles.Paths();
    // The active page pointer, which must be the same object after the cancelled open.
    TProjectPage* page = window->ActivePage();

    // No answer is queued here, unlike the next test. The assertions below require that the run
    // then stops and the open returns false.
    cancelAtPosition = 6;
    watch.start();
    EXPECT_FALSE(window->OpenProjectFile(big));
    watch.stop();

    ASSERT_TRUE(cancelled) << "the run was seen at stage " << cancelAtPosition;
    EXPECT_TRUE(cancelVisible) << "a calculation shows Cancel";
    // Exactly one yes/no question was asked, with this text, for the single click.
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo), std::vector<std::string>{"Skutečně přerušit ?"});
    ASSERT_FALSE(positions.empty());
    // The last recorded position shows how far the run got before it stopped.
    EXPECT_LT(positions.back(), 20) << "stopped before the last stages";
    EXPECT_FALSE(window->Progress().CurrentProgressWindow()) << "the window is gone";
    EXPECT_FALSE(window->Progress().WorkRunning());

    ASSERT_EQ(window->Workspace().TimeSerieProjects.size(), 1u);
    // The kept project is the same object, not a reloaded copy.
    EXPECT_EQ(window->Workspace().TimeSerieProjects[0].get(), &kept);
    EXPECT_EQ(Json(kept), before);
    EXPECT_EQ(TabTexts(), tabs);
    EXPECT_EQ(window->ActivePage(), page);
    // A cancelled open adds nothing to the recent files.
    EXPECT_EQ(window->Workspace().GlobalSetup.RecentFiles.Paths(), recent);
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

TEST_F(WorkerCalculation, AnAnsweredNoGoesOnAndTheFinishedRunShowsItsPage) {
    // The queued No declines the confirmation, so the run carries on, and the open returns true.
    messages.QueueAnswer(TMessageAnswer::No);
    // Cancel is asked early, so most of the run is still watched after the answer.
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
    // Watch records the message on every tick, so repeats are removed. Three distinct texts then
    // mean at least three different stages were seen.
    messagesSeen.removeDuplicates();
    EXPECT_GE(messagesSeen.size(), 3) << messagesSeen.join(" | ").toStdString();

    ASSERT_EQ(window->Workspace().TimeSerieProjects.size(), 1u);
    EXPECT_EQ(window->ProjectPages()->count(), 1);
    EXPECT_TRUE(WaitLaidOut(window->ActiveGraphBox(false))) << "its first graph page is shown";
    EXPECT_FALSE(window->Progress().CurrentProgressWindow());
}

TEST_F(WorkerCalculation, CancelInTheMiddleOfASectionRecalculationKeepsTheSection) {
    TSectionHeader* header = ShowRegressionsOfBig();
    ASSERT_TRUE(header) << "the big project's regressions are shown";
    TProject& project = *window->Workspace().TimeSerieProjects.at(0);
    const std::string before = Results(project);
    // The saved project must start above degree 2, so the dialog's 2 is a real change to undo.
    const int degree = project.Setup.Regression_PolynomialDegreeMax;
    ASSERT_GT(degree, 2);
    const std::vector<const TTimeSerie*> shown = ShownIn(Section::Regression);
    ASSERT_FALSE(shown.empty());

    cancelAtPosition = 2;  // while the regressions are calculated
    RecalculateRegressions(*header);

    ASSERT_TRUE(cancelled) << "the run was seen in the middle";
    EXPECT_TRUE(cancelVisible) << "a recalculation shows Cancel";
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo), std::vector<std::string>{"Skutečně přerušit ?"});
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 4) << "stopped before the last step";
    EXPECT_EQ(Results(project), before);
    // Cancelling restores the setting that the dialog had already changed.
    EXPECT_EQ(project.Setup.Regression_PolynomialDegreeMax, degree) << "the old settings are back";
    // Modified was cleared in ShowRegressionsOfBig, so only the cancelled recalculation could have
    // set it.
    EXPECT_FALSE(project.Modified);
    // The pointers are compared, so the box must still hold the very same chart objects, not
    // rebuilt ones.
    EXPECT_EQ(ShownIn(Section::Regression), shown) << "the box still shows the same charts";
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

TEST_F(WorkerCalculation, AFinishedSectionRecalculationRebuildsTheSection) {
    TSectionHeader* header = ShowRegressionsOfBig();
    ASSERT_TRUE(header) << "the big project's regressions are shown";
    TProject& project = *window->Workspace().TimeSerieProjects.at(0);
    const std::string before = Results(project);
    const size_t fits = ShownIn(Section::Regression).size();

    // The queued No lets the recalculation finish, although Watch still clicks Cancel at position
    // 2.
    messages.QueueAnswer(TMessageAnswer::No);
    cancelAtPosition = 2;
    RecalculateRegressions(*header);

    EXPECT_TRUE(cancelled);
    EXPECT_GT(ticksWhileRunning, 3) << "the window's timers ran during the recalculation";
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_LT(positions.front(), positions.back()) << "the progress window moved";
    // The results change because the finished run used the lowered degree.
    EXPECT_NE(Results(project), before);
    EXPECT_EQ(project.Setup.Regression_PolynomialDegreeMax, 2);
    // A finished recalculation marks the project changed, where the cancelled one in the test
    // above did not.
    EXPECT_TRUE(project.Modified);
    ASSERT_TRUE(WaitLaidOut(window->ActiveGraphBox(false)));
    // fits is a size_t, so this expectation holds only when at least three regression charts were
    // shown before.
    EXPECT_EQ(ShownIn(Section::Regression).size(), fits - 3)
        << "the box shows the section as it is now: three polynomials fewer";
}

}  // namespace
}  // namespace qv
