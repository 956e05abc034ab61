/*
 * Exercises TVariable, a list of numbers, texts or nulls with optional keys and ranks, together
 * with its stored statistics and the free quartile, value arithmetic and alpha helpers. Variables
 * are built with Make, where NAN marks a null, and read back through Values and ExpectValues, so a
 * null compares as NaN. Many tests pin down how items are shared. Copies hold the same items until
 * one of them changes. Windows read a range of another variable. Deferred variables make their
 * items once, at the first read. Each change must detach the changed variable and drop its stored
 * statistics. XML saving and loading, including damaged input, is checked last.
 */
#include "stat/variable.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/xml_document.h"
#include "stat/alpha.h"

namespace qv {
namespace {

// Builds a variable from numbers, with NAN standing for a null.
TVariable Make(std::initializer_list<double> values) {
    TVariable v;
    // A NAN argument becomes a real null item rather than a NaN number, so the null counts and
    // skips are what get tested.
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// The values as numbers, NAN for nulls, for whole-vector comparisons.
std::vector<double> Values(const TVariable& v) {
    std::vector<double> out;
    // GetNumber throws EConvertError on a null, so each null is turned into NAN before it can be
    // read.
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.IsNull(i) ? NAN : v.GetNumber(i));
    return out;
}

void ExpectValues(const TVariable& v, std::vector<double> expected) {
    const std::vector<double> actual = Values(v);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // NaN never equals NaN, so null positions are matched with isnan instead of EXPECT_EQ.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(actual[i])) << "item " << i;
        else
            EXPECT_EQ(actual[i], expected[i]) << "item " << i;
    }
}

TEST(Variable, EmptyVariable) {
    const TVariable v;
    // Every read that returns a Value gives null on an empty variable, while the sums and moments
    // below give 0.
    for (const Value& r :
         {v.GetFirst(), v.GetLast(), v.GetMin(), v.GetMax(), GetQuartile1(v), GetQuartile3(v)})
        EXPECT_TRUE(r.IsNull());
    EXPECT_EQ(v.GetSum(), 0);
    EXPECT_EQ(v.GetMean(), 0);
    EXPECT_EQ(v.GetVariance(), 0);
    EXPECT_EQ(v.GetUnbiasedVariance(), 0);
}

TEST(Variable, StatisticsSkipNulls) {
    // The null is skipped. The mean is (2+4)/2 = 3, the population variance is (1+1)/2 = 1, and
    // the unbiased variance divides by n-1 = 1, giving 2.
    const TVariable v = Make({NAN, 2, 4});
    EXPECT_EQ(v.Count(), 3);
    EXPECT_EQ(v.GetNullCount(), 1);
    EXPECT_EQ(v.GetNotNullCount(), 2);
    EXPECT_EQ(v.GetMean(), 3);
    EXPECT_EQ(v.GetVariance(), 1);
    EXPECT_EQ(v.GetUnbiasedVariance(), 2);
    EXPECT_EQ(v.GetStdDev(), 1);
    EXPECT_EQ(v.GetUnbiasedStdDev(), std::sqrt(2.0));
    EXPECT_EQ(v.GetMin().AsNumber(), 2);
    EXPECT_EQ(v.GetMax().AsNumber(), 4);

    const TVariable one = Make({5});
    // With one item the unbiased variance gives 0 rather than dividing by zero.
    EXPECT_EQ(one.GetVariance(), 0);
    EXPECT_EQ(one.GetUnbiasedVariance(), 0);
}

TEST(Variable, CountsAndSums) {
    // For {-1, 0, null, 2, 3, 0} there are two positives, one negative and two zeros. Three items
    // are neither null nor zero, the sum is 4 and the squares add to 1+0+4+9+0 = 14.
    const TVariable v = Make({-1, 0, NAN, 2, 3, 0});
    EXPECT_EQ(v.GetPositiveCount(), 2);
    EXPECT_EQ(v.GetNegativeCount(), 1);
    EXPECT_EQ(v.GetZeroCount(), 2);
    EXPECT_EQ(v.GetNotNullNotZeroCount(), 3);
    EXPECT_EQ(v.GetSum(), 4);
    // The range is inclusive of both ends: items 1 to 3 are 0, null and 2, giving 2. A reversed
    // range gives 0, and bounds past the ends are clipped to all items.
    EXPECT_EQ(v.GetSumRange(1, 3), 2);
    EXPECT_EQ(v.GetSumRange(3, 1), 0);
    EXPECT_EQ(v.GetSumRange(-5, 50), 4);
    EXPECT_EQ(v.GetSumOfSquares(), 14);
    EXPECT_EQ(Make({-1, 2, 3}).GetPowerSum(2), 13);
    // ln 1 + ln e = 1, so the zero item adds nothing to the sum rather than adding ln 0.
    EXPECT_DOUBLE_EQ(Make({0, 1, std::exp(1.0)}).GetLnSum(), 1);
    // (ln e^2)^2 + (ln e)^2 = 4 + 1 = 5, again with the zero left out.
    EXPECT_DOUBLE_EQ(Make({0, std::exp(2.0), std::exp(1.0)}).GetLnSquareSum(), 5);
}

// Min and max come from the numbers themselves, whatever their size.
TEST(Variable, MinMaxWithoutSentinels) {
    // All-large positive and all-large negative data must give their own extremes, and an all-null
    // variable gives null.
    EXPECT_EQ(Make({2e18, 3e18}).GetMin().AsNumber(), 2e18);
    EXPECT_EQ(Make({-2e18, -3e18}).GetMax().AsNumber(), -2e18);
    EXPECT_TRUE(Make({NAN, NAN}).GetMin().IsNull());
    EXPECT_TRUE(Make({NAN, NAN}).GetMax().IsNull());
}

// A stored statistic never outlives a change of the items.
TEST(Variable, EveryChangeResetsStoredStatistics) {
    TVariable v = Make({1, 2, 3});
    // The comma expression reads every stored statistic, so a statistic kept past an edit would
    // show up in the checks that follow.
    const auto warm = [](const TVariable& x) {
        x.GetMean(), x.GetMin(), x.GetMax(), x.GetVariance(), x.GetNullCount(), x.GetSum();
    };
    const struct {
        const char* name;
        std::function<void(TVariable&)> edit;
        double mean;
    } edits[] = {
        {"Add", [](TVariable& x) { x.Add(10); }, 4},
        {"AddNumbers",
         [](TVariable& x) {
             const double more[] = {4, 10};
             x.AddNumbers(more, 2);
         },
         4},
        {"SetValue", [](TVariable& x) { x.SetValue(0, 7); }, 4},
        {"Insert", [](TVariable& x) { x.Insert(0, 7); }, 3.25},
        {"Delete", [](TVariable& x) { x.Delete(2); }, 1.5},
        {"DeleteFirst", [](TVariable& x) { x.DeleteFirst(1); }, 2.5},
        {"ReplaceValue", [](TVariable& x) { x.ReplaceValue(3, 9); }, 4},
        {"Shift", [](TVariable& x) { x.ShiftFrom(x, 1); }, 1.5},
        {"Difference", [](TVariable& x) { x.DifferenceFrom(x, 1); }, 1},
        {"CalcRanks", [](TVariable& x) { x.CalcRanks(true); }, 2},
        {"Clear", [](TVariable& x) { x.Clear(); }, 0},
    };
    for (const auto& e : edits) {
        // Each edit works on a fresh copy. For example, Insert(0, 7) gives {7,1,2,3} with mean
        // 13/4 = 3.25, and DifferenceFrom with lag 1 gives {null,1,1} with mean 1.
        TVariable copy = v;
        warm(copy);
        e.edit(copy);
        EXPECT_DOUBLE_EQ(copy.GetMean(), e.mean) << e.name;
        // Checks the stored null count against the item count taken after the edit.
        EXPECT_EQ(copy.GetNotNullCount(),
                  static_cast<int>(Values(copy).size()) - copy.GetNullCount())
            << e.name;
    }
}

TEST(Variable, Quartiles) {
    const struct {
        std::initializer_list<double> sorted;
        double q1, q3;
    } cases[] = {
        {{1, 2, 3, 4, 5}, 2, 4},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 2.5, 6.5},
        {{1, 2}, 1, 2},
        {{1, 2, 3, 4}, 1.5, 3.5},
        {{7}, 7, 7},
    };
    // The inputs are already sorted. Each half takes the middle item when the count is odd, and
    // the quartile is the median of its half: for {1..5} the lower half {1,2,3} gives 2, and for
    // {1..8} the lower half {1,2,3,4} gives 2.5.
    for (const auto& c : cases) {
        const TVariable v = Make(c.sorted);
        EXPECT_EQ(GetQuartile1(v).AsNumber(), c.q1) << v.Count();
        EXPECT_EQ(GetQuartile3(v).AsNumber(), c.q3) << v.Count();
    }
    // The null stays in the count, so the lower half {null, 2} gives a null quartile while the
    // upper half {3, 4} gives 3.5.
    const TVariable withNull = Make({NAN, 2, 3, 4});
    EXPECT_TRUE(GetQuartile1(withNull).IsNull());
    EXPECT_EQ(GetQuartile3(withNull).AsNumber(), 3.5);
}

