/*
 * Tests TWorkspace, which holds the open time serie and data projects and drives opening,
 * creating, saving and closing them. A recording view, message sink and progress sink capture what
 * the workspace asks of the window. The open and save dialogs are lambdas whose answers each test
 * sets, and message answers are queued before the call that asks. Project files are written by a
 * second workspace into the same test folder, so each test opens real files. The tests cover
 * refused duplicates, progress, the recent files list and the settings file.
 */
#include "project/workspace.h"

#include <algorithm>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "support/test_folder.h"

namespace qv {
namespace {

// Records what the workspace asks of its window.
class TRecordingView : public IWorkspaceView {
  public:
    void BuildPage(TProject& p) override { calls.push_back("build tsp: " + p.Title); }
    void BuildPage(TDataProject& p) override { calls.push_back("build dp: " + p.Title); }
    void RemovePage(TProjectAncestor& p) override { calls.push_back("remove: " + p.Title); }
    void ShowPage(TProjectAncestor& p) override { calls.push_back("show: " + p.Title); }
    void RecentFilesChanged() override { calls.push_back("recent"); }
    std::vector<std::string> calls;
};

// Puts the settings file and home folder in the test folder and makes the clock always return the
// same default TDateTime.
TPlatformValues Platform(const std::filesystem::path& dir) {
    TPlatformValues values;
    values.settingsFile = dir / "setup.xml";
    values.homeFolder = dir;
    values.clock = [] { return TDateTime{}; };
    return values;
}

class Workspace : public TTestFolder {
  protected:
    void SetUp() override {
        TTestFolder::SetUp();
        workspace = std::make_unique<TWorkspace>(Platform(dir), messages, progress);
        workspace->SetView(&view);
        // Each save dialog records the name it was offered and answers with savePath, which the
        // tests set before saving.
        workspace->AskSaveFileName = [this](const std::string& suggested, const std::string&) {
            offered.push_back(suggested);
            return savePath;  // empty: the dialog was cancelled
        };
    }

