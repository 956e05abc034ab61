/*
 * Tests a frequency table that counts occurrences either per distinct value, in order of first
 * occurrence, or per class with from/to bounds. The Count helper adds values one at a time,
 * turning NaN into the null value. Runs added through AddOccurrences can then be compared item by
 * item with the same values added singly. The tests also cover the most frequent item, ties, equal
 * counts and the rejection of an unset value.
 */
#include "stat/frequencies.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/errors.h"

namespace qv {
namespace {

TFrequencies Count(std::initializer_list<double> values) {
    TFrequencies f;
    // NaN becomes kNull before it is added, so nulls are gathered into one distinct item rather
    // than treated as a number.
    for (double x : values) f.AddOccurrence(std::isnan(x) ? kNull : Value(x));
    return f;
}

TEST(Frequencies, CountsDistinctValuesInOrderOfFirstOccurrence) {
    TFrequencies f = Count({3, 1, 3, NAN, 1, 3, NAN, -0.0, 0});
    f.AddOccurrence(Value::Text(";"));
    f.AddOccurrence(Value::Text(";"));
    ASSERT_EQ(f.Count(), 5);
    EXPECT_EQ(f[0].Value, Value(3));
    EXPECT_EQ(f[0].Occurrences, 3);
    EXPECT_EQ(f[1].Value, Value(1));
    EXPECT_EQ(f[1].Occurrences, 2);
    EXPECT_TRUE(f[2].Value.IsNull());
    EXPECT_EQ(f[2].Occurrences, 2);
    EXPECT_EQ(f[3].Value, Value(0));  // -0 and 0 are equal numbers
    EXPECT_EQ(f[3].Occurrences, 2);
    EXPECT_EQ(f[4].Value, Value::Text(";"));
    EXPECT_EQ(f[4].Occurrences, 2);
    // The total is the nine numeric entries, nulls included, plus the two texts.
    EXPECT_EQ(f.GetTotalOccurrences(), 11);
    // A value's item has null bounds.
    EXPECT_TRUE(f[0].From.IsNull());
    EXPECT_TRUE(f[0].To.IsNull());
    // A default-constructed Value is unset, and adding it throws instead of being counted.
    EXPECT_THROW(f.AddOccurrence(Value()), EUnsetValueError);
}

TEST(Frequencies, RunsOfOccurrencesCountAsSingleOnes) {
    TFrequencies runs;
    runs.AddOccurrences(Value(3), 2);
    runs.AddOccurrences(kNull, 1);
    runs.AddOccurrences(Value(1), 4);
    runs.AddOccurrences(Value(3), 1);
    const TFrequencies single = Count({3, 3, NAN, 1, 1, 1, 1, 3});
    ASSERT_EQ(runs.Count(), single.Count());
    for (int i = 0; i < runs.Count(); ++i) {
        EXPECT_EQ(runs[i].Value, single[i].Value) << i;
        EXPECT_EQ(runs[i].Occurrences, single[i].Occurrences) << i;
    }
    // The value 3 reaches three occurrences through two separate runs, but 1 has four, so 1 is the
    // most frequent.
    EXPECT_EQ(runs.GetMostFrequent()->Value, Value(1));
}

TEST(Frequencies, MostFrequentAndEqualCounts) {
    TFrequencies empty;
    EXPECT_EQ(empty.GetMostFrequent(), nullptr);
    // On an empty table both equality checks report false rather than a vacuous true.
    EXPECT_FALSE(empty.AllOccurrencesEqual());
    EXPECT_FALSE(empty.AllOccurrencesEqualTo(0));
    EXPECT_EQ(empty.GetTotalOccurrences(), 0);

    const TFrequencies tie = Count({5, 7, 7, 5, 9});
    ASSERT_NE(tie.GetMostFrequent(), nullptr);
    // Both 5 and 7 occur twice, and the tie goes to the item seen first.
    EXPECT_EQ(tie.GetMostFrequent()->Value, Value(5));  // the earlier of the two
    EXPECT_FALSE(tie.AllOccurrencesEqual());

    const TFrequencies even = Count({1, 2, 2, 1});
    EXPECT_TRUE(even.AllOccurrencesEqual());
    EXPECT_TRUE(even.AllOccurrencesEqualTo(2));
    EXPECT_FALSE(even.AllOccurrencesEqualTo(1));
}

TEST(Frequencies, Classes) {
    TFrequencies classes;
    classes.AddToClass(0.0, 1.0, 2);
    classes.AddToClass(1.0, 2.0, 1);
    // The same bounds again add to the existing class (2 + 3 = 5) instead of creating a new one.
    classes.AddToClass(0.0, 1.0, 3);
    ASSERT_EQ(classes.Count(), 2);
    EXPECT_EQ(classes[0].From, Value(0));
    EXPECT_EQ(classes[0].To, Value(1));
    EXPECT_EQ(classes[0].Occurrences, 5);
    EXPECT_TRUE(classes[0].Value.IsNull());
    EXPECT_EQ(classes[1].Occurrences, 1);
    // Equal bounds in the other order are another class.
    classes.AddToClass(1.0, 0.0, 1);
    EXPECT_EQ(classes.Count(), 3);
}

}  // namespace
}  // namespace qv
