// Tables long enough for several blocks on the task threads checked and made
// into a time serie exactly as on one thread.

#include <string>
#include <vector>

#include "base/task_pool.h"
#include "project/import/txt_rows_fixture.h"
#include "project/time_serie_from_rows.h"
#include "project/time_serie_input.h"
#include "series/time_series.h"

namespace qv {
namespace {

class SerieBlocks : public TTxtRowsTest {};

// Rows 100 and 10 lie in the first block; rows 19'000, 19'500 and 19'900 lie in the last, as the
// case names say.
constexpr int kRows = 20'000;

// Rows "i;y;m.yyyy" of kRows months from 1.2000, `changed` put in place of
// the given rows' cells.
TTxtRows MonthlyRows(const TSetup& setup, const std::vector<std::pair<int, TCells>>& changed) {
    // Row i gets X i + 1, Y (i % 7).25 and a key for month i % 12 + 1 of year 2000 + i / 12; e.g.
    // i = 15'000 gives "1.3250", which the first faulty case replaces with "x.3250".
    TCells cells;
    for (int i = 0; i < kRows; ++i)
        cells.push_back({std::to_string(i + 1), std::to_string(i % 7) + ".25",
                         std::to_string(i % 12 + 1) + "." + std::to_string(2000 + i / 12)});
    // Only the first row of each replacement TCells is used.
    for (const auto& [row, replaced] : changed) cells[static_cast<size_t>(row)] = replaced.front();
    TTxtRows rows = RowsOf(setup, cells, TColumnType::Number);
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    rows.SeasonalSupport = true;
    rows.XSeasonalColumn = 2;
    rows.SeasonalMask = "m.y";
    // The enum value is stored as the byte the rows keep for the period length.
    rows.SeasonalPeriodLength = static_cast<std::uint8_t>(TSeasonalPeriodLength::MonthByYear);
    return rows;
}

TEST_F(SerieBlocks, TheFirstFaultyKeyIsReported) {
    const std::string badMask =
        "Column values is not possible transfer to Seasonal with this specified mask:\r";
    const std::string notSame = "Seasonal period values have not same frequency.";
    struct TCase {
        const char* name;
        std::vector<std::pair<int, TCells>> changed;
        std::vector<std::string> messages;
    };
    // Each faulty case holds one fault early in row order and possibly another later. The expected
    // single message is always the earlier fault, whichever block meets which fault. For example,
    // 9'000 set to "2.2750" jumps a month before row 15'000's unreadable key, so the gap message
    // wins.
    const std::vector<TCase> cases = {
        {"every key runs on", {}, {}},
        {"an unreadable key before a gap",
         {{15'000, {{"15001", "1", "x.3250"}}}, {18'000, {{"18001", "1", "2.3500"}}}},
         {badMask + "Value = x.3250\rMask = m.y"}},
        {"a gap before an unreadable key",
         {{9'000, {{"9001", "1", "2.2750"}}}, {15'000, {{"15001", "1", "x.3250"}}}},
         {notSame}},
        {"a month out of range in the last block",
         {{19'500, {{"19501", "1", "13.3625"}}}},
         {"Season number is not in range 1..12.\rValue = 13.3625."}},
        {"unreadable keys in the first and the last block",
         {{100, {{"101", "1", "5."}}}, {19'900, {{"19901", "1", "y.3658"}}}},
         {badMask + "Value = 5.\rMask = m.y"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTxtRows rows = MonthlyRows(setup, c.changed);
        for (int threads : {1, 2, 3}) {
            SetTaskThreadCount(threads);
            TRecordingMessageSink said;
            // The check returns true exactly when no message is expected. Two faulty blocks still
            // yield one error text.
            EXPECT_EQ(CheckSeasonalValues(rows, said), c.messages.empty()) << threads;
            EXPECT_EQ(said.Texts(TMessageKind::Error), c.messages) << threads;
        }
    }
}

// The serie's numbers and nulls, "n" for a null.
std::vector<std::string> ItemsOf(const TVariable& v) {
    std::vector<std::string> items;
    for (int i = 0; i < v.Count(); ++i)
        items.push_back(v.IsNull(i) ? "n" : std::to_string(v.GetNumber(i)));
    return items;
}

TEST_F(SerieBlocks, SameSerieOnOneOrMoreThreads) {
    // A value left empty in the last block (a null), an X between two whole
    // numbers and a value with a decimal comma in the first.
    const TTxtRows read = MonthlyRows(
        setup, {{19'000, {{"19001", "", "5.3583"}}}, {10, {{"10.5", "3,5", "11.2000"}}}});
    std::vector<std::vector<std::string>> serial;
    for (int threads : {1, 2, 3}) {
        SetTaskThreadCount(threads);
        // Each thread count starts from a copy of the same read rows; the one-thread result
        // becomes the reference the others must equal.
        TTxtRows rows = read;
        TTimeSeries series(setup, messages);
        TTimeSerie* root = CreateTimeSerieFromRows(series, rows);
        ASSERT_NE(root, nullptr) << threads;
        const std::vector<std::vector<std::string>> items = {
            ItemsOf(*root->XValues), ItemsOf(*root->Weights), ItemsOf(root->DataSeries[0].Values),
            ItemsOf(*root->SeasonIndexes), ItemsOf(*root->SeasonCycles)};
        if (threads == 1) {
            serial = items;
            // Row 10's X "10.5" falls between rows 9 and 11, and its Y "3,5" is read with the
            // comma as decimal mark.
            EXPECT_EQ(items[0].at(9), "10.000000");
            EXPECT_EQ(items[0].at(10), "10.500000");
            EXPECT_EQ(items[2].at(10), "3.500000");
            // Row 19'000 keeps weight 1 although its Y is null; its key "5.3583" gives season 5 of
            // cycle 3583.
            EXPECT_EQ(items[2].at(19'000), "n");
            EXPECT_EQ(items[1].at(19'000), "1.000000");
            EXPECT_EQ(items[3].at(19'000), "5.000000");
            EXPECT_EQ(items[4].at(19'000), "3583.000000");
            EXPECT_EQ(root->SeasonalKeys->GetValue(19'000).AsText(), "5.3583");
        }
        EXPECT_EQ(items, serial) << threads;
    }
    EXPECT_TRUE(messages.Entries().empty());
}

}  // namespace
}  // namespace qv
