/*
 * Tests a histogram that groups a variable's numeric values into equal-width classes spanning the
 * minimum to the maximum. The fixture points the histogram at a serie's values and runs Calc. It
 * then flattens the class items into from/to/count triples for comparison. Messages go to a
 * recording sink, so a test can check whether an error was reported. The class count comes from
 * the number of items, nulls included, or from a chosen count, and empty classes are dropped from
 * the result.
 */
#include "stat/histogram.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/message_sink.h"

namespace qv {
namespace {

// Defaulted == lets a whole expected vector of classes be compared in one check.
struct TClass {
    double from, to;
    int count;
    bool operator==(const TClass&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TClass& c) {
    return out << "[" << c.from << ", " << c.to << "]: " << c.count;
}

// A serie's values; NAN stands for a null.
struct TSerie {
    TVariable values;

    explicit TSerie(const std::vector<double>& numbers) {
        for (double x : numbers) values.Add(std::isnan(x) ? kNull : Value(x));
    }
};

std::vector<double> Range(int from, int to) {
    std::vector<double> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

class Histogram : public ::testing::Test {
  protected:
    std::vector<TClass> Calc(TSerie& serie) {
        histogram.SetValues(&serie.values);
        // A failed calculation gives an empty vector, which is how the tests below detect rejected
        // input.
        if (!histogram.Calc()) return {};
        std::vector<TClass> out;
        for (const TFrequency& c : histogram.Classes().Items())
            out.push_back({c.From.AsNumber(), c.To.AsNumber(), c.Occurrences});
        return out;
    }

    TRecordingMessageSink messages;
    THistogram histogram{messages};
};

TEST_F(Histogram, ClassCountFromTheNumberOfValues) {
    struct Case {
        int n, k;
    };
    // Here 29 values give 7 classes but 30 give 5, so the rule changes at 30. From 30 on, the
    // counts match ⌈ln n + 1⌉ made odd: for example, 100 gives ⌈5.6⌉ = 6, raised to 7.
    for (const Case& c : {Case{1, 1}, Case{4, 3}, Case{10, 5}, Case{29, 7}, Case{30, 5},
                          Case{100, 7}, Case{1000, 9}})
        EXPECT_EQ(THistogram::ClassCountFor(c.n), c.k) << c.n;
}

TEST_F(Histogram, TenValuesGiveFiveClassesOfTwo) {
    TSerie serie(Range(1, 10));
    // h = 1.8, bounds 1 + j·h; the maximum 10 falls in the last class only.
    const double h = 9.0 / 5;
    const std::vector<TClass> expected = {{1, 1 + h, 2},
                                          {1 + h, 1 + 2 * h, 2},
                                          {1 + 2 * h, 1 + 3 * h, 2},
                                          {1 + 3 * h, 1 + 4 * h, 2},
                                          {1 + 4 * h, 10, 2}};
    EXPECT_EQ(Calc(serie), expected);
    EXPECT_EQ(histogram.UsedClassCount(), 5);
    // A normal calculation writes nothing to the sink.
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(Histogram, LowerBoundBelongsToItsClass) {
    TSerie serie(Range(0, 10));  // 11 values: 5 classes of width 2
    const std::vector<TClass> expected = {{0, 2, 2}, {2, 4, 2}, {4, 6, 2}, {6, 8, 2}, {8, 10, 3}};
    // A value equal to a lower bound, such as 2, is counted in that class rather than the one
    // below. The last class also takes the maximum 10, which gives it 3.
    EXPECT_EQ(Calc(serie), expected);
}

TEST_F(Histogram, NoValueFallsBetweenClasses) {
    // Widths that do not add up exactly in binary: every value finds a class,
    // and the classes join without gaps.
    std::vector<double> numbers;
    for (int i = 0; i < 997; ++i) numbers.push_back(0.1 + i * 0.0137);
    TSerie serie(numbers);
    const std::vector<TClass> classes = Calc(serie);
    ASSERT_EQ(classes.size(), 9u);  // ⌈ln 997 + 1⌉ = 8, made odd
    int total = 0;
    for (size_t j = 0; j < classes.size(); ++j) {
        total += classes[j].count;
        if (j > 0) {
            // The bounds are compared exactly, so each class must start at the very number where
            // the previous one ends.
            EXPECT_EQ(classes[j].from, classes[j - 1].to);
        }
    }
    EXPECT_EQ(total, 997);
    // The last upper bound must equal the maximum exactly.
    EXPECT_EQ(classes.back().to, numbers.back());
}

TEST_F(Histogram, EqualValuesFormOneClass) {
    TSerie serie({5, 5, 5});
    // When all values are equal the width is 0, and a single class [5, 5] takes all three.
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{5, 5, 3}}));
}

TEST_F(Histogram, EmptyClassesAreLeftOut) {
    TSerie serie({0, 0.5, 10});  // 3 classes of width 10/3, the middle one empty
    // Here 0 and 0.5 fall in the first class and 10 in the last. The middle class has no value and
    // is omitted rather than listed with a count of 0.
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{0, 10.0 / 3, 2}, {2 * (10.0 / 3), 10, 1}}));
}

