/*
 * Tests the view model behind the time serie import dialog. TimeSerieDialogContent builds what the
 * dialog shows from imported text rows and the global setup: the column choices, the preselected
 * columns and the settings. AcceptTimeSerieDialog writes the user's choices back into the rows and
 * then checks them. Content is read from the rows and the setup, except that a title file beside
 * the import also fills the rows' remark. Acceptance writes first and checks after, so a refused
 * choice still leaves its values in the rows.
 */
#include "project/view_models/time_serie_dialog.h"

#include "project/import/txt_rows_fixture.h"
#include "project/view_models/more_axis_list.h"
#include "support/test_folder.h"

namespace qv {
namespace {

using TimeSerieDialog = TTestFolder;

// Columns: month names (text), two number columns, a seasonal key (text).
TTxtRows Table(const TSetup& setup) {
    // Builds four rows, Jan/10/1/Q1 up to Apr/13/4/Q4, so both number columns hold whole numbers.
    TTxtRows rows(setup);
    const char* months[] = {"Jan", "Feb", "Mar", "Apr"};
    for (int i = 0; i < 4; ++i) {
        TTxtRow row;
        row.Columns = {{months[i], TColumnType::Text},
                       {std::to_string(10 + i), TColumnType::Number},
                       {std::to_string(i + 1), TColumnType::Number},
                       {"Q" + std::to_string(i + 1), TColumnType::Text}};
        rows.Rows.push_back(row);
    }
    // The fourth title is empty, so its caption below has no bracketed title.
    rows.Titles = {"Month", "sales", "yield", ""};
    return rows;
}

TEST_F(TimeSerieDialog, OffersEveryColumnAndTheNumberColumnsForValues) {
    TSetup global = DefaultSetup();
    // These four setup values come back unchanged in the content, the offset as the text "5".
    global.XFromDateString_IDOffset = 5;
    global.SeasonalMask = "m/y";
    global.SeasonalPeriodLength = 0;
    global.DateFunction = 1;
    TTxtRows rows = Table(global);
    const TTimeSerieDialogContent content = TimeSerieDialogContent(rows, global);
    std::vector<std::string> all, numbers;
    for (const TColumnChoice& c : content.Columns) all.push_back(c.Caption);
    for (const TColumnChoice& c : content.NumberColumns) numbers.push_back(c.Caption);
    // Every column is offered, captioned by its one-based field number and its title. Only the two
    // Number columns are offered for values, and they keep their column index, so yield stays 2.
    EXPECT_EQ(all, (std::vector<std::string>{"Field nr. 1. (Month)", "Field nr. 2. (sales)",
                                             "Field nr. 3. (yield)", "Field nr. 4."}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"Field nr. 2. (sales)", "Field nr. 3. (yield)"}));
    EXPECT_EQ(content.NumberColumns[1].Column, 2);
    EXPECT_EQ(content.Columns[3].Type, TColumnType::Text);
    // Column 2 is yield, not sales, the first number column, so Y is found by its title rather
    // than by its position.
    EXPECT_EQ(content.PreselectedY, 2) << "the first number column titled Y…";
    EXPECT_EQ(content.PreselectedX, -1) << "no column titled x, year, date or time";
    EXPECT_EQ(content.Offset, "5");
    EXPECT_EQ(content.SeasonalMask, "m/y");
    EXPECT_EQ(content.SeasonalPeriodLength, 0);
    EXPECT_EQ(content.DateFunction, 1);
    // Eleven masks are offered, and the setup's own mask comes first.
    EXPECT_EQ(content.Masks.size(), 11u);
    EXPECT_EQ(content.Masks.front(), "m/y");
    EXPECT_FALSE(content.TitlesFromFile);