TEST(Variable, Ranks) {
    TVariable v = Make({3, 1, 3, 2});
    // With false the values stay in place. The two 3s share positions 3 and 4, so each gets rank
    // 3.5.
    v.CalcRanks(false);
    ExpectValues(v, {3, 1, 3, 2});
    EXPECT_EQ(v.GetRank(0), 3.5);
    EXPECT_EQ(v.GetRank(1), 1);
    EXPECT_EQ(v.GetRank(2), 3.5);
    EXPECT_EQ(v.GetRank(3), 2);

    // With true the items are sorted and each rank moves with its item.
    v.CalcRanks(true);
    ExpectValues(v, {1, 2, 3, 3});
    EXPECT_EQ(v.GetRank(2), 3.5);
    EXPECT_EQ(v.GetRank(3), 3.5);
    EXPECT_EQ(v.GetRank(0), 1);

    TVariable withNull = Make({1, NAN});
    // A null cannot be ranked. The call throws and leaves both items in place.
    EXPECT_THROW(withNull.CalcRanks(true), EConvertError);
    EXPECT_EQ(withNull.Count(), 2);
}

TEST(Variable, SortIsStableAndMovesWholeItems) {
    TVariable v = Make({3, NAN, 1, 3});
    // Each key records the item's starting index, so the checks below can see where every item
    // went.
    for (int i = 0; i < v.Count(); ++i) v.SetItemKey(i, Value(double(i)));
    v.Sort(false);
    // In ascending order the null comes first, and the 3 from index 0 stays ahead of the 3 from
    // index 3.
    ExpectValues(v, {NAN, 1, 3, 3});
    EXPECT_EQ(v.GetItemKey(2).AsNumber(), 0);  // the first 3 stays first
    EXPECT_EQ(v.GetItemKey(3).AsNumber(), 3);
    v.Sort(true);
    // In descending order the null comes last, and the equal 3s still keep their starting order.
    ExpectValues(v, {3, 3, 1, NAN});
    EXPECT_EQ(v.GetItemKey(0).AsNumber(), 0);
    EXPECT_EQ(v.GetItemKey(3).AsNumber(), 1);
}

