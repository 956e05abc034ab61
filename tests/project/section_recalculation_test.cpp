#include "project/section_recalculation.h"

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/workspace.h"
#include "series/time_serie.h"
#include "series/time_series.h"

namespace qv {
namespace {

class SectionRecalculation : public ::testing::Test {
  protected:
    void SetUp() override {
        // A name of its own: other builds may run the same tests at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("qv_section_recalc_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        TPlatformValues platform;
        platform.settingsFile = dir / "setup.xml";
        platform.homeFolder = dir;
        platform.clock = [] { return TDateTime{}; };
        workspace = std::make_unique<TWorkspace>(platform, messages, progress);
        TTxtRows rows(workspace->GlobalSetup);
        for (int i = 1; i <= 20; ++i) {
            TTxtRow row;
            row.Columns = {{std::to_string(i), TColumnType::Number},
                           {std::to_string(10 + (i * 7) % 5 + i), TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        project = workspace->CreateTimeSerieProject(rows, nullptr);
        ASSERT_TRUE(project);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int ChartsOf(int code) {
        int count = 0;
        TTimeSeries::ForEachTimeSerie(*project->RootTimeSerie(), [&](TTimeSerie& t) {
            if (&t != project->RootTimeSerie() && t.HoldsSection(code)) ++count;
            return false;
        });
        return count;
    }

    std::filesystem::path dir;
    TRecordingMessageSink messages;
    TNullProgressSink progress;
    std::unique_ptr<TWorkspace> workspace;
    TProject* project = nullptr;
};

TEST_F(SectionRecalculation, RunsTheStageOfTheSectionWithTheNewSettings) {
    const int regressions = ChartsOf(8);
    ASSERT_GT(regressions, 0);
    project->Setup.Regression_PolynomialDegreeMax = 2;  // was 5: three polynomials fewer
    ASSERT_TRUE(RecalculateSectionStage(*project, Section::Regression));
    EXPECT_EQ(ChartsOf(8), regressions - 3);

    project->Setup.PartialSum_From = 2;
    project->Setup.PartialSum_To = 3;
    ASSERT_TRUE(RecalculateSectionStage(*project, Section::PartialSums));
    EXPECT_EQ(ChartsOf(11), 2);

    const int sections = ChartsOf(6);
    EXPECT_FALSE(RecalculateSectionStage(*project, Section::Statistics));
    EXPECT_FALSE(RecalculateSectionStage(*project, ArmaSectionCode(1, 4)));
    EXPECT_EQ(ChartsOf(6), sections);
}

}  // namespace
}  // namespace qv
