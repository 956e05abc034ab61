/*
 * Saves projects, reads back the saved text, edits it with the helpers below into damaged or
 * hostile files, and opens each into a fresh project. The opened project's values, or its single
 * error message, are then compared with what is expected. Time serie projects (".tsp") and data
 * projects (".dp") are both covered. The tests also cover stopping a long read, backups and the
 * overwrite question on save, and failed writes.
 */
#include <filesystem>

#include "base/task_pool.h"
#include "base/xml_document.h"
#include "project/project_fixture.h"

namespace qv {
namespace {

using ProjectFile = TProjectTest;

// Edits of a saved file's text, to make damaged ones.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence of `from` is changed, and every call here passes text that is in
    // the saved file.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Without the part from the first `from` to the `to` after it.
std::string Without(const std::string& text, const std::string& from, const std::string& to) {
    // Both markers go with everything between them, so "<X>" through "</X>" drops the whole X
    // element. `to` is sought from where `from` starts, so an earlier `to` is not matched.
    const auto a = text.find(from), b = text.find(to, a);
    return text.substr(0, a) + text.substr(b + to.size());
}

// Every element `tag` renamed to `to`.
std::string Renamed(std::string text, const std::string& tag, const std::string& to) {
    // The two passes cover the opening "<tag>" and the closing "</tag>". An element with
    // attributes or a self-closing one is left as it is. Each search starts again from the front
    // and ends once no `from` remains.
    for (const std::string end : {"", "/"}) {
        const std::string from = "<" + end + tag + ">", into = "<" + end + to + ">";
        for (size_t at; (at = text.find(from)) != std::string::npos;)
            text.replace(at, from.size(), into);
    }
    return text;
}

TEST_F(ProjectFile, RoundTripKeepsEveryValue) {
    // Values are written as the text they were given, so ".5" and "5E-3" appear in the file in
    // that spelling, while reading turns them into numbers. The empty text at row 2 comes back as
    // a null value.
    auto project =
        MakeProject({{"1", "1234.5678"}, {"2", ""}, {"3", "20240131"}, {"4", ".5"}, {"5", "5E-3"}});
    project->Title = "Sales";
    project->Description = "monthly";
    project->RootTimeSerie()->ImportRemark = {"T", "T1", "X axis", "Y axis"};
    project->Setup.DecimalNumberCount = 7;
    ASSERT_TRUE(project->Calculate());
    // This is set after Calculate and before Save, so the file carries a chart setting. The opened
    // project shows it only after its own Calculate and then RestoreGraphSettings.
    project->RootTimeSerie()->GraphSetting.HasSettings = true;
    savePath = (dir / "sales.tsp").string();
    ASSERT_TRUE(project->Save());
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(global.SavePath, dir.string());
    const std::string text = ReadFile(savePath);
    for (const char* part :
         {"<Value_0>1234.5678</Value_0>", "<Value_1></Value_1>", "<Value_2>20240131</Value_2>",
          "<Value_3>.5</Value_3>", "<Value_4>5E-3</Value_4>",
          "Ident_String=\"This is time serie project.\"", "<Key>2</Key>"})
        EXPECT_NE(text.find(part), std::string::npos) << part;

    TProject opened(context);
    opened.FileName = savePath;
    ASSERT_TRUE(opened.Open()) << (messages.Entries().empty() ? "" : messages.Entries()[0].text);
    EXPECT_FALSE(opened.Modified);
    EXPECT_EQ(opened.Title, "Sales");
    EXPECT_EQ(opened.Description, "monthly");
    EXPECT_EQ(opened.Setup.DecimalNumberCount, 7);
    const TTimeSerie& root = *opened.RootTimeSerie();
    EXPECT_EQ(root.ImportRemark, project->RootTimeSerie()->ImportRemark);
    const TVariable& values = root.OriginalSerie()->Values;
    ASSERT_EQ(values.Count(), 5);
    EXPECT_EQ(values.GetNumber(0), 1234.5678);
    EXPECT_TRUE(values.IsNull(1));
    EXPECT_EQ(values.GetNumber(2), 20240131);
    EXPECT_EQ(values.GetNumber(4), 0.005);
    EXPECT_EQ(opened.ForecastStart, 6);
    EXPECT_EQ(opened.ForecastStepCount, 5);
    ASSERT_TRUE(opened.Calculate());
    opened.RestoreGraphSettings();
    EXPECT_TRUE(opened.RootTimeSerie()->GraphSetting.HasSettings);
}

// In stoppable work the reading of a long file ends at a stop asked before
// it, between its parts or among its rows, with nothing shown and no serie
// made; asked nothing, the same file opens.
TEST_F(ProjectFile, AStopEndsTheReadingOfTheFile) {
    // 20000 rows make the reading ask for a stop several times: after the file is read, at rows 0
    // and 16384, and after the rows.
    std::vector<double> y(20000);
    for (size_t i = 0; i < y.size(); ++i) y[i] = 100 + static_cast<double>(i % 97);
    auto project = MakeProject(Series(y));
    savePath = (dir / "long.tsp").string();
    ASSERT_TRUE(project->Save());

    // The predicate says yes on its stopAt-th call, so each pass stops at another of the first
    // four checks. `asked` equal to stopAt shows that no more is asked once a stop is given.
    for (const int stopAt : {1, 2, 3, 4}) {
        SCOPED_TRACE(stopAt);
        TProject opened(context);
        opened.FileName = savePath;
        int asked = 0;
        // RunStoppable returns false when the work was stopped, and the project is then left with
        // no root serie.
        EXPECT_FALSE(RunStoppable([&] { opened.Open(); }, [&] { return ++asked >= stopAt; }));
        EXPECT_EQ(asked, stopAt);
        EXPECT_EQ(opened.RootTimeSerie(), nullptr);
    }
    EXPECT_TRUE(messages.Entries().empty());

    TProject opened(context);
    opened.FileName = savePath;
    int asked = 0;
    bool done = false;
    // Here the predicate says yes only after 100 asks, so the whole file is read and RunStoppable
    // returns true.
    EXPECT_TRUE(RunStoppable([&] { done = opened.Open(); }, [&] { return ++asked > 100; }));
    EXPECT_TRUE(done);
    EXPECT_GE(asked, 4) << "after the file, at rows 0 and 16384, after the rows";
    ASSERT_NE(opened.RootTimeSerie(), nullptr);
    EXPECT_EQ(opened.RootTimeSerie()->XValues->Count(), 20000);
}

TEST_F(ProjectFile, LabelsSeasonalKeysAndInfoSeries) {
    auto project = std::make_unique<TProject>(context);
    TTxtRows rows(global);
    // Two complete years of quarters.
    for (int i = 1; i <= 8; ++i) {
        TTxtRow row;
        // Row i holds x = i, y = 10i, an info value 100i, the label "Li" and a quarter/year season
        // text; for example, i = 5 gives "1/2021".
        row.Columns = {{std::to_string(i), TColumnType::Number},
                       {std::to_string(i * 10), TColumnType::Number},
                       {std::to_string(i * 100), TColumnType::Number},
                       {"L" + std::to_string(i), TColumnType::Text},
                       {std::to_string((i - 1) % 4 + 1) + "/" + std::to_string(2020 + (i - 1) / 4),
                        TColumnType::Text}};
        rows.Rows.push_back(row);
    }
    rows.XColumn = 0;
    // Columns 1 and 2 become the data series, and the second comes back from the file as an info
    // serie.
    rows.YColumns = {"1", "2"};
    rows.XLabelsColumn = 3;
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 4;
    rows.SeasonalMask = "q/y";
    rows.SeasonalPeriodLength = 2;
    ASSERT_TRUE(CreateTimeSerieFromRows(project->TimeSeries, rows));
    savePath = (dir / "s.tsp").string();
    ASSERT_TRUE(project->Save());

    TProject opened(context);
    opened.FileName = savePath;
    ASSERT_TRUE(opened.Open());
    const TTimeSerie& root = *opened.RootTimeSerie();
    ASSERT_EQ(root.DataSeries.Count(), 2);
    EXPECT_EQ(root.DataSeries[1].Kind, SerieKind::Info);
    // Row index 3 is i = 4, so its info value is 400.
    EXPECT_EQ(root.DataSeries[1].Values.GetNumber(3), 400);
    EXPECT_EQ(root.XLabels->GetValue(2).AsText(), "L3");
    EXPECT_TRUE(root.IsSeasonal);
    EXPECT_EQ(root.SeasonalMask, "q/y");
    // Row index 3 (i = 4) has the season text "4/2020", so its season index is 4. Row index 4 (i =
    // 5) has "1/2021", so its cycle is 2021.
    EXPECT_EQ(root.SeasonIndexes->GetNumber(3), 4);
    EXPECT_EQ(root.SeasonCycles->GetNumber(4), 2021);
}

TEST_F(ProjectFile, OverwriteQuestionAndBackups) {
    const auto path = dir / "p.tsp";
    WriteFile(path, "old");
    auto project = MakeProject(Series({1, 2, 3}));
    project->Setup.BackupExistingSaveFile = true;
    savePath = path.string();

    // The queued No refuses the overwrite, so the project gets no file name and the old text stays
    // in place.
    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_FALSE(project->Save());
    EXPECT_TRUE(project->FileName.empty());
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo).back(),
              "File \"" + path.string() + "\" exists on the disk. Override it ?");
    EXPECT_EQ(ReadFile(path), "old");