TEST(Variable, ShiftAndDifference) {
    const TVariable source = Make({1, 2, 3, 4});
    TVariable v;
    // A positive shift moves items later and fills the front with nulls. A negative shift moves
    // them earlier and fills the end.
    v.ShiftFrom(source, 2);
    ExpectValues(v, {NAN, NAN, 1, 2});
    v.ShiftFrom(source, -1);
    ExpectValues(v, {2, 3, 4, NAN});
    // A shift of 3 over two items yields three nulls, as the expected values show.
    v.ShiftFrom(Make({1, 2}), 3);
    ExpectValues(v, {NAN, NAN, NAN});

    // Each result is the item minus the one lag places before it, and it is null when either is
    // null, so only 6-4 = 2 survives.
    v.DifferenceFrom(Make({1, NAN, 4, 6}), 1);
    ExpectValues(v, {NAN, NAN, NAN, 2});
    v.DifferenceFrom(Make({1, 2}), 3);
    ExpectValues(v, {NAN, NAN, NAN});
    // A lag of 0 is refused.
    EXPECT_FALSE(v.DifferenceFrom(source, 0));
}

// Source and target may be the same variable.
TEST(Variable, OperationsOntoItself) {
    TVariable v = Make({1, 2, 3, 4});
    v.ShiftFrom(v, 1);
    ExpectValues(v, {NAN, 1, 2, 3});
    v = Make({1, 3, 6});
    v.DifferenceFrom(v, 1);
    ExpectValues(v, {NAN, 2, 3});
    v = Make({1, 2});
    // Appending its own items doubles the variable, while replacing with its own items leaves it
    // as it was.
    v.CopyTo(v, false);
    ExpectValues(v, {1, 2, 1, 2});
    v.CopyTo(v, true);
    ExpectValues(v, {1, 2, 1, 2});
}

TEST(Variable, AddNumbersAppendsAsAddDoes) {
    TVariable bulk = Make({1, NAN});
    TVariable single = bulk;
    // Once one item has a key, every appended item gets an unset key, whether it comes in bulk or
    // one at a time.
    bulk.SetItemKey(0, 5.0);  // a key column exists and grows with defaults
    single.SetItemKey(0, 5.0);
    const double more[] = {2.5, -1, 0};
    bulk.AddNumbers(more, 3);
    for (double x : more) single.Add(x);
    // A count of 0 appends nothing.
    bulk.AddNumbers(more, 0);
    ASSERT_EQ(bulk.Count(), 5);
    for (int i = 0; i < bulk.Count(); ++i) {
        EXPECT_EQ(bulk.GetValue(i), single.GetValue(i)) << i;
        EXPECT_TRUE(bulk.GetItemKey(i).IsUnset() == single.GetItemKey(i).IsUnset()) << i;
    }
    EXPECT_EQ(bulk.GetItemKey(0), Value(5.0));
    EXPECT_EQ(bulk.GetNullCount(), 1);
    // The null is skipped: 1 + 2.5 - 1 + 0 = 2.5.
    EXPECT_DOUBLE_EQ(bulk.GetSum(), 2.5);
}

