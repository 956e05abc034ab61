/*
 * Tests the four smoothing curves, which turn paired x and y variables into a polyline that is
 * read back through OutX and OutY. Each test sets Steps or Iterations on a curve, calls Make, and
 * then checks the output. The checks cover output counts, end points, points the curve must pass
 * through, and values worked out from each curve's formula. The helpers build input with NAN as a
 * null, list one curve of every kind, and search the output for a point or for a repeated point.
 */
#include "stat/curve_smoothing.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace qv {
namespace {

// NAN entries become kNull, so a test can put a null anywhere in the input.
TVariable Make(std::initializer_list<double> values) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// Each curve is fresh and owned by the vector, so loops over it start from the default settings.
std::vector<std::unique_ptr<TCurve>> AllCurves() {
    std::vector<std::unique_ptr<TCurve>> curves;
    curves.push_back(std::make_unique<TBSplineCurve>());
    curves.push_back(std::make_unique<TChaikinCurve>());
    curves.push_back(std::make_unique<TCatmull_RomCurve>());
    curves.push_back(std::make_unique<TFergusonCurve>());
    return curves;
}

// Whether the polyline passes within 1e-12 of (x, y).
bool Contains(const TCurve& c, double x, double y) {
    // A match needs both coordinates to fall within tolerance at the same index; the search is a
    // linear scan over all output points.
    for (int i = 0; i < c.OutX().Count(); ++i)
        if (std::fabs(c.OutX().GetNumber(i) - x) < 1e-12 &&
            std::fabs(c.OutY().GetNumber(i) - y) < 1e-12)
            return true;
    return false;
}

// Repeats are compared exactly, and an output of zero or one points counts as having none.
bool NoConsecutiveDuplicates(const TCurve& c) {
    for (int i = 1; i < c.OutX().Count(); ++i)
        if (c.OutX().GetNumber(i) == c.OutX().GetNumber(i - 1) &&
            c.OutY().GetNumber(i) == c.OutY().GetNumber(i - 1))
            return false;
    return true;
}

TEST(CurveSmoothing, UnusableInputFails) {
    // Four points is the smallest count that succeeds here, since the "3 points" case below must
    // fail.
    const TVariable x4 = Make({0, 1, 2, 3}), y4 = Make({0, 1, 0, 1});
    struct Case {
        const char* what;
        TVariable x, y;
    };
    const Case cases[] = {
        {"empty", TVariable(), TVariable()},     {"3 points", Make({0, 1, 2}), Make({0, 1, 0})},
        {"lengths differ", x4, Make({0, 1, 0})}, {"null in x", Make({0, NAN, 2, 3}), y4},
        {"null in y", x4, Make({0, 1, NAN, 1})},
    };
    for (const auto& curve : AllCurves()) {
        // Making a good curve first lets each failing case prove that it clears the earlier output
        // instead of leaving it in place.
        ASSERT_TRUE(curve->Make(x4, y4));  // leaves points behind
        for (const Case& c : cases) {
            EXPECT_FALSE(curve->Make(c.x, c.y)) << c.what;
            EXPECT_EQ(curve->OutX().Count(), 0) << c.what;  // the old output is gone
        }
        // The setting lasts past this call, but the curve is not used again because each loop pass
        // takes the next curve.
        curve->SetSteps(1);  // no parameter step between 0 and 1
        EXPECT_FALSE(curve->Make(x4, y4));
    }
    // The base class accepts a single point and only rejects lengths that differ, so the
    // four-point minimum belongs to the derived curves.
    TCurve base;
    EXPECT_TRUE(base.Make(Make({1}), Make({2})));
    EXPECT_FALSE(base.Make(Make({1}), Make({})));
}

TEST(CurveSmoothing, BSpline) {
    TBSplineCurve curve;
    EXPECT_EQ(curve.Steps(), 10);
    ASSERT_TRUE(curve.Make(Make({0, 1, 2, 3}), Make({0, 1, 0, 1})));
    EXPECT_LE(curve.OutX().Count(), 50);  // 5 segments of 10 points, repeats dropped
    EXPECT_GE(curve.OutX().Count(), 45);
    EXPECT_TRUE(NoConsecutiveDuplicates(curve));
    // Clamped ends start and finish on the end points.
    EXPECT_NEAR(curve.OutX().GetNumber(0), 0, 1e-12);
    EXPECT_NEAR(curve.OutY().GetNumber(0), 0, 1e-12);
    EXPECT_NEAR(curve.OutX().GetLast().AsNumber(), 3, 1e-12);
    EXPECT_NEAR(curve.OutY().GetLast().AsNumber(), 1, 1e-12);
    // A segment starts at (P0 + 4·P1 + P2) / 6.
    EXPECT_TRUE(Contains(curve, 1, 2.0 / 3));
    EXPECT_TRUE(Contains(curve, 2, 1.0 / 3));

    // All points equal: a single point remains.
    ASSERT_TRUE(curve.Make(Make({0, 0, 0, 0}), Make({0, 0, 0, 0})));
    EXPECT_EQ(curve.OutX().Count(), 1);
}

TEST(CurveSmoothing, Chaikin) {
    TChaikinCurve curve;
    EXPECT_EQ(curve.Iterations(), 3);
    const TVariable x = Make({0, 4, 4, 0}), y = Make({0, 0, 4, 4});
    ASSERT_TRUE(curve.Make(x, y));
    // One iteration keeps both end points and adds the 1/4 and 3/4 points of each of the n − 1
    // edges, which makes 2n points. The counts go 4, 8, 16, 32.
    EXPECT_EQ(curve.OutX().Count(), 32);  // 8 n
    EXPECT_EQ(curve.OutX().GetNumber(0), 0);
    EXPECT_EQ(curve.OutY().GetLast().AsNumber(), 4);

    // The 1/4 and 3/4 cuts of the edge from (0,0) to (4,0) give x = 1 and x = 3, which are the
    // second and third values below.
    curve.SetIterations(1);
    ASSERT_TRUE(curve.Make(x, y));
    const auto outX = curve.OutX().Numbers();
    const auto outY = curve.OutY().Numbers();
    EXPECT_EQ(std::vector<double>(outX.begin(), outX.end()),
              (std::vector<double>{0, 1, 3, 4, 4, 3, 1, 0}));
    EXPECT_EQ(std::vector<double>(outY.begin(), outY.end()),
              (std::vector<double>{0, 0, 0, 1, 3, 4, 4, 4}));
}

TEST(CurveSmoothing, CatmullRomPassesThroughThePoints) {
    TCatmull_RomCurve curve;
    const TVariable x = Make({0, 1, 2, 4, 5}), y = Make({0, 2, 1, 3, 0});
    ASSERT_TRUE(curve.Make(x, y));
    // With 10 steps for each of the 4 windows the output is at most 40 points, and fewer once
    // repeats are dropped.
    EXPECT_LE(curve.OutX().Count(), 4 * 10);  // n − 1 windows
    EXPECT_TRUE(NoConsecutiveDuplicates(curve));
    // The curve interpolates, so every input point must appear exactly in the output.
    for (int i = 0; i < x.Count(); ++i)
        EXPECT_TRUE(Contains(curve, x.GetNumber(i), y.GetNumber(i))) << i;
    EXPECT_EQ(curve.OutX().GetNumber(0), 0);
    EXPECT_NEAR(curve.OutX().GetLast().AsNumber(), 5, 1e-12);

    // The middle of the first window, from the doubled first point:
    // 0.5·(2P1 + (P2 − P0)t + (2P0 − 5P1 + 4P2 − P3)t² + (−P0 + 3P1 − 3P2 + P3)t³) at t = 0.5.
    curve.SetSteps(3);
    ASSERT_TRUE(curve.Make(x, y));
    const double t = 0.5;
    const auto at = [t](double p0, double p1, double p2, double p3) {
        return 0.5 * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                      (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
    };
    // Worked example for x: 0.5·(0 + 1·0.5 + 2·0.25 − 1·0.125) = 0.4375.
    EXPECT_NEAR(curve.OutX().GetNumber(1), at(0, 0, 1, 2), 1e-12);
    EXPECT_NEAR(curve.OutY().GetNumber(1), at(0, 0, 2, 1), 1e-12);
}

TEST(CurveSmoothing, FergusonUsesAbsoluteDifferencesAsTangents) {
    TFergusonCurve curve;
    const TVariable x = Make({0, 3, 6, 9}), y = Make({3, 0, 0, 3});
    ASSERT_TRUE(curve.Make(x, y));
    // There are 3 segments of 10 points each, and the 2 inner joins are each counted only once.
    EXPECT_EQ(curve.OutX().Count(), 3 * 10 - 2);  // segment ends are shared
    for (int i = 0; i < x.Count(); ++i)
        EXPECT_TRUE(Contains(curve, x.GetNumber(i), y.GetNumber(i))) << i;

    // t = 1/3: h00 = 20/27, h01 = 7/27, h10 + h11 = 2/27.
    curve.SetSteps(4);
    // Four steps put index 1 at t = 1/3 of the first segment, from (0,3) to (3,0), where both
    // tangents have size 3.
    ASSERT_TRUE(curve.Make(x, y));
    ASSERT_EQ(curve.OutX().Count(), 3 * 4 - 2);
    EXPECT_NEAR(curve.OutX().GetNumber(1), 3 * 7.0 / 27 + 3 * 2.0 / 27, 1e-12);  // 1
    // A falling segment bends upwards: 3·20/27 + 3·2/27.
    EXPECT_NEAR(curve.OutY().GetNumber(1), 66.0 / 27, 1e-12);
}

}  // namespace
}  // namespace qv
