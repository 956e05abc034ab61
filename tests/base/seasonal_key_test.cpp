#include "base/seasonal_key.h"

#include <string>

#include <gtest/gtest.h>

namespace qv {
namespace {

using F = TSeasonalField;

TEST(SeasonalKey, MaskValidation) {
    for (const char* mask : {"m/y", "q/y", "Q-Y", "y.m.d", " d;m,y "})
        EXPECT_TRUE(ValidateSeasonalMask(mask)) << mask;
    // Month twice, a field twice in another case, a blank as separator, an
    // unknown separator or letter, nothing.
    for (const char* mask : {"m/m/y", "M/m", "m y", "q:y", "w/y", "", "   "})
        EXPECT_FALSE(ValidateSeasonalMask(mask)) << mask;
}

TEST(SeasonalKey, FieldPositionsAndValues) {
    EXPECT_EQ(MaskFieldIndex(F::Year, "y.m"), 0);
    EXPECT_EQ(MaskFieldIndex(F::Month, "y.m"), 1);
    EXPECT_EQ(MaskFieldIndex(F::Year, "d/m/y"), 2);
    EXPECT_EQ(MaskFieldIndex(F::Month, "q/y"), -1);

    const struct {
        const char* mask;
        const char* key;
        F field;
        int value;
    } cases[] = {
        {"m/y", "12/2005", F::Month, 12},
        {"m/y", "12/2005", F::Year, 2005},
        {"y.m", "2005.10", F::Month, 10},
        {"y.m", "2005.10", F::Year, 2005},
        {"d.m.y", "31.12.2005", F::Day, 31},
        {"q/y", "2-2005", F::Year, 2005},      // any separator divides a key
        {"q/y", " 2 / 2005 ", F::Quarter, 2},  // blanks around a field
        {"q/y", "02/2005", F::Quarter, 2},
        {"q/y", "2/2005/7", F::Year, 2005},  // fields the mask does not name are not read
        {"m/y", "x/2005", F::Month, -1},
        {"m/y", "12", F::Year, -1},   // the key has no such position
        {"m/y", "12/", F::Year, -1},  // empty field
        {"m//y", "12/2005", F::Year, -1},
        {"q/y", "+2/2005", F::Quarter, -1},
        {"q/y", "2.5/2005", F::Quarter, 2},     // "." separates: the quarter is "2"
        {"q/y", "2/99999999999", F::Year, -1},  // too large
        {"q/y", "2/2005", F::Month, -1},        // the mask has no month
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractKeyField(c.field, c.key, c.mask), c.value)
            << c.mask << " " << c.key << " field " << static_cast<int>(c.field);
        // Every field at once, the mask's places found beforehand.
        const TPerSeasonalField fields = ExtractKeyFields(c.key, MaskFieldPlaces(c.mask));
        EXPECT_EQ(fields[static_cast<size_t>(c.field)], c.value)
            << c.mask << " " << c.key << " field " << static_cast<int>(c.field);
    }
    EXPECT_EQ(MaskFieldPlaces("y.m"), (TPerSeasonalField{-1, -1, 1, 0}));
}

TEST(SeasonalKey, KeyMatchesMask) {
    EXPECT_TRUE(KeyMatchesMask("12/2005", "m/y"));
    EXPECT_TRUE(KeyMatchesMask("1.2.2005", "D.M.Y"));
    EXPECT_FALSE(KeyMatchesMask("x/2005", "m/y"));
    EXPECT_FALSE(KeyMatchesMask("2005", "q/y"));
    EXPECT_FALSE(KeyMatchesMask("2/2/2005", "m/m/y"));  // the mask itself is rejected
    // For a valid mask the same is told by the fields read at once.
    const auto read = [](const char* key, const char* mask) {
        const TPerSeasonalField places = MaskFieldPlaces(mask);
        return KeyFieldsRead(ExtractKeyFields(key, places), places);
    };
    EXPECT_TRUE(read("12/2005", "m/y"));
    EXPECT_TRUE(read("1.2.2005", "D.M.Y"));
    EXPECT_TRUE(read("2/2005/7", "q/y"));
    EXPECT_FALSE(read("x/2005", "m/y"));
    EXPECT_FALSE(read("2005", "q/y"));
    EXPECT_FALSE(read("12/", "m/y"));
}

TEST(SeasonalKey, PeriodAndSeason) {
    EXPECT_EQ(SeasonalPeriod(0), 12);
    EXPECT_EQ(SeasonalPeriod(1), 3);
    EXPECT_EQ(SeasonalPeriod(2), 4);
    EXPECT_EQ(SeasonalPeriod(3), 0);
    EXPECT_EQ(SeasonalPeriod(-1), 0);

    EXPECT_EQ(SeasonAndCycle("3/2005", "m/y", 0), (TSeasonAndCycle{3, 2005}));
    EXPECT_EQ(SeasonAndCycle("2005.10", "y.m", 0), (TSeasonAndCycle{10, 2005}));
    EXPECT_EQ(SeasonAndCycle("2/2005", "q/y", 2), (TSeasonAndCycle{2, 2005}));

    // Month by quarter: the season is the month's place in its quarter and the
    // cycle the quarter, so seasons run 1 … 3.
    const int place[] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    for (int month = 1; month <= 12; ++month) {
        const int quarter = (month - 1) / 3 + 1;
        const std::string key = std::to_string(month) + "/" + std::to_string(quarter);
        EXPECT_EQ(SeasonAndCycle(key, "m/q", 1), (TSeasonAndCycle{place[month - 1], quarter}))
            << key;
    }
    EXPECT_FALSE(SeasonAndCycle("11/2005", "m/y", 1));  // no quarter in the mask

    // Fields that cannot be read, seasons outside the period, unknown lengths.
    EXPECT_FALSE(SeasonAndCycle("x/2005", "m/y", 0));
    EXPECT_FALSE(SeasonAndCycle("13/2005", "m/y", 0));
    EXPECT_FALSE(SeasonAndCycle("0/2005", "m/y", 0));
    EXPECT_FALSE(SeasonAndCycle("5/2005", "q/y", 2));
    EXPECT_FALSE(SeasonAndCycle("2/2005", "q/y", 3));
    EXPECT_FALSE(SeasonAndCycle("2/2005", "m/y", 2));  // period "Quarter" needs a quarter
}

TEST(SeasonalKey, PeriodsOfTheNewCodes) {
    EXPECT_EQ(SeasonalPeriod(3, 12), 12);
    EXPECT_EQ(SeasonalPeriod(3, 1), 0);
    EXPECT_EQ(SeasonalPeriod(3, 367), 0);
    EXPECT_EQ(SeasonalPeriod(0, 5), 12);  // the frequency serves period length 3 only
    const int periods[] = {12, 4, 52, 7};
    for (int code = 4; code <= 7; ++code) EXPECT_EQ(SeasonalPeriod(code), periods[code - 4]);
    EXPECT_EQ(SeasonalPeriod(8), 0);
}

// The season after another, and a key written that many seasons on.
TEST(SeasonalKey, FollowingSeasonsAndContinuedKeys) {
    EXPECT_TRUE(FollowsSeason({12, 1920}, {1, 1921}, 12, 0));
    EXPECT_TRUE(FollowsSeason({5, 1920}, {6, 1920}, 12, 0));
    EXPECT_FALSE(FollowsSeason({5, 1920}, {7, 1920}, 12, 0));
    EXPECT_FALSE(FollowsSeason({5, 1920}, {6, 1921}, 12, 0));
    EXPECT_FALSE(FollowsSeason({12, 1920}, {1, 1922}, 12, 0));
    EXPECT_TRUE(FollowsSeason({3, 4}, {1, 1}, 3, 1));  // quarter 4 is followed by quarter 1
    EXPECT_FALSE(FollowsSeason({3, 4}, {1, 1}, 3, 0));
    EXPECT_EQ(AdvanceSeason({11, 1920}, 3, 12), (TSeasonAndCycle{2, 1921}));
    EXPECT_EQ(AdvanceSeason({2, 1}, 0, 3), (TSeasonAndCycle{2, 1}));

    const struct {
        const char* key;
        const char* mask;
        int periodLength, steps;
        std::optional<std::string> expected;
    } cases[] = {
        {"04.1939", "m.y", 0, 1, "05.1939"},         {"4.1939", "m.y", 0, 9, "1.1940"},
        {"1939-09", "y-m", 0, 28, "1942-01"},        {"4/2005", "q/y", 2, 1, "1/2006"},
        {"2005;3", "y;q", 2, 6, "2007;1"},           {"12/4/2005", "m/q/y", 1, 1, "1/1/2006"},
        {"15.04.1939", "d.m.y", 0, 1, "15.05.1939"}, {"x/2005", "m/y", 0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AdvanceSeasonalKey(c.key, c.mask, c.periodLength, c.steps), c.expected);
    }
    // Keys of a zero-padded series keep two digits after a two-digit month.
    EXPECT_EQ(AdvanceSeasonalKey("12.1939", "m.y", 0, 1, true), "01.1940");
    EXPECT_TRUE(HasZeroPaddedField("06.1920"));
    EXPECT_TRUE(HasZeroPaddedField("2005-03"));
    EXPECT_FALSE(HasZeroPaddedField("10.1920"));
}

}  // namespace
}  // namespace qv