TEST(Variable, OfNumbersHoldsTheNumbersAsAddedOnes) {
    const std::vector<double> numbers = {2.5, -1, 0};
    TVariable held = TVariable::OfNumbers(numbers);
    ASSERT_EQ(held.Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(held.GetValue(i), Value(numbers[size_t(i)])) << i;
    // 2.5 - 1 + 0 = 1.5.
    EXPECT_DOUBLE_EQ(held.GetSum(), 1.5);
    // Changed like any other variable: a copy keeps the numbers it had.
    const TVariable copy = held;
    held.Add(kNull);
    EXPECT_EQ(held.GetNullCount(), 1);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.GetNullCount(), 0);
    EXPECT_EQ(TVariable::OfNumbers({}).Count(), 0);
}

// A variable of numbers alone keeps no kinds; the first null or text in it,
// however it comes, must leave every other item as it was.
TEST(Variable, FirstNullOrTextInNumbersAlone) {
    const struct {
        const char* change;
        std::function<void(TVariable&)> apply;
        std::vector<double> expected;  // NAN: null; the text is checked apart
    } kCases[] = {
        {"Add null", [](TVariable& v) { v.Add(kNull); }, {1, 2, 0, NAN}},
        {"SetValue null", [](TVariable& v) { v.SetValue(1, kNull); }, {1, NAN, 0}},
        {"SetValue unset", [](TVariable& v) { v.SetValue(0, Value()); }, {NAN, 2, 0}},
        {"Insert null", [](TVariable& v) { v.Insert(1, kNull); }, {1, NAN, 2, 0}},
        {"Replace 0", [](TVariable& v) { v.ReplaceValue(0.0, kNull); }, {1, 2, NAN}},
        {"null, then numbers",
         [](TVariable& v) {
             v.Add(kNull);
             const double more[] = {7, 8};
             v.AddNumbers(more, 2);
         },
         {1, 2, 0, NAN, 7, 8}},
        {"null, then sorted",
         [](TVariable& v) {
             v.Add(kNull);
             v.Sort(false);
         },
         {NAN, 0, 1, 2}},
    };
    for (const auto& c : kCases) {
        // Every case ends with exactly one null. The earlier copy must still hold {1, 2, 0} with
        // no nulls, and the changed variable must no longer equal it.
        TVariable v = Make({1, 2, 0});
        const TVariable before = v;
        c.apply(v);
        ExpectValues(v, c.expected);
        EXPECT_EQ(v.GetNullCount(), 1) << c.change;
        EXPECT_FALSE(v.HasSameNumbers(before)) << c.change;
        ExpectValues(before, {1, 2, 0});  // the copy it shared its items with
        EXPECT_EQ(before.GetNullCount(), 0) << c.change;
    }

    TVariable text = Make({1, 2});
    text.Insert(1, Value::Text("a"));
    // The text item sits between numbers that still read as numbers. Counts that need every item
    // to be a number throw EConvertError.
    EXPECT_EQ(text.GetValue(1).AsText(), "a");
    EXPECT_EQ(text.GetNumber(0), 1);
    EXPECT_EQ(text.GetNumber(2), 2);
    EXPECT_FALSE(text.IsNumberAt(1));
    EXPECT_THROW(text.GetPositiveCount(), EConvertError);

    // Numbers that once had a null among them equal the same numbers alone.
    TVariable healed = Make({1, NAN});
    healed.SetValue(1, 2.0);
    EXPECT_TRUE(healed.HasSameNumbers(Make({1, 2})));
    EXPECT_TRUE(Make({1, 2}).HasSameNumbers(healed));
    // A null is not taken as the number 0.
    EXPECT_FALSE(Make({1, 0}).HasSameNumbers(Make({1, NAN})));
    // A window of numbers alone over a variable that has nulls elsewhere.
    const TVariable window = Make({NAN, 4, 5}).Window(1, 2);
    EXPECT_EQ(window.GetNullCount(), 0);
    EXPECT_TRUE(window.HasSameNumbers(Make({4, 5})));
}

TEST(Variable, CopyToCopiesValuesOnly) {
    TVariable source = Make({5, NAN});
    source.SetItemKey(0, Value(1.0));
    TVariable target = Make({9});
    // Only values are copied: the appended 5 does not bring key 1 with it. With false the items
    // are appended, and with true they replace the target's items.
    source.CopyTo(target, false);
    ExpectValues(target, {9, 5, NAN});
    EXPECT_TRUE(target.GetItemKey(1).IsUnset());
    source.CopyTo(target, true);
    ExpectValues(target, {5, NAN});
}

