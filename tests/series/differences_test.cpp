/*
 * Checks the five charts of the Differences section: their order, kind and formula text, values
 * against R, short and gappy input, and overflow. Each test builds a root from a plain list, runs
 * CalcDifferences and finds the children by section and order through the fixture.
 */
#include "series/differences.h"

#include "series/derived_series_reference.h"
#include "series/stage_fixture.h"

namespace qv {
namespace {

using Differences = TStageTest;

TEST_F(Differences, FiveChartsWithTheirKindsAndFormulas) {
    TTimeSerie& root = Root({1, 2, 4, 7});
    CalcDifferences(root);
    const struct {
        int kind;
        std::string formula;
    } expected[] = {
        {SerieKind::FirstDifference, "Yt - Yt-1"},
        {SerieKind::SecondDifference, "(Diff1)t - Diff1(t-1)"},
        {SerieKind::ThirdDifference, "(Diff2)t - Diff2(t-1)"},
        {SerieKind::GrowthRate, "Yt / Yt-1"},
        {SerieKind::RelativeIncrement, "( Yt / Yt-1 ) - 1"},
    };
    ASSERT_EQ(root.Children->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TTimeSerie& child = (*root.Children)[i];
        EXPECT_EQ(child.SectionSlots[0].Code, Section::Differences);
        EXPECT_EQ(child.SectionSlots[0].Order, i + 1);
        EXPECT_EQ(Kinds(child), std::vector<int>{expected[i].kind});
        EXPECT_EQ(child.DataSeries[0].Formula, expected[i].formula);
        EXPECT_TRUE(child.XValues.SharesWith(root.XValues));
        EXPECT_FALSE(child.CalcProblem);
    }
}

// Differences from R's diff(), growth rates from y[-1] / y[-n].
TEST_F(Differences, ValuesAgainstR) {
    // Both reference sets are run, comparing only the difference kinds. The order is the kind
    // minus 12, which maps FirstDifference through RelativeIncrement onto the orders 1 to 5 that
    // the first test gives them.
    for (const auto* set : {&reference::kYSmoothing, &reference::kYNSmoothing}) {
        TTimeSerie& root = Root(set->y);
        CalcDifferences(root);
        for (const auto& s : set->series) {
            if (s.kind < SerieKind::FirstDifference || s.kind > SerieKind::RelativeIncrement)
                continue;
            const TTimeSerie* child = Child(root, Section::Differences, s.kind - 12);
            ASSERT_NE(child, nullptr);
            ExpectSerie(child->DataSeries[0].Values, s.values, 1e-12,
                        "kind " + std::to_string(s.kind));
        }
    }
}

TEST_F(Differences, ShortSeries) {
    const std::string original = "A lot of values for this calculation in original serie.";
    const std::string first = "A lot of values for this calculation in 1st difference serie.";
    const struct {
        std::vector<double> y;
        std::vector<std::vector<double>> values;  // orders 1 … 5
        std::vector<std::string> problems;        // empty: calculated
    } cases[] = {
        // The example of 1, 2, 4: the third difference passes the count check
        // and is null throughout.
        {{1, 2, 4},
         {{NAN, 1, 2}, {NAN, NAN, 1}, {NAN, NAN, NAN}, {NAN, 2, 2}, {NAN, 100, 100}},
         {"", "", "", "", ""}},
        {{3, 6}, {{NAN, 3}, {}, {}, {NAN, 2}, {NAN, 100}}, {"", first, first, "", ""}},
        {{5}, {{}, {}, {}, {}, {}}, {original, first, first, original, original}},
        // A zero or a null before a value leaves its ratio null.
        {{0, 4, NAN, 2, 1},
         {{NAN, 4, NAN, NAN, -1},
          {NAN, NAN, NAN, NAN, NAN},
          {NAN, NAN, NAN, NAN, NAN},
          {NAN, NAN, NAN, NAN, 0.5},
          {NAN, NAN, NAN, NAN, -50}},
         {"", "", "", "", ""}},
    };
    // Traced for 1, 2, 4: the first differences are 1 and 2, the second is 1, growth is 2/1 = 2
    // and 4/2 = 2, and the relative increment is (2 - 1) × 100 = 100. For 0, 4, null, 2, 1 only
    // 1/2 = 0.5 survives among the ratios, giving -50 percent.
    for (const auto& c : cases) {
        TTimeSerie& root = Root(c.y);
        CalcDifferences(root);
        ASSERT_EQ(root.Children->Count(), 5);
        for (int order = 1; order <= 5; ++order) {
            const TTimeSerie& child = *Child(root, Section::Differences, order);
            const std::string& problem = c.problems[static_cast<size_t>(order - 1)];
            // A chart with a problem still exists, and its values are compared against an empty
            // list.
            EXPECT_EQ(child.CalcProblem, !problem.empty()) << c.y.size() << "/" << order;
            EXPECT_EQ(child.ProblemText, problem) << c.y.size() << "/" << order;
            ExpectSerie(child.DataSeries[0].Values, c.values[static_cast<size_t>(order - 1)], 1e-15,
                        std::to_string(c.y.size()) + "/" + std::to_string(order));
        }
    }
}

TEST_F(Differences, HugeValuesGiveNullNotInfinity) {
    // Traced: 1.5e308 - (-1.5e308) overflows and becomes null, while 1e-310 - 1.5e308 is -1.5e308.
    // The ratios give -1, an underflow to 0, and 1e10 / 1e-310, which overflows to null.
    TTimeSerie& root = Root({-1.5e308, 1.5e308, 1e-310, 1e10});
    CalcDifferences(root);
    ExpectSerie(Child(root, Section::Differences, 1)->DataSeries[0].Values,
                {NAN, NAN, -1.5e308, 1e10}, 1e-15, "d1");
    ExpectSerie(Child(root, Section::Differences, 4)->DataSeries[0].Values, {NAN, -1, 0, NAN},
                1e-15, "ratio");
}

}  // namespace
}  // namespace qv