    // With the Y search off, no Y is preselected, while renaming column 0 to Date makes it the X
    // preselection.
    global.TryToFindY = false;
    EXPECT_EQ(TimeSerieDialogContent(rows, global).PreselectedY, -1);
    rows.Titles[0] = "Date";
    EXPECT_EQ(TimeSerieDialogContent(rows, global).PreselectedX, 0);
}

TEST_F(TimeSerieDialog, TitlesComeFromTheTitleFileBesideTheImport) {
    TSetup global = DefaultSetup();
    TTxtRows rows = Table(global);
    // The import's name decides where the title file is looked for: the same folder and stem, with
    // the extension .txr.
    rows.FileName = (dir / "sales.txt").string();
    // The [common] section maps title, title1, x_title and y_title onto the four remark fields, in
    // that order.
    WriteFile(dir / "sales.txr",
              "[common]\ntitle=Sales\ntitle1=2001\nx_title=Month\ny_title=pcs\n");
    const TTimeSerieDialogContent content = TimeSerieDialogContent(rows, global);
    EXPECT_TRUE(content.TitlesFromFile);
    const TRecTxtImportRemark expected{"Sales", "2001", "Month", "pcs"};
    EXPECT_EQ(content.Titles, expected);
    // Building the content also stores the titles in the rows' remark, so this call changes its
    // input.
    EXPECT_EQ(rows.Remark, expected);
}

TEST_F(TimeSerieDialog, OkWritesTheChoicesAndChecksThem) {
    TSetup global = DefaultSetup();
    global.XFromDateString_IDOffset = 3;
    TTxtRows rows = Table(global);
    TRecordingMessageSink messages;

    TTimeSerieChoices choices;
    choices.Remark = {"T", "", "X", "Y"};
    choices.XColumn = 0;
    choices.MColumn = 2;
    // An offset that is not a number; accepting it must fall back to the setup's 3.
    choices.XFromDateString_IDOffset = "seven";
    // The third argument is the chosen Y column. -1 means none, which gives NoYColumn and exactly
    // one error message.
    EXPECT_EQ(AcceptTimeSerieDialog(rows, choices, -1, nullptr, global, messages),
              TTimeSerieDialogResult::NoYColumn);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Y axis column is not specified."});
    EXPECT_EQ(rows.Remark.Title, "T") << "the choices are written before the check";

    ASSERT_EQ(AcceptTimeSerieDialog(rows, choices, 1, nullptr, global, messages),
              TTimeSerieDialogResult::Accepted);
    EXPECT_EQ(rows.XColumn, 0);
    EXPECT_EQ(rows.MColumn, 2);
    // The Y column is stored as the text of its index.
    EXPECT_EQ(rows.YColumns, std::vector<std::string>{"1"});
    EXPECT_EQ(rows.XFromDateString_IDOffset, 3) << "an offset that is no number: the setting";

    // A weight column in one make and none in the next.
    choices.MColumn = -1;
    // The same rows are reused, so this accept must overwrite the weight column 2 that the
    // previous accept stored.
    ASSERT_EQ(AcceptTimeSerieDialog(rows, choices, 1, nullptr, global, messages),
              TTimeSerieDialogResult::Accepted);
    EXPECT_EQ(rows.MColumn, -1);

    // More-axis mode: the checked columns in the list's order, whatever Y is chosen.
    TMoreAxisList more(rows);
    // The list is built from the rows; moving its second entry up puts column 2 before column 1.
    // Passing the list makes this order replace the chosen Y of 1.
    more.MoveUp(1);
    ASSERT_EQ(AcceptTimeSerieDialog(rows, choices, 1, &more, global, messages),
              TTimeSerieDialogResult::Accepted);
    EXPECT_EQ(rows.YColumns, (std::vector<std::string>{"2", "1"}));

    // A failing check keeps the dialog open.
    choices.SeasonalSupport = true;
    // Messages are cleared first, so only the seasonal check's error is counted.
    messages.Clear();
    EXPECT_EQ(AcceptTimeSerieDialog(rows, choices, 1, nullptr, global, messages),
              TTimeSerieDialogResult::Refused);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{"Field for seasonal data is not selected."});
}

}  // namespace
}  // namespace qv