// A copy holds its source's items until one of the two changes; every kind of
// change then leaves the other as it was.
TEST(Variable, CopiesShareItemsUntilChanged) {
    const TVariable source = Make({1, NAN, 3});
    const std::vector<std::function<void(TVariable&)>> changes = {
        [](TVariable& v) { v.Add(4.0); },
        [](TVariable& v) { v.SetValue(0, 9.0); },
        [](TVariable& v) { v.Delete(0); },
        [](TVariable& v) { v.Sort(true); },
        [](TVariable& v) { v.SetItemKey(0, 2.0); },
        [](TVariable& v) { v.Clear(); },
        [](TVariable& v) { v.ShiftFrom(v, 1); },
        [](TVariable& v) {
            const double more[] = {5};
            v.AddNumbers(more, 1);
        },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TVariable copy = source;
        // The copy starts out sharing the items and must stop sharing after any change, while the
        // source keeps its values and its unset key.
        EXPECT_TRUE(copy.SharesItemsWith(source)) << i;
        changes[i](copy);
        EXPECT_FALSE(copy.SharesItemsWith(source)) << i;
        ExpectValues(source, {1, NAN, 3});
        EXPECT_TRUE(source.GetItemKey(0).IsUnset()) << i;
    }
    // Changing the source leaves an earlier copy alone too.
    TVariable changed = source;
    const TVariable copy = changed;
    changed.SetValue(2, 7.0);
    ExpectValues(copy, {1, NAN, 3});
    ExpectValues(changed, {1, NAN, 7});
    // A moved-from variable is empty and usable.
    TVariable moved = std::move(changed);
    // The moved-from variable must report no items and accept new ones.
    EXPECT_EQ(changed.Count(), 0);  // NOLINT(bugprone-use-after-move)
    changed.Add(1.0);
    ExpectValues(changed, {1});
    ExpectValues(moved, {1, NAN, 7});
}

// A window reads as a variable holding just those items: every read and
// statistic agrees with a plain variable built from them.
TEST(Variable, WindowReadsAsItsItems) {
    TVariable source = Make({-2, 1, NAN, 4, 0, 6, NAN, 8});
    source.SetItemKey(3, Value(30.0));
    source.SetValue(5, Value::Text("six"));
    TVariable plain = Make({1, NAN, 4, 0, NAN});
    plain.SetItemKey(2, Value(30.0));
    plain.SetValue(4, Value::Text("six"));
    // The window starts at item 1 and holds 5 items, so source item 3 with key 30 is window item
    // 2.
    TVariable window = source.Window(1, 5);
    ASSERT_EQ(window.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.GetValue(i), plain.GetValue(i)) << i;
        EXPECT_EQ(window.IsNull(i), plain.IsNull(i)) << i;
        EXPECT_EQ(window.GetItemKey(i).IsUnset(), plain.GetItemKey(i).IsUnset()) << i;
    }
    EXPECT_EQ(window.GetItemKey(2), Value(30.0));
    EXPECT_THROW(window.GetValue(5), EListIndexError);
    EXPECT_THROW(window.GetValue(-1), EListIndexError);
    EXPECT_EQ(window.IndexOfValue(Value(4.0)), 2);
    // Item 0 of the source lies before the window, so the search does not find it.
    EXPECT_EQ(window.IndexOfValue(Value(-2.0)), -1);  // before the window

    // Statistics over numbers only (the text is read as the source does).
    TVariable numbers = source.Window(0, 5);
    const TVariable plainNumbers = Make({-2, 1, NAN, 4, 0});
    const std::vector<std::function<double(const TVariable&)>> statistics = {
        [](const TVariable& v) { return v.GetSum(); },
        [](const TVariable& v) { return v.GetMean(); },
        [](const TVariable& v) { return v.GetVariance(); },
        [](const TVariable& v) { return v.GetSumOfSquares(); },
        [](const TVariable& v) { return v.GetPowerSum(0.5); },
        [](const TVariable& v) { return v.GetLnSum(); },
        [](const TVariable& v) { return v.GetMin().AsNumber(); },
        [](const TVariable& v) { return v.GetMax().AsNumber(); },
        [](const TVariable& v) { return double(v.GetNullCount()); },
        [](const TVariable& v) { return double(v.GetPositiveCount()); },
        [](const TVariable& v) { return double(v.GetNegativeCount()); },
        [](const TVariable& v) { return double(v.GetZeroCount()); },
        [](const TVariable& v) { return double(v.GetNotNullNotZeroCount()); },
        [](const TVariable& v) { return v.GetSumRange(1, 3); },
    };
    for (size_t i = 0; i < statistics.size(); ++i)
        EXPECT_EQ(statistics[i](numbers), statistics[i](plainNumbers)) << i;
    // Numbers gives the window's own five numbers, starting at source item 0.
    const std::span<const double> direct = numbers.Numbers();
    ASSERT_EQ(direct.size(), 5u);
    EXPECT_EQ(direct[0], -2);
    EXPECT_EQ(direct[3], 4);
    const TVariable onlyNumbers = Make({7, -2, 1, NAN, 4, 0});
    EXPECT_TRUE(onlyNumbers.Window(1, 5).HasSameNumbers(plainNumbers));
    EXPECT_TRUE(plainNumbers.HasSameNumbers(onlyNumbers.Window(1, 5)));
    // The window starting at 0 begins with 7, and the window of count 4 is one item short.
    EXPECT_FALSE(onlyNumbers.Window(0, 5).HasSameNumbers(plainNumbers));
    EXPECT_FALSE(onlyNumbers.Window(1, 4).HasSameNumbers(plainNumbers));
    // Two windows over the same range share items, but a window does not share with the whole
    // source.
    EXPECT_TRUE(numbers.SharesItemsWith(source.Window(0, 5)));
    EXPECT_FALSE(numbers.SharesItemsWith(source));

    // A window of a window; bounds are clipped to the items there are.
    ExpectValues(numbers.Window(2, 2), {NAN, 4});
    ExpectValues(source.Window(6, 10), {NAN, 8});
    // A start past the end gives no items. A negative start moves to 0 and keeps the count, giving
    // two items.
    EXPECT_EQ(source.Window(9, 2).Count(), 0);
    EXPECT_EQ(source.Window(-3, 2).Count(), 2);
    // Shift, difference and copies read only the window.
    TVariable shifted;
    shifted.ShiftFrom(numbers, 1);
    ExpectValues(shifted, {NAN, -2, 1, NAN, 4});
    TVariable differences;
    differences.DifferenceFrom(numbers, 1);
    // For {-2,1,null,4,0}: 1-(-2) = 3, the two differences touching the null are null, and 0-4 =
    // -4.
    ExpectValues(differences, {NAN, 3, NAN, NAN, -4});
    TVariable copied = Make({7});
    numbers.CopyTo(copied, true);
    ExpectValues(copied, {-2, 1, NAN, 4, 0});
    numbers.CopyTo(copied, false);
    // The window's 5 items are appended to the 5 already there.
    EXPECT_EQ(copied.Count(), 10);
}