    // This time the save goes ahead, and with backups enabled the file's earlier content is kept
    // beside it under the same name with "~" appended.
    ASSERT_TRUE(project->Save());
    EXPECT_EQ(ReadFile(dir / "p.tsp~"), "old");

    // A second save of another project over the same file keeps the old backup under a time stamp.
    auto second = MakeProject(Series({4, 5, 6}));
    second->Setup.BackupExistingSaveFile = true;
    // The earlier "p.tsp~" is kept under its name plus a time stamp, and "p.tsp~" now holds the
    // first project's saved file.
    ASSERT_TRUE(second->Save());
    EXPECT_EQ(ReadFile(dir / "p.tsp~20261213100000042"), "old");
    EXPECT_NE(ReadFile(dir / "p.tsp~").find("Time_Series"), std::string::npos);

    // Saving to its own file asks nothing.
    const size_t questions = messages.Entries().size();
    // `second` got its own file name from the save above, so this save raises no question and the
    // message count stays the same.
    ASSERT_TRUE(second->Save());
    EXPECT_EQ(messages.Entries().size(), questions);
}

TEST_F(ProjectFile, FailedWriteIsReported) {
    auto project = MakeProject(Series({1, 2, 3}));
    // The directory "missing" is never created, so the write fails and the project stays modified.
    // rfind at position 0 checks that the first error starts with the write error text.
    project->FileName = (dir / "missing" / "p.tsp").string();
    EXPECT_FALSE(project->Save());
    EXPECT_TRUE(project->Modified);
    ASSERT_FALSE(messages.Texts(TMessageKind::Error).empty());
    EXPECT_EQ(messages.Texts(TMessageKind::Error)[0].rfind("Project.Save() - write error: ", 0),
              0u);
}

