// A project used over and over keeps a steady size: recalculating a section or
// opening and closing a saved project a hundred times leaves as many charts and
// models alive as the first time, and the replaced ones are freed. Leaks the
// counts cannot see are left to the leak check of the sanitizer build.

#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/section_recalculation.h"
#include "project/workspace.h"
#include "series/model.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "support/numbered_seasons.h"
#include "support/test_folder.h"

namespace qv {
namespace {

constexpr int kRounds = 100;

// What a project holds: its charts, and the models behind them.
struct TLiveCount {
    int charts = 0;
    int models = 0;
    bool operator==(const TLiveCount&) const = default;
};

// The models of every chart (optionally of one section), held weakly.
std::vector<std::weak_ptr<TModel>> ModelsOf(TProject& project, int section = -1) {
    std::vector<std::weak_ptr<TModel>> models;
    TTimeSeries::ForEachTimeSerie(*project.RootTimeSerie(), [&](TTimeSerie& t) {
        if (t.Model && (section < 0 || t.HoldsSection(section))) models.push_back(t.Model);
        return false;
    });
    return models;
}

TLiveCount CountOf(TProject& project) {
    TLiveCount count;
    TTimeSeries::ForEachTimeSerie(*project.RootTimeSerie(), [&](TTimeSerie& t) {
        ++count.charts;
        if (t.Model) ++count.models;
        return false;
    });
    return count;
}

bool AllFreed(const std::vector<std::weak_ptr<TModel>>& models) {
    for (const auto& model : models)
        if (!model.expired()) return false;
    return true;
}

class RepeatedUse : public TTestFolder {
  protected:
    void SetUp() override {
        TTestFolder::SetUp();
        workspace = std::make_unique<TWorkspace>(FolderPlatform(), messages, progress);
        workspace->AskSaveFileName = [this](const std::string&, const std::string&) {
            return (dir / "monthly.tsp").string();
        };
    }

    // Four years of months with a season and a trend, numbered by a period of 12.
    TProject* MakeMonthlyProject() {
        static const double offsets[] = {-8, -6, -3, 1, 5, 9, 12, 11, 7, 2, -3, -7};
        TTxtRows rows(workspace->GlobalSetup);
        for (int i = 0; i < 48; ++i) {
            TTxtRow row;
            row.Columns = {
                {std::to_string(i + 1), TColumnType::Number},
                {FormatFloat(100 + 0.5 * i + offsets[i % 12] + (i * 7) % 3), TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        ChooseXYWithNumberedSeasons(rows, 12);
        return workspace->CreateTimeSerieProject(rows, nullptr);
    }

    TRecordingMessageSink messages;
    TNullProgressSink progress;
    std::unique_ptr<TWorkspace> workspace;
};

TEST_F(RepeatedUse, RecalculatingASectionKeepsTheProjectSize) {
    TProject* project = MakeMonthlyProject();
    ASSERT_TRUE(project);
    ASSERT_TRUE(RecalculateSection(*project, Section::Regression, project->Setup));
    const TLiveCount first = CountOf(*project);
    const auto firstModels = ModelsOf(*project, Section::Regression);
    ASSERT_FALSE(firstModels.empty());
    for (int round = 1; round < kRounds; ++round)
        ASSERT_TRUE(RecalculateSection(*project, Section::Regression, project->Setup)) << round;
    EXPECT_EQ(CountOf(*project), first);
    EXPECT_TRUE(AllFreed(firstModels)) << "the models of the first round are still alive";
}

TEST_F(RepeatedUse, OpeningAndClosingASavedProjectKeepsNothingBehind) {
    TProject* made = MakeMonthlyProject();
    ASSERT_TRUE(made);
    ASSERT_TRUE(workspace->SaveProject(*made));
    const std::string file = made->FileName;
    ASSERT_EQ(workspace->CloseProjectWithPrompt(*made), TCloseResult::Closed);

    TLiveCount first;
    std::vector<std::weak_ptr<TModel>> firstModels;
    for (int round = 0; round < kRounds; ++round) {
        auto* project = dynamic_cast<TProject*>(workspace->OpenProjectFile(file));
        ASSERT_TRUE(project) << round;
        if (round == 0) {
            first = CountOf(*project);
            firstModels = ModelsOf(*project);
            ASSERT_GT(first.models, 0);
        } else {
            ASSERT_EQ(CountOf(*project), first) << round;
        }
        ASSERT_EQ(workspace->CloseProjectWithPrompt(*project), TCloseResult::Closed) << round;
        ASSERT_EQ(workspace->ProjectCount(), 0) << round;
    }
    EXPECT_TRUE(AllFreed(firstModels)) << "a closed project's models are still alive";
    EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
}

}  // namespace
}  // namespace qv
