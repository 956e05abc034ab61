/*
 * Tests CalcTransformations, which adds four children to the root in the Transformations section,
 * one per order from 100 to 400: ln, square root, standardization and normalization. Each child
 * shares the root's X axis and holds one serie with its formula. Data a transformation cannot take
 * leave that child with a calc problem and no values.
 */
#include "series/transformations.h"

#include <cmath>

#include "series/stage_fixture.h"

namespace qv {
namespace {

using Transformations = TStageTest;

// 1, 4, null, 9, 16: mean 7.5, population σ = √(129/4), min 1, max 16.
TEST_F(Transformations, ValuesKindsAndFormulas) {
    TTimeSerie& root = Root({1, 4, NAN, 9, 16});
    CalcTransformations(root);
    // The mean 7.5 gives the deviations -6.5, -3.5, 1.5 and 8.5, whose squares sum to 129 over the
    // 4 present values.
    const double sigma = std::sqrt(129.0 / 4);
    const struct {
        int order, kind;
        std::string formula;
        std::vector<double> values;
    } expected[] = {
        {100, SerieKind::Ln, "ln(y)", {0, std::log(4.0), NAN, std::log(9.0), std::log(16.0)}},
        {200, SerieKind::SquareRoot, "square_root(y)", {1, 2, NAN, 3, 4}},
        {300,
         SerieKind::Standardization,
         "(y - avg(y)) / std(y)",
         {-6.5 / sigma, -3.5 / sigma, NAN, 1.5 / sigma, 8.5 / sigma}},
        {400,
         SerieKind::Normalization,
         "(y - min(y)) / ( max(y) - min(y))",
         {0, 0.2, NAN, 8.0 / 15, 1}},
    };
    ASSERT_EQ(root.Children->Count(), 4);
    // Children are checked in list order, which must run from order 100 to 400.
    for (int i = 0; i < 4; ++i) {
        const TTimeSerie& child = (*root.Children)[i];
        const auto& e = expected[i];
        EXPECT_EQ(child.SectionSlots[0].Code, Section::Transformations);
        EXPECT_EQ(child.SectionSlots[0].Order, e.order);
        EXPECT_EQ(Kinds(child), std::vector<int>{e.kind});
        EXPECT_EQ(child.DataSeries[0].Formula, e.formula);
        EXPECT_FALSE(child.CalcProblem);
        EXPECT_TRUE(child.XValues.SharesWith(root.XValues));
        // The null at index 2 must stay a null in every result, while the other values keep their
        // places.
        ExpectSerie(child.DataSeries[0].Values, e.values, 1e-14, e.formula);
    }
}

// A zero breaks only ln, and a negative value breaks ln and square root. Constant data, with or
// without a null, leave σ and max − min at zero, so the last two fail. All-null data let ln and
// square root succeed as nulls but fail the last two.
TEST_F(Transformations, DataThatDoNotAllowATransformation) {
    const struct {
        std::vector<double> y;
        std::vector<bool> fails;  // orders 100, 200, 300, 400
    } cases[] = {
        {{3, 0, 5}, {true, false, false, false}},     {{3, -1, 5}, {true, true, false, false}},
        {{7, 7, NAN, 7}, {false, false, true, true}}, {{-2, -2}, {true, true, true, true}},
        {{NAN, NAN}, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        TTimeSerie& root = Root(c.y);
        CalcTransformations(root);
        ASSERT_EQ(root.Children->Count(), 4);
        for (int i = 0; i < 4; ++i) {
            const TTimeSerie& child = (*root.Children)[i];
            const bool fails = c.fails[static_cast<size_t>(i)];
            EXPECT_EQ(child.CalcProblem, fails) << c.y[0] << " order " << (i + 1) * 100;
            EXPECT_EQ(child.ProblemText, fails ? "Calc problem." : "");
            // A failed child holds no values at all, not a run of nulls.
            EXPECT_EQ(child.DataSeries[0].Values.Count(), fails ? 0 : int(c.y.size()));
        }
    }
}

}  // namespace
}  // namespace qv
