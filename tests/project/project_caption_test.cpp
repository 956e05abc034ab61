/*
 * Checks how a project's caption is chosen and how the main window title is built from it. A time
 * serie project shows its own title, then the data's import title, then the file's base name, and
 * last "Project". A data project shows its title, then the file's base name, then "Data project".
 */
#include "project/project_caption.h"

#include <gtest/gtest.h>

#include "project_fixture.h"
#include "series/time_serie.h"

namespace qv {
namespace {

class ProjectCaptionTest : public TProjectTest {};

TEST_F(ProjectCaptionTest, TitleThenDataTitleThenFileName) {
    struct Case {
        std::string title, dataTitle, fileName, caption;
    };
    // A title of only spaces counts as none, and a title of "Project" gives way to a data title or
    // a file name when either is given.
    const Case cases[] = {
        {"Project", "", "", "Project"},
        {"Project", "Air passengers", "", "Air passengers"},
        {"Project", "", "/data/air.tsp", "air.tsp"},
        {"Project", "Air passengers", "/data/air.tsp", "Air passengers"},
        {"Monthly sales", "Air passengers", "/data/air.tsp", "Monthly sales"},
        {"  ", "", "", "Project"},
        {"", "", "/data/air.tsp", "air.tsp"},
    };
    for (const Case& c : cases) {
        auto project = MakeProject(Series({1, 2, 3}));
        project->Title = c.title;
        project->RootTimeSerie()->ImportRemark.Title = c.dataTitle;
        project->FileName = c.fileName;
        EXPECT_EQ(ProjectCaption(*project), c.caption) << c.title << "|" << c.dataTitle;
    }
}

TEST_F(ProjectCaptionTest, DataProjectFallsBackToFileName) {
    TDataProject data(context);
    EXPECT_EQ(ProjectCaption(data), "Data project");
    data.FileName = "/tmp/grid.dp";
    EXPECT_EQ(ProjectCaption(data), "grid.dp");
    data.Title = "Sensors";
    EXPECT_EQ(ProjectCaption(data), "Sensors");
}

TEST(MainWindowTitle, NamesTheProjectWithTheModifiedMark) {
    EXPECT_EQ(MainWindowTitle(""), "Quorvane®");
    EXPECT_EQ(MainWindowTitle("air.tsp"), "air.tsp[*] — Quorvane");
}

}  // namespace
}  // namespace qv