// Damaged, truncated and hostile files: each fails with its own message, or
// opens; nothing may crash, overflow or reserve memory for values not there.
TEST_F(ProjectFile, OpenErrors) {
    auto good = MakeProject(Series({1, 2, 3}));
    savePath = (dir / "good.tsp").string();
    ASSERT_TRUE(good->Save());
    // The key comes from the saved root, so the hand-made chart settings below name the root serie
    // that reopening creates.
    const std::string rootKey = good->RootTimeSerie()->GetKey();
    const std::string text = ReadFile(savePath);
    const auto without = [&](const std::string& from, const std::string& to) {
        return Without(text, from, to);
    };
    const auto replaced = [&](const std::string& from, const std::string& to) {
        return Replaced(text, from, to);
    };
    const auto withCount = [&](const std::string& count) {
        return replaced("<Header Count=\"3\"", "<Header Count=\"" + count + "\"");
    };
    // Every list of values given one far index instead of its last value.
    const auto farValues = [&](const std::string& count) {
        // With count 99999999 the file is refused by comparing the count with the three values
        // stored. With count 3 the header fits, but Value_2 is absent; it is reported as row 3,
        // since rows are counted from 1 in messages.
        return Renamed(withCount(count), "Value_2", "Value_" + count);
    };
    // Among the cases built from this, a setting under the far index TimeSerie_99999999999 is not
    // applied. One under TimeSerie_1 is applied even with a count of 9223372036854775807, and a
    // count of "x" applies none. All three files open.
    const auto graphSettings = [&](const std::string& list) {
        return replaced("<Time_Series Count=\"0\" />", list);
    };
    const std::string llongMax = "9223372036854775807";
    // A count beyond the range of long long is reported as not a number, while the largest long
    // long and 2000000000 hit the limit of 100000000. A DataSerie_0 renamed to a far index is
    // reported missing under its own name.
    const struct {
        std::string content;
        std::string message;        // empty: the project opens
        bool chartSetting = false;  // the root's chart setting read from "Time_Series"
    } cases[] = {
        {"<?xml version=\"1.0\"?>", "Project.Open() - loaded project is empty."},
        {"<a><b></a>", "Project.Open() - open error: "},
        {without("<Identification", "</Identification>"), "Identification node not exist."},
        {replaced("This is time serie project.", "This is data project."),
         "File identification is not verified."},
        {replaced(" Ident_String=\"This is time serie project.\"", ""),
         "Identification Ident_String attribute not exist."},
        {without("<Header", "</Header>"), "Header node not exist."},
        {replaced("<Header Count=\"3\"", "<Header"), "Header Count attribute not exist."},
        {withCount("three"), "Header Count attribute is not number."},
        {withCount("99999999999999999999"), "Header Count attribute is not number."},
        {withCount(llongMax), "Header Count 9223372036854775807 is more than 100000000."},
        {withCount("2000000000"), "Header Count 2000000000 is more than 100000000."},
        {withCount("4"), "Project.LoadData() - Count 4 is larger than the 3 values stored in X."},
        {farValues("99999999"),
         "Project.LoadData() - Count 99999999 is larger than the 3 values stored in X."},
        {farValues("3"), "Project.LoadData() - X value on row 3 not exist."},
        {without("<X>", "</X>"), "X node not exist."},
        {without("<M>", "</M>"), "M node not exist."},
        {replaced("<Value_1>2</Value_1>\n      <Value_2>3</Value_2>\n    </DataSerie_0>",
                  "<Value_1>two</Value_1>\n      <Value_2>3</Value_2>\n    </DataSerie_0>"),
         "Project.LoadData() - Y0 value on row 2 is not number."},
        {replaced("<Value_1>2</Value_1>\n      <Value_2>3</Value_2>\n    </DataSerie_0>",
                  "<Value_2>3</Value_2>\n    </DataSerie_0>"),
         "Project.LoadData() - Y0 value on row 2 not exist."},
        {without("<DataSeries>", "</DataSeries>"), "DataSeries node not exist."},
        {without("<DataSerie_0>", "</DataSerie_0>"), "DataSerie_0 node not exist."},
        {Renamed(text, "DataSerie_0", "DataSerie_1999999999"), "DataSerie_0 node not exist."},
        {replaced("<Value_2>3</Value_2>\n  </X>", "</X>"),
         "Project.LoadData() - Count 3 is larger than the 2 values stored in X."},
        // The chart settings: a far index is left out, a huge count reads what is there.
        {graphSettings("<Time_Series Count=\"100000000000\"><TimeSerie_99999999999><Key>" +
                       rootKey + "</Key><Graph_Setting/></TimeSerie_99999999999></Time_Series>"),
         ""},
        {graphSettings("<Time_Series Count=\"" + llongMax + "\"><TimeSerie_1><Key>" + rootKey +
                       "</Key><Graph_Setting/></TimeSerie_1></Time_Series>"),
         "", true},
        {graphSettings("<Time_Series Count=\"x\"><TimeSerie_1><Key>" + rootKey +
                       "</Key><Graph_Setting/></TimeSerie_1></Time_Series>"),
         ""},
    };
    // Each case starts with no messages. An opening case must calculate and restore chart settings
    // before the root's setting can be checked. A failing case must show exactly one error,
    // matched by its start, because the parser's detail follows "open error: ".
    for (const auto& c : cases) {
        messages.Clear();
        const auto path = dir / "bad.tsp";
        WriteFile(path, c.content);
        TProject project(context);
        project.FileName = path.string();
        const bool opened = project.Open();
        const auto errors = messages.Texts(TMessageKind::Error);
        if (c.message.empty()) {
            ASSERT_TRUE(opened) << (errors.empty() ? c.content : errors[0]);
            ASSERT_TRUE(project.Calculate());
            project.RestoreGraphSettings();
            EXPECT_TRUE(messages.Texts(TMessageKind::Error).empty());
            EXPECT_EQ(project.RootTimeSerie()->GraphSetting.HasSettings, c.chartSetting)
                << c.content;
        } else {
            EXPECT_FALSE(opened) << c.message;
            ASSERT_EQ(errors.size(), 1u) << c.message;
            EXPECT_EQ(errors[0].substr(0, c.message.size()), c.message);
        }
    }
    TProject missing(context);
    missing.FileName = (dir / "none.tsp").string();
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(messages.Texts(TMessageKind::Error).back(),
              "File \"" + missing.FileName + "\" not found.");
}

