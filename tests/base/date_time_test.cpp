/*
 * Tests FormatDateTime and ParseDateTime on TDateTime, which holds a UTC instant and a local
 * offset in minutes. The tests cover which written form each moment gets, which texts parse to
 * which moment, which texts are refused, and that writing and reading back agree.
 */
#include "base/date_time.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono;

// The moment with the given UTC fields and local offset.
TDateTime Moment(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0,
                 int offsetMinutes = 0) {
    // The fields are UTC, and the offset is stored without shifting the instant.
    TDateTime t;
    t.utc = sys_days(year_month_day(year(y), month(mo), day(d))) + hours(h) + minutes(mi) +
            seconds(s) + milliseconds(ms);
    t.offsetMinutes = offsetMinutes;
    return t;
}

// A moment whose local time is exactly midnight is written as the date alone. For example, 23:00
// UTC with a +60 offset gives "2024-03-01". Any other moment is written in full with milliseconds,
// using Z for offset zero and ±hh:mm otherwise. So 05:00 UTC at -330 becomes 23:30 the day before
// with "-05:30", and an offset of -1 becomes "-00:01".
TEST(DateTime, FormatForms) {
    const struct {
        TDateTime moment;
        const char* text;
    } cases[] = {
        {TDateTime{}, "1970-01-01"},
        {Moment(2024, 2, 29), "2024-02-29"},                   // leap day, midnight: date alone
        {Moment(2024, 2, 29, 23, 0, 0, 0, 60), "2024-03-01"},  // local midnight
        {Moment(2024, 1, 1, 0, 0, 0, 1), "2024-01-01T00:00:00.001Z"},  // one ms past midnight
        {Moment(1999, 12, 31, 23, 59, 59, 999), "1999-12-31T23:59:59.999Z"},
        {Moment(1969, 12, 31, 23, 59, 59, 999), "1969-12-31T23:59:59.999Z"},  // before 1970
        {Moment(2024, 12, 31, 23, 30, 0, 0, 60), "2025-01-01T00:30:00.000+01:00"},
        {Moment(2025, 1, 1, 5, 0, 0, 0, -330), "2024-12-31T23:30:00.000-05:30"},
        {Moment(2024, 2, 28, 12, 0, 0, 0, 14 * 60), "2024-02-29T02:00:00.000+14:00"},
        {Moment(2024, 1, 1, 12, 0, 0, 0, -1), "2024-01-01T11:59:00.000-00:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.moment), c.text) << c.text;
}

// The offset is subtracted from the written local time to get UTC. For example, 10:05:07.125+01:00
// gives 09:05:07.125 UTC with offset 60, and 01:00 on 1 March at +23:59 gives 01:01 UTC on 29
// February. A date alone, a missing offset and "-00:00" all give offset zero.
TEST(DateTime, ParseValidForms) {
    const struct {
        const char* text;
        TDateTime moment;
    } cases[] = {
        {"2024-02-29", Moment(2024, 2, 29)},
        {"2000-02-29", Moment(2000, 2, 29)},  // a century divisible by 400 leaps
        {"0000-01-01", Moment(0, 1, 1)},
        {"9999-12-31T23:59:59.999Z", Moment(9999, 12, 31, 23, 59, 59, 999)},
        {"1999-12-31T23:59:59Z", Moment(1999, 12, 31, 23, 59, 59)},  // milliseconds optional
        {"2024-01-01T10:00:00", Moment(2024, 1, 1, 10)},             // no offset: UTC
        {"2024-01-01T10:00:00-00:00", Moment(2024, 1, 1, 10)},
        {"2026-12-13T10:05:07.125+01:00", Moment(2026, 12, 13, 9, 5, 7, 125, 60)},
        {"2025-01-01T00:30:00.000+01:00", Moment(2024, 12, 31, 23, 30, 0, 0, 60)},
        {"2024-12-31T23:30:00-05:30", Moment(2025, 1, 1, 5, 0, 0, 0, -330)},
        {"2024-03-01T01:00:00+23:59", Moment(2024, 2, 29, 1, 1, 0, 0, 23 * 60 + 59)},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDateTime(c.text), c.moment) << c.text;
}

TEST(DateTime, ParseRefusesMalformedTexts) {
    // The refused texts pin the grammar down. Fields must have their exact widths, and dates must
    // exist, so 1900 has no 29 February. Surrounding spaces are refused, as are a lowercase t or
    // z, and a Z after a date alone. Milliseconds, when present, must have exactly three digits.
    // Offsets must have the form ±hh:mm with hours below 24 and minutes below 60.
    for (const char* bad : {"",
                            "2024",
                            "2024-01",
                            "2024-02-30",
                            "2023-02-29",
                            "1900-02-29",
                            "2024-13-01",
                            "2024-00-10",
                            "2024-01-00",
                            "2024-04-31",
                            "2024-1-01",
                            "24-01-01",
                            "-2024-01-01",
                            "2024/01/01",
                            " 2024-01-01",
                            "2024-01-01 ",
                            "2024-01-01Z",
                            "2024-01-01 10:00:00",
                            "2024-01-01t10:00:00",
                            "2024-01-01T",
                            "2024-01-01T10:00",
                            "2024-01-01T1:00:00",
                            "2024-01-01T24:00:00",
                            "2024-01-01T23:60:00",
                            "2024-01-01T23:59:60",
                            "2024-01-01T10:00:00.",
                            "2024-01-01T10:00:00.1",
                            "2024-01-01T10:00:00.1234",
                            "2024-01-01T10:00:00z",
                            "2024-01-01T10:00:00Z ",
                            "2024-01-01T10:00:00+0100",
                            "2024-01-01T10:00:00+01",
                            "2024-01-01T10:00:00+24:00",
                            "2024-01-01T10:00:00+01:60",
                            "2024-01-01T10:00:00Z+01:00"})
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
}

// Every written form reads back as the same moment, except the date alone,
// which carries no offset and so reads back only when the offset is zero.
TEST(DateTime, RoundTrips) {
    // Moments in every written form are included: date alone, Z, positive and negative offsets,
    // and one before 1970.
    for (const TDateTime& moment :
         {TDateTime{}, Moment(2024, 2, 29), Moment(2024, 2, 29, 0, 0, 0, 1, 60),
          Moment(1969, 12, 31, 23, 59, 59, 999), Moment(2024, 12, 31, 23, 30, 0, 0, 60),
          Moment(2025, 1, 1, 5, 0, 0, 0, -330), Moment(2024, 1, 1, 12, 0, 0, 0, -1)})
        EXPECT_EQ(ParseDateTime(FormatDateTime(moment)), moment) << FormatDateTime(moment);
    // Going the other way, each text must be written back exactly as it was read.
    for (const char* text : {"2024-02-29", "2024-01-01T00:00:00.001Z",
                             "2025-01-01T00:30:00.000+01:00", "2024-12-31T23:30:00.000-05:30"}) {
        const auto moment = ParseDateTime(text);
        ASSERT_TRUE(moment) << text;
        EXPECT_EQ(FormatDateTime(*moment), text);
    }
}

}  // namespace
}  // namespace qv