TEST_F(Histogram, ClassCountIsDerivedForEveryCalculation) {
    TSerie ten(Range(1, 10)), hundred(Range(1, 100));
    EXPECT_EQ(Calc(ten).size(), 5u);
    EXPECT_EQ(Calc(hundred).size(), 7u);
    EXPECT_EQ(histogram.UsedClassCount(), 7);
    // A derived count leaves the chosen class count unset. UsedClassCount reports the k of the
    // latest run, which is 7 for the hundred values.
    EXPECT_TRUE(histogram.ClassCount().IsUnset());
}

TEST_F(Histogram, ChosenClassCount) {
    TSerie serie(Range(1, 10));
    histogram.SetClassCount(3.0);
    // With width (10 − 1) / 3 = 3, the classes hold 1–3, 4–6 and 7–10, because the maximum joins
    // the last class.
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{1, 4, 3}, {4, 7, 3}, {7, 10, 4}}));
    histogram.SetClassCount(1.0);
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{1, 10, 10}}));
    // Zero, negative, fractional, NaN and null counts each make Calc fail, giving an empty result.
    for (const Value& bad : {Value(0.0), Value(-2.0), Value(2.5), Value(NAN), kNull}) {
        histogram.SetClassCount(bad);
        EXPECT_TRUE(Calc(serie).empty());
    }
}

TEST_F(Histogram, NullsCountInTheClassCount) {
    // 4 items (one null): k = 2, raised to 3, over the present values 1 … 3.
    TSerie serie({1, NAN, 2, 3});
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{1, 1 + 2.0 / 3, 1},
                                                {1 + 2.0 / 3, 1 + 2 * (2.0 / 3), 1},
                                                {1 + 2 * (2.0 / 3), 3, 1}}));
}

TEST_F(Histogram, NothingToGroup) {
    TSerie empty({}), nulls({NAN, NAN}), values({1, 2});
    EXPECT_TRUE(Calc(empty).empty());
    EXPECT_TRUE(Calc(nulls).empty());
    TSerie texts({});
    texts.values.Add(Value::Text("a"));
    EXPECT_TRUE(Calc(texts).empty());
    histogram.SetValues(nullptr);
    // Without any values Calc returns false. None of these cases records a message, unlike the NaN
    // case below.
    EXPECT_FALSE(histogram.Calc());
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(Histogram, ClassesInTheOrderOfTheirValues) {
    // Values in any order, repeated, -0 among them: classes ascend, counts add up.
    TSerie serie({9, -0.0, 3, 9, 0, 4.5, 1, 9});
    const double h = 9.0 / 3;
    // Sorted, the values are −0, 0, 1, 3, 4.5, 9, 9, 9. The first class [0, 3) holds −0, 0 and 1,
    // the second holds 3 and 4.5, and the last holds the three 9s.
    EXPECT_EQ(Calc(serie), (std::vector<TClass>{{0, h, 3}, {h, 2 * h, 2}, {2 * h, 9, 3}}));
}

TEST_F(Histogram, NotANumberFallsIntoNoClass) {
    TSerie serie({1, 2, 3});
    // This NaN is added directly, not through the TSerie constructor, so it stays a number instead
    // of becoming a null.
    serie.values.Add(NAN);
    EXPECT_TRUE(Calc(serie).empty());
    // Calc fails and exactly one error message is recorded.
    EXPECT_EQ(messages.Texts(TMessageKind::Error).size(), 1u);
}

}  // namespace
}  // namespace qv