// Every change of a window gives what the same change of a plain variable
// gives, and leaves the variable it looks into as it was.
TEST(Variable, ChangingAWindowLeavesItsSourceAlone) {
    const TVariable source = Make({1, NAN, 3, 5, 2});
    const std::vector<std::function<void(TVariable&)>> changes = {
        [](TVariable& v) { v.Add(4.0); },
        [](TVariable& v) { v.SetValue(0, 9.0); },
        [](TVariable& v) { v.Insert(1, 8.0); },
        [](TVariable& v) { v.Delete(0); },
        [](TVariable& v) { v.DeleteFirst(2); },
        [](TVariable& v) { v.Sort(true); },
        [](TVariable& v) { v.SetItemKey(1, 2.0); },
        [](TVariable& v) { v.ReplaceValue(Value(3.0), Value(6.0)); },
        [](TVariable& v) { v.Clear(); },
        [](TVariable& v) { v.ShiftFrom(v, -1); },
        [](TVariable& v) { v.DifferenceFrom(v, 1); },
        [](TVariable& v) {
            const double more[] = {5};
            v.AddNumbers(more, 1);
        },
        [](TVariable& v) {
            v.Delete(0);  // no nulls left to rank
            v.CalcRanks(true);
        },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // The window over items 1 to 3 holds {null, 3, 5}, the same items as the deferred and
        // plain variables.
        TVariable window = source.Window(1, 3);
        // Items let go are made again before the change.
        TVariable deferred = Make({NAN, 3, 5});
        deferred.Defer([] { return Make({NAN, 3, 5}); });
        const TVariable deferredCopy = deferred;
        TVariable plain = Make({NAN, 3, 5});
        changes[i](window);
        changes[i](deferred);
        changes[i](plain);
        for (const TVariable* changed : {&window, &deferred}) {
            ASSERT_EQ(changed->Count(), plain.Count()) << i;
            for (int j = 0; j < plain.Count(); ++j) {
                EXPECT_EQ(changed->GetValue(j), plain.GetValue(j)) << i << " item " << j;
                EXPECT_EQ(changed->GetItemKey(j).IsUnset(), plain.GetItemKey(j).IsUnset()) << i;
                // Ranks are compared too, so CalcRanks must give the window the same ranks as a
                // plain variable.
                EXPECT_EQ(changed->GetRank(j), plain.GetRank(j)) << i;
            }
            EXPECT_EQ(changed->GetSum(), plain.GetSum()) << i;
        }
        ExpectValues(source, {1, NAN, 3, 5, 2});
        EXPECT_TRUE(source.GetItemKey(2).IsUnset()) << i;
        ExpectValues(deferredCopy, {NAN, 3, 5});
    }
}

