#include "stat/integral.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<double> Numbers(const TVariable& v) {
    return {v.Numbers().begin(), v.Numbers().end()};
}

TEST(Integral, GridEndsAtTheUpperBound) {
    TIntegral integral;
    EXPECT_EQ(integral.Step(), 0.1);
    integral.SetStep(0.3);
    ASSERT_TRUE(integral.MakeGrid(0, 1));
    const std::vector<double> x = Numbers(integral.X());
    ASSERT_EQ(x.size(), 5u);  // 0, 0.3, 0.6, 0.9 and the bound 1
    EXPECT_EQ(x.front(), 0);
    EXPECT_DOUBLE_EQ(x[3], 0.9);
    EXPECT_EQ(x.back(), 1);
    EXPECT_EQ(integral.Y().Count(), 0);  // left to the caller
}

TEST(Integral, GridLandingExactlyOnTheBoundKeepsIt) {
    // 0 + 0.5 + 0.5 is exactly 1: the bound is still the last point, so the
    // integral covers the whole range.
    TIntegral integral;
    integral.SetStep(0.5);
    ASSERT_TRUE(integral.MakeGrid(0, 1));
    EXPECT_EQ(Numbers(integral.X()), (std::vector<double>{0, 0.5, 1}));
    for (int i = 0; i < integral.X().Count(); ++i) integral.Y().Add(integral.X().GetNumber(i));
    EXPECT_DOUBLE_EQ(integral.Integrate(), 0.5);
}

TEST(Integral, GridThatCannotBeMadeIsEmpty) {
    struct Case {
        double from, to, step;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{2, 1, 0.1}, Case{0, 1, 0}, Case{0, 1, -0.1}, Case{0, inf, 0.1},
                          Case{NAN, 1, 0.1}, Case{0, 1, NAN}, Case{0, 1e9, 1e-3},
                          // the step is below the resolution of numbers near 1e16
                          Case{1e16, 1e16 + 8, 0.5}}) {
        TIntegral integral;
        integral.SetStep(1);
        ASSERT_TRUE(integral.MakeGrid(0, 3));
        integral.SetStep(c.step);
        EXPECT_FALSE(integral.MakeGrid(c.from, c.to)) << c.from << " " << c.to << " " << c.step;
        EXPECT_EQ(integral.X().Count(), 0);
    }
}

TEST(Integral, TrapezoidAreasAndRunningTotals) {
    TIntegral integral;
    integral.SetStep(1);
    ASSERT_TRUE(integral.MakeGrid(0, 2.5));  // 0, 1, 2, 2.5
    for (double y : {0.0, 2.0, 2.0, 4.0}) integral.Y().Add(y);
    integral.SetRecordAreas(true);
    integral.SetRecordCumulative(true);
    EXPECT_DOUBLE_EQ(integral.Integrate(), 1 + 2 + 1.5);
    EXPECT_EQ(Numbers(integral.Areas()), (std::vector<double>{1, 2, 1.5}));
    EXPECT_EQ(Numbers(integral.Cumulative()), (std::vector<double>{1, 3, 4.5}));

    // Without the flags nothing is recorded, and old records are dropped.
    integral.SetRecordAreas(false);
    integral.SetRecordCumulative(false);
    EXPECT_DOUBLE_EQ(integral.Integrate(), 4.5);
    EXPECT_EQ(integral.Areas().Count(), 0);
    EXPECT_EQ(integral.Cumulative().Count(), 0);
}

TEST(Integral, NothingToIntegrate) {
    TIntegral integral;
    integral.SetRecordCumulative(true);
    EXPECT_EQ(integral.Integrate(), 0);  // no grid

    integral.X().Add(1);  // a single point
    integral.Y().Add(5);
    EXPECT_EQ(integral.Integrate(), 0);
    EXPECT_EQ(integral.Cumulative().Count(), 0);

    integral.SetStep(1);
    ASSERT_TRUE(integral.MakeGrid(0, 3));  // 0, 1, 2, 3
    integral.Y().Add(1);
    EXPECT_EQ(integral.Integrate(), 0);  // Y shorter than X
    EXPECT_EQ(integral.Cumulative().Count(), 0);

    // from = to: the start and the bound, an interval of width 0.
    ASSERT_TRUE(integral.MakeGrid(5, 5));
    EXPECT_EQ(Numbers(integral.X()), (std::vector<double>{5, 5}));
    integral.Y().Add(1);
    integral.Y().Add(1);
    EXPECT_EQ(integral.Integrate(), 0);
    EXPECT_EQ(Numbers(integral.Cumulative()), (std::vector<double>{0}));

    integral.Clear();
    EXPECT_EQ(integral.X().Count() + integral.Y().Count() + integral.Cumulative().Count(), 0);
}

}  // namespace
}  // namespace qv
