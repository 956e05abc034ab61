/*
 * Reads small CSV panels through TPanelReader and compares each serie's id and cell rows. A reader
 * is used in a fixed order: Open with a file, Start with the column layout, optionally
 * CountSeries, then Next until it gives nothing. After that, Error and SkippedRowCount report on
 * the whole read. The layout is given by position: whether the file is wide, the id column, the X
 * column, the key column and the value columns, with -1 for none. Long form groups rows by the id
 * column; wide form makes one serie per value column.
 */
#include "project/batch/panel_reader.h"

#include <gtest/gtest.h>

#include "support/test_folder.h"

#include "base/platform.h"
#include "settings/setup.h"

namespace qv {
namespace {

class PanelReaderTest : public TTestFolder {
  protected:
    // Built from the platform defaults and handed to each reader's constructor.
    TSetup setup{DefaultPlatformValues()};

    TPanelFile File(const std::string& name) const {
        TPanelFile file;
        file.FileName = (dir / name).string();
        return file;
    }

    // The ids and cell rows of every serie, or the reader's error.
    std::vector<TBatchSerie> ReadAll(const std::string& text, const TPanelColumns& columns,
                                     std::string& error, const std::string& name = "p.csv") {
        // Each call rewrites the file, so one fixture can read several texts in turn.
        WriteFile(dir / name, text);
        TPanelReader reader(setup);
        std::vector<TBatchSerie> series;
        // If Open or Start fails, the error is already set and no series are read; skipped then
        // keeps its earlier value.
        if (!reader.Open(File(name), error) || !reader.Start(columns, error)) return series;
        while (auto serie = reader.Next()) series.push_back(std::move(*serie));
        // The error is taken only after Next runs out, since a serie can be refused part way
        // through the file.
        error = reader.Error();
        skipped = reader.SkippedRowCount();
        return series;
    }