// A deferred variable keeps its count and computed statistics; its copies
// and windows share the making, which happens once at the first read of an
// item, whichever copy or thread reads first.
TEST(Variable, DeferredItemsAreMadeOnceAtTheFirstRead) {
    // The counter is atomic because the maker may run on whichever reader thread comes first.
    std::atomic<int> made = 0;
    TVariable v = Make({1, NAN, 3, 4});
    // (1+3+4)/3 with the null skipped; the mean stays readable while the variable is deferred,
    // without running the maker.
    EXPECT_EQ(v.GetMean(), 8.0 / 3);
    v.Defer([&made] {
        ++made;
        return Make({1, NAN, 3, 4});
    });
    EXPECT_TRUE(v.IsDeferred());
    EXPECT_EQ(v.Count(), 4);
    EXPECT_EQ(v.GetMean(), 8.0 / 3);
    const TVariable copy = v;
    const TVariable window = v.Window(1, 2);
    EXPECT_EQ(made, 0);

    std::vector<std::thread> readers;
    std::vector<double> sums(4);
    for (size_t t = 0; t < sums.size(); ++t)
        readers.emplace_back([&, t] { sums[t] = t % 2 ? window.GetNumber(1) : copy.GetNumber(3); });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(sums, (std::vector<double>{4, 3, 4, 3}));
    EXPECT_FALSE(v.IsDeferred());
    ExpectValues(v, {1, NAN, 3, 4});
    ExpectValues(window, {NAN, 3});
    EXPECT_EQ(made, 1);
}

TEST(Variable, DeferredItemsMadeInAnotherNumberAreAFault) {
    TVariable v = Make({1, 2});
    v.Defer([] { return Make({1}); });
    // The maker returns one item for a variable counted at two, and the first read throws rather
    // than accept it.
    EXPECT_THROW(v.GetNumber(0), std::logic_error);
}

TEST(Variable, BadIndexes) {
    TVariable v = Make({1, 2});
    for (int bad : {-1, 2, 100}) {
        EXPECT_THROW(v.GetValue(bad), EListIndexError) << bad;
        EXPECT_THROW(v.GetValueOrZero(bad), EListIndexError);
        EXPECT_THROW(v.GetValueText(bad, 2), EListIndexError);
        EXPECT_THROW(v.GetItemKey(bad), EListIndexError);
        EXPECT_THROW(v.GetRank(bad), EListIndexError);
        // Bad indexes make reads throw, while SetValue and Delete return false instead.
        EXPECT_FALSE(v.SetValue(bad, 5));
        EXPECT_FALSE(v.Delete(bad));
    }
    // Index -1 appends and returns the new item's index, 2.
    EXPECT_EQ(v.Insert(-1, 7), 2);  // appends
    EXPECT_EQ(v.Insert(0, 8), 0);
    ExpectValues(v, {8, 1, 2, 7});
    EXPECT_FALSE(v.DeleteFirst(0));
    EXPECT_TRUE(v.DeleteFirst(1));
    EXPECT_FALSE(v.DeleteFirst(5));
    EXPECT_EQ(v.Count(), 0);
}

TEST(Variable, NullReadAsNumberIsATypedError) {
    const TVariable v = Make({NAN, 1});
    EXPECT_THROW(v.GetNumber(0), EConvertError);
    // GetValueOrZero turns a null into 0, and the text form shows "<null>" or the number with the
    // given decimals.
    EXPECT_EQ(v.GetValueOrZero(0), 0);
    EXPECT_EQ(v.GetValueText(0, 2), "<null>");
    EXPECT_EQ(v.GetValueText(1, 3), "1.000");
}

TEST(Variable, LookupsAndTexts) {
    TVariable v;
    v.Add(Value::Text("/home/a.tsp"));
    v.Add(Value::Text("/home/B.tsp"));
    // Adds the number 3 with two keys, 10 and 20.
    v.AddWithKeys(3, Value(10.0), Value(20.0));
    EXPECT_EQ(v.IndexOfValue(Value::Text("/home/B.tsp")), 1);
    EXPECT_EQ(v.IndexOfValue(3), 2);
    EXPECT_EQ(v.IndexOfValue(kNull), -1);
    EXPECT_EQ(v.GetValue(0).AsText(), "/home/a.tsp");
    EXPECT_EQ(v.GetItemKey2(2).AsNumber(), 20);
    v.Delete(0);
    EXPECT_EQ(v.GetValue(0).AsText(), "/home/B.tsp");
    EXPECT_THROW(v.GetNumber(0), EConvertError);
    // After the delete, item 0 is the text with no key, so the key search throws when it reaches
    // it.
    EXPECT_THROW(v.IndexOfKey(Value(10.0)), EUnsetValueError);  // item 0 has no key

    TVariable table;
    table.AddWithKey(0.5, Value(3.0));
    table.AddWithKey(0.7, Value(5.0));
    EXPECT_EQ(table.IndexOfKey(Value(5.0)), 1);
    EXPECT_EQ(table.IndexOfKey(Value(4.0)), -1);
}

TEST(Variable, XmlRoundTripKeepsEveryDigit) {
    const TVariable v = Make({0.5, 1234.5678, 20240131, 0.005, 0, -1e-12});
    TXmlDocument doc("Setup");
    TXmlElement root = doc.Root();
    v.SaveToXml(root, "Coefficients");
    const std::string text = doc.SaveToString();
    // The element records the count and stores each item under value_<index>, with numbers in
    // their shortest form such as .5 and 5E-3.
    EXPECT_NE(text.find("Count=\"6\""), std::string::npos);
    EXPECT_NE(text.find("<value_0>.5</value_0>"), std::string::npos);
    EXPECT_NE(text.find("<value_3>5E-3</value_3>"), std::string::npos);

    auto back = TXmlDocument::LoadFromString(text);
    ASSERT_TRUE(back);
    TVariable loaded = Make({99});
    // Loading replaces the 99 that was there.
    loaded.LoadFromXml(back->Root(), "Coefficients");
    ExpectValues(loaded, Values(v));

    TVariable withNull = Make({1, NAN});
    // A null cannot be saved. The call throws and leaves no partly written element.
    EXPECT_THROW(withNull.SaveToXml(root, "Bad"), EConvertError);
    EXPECT_FALSE(root.Child("Bad"));
}