    // X runs from 1 to count and Y is 10 + (i·7) mod 5, so five rows give 12, 14, 11, 13, 10
    // before repeating. Column 1 is the Y column, named by its index as text.
    TTxtRows Rows(int count) const {
        TTxtRows rows(workspace->GlobalSetup);
        for (int i = 1; i <= count; ++i) {
            TTxtRow row;
            row.Columns = {{std::to_string(i), TColumnType::Number},
                           {std::to_string(10 + (i * 7) % 5), TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        return rows;
    }

    // A saved time serie project file with the title, made through a second workspace.
    std::filesystem::path WriteTimeSerieFile(const std::string& name, const std::string& title) {
        // A separate workspace with its own quiet sinks writes the file, so the messages, progress
        // and view of the workspace under test stay untouched.
        TRecordingMessageSink quiet;
        TNullProgressSink none;
        TWorkspace maker(Platform(dir), quiet, none);
        const std::filesystem::path path = dir / name;
        maker.AskSaveFileName = [&](const std::string&, const std::string&) {
            return path.string();
        };
        TTxtRows rows = Rows(12);
        // Twelve rows are enough to create a project; a later test shows two are too few.
        TProject* project = maker.CreateTimeSerieProject(rows, nullptr);
        EXPECT_TRUE(project);
        project->Title = title;
        EXPECT_TRUE(maker.SaveProject(*project));
        return path;
    }

    std::filesystem::path WriteDataFile(const std::string& name) {
        TRecordingMessageSink quiet;
        TNullProgressSink none;
        TWorkspace maker(Platform(dir), quiet, none);
        const std::filesystem::path path = dir / name;
        maker.AskSaveFileName = [&](const std::string&, const std::string&) {
            return path.string();
        };
        EXPECT_TRUE(maker.SaveProject(maker.CreateDataProject()));
        return path;
    }

    // Upper-cases the whole path, the folder included.
    static std::string Upper(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    }

    TRecordingMessageSink messages;
    TRecordingProgressSink progress;
    TRecordingView view;
    std::unique_ptr<TWorkspace> workspace;
    std::string savePath;
    std::vector<std::string> offered;  // what each save dialog was offered
};

TEST_F(Workspace, OpensByExtensionInAnyCaseAndRefusesDuplicates) {
    const auto tsp = WriteTimeSerieFile("Sales.tsp", "Sales");
    // OUTPUT.TSP is a copy of a file saved as output.tsp, so its name and extension are in
    // capitals.
    const auto upper = dir / "OUTPUT.TSP";
    std::filesystem::copy_file(WriteTimeSerieFile("output.tsp", "Output"), upper);
    const auto dp = WriteDataFile("table.dp");
    WriteFile(dir / "notes.txt", "x");

    ASSERT_TRUE(workspace->OpenProjectFile(tsp.string()));
    EXPECT_TRUE(workspace->OpenProjectFile(upper.string())) << "capital extension";
    EXPECT_TRUE(workspace->OpenProjectFile(dp.string()));
    EXPECT_FALSE(workspace->OpenProjectFile((dir / "notes.txt").string()));
    EXPECT_FALSE(workspace->OpenProjectFile((dir / "missing.tsp").string()));
    EXPECT_TRUE(messages.Entries().empty()) << "unknown and missing files stop silently";
    EXPECT_EQ(workspace->TimeSerieProjects.size(), 2u);
    EXPECT_EQ(workspace->DataProjects.size(), 1u);
    EXPECT_EQ(workspace->TimeSerieProjects[0]->FileName, tsp.string()) << "letter case kept";

    // Files whose names differ only in letter case count as the one already open.
    std::filesystem::copy_file(tsp, dir / "SALES.tsp");
    std::filesystem::copy_file(dp, dir / "Table.DP");
    // The already-open check ignores surrounding spaces and the letter case of the name. Each of
    // the four attempts adds its own error.
    for (const std::string& again : {tsp.string(), "  " + tsp.string() + " ",
                                     (dir / "SALES.tsp").string(), (dir / "Table.DP").string()})
        EXPECT_FALSE(workspace->OpenProjectFile(again)) << again;
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>(4, "This project is opened yet."));
    // The upper-cased folder part makes this path name no existing file, so it adds no fifth
    // message.
    EXPECT_FALSE(workspace->OpenProjectFile(Upper(dp.string()))) << "no such file: silent";
    EXPECT_EQ(messages.Entries().size(), 4u);
    EXPECT_EQ(workspace->ProjectCount(), 3);
    // Refused opens build no page.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "build tsp: Sales"), 1);
}

TEST_F(Workspace, OpeningShowsProgressAndFillsTheRecentList) {
    const auto tsp = WriteTimeSerieFile("a.tsp", "A");
    ASSERT_TRUE(workspace->OpenProjectFile(tsp.string()));
    const auto& calls = progress.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "show: Project preparing..");
    EXPECT_EQ(calls.back(), "hide");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "step: Hypothesis checking.."), calls.end());
    EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Paths(), std::vector<std::string>{tsp.string()});
    // Opening builds the page first and then tells the view that the recent list changed. A
    // freshly opened project is not modified.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"build tsp: A", "recent"}));
    EXPECT_FALSE(workspace->TimeSerieProjects[0]->Modified);
}

TEST_F(Workspace, OpenDialogAnswerIsUsedAndItsFolderRemembered) {
    const auto dp = WriteDataFile("t.dp");
    int asked = 0;
    // The first answer is empty, a cancelled dialog. The second pads the path with spaces, which
    // are trimmed before opening.
    workspace->AskOpenFileName = [&] {
        ++asked;
        return asked == 1 ? std::string() : "  " + dp.string() + "  ";
    };
    EXPECT_FALSE(workspace->OpenProjectFile()) << "cancelled dialog";
    // A cancelled dialog stops before any progress is shown.
    EXPECT_TRUE(progress.Calls().empty());
    ASSERT_TRUE(workspace->OpenProjectFile());
    EXPECT_EQ(workspace->DataProjects[0]->FileName, dp.string());
    // The chosen file's folder becomes the next open path.
    EXPECT_EQ(workspace->GlobalSetup.OpenPath, dir.string());
}

