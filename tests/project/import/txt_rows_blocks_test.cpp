// Lines enough for several blocks on the task threads read, checked and typed
// exactly as on one thread.

#include <string>
#include <vector>

#include "base/task_pool.h"
#include "project/import/txt_rows_fixture.h"

namespace qv {
namespace {

class TxtRowsBlocks : public TTxtRowsTest {};

constexpr size_t kLines = 20'000;

// "Index;Period;Value;Note" and kLines rows "i;mm.yyyy;i,5;n"; every 997th
// row has a blank line and a rule line before it, every 1,999th a note quoted
// over two lines; `late` (1-based row, 0: none) is put in place of its row.
std::vector<std::string> MonthlyLines(size_t lateRow, const std::string& late) {
    std::vector<std::string> lines = {"Index;Period;Value;Note"};
    for (size_t i = 1; i <= kLines; ++i) {
        if (i % 997 == 0) lines.insert(lines.end(), {"", "-----"});
        const std::string head = std::to_string(i) + ";" + std::to_string(i % 12 + 10) + "." +
                                 std::to_string(2000 + i / 12) + ";" + std::to_string(i) + ",5;";
        if (i == lateRow) {
            lines.push_back(late);
        } else if (i % 1999 == 0) {
            lines.push_back(head + "\"two");
            lines.push_back("lines\"");
        } else {
            lines.push_back(head + "n");
        }
    }
    return lines;
}

struct TLoaded {
    TCells cells;
    std::vector<std::string> titles;
    std::vector<std::string> skipped;
    std::vector<TColumnType> types;
    std::vector<std::string> texts;  // the rows' texts as read
};

TLoaded Load(const TSetup& setup, const std::vector<std::string>& lines, int threads) {
    SetTaskThreadCount(threads);
    TTxtRows rows(setup);
    rows.Separator = ";";
    rows.Delimiter = "\"";
    rows.FirstRowAreNames = true;
    rows.SkipEmptyLines = false;
    TRecordingMessageSink messages;
    EXPECT_TRUE(rows.LoadFromLines(lines, messages));
    EXPECT_TRUE(rows.Check(false, true));
    EXPECT_TRUE(messages.Entries().empty());
    TLoaded loaded{CellsOf(rows), rows.Titles, SkippedOf(rows), TypesOf(rows), {}};
    for (const TTxtRow& row : rows.Rows) {
        loaded.texts.push_back(row.Text);
        for (size_t c = 0; c < row.Columns.size(); ++c)
            EXPECT_EQ(row.Columns[c].ColumnType, loaded.types.at(c));
    }
    return loaded;
}

TEST_F(TxtRowsBlocks, SameTableOnOneOrMoreThreads) {
    struct TCase {
        const char* name;
        size_t lateRow;
        std::string late;
        TColumnType valueType;
        std::string firstValue;  // the third cell of the first row after the check
        std::string lateSkipped;
    };
    const std::vector<TCase> cases = {
        {"numbers get the decimal point everywhere", 0, "", TColumnType::Number, "1.5", ""},
        {"a text cell in the last block keeps every cell as read", 19'990, "19990;20.3665;n/a;n",
         TColumnType::Text, "1,5", ""},
        {"a row of another column count in the last block", 19'990, "19990;20.3665;1,5",
         TColumnType::Number, "1.5",
         "19990;20.3665;1,5 -> Different column count (3). Default column count is 4."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = MonthlyLines(c.lateRow, c.late);
        const TLoaded serial = Load(setup, lines, 1);
        ASSERT_EQ(serial.types, (std::vector<TColumnType>{TColumnType::Number, TColumnType::Number,
                                                          c.valueType, TColumnType::Text}));
        EXPECT_EQ(serial.cells.front().at(2), c.firstValue);
        EXPECT_EQ(serial.titles, (std::vector<std::string>{"Index", "Period", "Value", "Note"}));
        // Quoted over a line end: one row, its text both lines.
        EXPECT_EQ(serial.cells.at(1998).at(3), "two\nlines");
        EXPECT_EQ(serial.texts.at(1998), "1999;17.2166;1999,5;\"two\nlines\"");
        // The rule lines as read, the other column count and the titles as
        // checked, then the blank rows, found last to first.
        std::vector<std::string> skipped(kLines / 997, "----- -> Equivalent characters in row.");
        if (!c.lateSkipped.empty()) skipped.push_back(c.lateSkipped);
        skipped.push_back("Index;Period;Value;Note -> First row with columns caption (deleted).");
        skipped.insert(skipped.end(), kLines / 997, " -> Empty row.");
        EXPECT_EQ(serial.skipped, skipped);
        EXPECT_EQ(serial.cells.size(), c.lateSkipped.empty() ? kLines : kLines - 1);
        for (int threads : {2, 3}) {
            const TLoaded blocks = Load(setup, lines, threads);
            EXPECT_EQ(blocks.cells, serial.cells) << threads;
            EXPECT_EQ(blocks.titles, serial.titles) << threads;
            EXPECT_EQ(blocks.skipped, serial.skipped) << threads;
            EXPECT_EQ(blocks.types, serial.types) << threads;
            EXPECT_EQ(blocks.texts, serial.texts) << threads;
        }
    }
}

}  // namespace
}  // namespace qv
