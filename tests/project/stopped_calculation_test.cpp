/*
 * Checks that a time serie calculation stopped through the progress sink changes nothing, whether
 * it creates a project from rows or opens a saved project file. No project is added, the kept
 * project's result JSON stays the same, recent files stay as they were and no error message is
 * recorded. The fixture builds a workspace over a test folder with a recording message sink and a
 * stopping progress sink. Save-name questions are answered with a fixed file in that folder. A
 * final run with no stop must open the same file as a second project.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/report/result_json.h"
#include "project/workspace.h"
#include "support/stopping_progress_sink.h"
#include "support/test_folder.h"

namespace qv {
namespace {

class StoppedCalculation : public TTestFolder {
  protected:
    void SetUp() override {
        TTestFolder::SetUp();
        workspace = std::make_unique<TWorkspace>(FolderPlatform(), messages, progress);
        workspace->AskSaveFileName = [this](const std::string&, const std::string&) {
            return (dir / "saved.tsp").string();
        };
    }

    // The Y cells range from 20 to 28 plus i / 3, varied by shift so each stopped run gets other
    // data; e.g. i = 1 with shift 0 gives 20 + 7 % 9 + 0 = 27.
    TTxtRows Rows(int count, int shift) const {
        TTxtRows rows(workspace->GlobalSetup);
        for (int i = 1; i <= count; ++i) {
            TTxtRow row;
            row.Columns = {{std::to_string(i), TColumnType::Number},
                           {std::to_string(20 + (i * 7 + shift) % 9 + i / 3), TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        return rows;
    }

    // Serializes the project's results with values included, as a snapshot to compare before and
    // after the stopped runs.
    std::string Json(const TProject& project) const {
        std::ostringstream text;
        WriteProjectResultJson(project, {.values = true}, nlohmann::json::object(), text);
        return text.str();
    }

    TRecordingMessageSink messages;
    TStoppingProgressSink progress;
    std::unique_ptr<TWorkspace> workspace;
};

TEST_F(StoppedCalculation, LeavesTheWorkspaceAndItsProjectsAsTheyWere) {
    TTxtRows first = Rows(40, 0);
    TProject* kept = workspace->CreateTimeSerieProject(first, nullptr);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(workspace->SaveProject(*kept));
    const std::string before = Json(*kept);
    const auto recent = workspace->GlobalSetup.RecentFiles.Paths();
    // The step count after one full, unstopped creation is taken as the number of stages; at least
    // 20 are needed for the chosen stop points to fall inside it.
    const int stages = progress.Steps();
    ASSERT_GE(stages, 20);

    // Stopped before the first stage, in the middle (the smoothing and the
    // Box-Jenkins stages within their tasks), and after the last.
    int stoppedInTasks = 0;
    // k = 0 stops before any stage and k = stages stops after the last. The sink must report a
    // stop inside a task for at least two of these runs.
    for (int k : {0, 1, 7, 10, 13, stages}) {
        SCOPED_TRACE(k);
        progress.stopAfter = k;
        TTxtRows rows = Rows(30, k);
        EXPECT_FALSE(workspace->CreateTimeSerieProject(rows, nullptr));
        EXPECT_EQ(progress.Steps(), k) << "no stage after the stop";
        stoppedInTasks += progress.TaskStopped() ? 1 : 0;
        // Even a stopped run must hide the progress display as its last call.
        EXPECT_EQ(progress.Calls().back(), "hide");

        const auto file = std::filesystem::path(kept->FileName);
        // The copy gives a path that is not yet open, so the open is not refused as a duplicate
        // and runs its stages up to the stop.
        std::filesystem::copy_file(file, dir / "copy.tsp",
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_FALSE(workspace->OpenProjectFile((dir / "copy.tsp").string()));
        EXPECT_EQ(progress.Steps(), k);

        ASSERT_EQ(workspace->TimeSerieProjects.size(), 1u);
        EXPECT_EQ(workspace->TimeSerieProjects[0].get(), kept);
        EXPECT_EQ(Json(*kept), before);
        EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Paths(), recent)
            << "a stopped open is not recent";
    }
    EXPECT_GE(stoppedInTasks, 2);
    EXPECT_TRUE(messages.Entries().empty()) << "a stop is no error";

    // The same file opens once nothing stops it, and is not taken for one already open.
    progress.stopAfter = -1;
    // stopAfter = -1 lets every stage run; the same number of stages as the first full creation is
    // expected.
    TProject* opened =
        dynamic_cast<TProject*>(workspace->OpenProjectFile((dir / "copy.tsp").string()));
    ASSERT_TRUE(opened);
    EXPECT_EQ(progress.Steps(), stages);
    EXPECT_EQ(workspace->TimeSerieProjects.size(), 2u);
}

}  // namespace
}  // namespace qv