TEST_F(ProjectFile, DataProjectRoundTripAndDamage) {
    TDataProject project(context);
    project.Rows.Titles = {"X", "Y"};
    // The middle row is all empty, and one cell holds "a&b", which must survive being written into
    // the XML text and read back.
    project.Rows.Rows = {TTxtRow{"", {{"1", {}}, {"5", {}}}}, TTxtRow{"", {{"", {}}, {"", {}}}},
                         TTxtRow{"", {{"3", {}}, {"a&b", {}}}}};
    savePath = (dir / "d.dp").string();
    ASSERT_TRUE(project.Save());

    TDataProject opened(context);
    opened.FileName = savePath;
    ASSERT_TRUE(opened.Open());
    ASSERT_EQ(opened.Rows.Count(), 3);
    EXPECT_EQ(opened.Rows.Titles, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(opened.Rows.CellText(1, 1), "") << "an empty middle row is kept";
    EXPECT_EQ(opened.Rows.CellText(2, 1), "a&b");

    std::string text = ReadFile(savePath);
    // This cuts the whole Row_2 element, where 8 is the length of "</Row_2>". The stored row count
    // still says 3, so the loader reports a row missing.
    text.erase(text.find("<Row_2>"), text.find("</Row_2>") + 8 - text.find("<Row_2>"));
    WriteFile(dir / "damaged.dp", text);
    TDataProject damaged(context);
    damaged.FileName = (dir / "damaged.dp").string();
    EXPECT_FALSE(damaged.Open());
    EXPECT_EQ(messages.Texts(TMessageKind::Error).back(),
              "TxtRows.LoadXmlFromNode() - Row not exists.");

    // A time serie project file renamed to ".dp" is refused.
    auto tsp = MakeProject(Series({1, 2, 3}));
    // A time serie project saved under a ".dp" name carries the time serie identification, which
    // the data project refuses.
    tsp->FileName = (dir / "renamed.dp").string();
    ASSERT_TRUE(tsp->Save());
    TDataProject renamed(context);
    renamed.FileName = tsp->FileName;
    EXPECT_FALSE(renamed.Open());
    EXPECT_EQ(messages.Texts(TMessageKind::Error).back(), "File identification is not verified.");
}

// Damaged and hostile ".dp" files: a message each, or the table as far as it is there.
TEST_F(ProjectFile, DataProjectOpenErrors) {
    TDataProject project(context);
    project.Rows.Titles = {"X", "Y"};
    project.Rows.Rows = {TTxtRow{"", {{"1", {}}, {"5", {}}}}, TTxtRow{"", {{"2", {}}, {"6", {}}}},
                         TTxtRow{"", {{"3", {}}, {"7", {}}}}};
    savePath = (dir / "good.dp").string();
    ASSERT_TRUE(project.Save());
    const std::string text = ReadFile(savePath);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        return Replaced(text, from, to);
    };
    // Only the stored row count changes. The renames below show that rows are stored as Row_1 to
    // Row_3 and columns as Col_1 and Col_2.
    const auto rowCount = [&](const std::string& count) {
        return replaced("<RowCount>3</RowCount>", "<RowCount>" + count + "</RowCount>");
    };
    const std::string loader = "TxtRows.LoadXmlFromNode() - ";
    // A row count of 99999999, with the third row moved to that index, still ends in "Row not
    // exists" rather than a huge table. A column count of 99999999 ends at a missing column, and a
    // negative row count opens with no rows but both titles.
    const struct {
        std::string content;
        std::string message;  // empty: the project opens
        int rows = 0;
        int titles = 0;
    } cases[] = {
        {text, "", 3, 2},
        {replaced(" Ident_String=\"This is data project.\"", ""),
         "Identification Ident_String attribute not exist."},
        {Without(text, "<Data>", "</Data>"), "Data node not exist."},
        {Without(text, "<Titles>", "</Titles>"), loader + "Titles node not exist."},
        {Without(text, "<Values>", "</Values>"), loader + "Values node not exist."},
        {rowCount("4"), loader + "Row not exists."},
        {Renamed(text, "Row_3", "Row_1999999999"), loader + "Row not exists."},
        {Renamed(rowCount("99999999"), "Row_3", "Row_99999999"), loader + "Row not exists."},
        {rowCount("9223372036854775807"),
         loader + "RowCount 9223372036854775807 is more than 100000000."},
        {replaced("<ColumnCount>2</ColumnCount>", "<ColumnCount>9223372036854775807</ColumnCount>"),
         loader + "ColumnCount 9223372036854775807 is more than 100000000."},
        {replaced("<ColumnCount>2</ColumnCount>", "<ColumnCount>99999999</ColumnCount>"),
         loader + "Column title not exists (in row)."},
        {replaced("<Col_2>7</Col_2>", "<Col_1999999999>7</Col_1999999999>"),
         loader + "Column title not exists (in row)."},
        // Titles are taken as far as they go: a far one is left out.
        {replaced("<Col_2>Y</Col_2>", "<Col_1999999999>Y</Col_1999999999>"), "", 3, 1},
        {rowCount("-5"), "", 0, 2},
    };
    // A failed open keeps no rows and shows exactly one error, compared in full. A successful open
    // is checked for its row and title counts.
    for (const auto& c : cases) {
        messages.Clear();
        const auto path = dir / "bad.dp";
        WriteFile(path, c.content);
        TDataProject opened(context);
        opened.FileName = path.string();
        const bool ok = opened.Open();
        const auto errors = messages.Texts(TMessageKind::Error);
        if (c.message.empty()) {
            EXPECT_TRUE(ok) << (errors.empty() ? c.content : errors[0]);
            EXPECT_EQ(opened.Rows.Count(), c.rows) << c.content;
            EXPECT_EQ(opened.Rows.Titles.size(), static_cast<size_t>(c.titles)) << c.content;
        } else {
            EXPECT_FALSE(ok) << c.message;
            EXPECT_EQ(opened.Rows.Count(), 0) << c.message;
            ASSERT_EQ(errors.size(), 1u) << c.message;
            EXPECT_EQ(errors[0], c.message);
        }
    }
}

}  // namespace
}  // namespace qv