TEST_F(Workspace, FailedLoadOrCheckLeavesNoTrace) {
    // broken.tsp parses as XML but does not open; damaged.dp is cut off mid-document.
    WriteFile(dir / "broken.tsp",
              "<Time_Series><Identification Ident_String=\"This is time serie project.\"/>"
              "<Header Count=\"0\" DataSeriesCount=\"1\"/><X/><M/><DataSeries><DataSerie_0/>"
              "</DataSeries></Time_Series>");
    WriteFile(dir / "damaged.dp", "<Time_Series><Data>");
    EXPECT_FALSE(workspace->OpenProjectFile((dir / "broken.tsp").string()));
    EXPECT_FALSE(workspace->OpenProjectFile((dir / "damaged.dp").string()));
    // Neither file adds a project or a page, each gives exactly one message, and progress ends
    // hidden.
    EXPECT_EQ(workspace->ProjectCount(), 0);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(messages.Entries().size(), 2u);
    EXPECT_EQ(progress.Calls().back(), "hide");
    // Not refused as already open afterwards.
    messages.Clear();
    // A failed open leaves nothing registered, so a retry fails for its own reason, not as a
    // duplicate.
    EXPECT_FALSE(workspace->OpenProjectFile((dir / "broken.tsp").string()));
    for (const auto& text : messages.Texts(TMessageKind::Error))
        EXPECT_NE(text, "This project is opened yet.");
}

TEST_F(Workspace, MakingATimeSerieProjectFromRows) {
    // A copy of the global setup, with two sections turned off, is passed as the chosen settings.
    TSetup chosen(workspace->GlobalSetup.Environment());
    workspace->GlobalSetup.CopyTo(chosen);
    chosen.Section_BoxJenkins = false;
    chosen.Section_Curves = false;
    TTxtRows rows = Rows(10);
    TProject* project = workspace->CreateTimeSerieProject(rows, &chosen);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->Setup.Section_BoxJenkins) << "the chosen settings govern the project";
    // A created project has never been saved, so it starts modified.
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(progress.Calls().front(), "show: Project creating..");
    EXPECT_EQ(progress.Calls()[1], "steps: 20");
    EXPECT_EQ(progress.Calls().back(), "hide");

    progress = TRecordingProgressSink();
    TTxtRows two = Rows(2);
    // Two rows are refused with one error. The earlier project stays the only one, and progress is
    // hidden even on failure.
    EXPECT_FALSE(workspace->CreateTimeSerieProject(two, nullptr));
    EXPECT_EQ(messages.Texts(TMessageKind::Error), std::vector<std::string>{"A few of values."});
    EXPECT_EQ(workspace->TimeSerieProjects.size(), 1u);
    EXPECT_EQ(progress.Calls().back(), "hide");
}

TEST_F(Workspace, CloseAsksOnlyAboutUnsavedProjects) {
    TTxtRows five = Rows(5);
    TProject* project = workspace->CreateTimeSerieProject(five, nullptr);
    ASSERT_TRUE(project);
    project->Title = "Sales";
    TDataProject& data = workspace->CreateDataProject();

    // Each close of a modified project asks once. Cancel keeps it; No closes it without saving.
    messages.QueueAnswer(TMessageAnswer::Cancel);
    EXPECT_EQ(workspace->CloseProjectWithPrompt(*project), TCloseResult::Cancelled);
    EXPECT_EQ(workspace->TimeSerieProjects.size(), 1u);
    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_EQ(workspace->CloseProjectWithPrompt(*project), TCloseResult::Closed);
    EXPECT_TRUE(workspace->TimeSerieProjects.empty());
    // The question is followed by two CRs and the title in quotes and brackets.
    EXPECT_EQ(messages.Texts(TMessageKind::YesNoCancel),
              std::vector<std::string>(2, "Project is not saved. Save it now ?\r\r[\"Sales\"]."));

    // A new data project is not modified, so it closes without a question and its page is removed.
    EXPECT_EQ(workspace->CloseProjectWithPrompt(data), TCloseResult::Closed);
    EXPECT_EQ(messages.Entries().size(), 2u) << "a new data project is not modified";
    EXPECT_EQ(view.calls.back(), "remove: Data project");
}