    long long skipped = 0;
};

TEST_F(PanelReaderTest, LongFormGivesEachSerieWithItsCellsInFileOrder) {
    std::string error;
    const auto series = ReadAll("Id;X;Y\na;1;10\na;2;11\n\na;3;12\nb;1;5\nb;2;6;7\nb;3;8\nc;1;1\n",
                                {false, 0, 1, -1, {2}}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(series.size(), 3U);
    EXPECT_EQ(series[0].Id, "a");
    // YTitle comes from the header of the value column.
    EXPECT_EQ(series[0].YTitle, "Y");
    EXPECT_EQ(series[0].Rows,
              (std::vector<std::vector<std::string>>{{"1", "10"}, {"2", "11"}, {"3", "12"}}));
    // The row of four cells is left out, like the blank line.
    EXPECT_EQ(series[1].Rows, (std::vector<std::vector<std::string>>{{"1", "5"}, {"3", "8"}}));
    EXPECT_EQ(series[2].Id, "c");
    // Only the four-cell row counts as skipped; the blank line does not.
    EXPECT_EQ(skipped, 1);
}

TEST_F(PanelReaderTest, WideFormGivesOneSeriePerColumnWithTheKey) {
    std::string error;
    const auto series = ReadAll(
        "Month;Key;North;South\n1;01.2000;3;30\n2;02.2000;4;40\n"
        "3;03.2000;5;50\n",
        {true, -1, 0, 1, {2, 3}}, error);
    ASSERT_EQ(series.size(), 2U);
    EXPECT_EQ(series[1].Id, "South");
    // Wide-form rows hold the X, key and value cells, and the serie's id is its column header.
    EXPECT_EQ(series[1].Rows[2], (std::vector<std::string>{"3", "03.2000", "50"}));
}

// A line whose last value is missing ends with the separator: its cell is
// empty, and the row stays.
TEST_F(PanelReaderTest, AMissingLastValueKeepsItsRow) {
    std::string error;
    const auto series =
        ReadAll("Id;X;Y\na;1;10\na;2;\na;3;12\nb;1;\nb;2;6\n", {false, 0, 1, -1, {2}}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(series.size(), 2U);
    EXPECT_EQ(series[0].Rows,
              (std::vector<std::vector<std::string>>{{"1", "10"}, {"2", ""}, {"3", "12"}}));
    EXPECT_EQ(series[1].Rows, (std::vector<std::vector<std::string>>{{"1", ""}, {"2", "6"}}));
    EXPECT_EQ(skipped, 0);
}

// Without an X column each serie's rows are numbered from 1, in both forms.
TEST_F(PanelReaderTest, WithoutAnXColumnTheRowsAreNumbered) {
    std::string error;
    const auto wide = ReadAll("Key;North;South\n01.2000;3;30\n02.2000;4;40\n03.2000;5;50\n",
                              {true, -1, -1, 0, {1, 2}}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(wide.size(), 2U);
    EXPECT_EQ(wide[1].Rows,
              (std::vector<std::vector<std::string>>{
                  {"1", "01.2000", "30"}, {"2", "02.2000", "40"}, {"3", "03.2000", "50"}}));
    const auto long_ = ReadAll("Id;Y\na;10\na;11\nb;5\nb;6\nb;7\n", {false, 0, -1, -1, {1}}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(long_.size(), 2U);
    // b's rows are numbered 1 to 3 although b begins on the third data line, because numbering
    // restarts for each serie.
    EXPECT_EQ(long_[1].Rows,
              (std::vector<std::vector<std::string>>{{"1", "5"}, {"2", "6"}, {"3", "7"}}));
}

TEST_F(PanelReaderTest, SerieWhoseRowsAreApartIsRefusedBeforeAndWhileReading) {
    const std::string text = "Id;X;Y\na;1;1\na;2;2\nb;1;1\na;3;3\n";
    WriteFile(dir / "p.csv", text);
    TPanelReader reader(setup);
    std::string error;
    ASSERT_TRUE(reader.Open(File("p.csv"), error));
    ASSERT_TRUE(reader.Start({false, 0, 1, -1, {2}}, error));
    // CountSeries scans ahead and refuses the panel because a's rows resume after b.
    EXPECT_FALSE(reader.CountSeries(error));
    EXPECT_NE(error.find("\"a\" are not together"), std::string::npos) << error;
    // Read without the count, the serie is refused where its rows start again.
    std::vector<std::string> ids;
    while (auto serie = reader.Next()) ids.push_back(serie->Id);
    // Next gives a (its first two rows) and b, then stops when a comes back.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(reader.Error().find("\"a\""), std::string::npos);
}

// Sorted or not, a panel whose series are each together is counted; an id
// that comes back is refused whichever order came before it.
TEST_F(PanelReaderTest, CountOfSortedAndUnsortedPanels) {
    // "ccbba" and "cab" are counted because only adjacency matters, not order. In "bab", "abcb"
    // and "abca" the refused id is the one that returns.
    const struct {
        const char* ids;
        long long count;  // -1: refused
        const char* apart;
    } cases[] = {{"aabbc", 3, ""}, {"ccbba", 3, ""},  {"abcb", -1, "b"},
                 {"bab", -1, "b"}, {"abca", -1, "a"}, {"cab", 3, ""}};
    for (const auto& c : cases) {
        std::string text = "Id;X;Y\n";
        int x = 0;
        for (const char* id = c.ids; *id; ++id)
            text += std::string(1, *id) + ";" + std::to_string(++x) + ";1\n";
        WriteFile(dir / "p.csv", text);
        TPanelReader reader(setup);
        std::string error;
        ASSERT_TRUE(reader.Open(File("p.csv"), error)) << c.ids << ": " << error;
        ASSERT_TRUE(reader.Start({false, 0, 1, -1, {2}}, error)) << c.ids << ": " << error;
        const auto count = reader.CountSeries(error);
        EXPECT_EQ(count.value_or(-1), c.count) << c.ids;
        if (c.count < 0) {
            EXPECT_NE(error.find("\"" + std::string(c.apart) + "\" are not together"),
                      std::string::npos)
                << c.ids << ": " << error;
        }
        // A counted panel is read to its end without an error.
        long long read = 0;
        while (count && reader.Next()) ++read;
        if (count) {
            EXPECT_EQ(read, c.count) << c.ids;
        }
        // After a refused count Next is never called, so Error stays empty: CountSeries reports
        // only through its error argument.
        EXPECT_EQ(reader.Error(), "") << c.ids;
    }
}

TEST_F(PanelReaderTest, StreamedFileKeepsSeriesAcrossChunksAndQuotedLineEnds) {
    // More lines than one chunk, a quoted id with a line end in the middle.
    std::string text = "Id,X,Y\n";
    // 3000 lines per serie, 9000 in all, so series cross chunk boundaries. The middle serie's
    // quoted id holds a line break that must not end the line.
    const int count = 3000;
    for (int s = 0; s < 3; ++s)
        for (int i = 1; i <= count; ++i)
            text += (s == 1 ? std::string("\"two\nlines\"") : "s" + std::to_string(s)) + "," +
                    std::to_string(i) + "," + std::to_string(i * 2) + "\n";
    std::string error;
    const auto series = ReadAll(text, {false, 0, 1, -1, {2}}, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(series.size(), 3U);
    EXPECT_EQ(series[1].Id, "two\nlines");
    for (const auto& serie : series) {
        ASSERT_EQ(serie.Rows.size(), static_cast<size_t>(count)) << serie.Id;
        EXPECT_EQ(serie.Rows.back(), (std::vector<std::string>{"3000", "6000"}));
    }
}

TEST_F(PanelReaderTest, ColumnsThatDoNotFitAreRefused) {
    WriteFile(dir / "p.csv", "Id;X;Y\na;1;1\na;2;2\na;3;3\n");
    TPanelReader reader(setup);
    std::string error;
    ASSERT_TRUE(reader.Open(File("p.csv"), error));
    // Refused in turn: X on the id column, a value column on the id column, a value column past
    // the last of three, and a wide layout with no value columns.
    for (const TPanelColumns& columns :
         {TPanelColumns{false, 0, 0, -1, {2}}, TPanelColumns{false, 0, 1, -1, {0}},
          TPanelColumns{false, 0, 1, -1, {3}}, TPanelColumns{true, -1, 1, -1, {}}}) {
        error.clear();
        // The same opened reader is started again after each refusal.
        EXPECT_FALSE(reader.Start(columns, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PanelReaderTest, FileOfAnotherKindIsRefused) {
    std::string error;
    // The content is valid CSV, so it is the .json name alone that gets the file refused.
    ReadAll("Id;X;Y\n", {false, 0, 1, -1, {2}}, error, "p.json");
    EXPECT_NE(error.find("is not a text or spreadsheet file"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
