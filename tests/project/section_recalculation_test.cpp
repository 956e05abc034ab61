/*
 * Tests RecalculateSection, which makes one section's charts again after its settings change. The
 * fixture builds a workspace in a temporary folder of its own, holding a 48-month series with
 * seasons of 12. State captures the JSON and text results, the project settings as XML and the
 * root's chart pointers, so that runs can be compared. One test checks that new settings change
 * the charts a section holds and that some sections are refused. The other stops the run before
 * the first step and after each step, checks that every part of State is left as it was, and then
 * lets a full run keep the new results.
 */
#include "project/section_recalculation.h"

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "base/xml_document.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/report/result_json.h"
#include "project/report/result_text.h"
#include "project/workspace.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "support/numbered_seasons.h"
#include "support/stopping_progress_sink.h"

namespace qv {
namespace {

class SectionRecalculation : public ::testing::Test {
  protected:
    void SetUp() override {
        // A name of its own: other builds may run the same tests at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("qv_section_recalc_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        // Settings and home both point into the temporary folder, and the clock always returns the
        // same value.
        TPlatformValues platform;
        platform.settingsFile = dir / "setup.xml";
        platform.homeFolder = dir;
        platform.clock = [] { return TDateTime{}; };
        workspace = std::make_unique<TWorkspace>(platform, messages, progress);
        // Four years of months with a trend and a season.
        TTxtRows rows(workspace->GlobalSetup);
        for (int i = 1; i <= 48; ++i) {
            TTxtRow row;
            row.Columns = {
                {std::to_string(i), TColumnType::Number},
                {std::to_string(10 + (i * 7) % 5 + i + 3 * (i % 12 < 6)), TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        ChooseXYWithNumberedSeasons(rows, 12);
        project = workspace->CreateTimeSerieProject(rows, nullptr);
        ASSERT_TRUE(project);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Counts the charts below the root, not the root itself, that hold the section with this code.
    int ChartsOf(int code) {
        int count = 0;
        TTimeSeries::ForEachTimeSerie(*project->RootTimeSerie(), [&](TTimeSerie& t) {
            if (&t != project->RootTimeSerie() && t.HoldsSection(code)) ++count;
            return false;
        });
        return count;
    }

    // Everything a user can see of the project: its results as JSON and as
    // text, its settings, and which charts the root holds, in their order.
    struct TState {
        std::string json, text, setup;
        // Pointers rather than copies, so equal states mean the very same chart objects in the
        // same order.
        std::vector<const TTimeSerie*> charts;
        // The defaulted comparison checks all four members.
        bool operator==(const TState&) const = default;
    };
    TState State() const {
        TState state;
        std::ostringstream json, text;
        WriteProjectResultJson(*project, {.values = true}, nlohmann::json::object(), json);
        WriteProjectResultText(*project, true, text);
        state.json = json.str();
        state.text = text.str();
        TXmlDocument settings("Setup");
        TXmlElement root = settings.Root();
        project->Setup.SaveToXml(root, TSetupMode::Project);
        state.setup = settings.SaveToString();
        for (const auto& chart : *project->RootTimeSerie()->Children)
            state.charts.push_back(chart.get());
        return state;
    }

    std::filesystem::path dir;
    TRecordingMessageSink messages;
    TStoppingProgressSink progress;
    std::unique_ptr<TWorkspace> workspace;
    TProject* project = nullptr;
};

TEST_F(SectionRecalculation, RunsTheStageOfTheSectionWithTheNewSettings) {
    const int regressions = ChartsOf(8);
    ASSERT_GT(regressions, 0);
    project->Setup.Regression_PolynomialDegreeMax = 2;  // was 5: three polynomials fewer
    // The settings passed as the previous ones are the project's own, already changed.
    ASSERT_TRUE(RecalculateSection(*project, Section::Regression, project->Setup));
    EXPECT_EQ(ChartsOf(8), regressions - 3);

    project->Setup.PartialSum_From = 2;
    project->Setup.PartialSum_To = 3;
    ASSERT_TRUE(RecalculateSection(*project, Section::PartialSums, project->Setup));
    // Partial sums from 2 to 3 give two charts of code 11.
    EXPECT_EQ(ChartsOf(11), 2);

    const int sections = ChartsOf(6);
    // Both sections are refused, and a refusal leaves the charts of code 6 as they were.
    EXPECT_FALSE(RecalculateSection(*project, Section::Statistics, project->Setup));
    EXPECT_FALSE(RecalculateSection(*project, ArmaSectionCode(1, 4), project->Setup));
    EXPECT_EQ(ChartsOf(6), sections);
}

TEST_F(SectionRecalculation, AStoppedRunLeavesTheProjectAsItWas) {
    struct TCase {
        int code;
        std::function<void(TSetup&)> change;  // what the method dialog changed
        bool tasks = false;                   // whether the stage runs side by side
    };
    // Replaces the whole coefficient list with two fixed values.
    const auto coefficients = [](TVariable& list) {
        list.Clear();
        list.Add(0.5);
        list.Add(0.3);
    };
    const std::vector<TCase> cases = {
        {Section::ExpSmoothing, [](TSetup& s) { s.ExponentialSmoothing_OnlyOneModel = true; },
         true},
        {Section::Regression, [](TSetup& s) { s.Regression_PolynomialDegreeMax = 2; }, true},
        {Section::HoltWinters,
         [](TSetup& s) { s.ExponentialSmoothingTripleHoltWinters_OnlyOneModel = true; }, true},
        {Section::Ma1, [&](TSetup& s) { coefficients(s.MA1_Coefficients); }},
        {ArmaSectionCode(1, 1), [&](TSetup& s) { coefficients(s.ARMA1_1_MA_Coefficients); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_GT(ChartsOf(c.code), 0);
        const TState before = State();
        // A copy of the settings from before any change, passed to every run as the previous
        // settings. After a stop, the project's settings must match the ones they were before.
        TSetup previous(project->Setup.Environment());
        project->Setup.CopyTo(previous);
        // Stopped before the first step and after each one.
        for (int k = 0; k <= TSectionRecalculation::kSteps; ++k) {
            SCOPED_TRACE(k);
            // The change is made again in each round, since a stopped run puts the old settings
            // back.
            c.change(project->Setup);
            // The sink stops the run once k steps are done.
            progress.stopAfter = k;
            EXPECT_FALSE(RecalculateSection(*project, c.code, previous));
            EXPECT_EQ(progress.Steps(), k) << "no step after the stop";
            // Each step ends within its tasks: the prediction and the order
            // always run some, the section's own stage when it runs side by side.
            EXPECT_EQ(progress.TaskStopped(), k >= 1 && (k > 1 || c.tasks));
            // The progress display is hidden last, even when the run is stopped.
            EXPECT_EQ(progress.Calls().back(), "hide");
            const TState after = State();
            EXPECT_EQ(after.charts, before.charts) << "the very charts, in their order";
            EXPECT_EQ(after.setup, before.setup);
            EXPECT_EQ(after.json, before.json);
            EXPECT_EQ(after.text, before.text);
        }

        // -1 lets the run go through all its steps.
        progress.stopAfter = -1;
        c.change(project->Setup);
        ASSERT_TRUE(RecalculateSection(*project, c.code, previous));
        EXPECT_EQ(progress.Steps(), TSectionRecalculation::kSteps);
        const TState done = State();
        EXPECT_NE(done.json, before.json) << "the section's charts were made again";
        // The new settings stay in the project after a run that completes.
        EXPECT_NE(done.setup, before.setup) << "and they stay";
        EXPECT_GT(ChartsOf(c.code), 0);
    }
}

}  // namespace
}  // namespace qv