TEST_F(Workspace, YesSavesAndAFailedSaveKeepsTheProject) {
    TTxtRows five = Rows(5);
    TProject* project = workspace->CreateTimeSerieProject(five, nullptr);
    ASSERT_TRUE(project);
    messages.QueueAnswer(TMessageAnswer::Yes);  // the save dialog is cancelled (no path)
    // Yes starts a save. With no path from the dialog the save fails, and the close returns Kept.
    EXPECT_EQ(workspace->CloseProjectWithPrompt(*project), TCloseResult::Kept);
    EXPECT_EQ(workspace->TimeSerieProjects.size(), 1u);

    savePath = (dir / "kept.tsp").string();
    messages.QueueAnswer(TMessageAnswer::Yes);
    // With a path, the save writes the file and adds it to the recent list before the project
    // closes.
    EXPECT_EQ(workspace->CloseProjectWithPrompt(*project), TCloseResult::Closed);
    EXPECT_TRUE(std::filesystem::exists(savePath));
    EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Paths(), std::vector<std::string>{savePath});
}

TEST_F(Workspace, CloseAllAsksAboutEveryUnsavedProjectOfBothKinds) {
    // Two time serie projects, modified as they are new, and two data projects marked modified; D3
    // is left unmodified.
    for (const char* title : {"T1", "T2"}) {
        TTxtRows rows = Rows(5);
        workspace->CreateTimeSerieProject(rows, nullptr)->Title = title;
    }
    for (const char* title : {"D1", "D2"}) {
        TDataProject& d = workspace->CreateDataProject();
        d.Title = title;
        d.SetModified();
    }
    workspace->CreateDataProject().Title = "D3";  // saved: closed without a question

    // T1: a failed save is asked again, then No; T2: No; D1: Cancel stops.
    for (auto a :
         {TMessageAnswer::Yes, TMessageAnswer::No, TMessageAnswer::No, TMessageAnswer::Cancel})
        messages.QueueAnswer(a);
    // Time serie projects are asked about before data projects. T1's Yes cannot save with an empty
    // savePath, so T1 is asked again. Cancel on D1 returns false and leaves D1, D2 and D3 open.
    EXPECT_FALSE(workspace->CloseAllProjects());
    EXPECT_EQ(messages.Texts(TMessageKind::YesNoCancel),
              (std::vector<std::string>{CloseQuestion("T1"), CloseQuestion("T1"),
                                        CloseQuestion("T2"), CloseQuestion("D1")}));
    EXPECT_TRUE(workspace->TimeSerieProjects.empty());
    EXPECT_EQ(workspace->DataProjects.size(), 3u) << "cancel keeps the rest open";

    messages.Clear();
    for (auto a : {TMessageAnswer::No, TMessageAnswer::No}) messages.QueueAnswer(a);
    // The second run asks only about D1 and D2, closes D3 without asking, and returns true once
    // nothing is left.
    EXPECT_TRUE(workspace->CloseAllProjects());
    EXPECT_EQ(messages.Texts(TMessageKind::YesNoCancel),
              (std::vector<std::string>{CloseQuestion("D1"), CloseQuestion("D2")}));
    EXPECT_EQ(workspace->ProjectCount(), 0);
    // Every project was shown before its question and removed once.
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "show: D1"), 2);
    for (const char* t : {"T1", "T2", "D1", "D2", "D3"})
        EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), std::string("remove: ") + t), 1)
            << t;
}

