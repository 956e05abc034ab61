/*
 * Checks that key dates are read in three written forms and written back in the form they came in,
 * then that each period length gives a season and cycle, steps a date on, and tells whether one
 * date follows another.
 */
#include "base/seasonal_date.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono;

TEST(SeasonalDate, ParsesTheThreeFormsAndRefusesOthers) {
    const struct {
        const char* text;
        bool valid;
        std::string written;  // the parsed date written back in its form
    } cases[] = {
        {"1939-04-30", true, "1939-04-30"},
        {" 2024-02-29T10:00 ", true, "2024-02-29"},
        {"1.4.1939", true, "1.4.1939"},
        {"01/04/1939", true, "01/04/1939"},
        {"2023-02-29", false, ""},
        {"31.4.1939", false, ""},
        {"1939/04/30", false, ""},
        {"1.4-1939", false, ""},
        {"x", false, ""},
    };
    // Only valid dates are written back: a time after the ISO date is dropped, and the dotted and
    // slashed forms keep their own padding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = ParseKeyDate(c.text);
        ASSERT_EQ(date.has_value(), c.valid);
        if (date) {
            EXPECT_EQ(FormatKeyDate(*date), c.written);
        }
    }
}

// The cases show month ends kept as month ends: 31.1.2001 steps to 28.2.2001 and on to 30.4.2001,
// and 2001-11-30 three months on is 2002-02-28, then 2002-08-31.
TEST(SeasonalDate, SeasonsStepsAndContinuation) {
    const struct {
        const char* from;
        int periodLength;
        TSeasonAndCycle season;
        const char* next;   // one step on
        const char* third;  // three steps on
    } cases[] = {
        {"1920-06-15", 4, {6, 1920}, "1920-07-15", "1920-09-15"},
        {"31.1.2001", 4, {1, 2001}, "28.2.2001", "30.4.2001"},
        {"2001-11-30", 5, {4, 2001}, "2002-02-28", "2002-08-31"},
        {"2001-12-31", 6, {52, 2001}, "2002-01-07", "2002-01-21"},
        {"2024-02-04", 7, {7, 2821}, "2024-02-05", "2024-02-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const TKeyDate date = *ParseKeyDate(c.from);
        EXPECT_EQ(DateSeasonAndCycle(date.date, c.periodLength), c.season);
        const TKeyDate next = AdvanceKeyDate(date, c.periodLength, 1);
        EXPECT_EQ(FormatKeyDate(next), c.next);
        // A date follows only the one step before it: not the later date, nor itself.
        EXPECT_TRUE(DateFollows(date.date, next.date, c.periodLength));
        EXPECT_FALSE(DateFollows(next.date, date.date, c.periodLength));
        EXPECT_FALSE(DateFollows(date.date, date.date, c.periodLength));
        EXPECT_EQ(FormatKeyDate(AdvanceKeyDate(date, c.periodLength, 3)), c.third);
    }
    // A period length of 0 gives no season at all.
    EXPECT_FALSE(DateSeasonAndCycle(year_month_day{year(2001), January, day(1)}, 0));
}

}  // namespace
}  // namespace qv