TEST(Variable, LoadFromXmlOnDamagedInput) {
    const struct {
        const char* xml;
        std::vector<double> expected;
    } cases[] = {
        {"<r><V Count=\"0\"><value_0>1</value_0></V></r>", {42}},
        {"<r><W Count=\"1\"><value_0>1</value_0></W></r>", {42}},
        {"<r><V Count=\"x\"><value_0>1</value_0></V></r>", {42}},
        {"<r><V Count=\"2.5\"><value_0>1</value_0></V></r>", {42}},
        {"<r><V><value_0>1</value_0></V></r>", {42}},
        {"<r><V Count=\"3\"><value_0>1</value_0><value_2>3</value_2></V></r>", {1, 0, 3}},
        {"<r><V Count=\"9999999999999\"><value_0>1</value_0><value_1>2</value_1></V></r>", {1, 2}},
        {"<r><V Count=\"2\"><value_0>1</value_0><value_1>2</value_1><value_2>3</value_2></V></r>",
         {1, 2}},
        {"<r><V Count=\"2\"><value_1>oops</value_1><value_0>1</value_0></V></r>", {1, 0}},
        // One far index under a huge count cannot size the variable.
        {"<r><V Count=\"2000000000\"><value_0>1</value_0><value_1999999999>9</value_1999999999>"
         "</V></r>",
         {1}},
        {"<r><V Count=\"9223372036854775807\"><value_0>1</value_0>"
         "<value_9223372036854775806>9</value_9223372036854775806></V></r>",
         {1}},
        {"<r><a><V Count=\"1\"><value_0>5</value_0></V></a><V "
         "Count=\"1\"><value_0>6</value_0></V></r>",
         {5}},
    };
    for (const auto& c : cases) {
        auto doc = TXmlDocument::LoadFromString(c.xml);
        ASSERT_TRUE(doc) << c.xml;
        // Each case starts from {42}, which is kept when the count is zero, non-integer or
        // missing, or when V is absent.
        TVariable v = Make({42});
        // A missing or unreadable value becomes 0, values past the count are dropped, and the
        // first V in document order is read, even the one nested in a.
        v.LoadFromXml(doc->Root(), "V");
        ExpectValues(v, c.expected);
    }
}

TEST(Values, NullAwareArithmetic) {
    const Value two = 2.0, three = 3.0;
    // With false a null acts as 0, so null+2 = 2, null*3 = 0 and 1/0 gives 0. With true any null
    // gives null.
    EXPECT_EQ(AddValues(kNull, two, false).AsNumber(), 2);
    EXPECT_TRUE(AddValues(kNull, two, true).IsNull());
    EXPECT_EQ(SubtractValues(two, kNull, false).AsNumber(), 2);
    EXPECT_EQ(MultiplyValues(kNull, three, false).AsNumber(), 0);
    EXPECT_TRUE(MultiplyValues(three, kNull, true).IsNull());
    EXPECT_EQ(DivideValues(1.0, 0.0, false).AsNumber(), 0);
    EXPECT_EQ(DivideValues(three, two, true).AsNumber(), 1.5);
    EXPECT_TRUE(DivideValues(kNull, 0.0, true).IsNull());
}

TEST(Values, EqualityAndOrder) {
    EXPECT_TRUE(kNull == kNull);
    EXPECT_FALSE(kNull == Value(0.0));
    EXPECT_FALSE(Value(1.0) == Value::Text("1"));
    // Null orders below every number, even -1e300. Comparing an unset value throws
    // EUnsetValueError.
    EXPECT_LT(Value::Compare(kNull, Value(-1e300)), 0);
    EXPECT_GT(Value::Compare(Value(2.0), Value(1.0)), 0);
    EXPECT_THROW((void)(Value() == kNull), EUnsetValueError);
}

TEST(Alpha, TextsAndValues) {
    EXPECT_EQ(AlphaValue(TAlpha::a001), 0.01);
    EXPECT_EQ(AlphaValue(TAlpha::a005), 0.05);
    EXPECT_EQ(AlphaValue(TAlpha::a010), 0.1);
    EXPECT_EQ(AlphaText(TAlpha::a010), "0.10");
    // The value cast from 3 gives 0.
    EXPECT_EQ(AlphaValue(static_cast<TAlpha>(3)), 0);
}

}  // namespace
}  // namespace qv