TEST_F(Workspace, SaveAsKeepsTheOldNameOnFailure) {
    TTxtRows five = Rows(5);
    TProject* project = workspace->CreateTimeSerieProject(five, nullptr);
    ASSERT_TRUE(project);
    // The slash in the title becomes _ in the offered name, and .tsp is appended.
    project->Title = "Sales / East";
    savePath = (dir / "first.tsp").string();
    ASSERT_TRUE(workspace->SaveProject(*project));
    EXPECT_FALSE(project->Modified);

    savePath.clear();  // dialog cancelled
    // Save as offers the current file name, and a cancelled dialog changes nothing.
    EXPECT_FALSE(workspace->SaveProjectAs(*project));
    EXPECT_EQ(project->FileName, (dir / "first.tsp").string());
    EXPECT_EQ(offered, (std::vector<std::string>{"Sales _ East.tsp", (dir / "first.tsp").string()}))
        << "a new project offers its name, save as its file";

    // A path in a missing folder fails to write; the old name stays and one error is shown.
    savePath = (dir / "no-such-folder" / "x.tsp").string();
    EXPECT_FALSE(workspace->SaveProjectAs(*project));
    EXPECT_EQ(project->FileName, (dir / "first.tsp").string());
    ASSERT_EQ(messages.Texts(TMessageKind::Error).size(), 1u) << "a failed write is shown";

    savePath = (dir / "Second.TSP").string();
    ASSERT_TRUE(workspace->SaveProjectAs(*project));
    EXPECT_EQ(project->FileName, savePath);
    // The newest path comes first in the recent list, ahead of the first save's path.
    EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Paths(),
              (std::vector<std::string>{savePath, (dir / "first.tsp").string()}));
}

TEST_F(Workspace, RecentListClearedUnlessTheAnswerIsNo) {
    const auto dp = WriteDataFile("r.dp");
    // Only an existing file is added; a missing one returns false.
    ASSERT_TRUE(workspace->AddRecentFile(dp.string()));
    EXPECT_FALSE(workspace->AddRecentFile((dir / "gone.dp").string()));
    messages.QueueAnswer(TMessageAnswer::No);
    // Clearing asks a YesNo question, and No keeps the one entry.
    EXPECT_FALSE(workspace->ClearRecentFiles());
    EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Count(), 1);
    // The second call has no queued answer and still clears the list, so only No keeps it; the
    // same question was asked both times.
    EXPECT_TRUE(workspace->ClearRecentFiles());
    EXPECT_EQ(workspace->GlobalSetup.RecentFiles.Count(), 0);
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>(2, "Already delete this \"Recent\" list ?"));
}

TEST_F(Workspace, SettingsRoundTripAndAFailedWriteIsShown) {
    const auto dp = WriteDataFile("s.dp");
    workspace->AddRecentFile(dp.string());
    workspace->GlobalSetup.DecimalNumberCount = 6;
    // The cfg folder does not exist yet, so a successful save here also makes that folder.
    ASSERT_TRUE(workspace->SaveSettings(dir / "cfg" / "setup.xml"));

    TRecordingMessageSink other;
    TNullProgressSink none;
    // A fresh workspace with its own sinks: a missing file returns false, then it loads what the
    // first workspace saved.
    TWorkspace next(Platform(dir), other, none);
    EXPECT_FALSE(next.LoadSettings(dir / "none.xml"));
    ASSERT_TRUE(next.LoadSettings(dir / "cfg" / "setup.xml"));
    EXPECT_EQ(next.GlobalSetup.DecimalNumberCount, 6);
    EXPECT_EQ(next.GlobalSetup.RecentFiles.Paths(), std::vector<std::string>{dp.string()});

    WriteFile(dir / "blocker", "a file where a folder should be");
    // A plain file stands where the folder must be, so the write fails. rfind at 0 checks that the
    // error starts with this prefix.
    EXPECT_FALSE(workspace->SaveSettings(dir / "blocker" / "setup.xml"));
    ASSERT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
    EXPECT_EQ(messages.Texts(TMessageKind::Error)[0].rfind("Setup.SaveToFile() - write error: ", 0),
              0u);

    WriteFile(dir / "bad.xml", "<not xml");
    // The missing file gave no error, while the damaged one gives exactly one.
    EXPECT_FALSE(next.LoadSettings(dir / "bad.xml"));
    EXPECT_EQ(other.Texts(TMessageKind::Error).size(), 1u) << "a damaged settings file is reported";
}

}  // namespace
}  // namespace qv
