/*
 * Checks how PreparePrediction fills a root chart's TForecastRange from its X values and the
 * setup's Forecast_ fields. The table sets the calculation type, step size and length coefficient,
 * then compares Step, Start, StepCount and the generated XValues. The second test shows that a
 * range already present keeps its own numbers, and that Compute caps StepCount at kMaxStepCount.
 */
#include "series/forecast_range.h"

#include <cmath>

#include "series/tree_fixture.h"

namespace qv {
namespace {

using ForecastRange = TTreeTest;

TEST_F(ForecastRange, StepStartAndCountBySetting) {
    // Each row gives setup inputs and the range they must produce. For type 2 on {1, 2, 4, 8}, the
    // step 7/3 is the span 8 − 1 spread over the 3 gaps, and the start 8 + 7/3 is one step past
    // the last X.
    const struct {
        int calcType;
        double stepSize, coefficient;
        std::initializer_list<double> x;
        double step, start;
        int count;
    } cases[] = {
        {1, 0, 0.5, {1990, 1995, 2000}, 5, 2005, 1},
        {0, 0, 0.5, {1990, 1995, 2000}, 1, 2001, 1},
        {2, 0, 1, {1, 2, 4, 8}, 7.0 / 3, 8 + 7.0 / 3, 4},
        {3, 0, 1, {1, 2, 4, 8}, 2, 10, 4},
        {4, 0, 1, {1, 2, 4, 8}, 3, 11, 4},
        {5, 0.25, 0.5, {1, 2, 3, 4}, 0.25, 4.25, 2},
        {1, 0, 0.5, {7}, 1, 8, 1},  // one X value: unit step
        {2, 0, 0.5, {7}, 1, 8, 1},
        {1, 0, 0.001, {1, 2, 3}, 1, 4, 1},  // a tiny coefficient still gives one step
        {1, 0, 1, {3, 3, 3}, 1, 4, 3},      // a step of 0 falls back to 1
        {9, 0, 1, {1, 3}, 1, 4, 2},         // unknown type: unit step
    };
    for (const auto& c : cases) {
        // The fixture's list is cleared so each row builds a fresh root instead of adding to the
        // previous row's tree.
        list.Clear();
        setup.Forecast_XCalcType = static_cast<std::uint8_t>(c.calcType);
        setup.Forecast_XStepSize = c.stepSize;
        setup.Forecast_LengthCoefficient = c.coefficient;
        TTimeSerie& root = MakeRoot({}, {});
        for (double x : c.x) root.XValues.Edit().Add(x);
        PreparePrediction(root);
        ASSERT_TRUE(root.ForecastRange);
        const TForecastRange& r = *root.ForecastRange;
        EXPECT_DOUBLE_EQ(r.Step, c.step) << "type " << c.calcType;
        EXPECT_DOUBLE_EQ(r.Start, c.start) << "type " << c.calcType;
        EXPECT_EQ(r.StepCount, c.count) << "type " << c.calcType;
        // XValues hold Start at index 0 and one more value per step, so StepCount steps give
        // StepCount + 1 values. For the first row that is 2005 and 2005 + 1·5 = 2010.
        ASSERT_EQ(r.XValues.Count(), c.count + 1);
        EXPECT_DOUBLE_EQ(r.XValues.GetNumber(c.count), c.start + c.count * c.step);
    }
}

TEST_F(ForecastRange, ComputedOnceAndBounded) {
    TTimeSerie& root = MakeRoot({1, 2, 3, 4});
    PreparePrediction(root);
    EXPECT_EQ(root.ForecastRange->XValues.Count(), 5);  // 4 steps with the default coefficient 1
    root.ForecastRange->Start = 100;
    root.ForecastRange->StepCount = 2;
    PreparePrediction(root);  // an existing range keeps its start, step and count
    EXPECT_EQ(root.ForecastRange->XValues.GetNumber(0), 100);
    // The rebuilt XValues follow the edited count: 2 steps give 3 values starting at the edited
    // Start.
    EXPECT_EQ(root.ForecastRange->XValues.Count(), 3);

    // A second range on the same root is computed directly, so the 1e12 coefficient reaches
    // Compute without going through PreparePrediction.
    TForecastRange huge(&root);
    setup.Forecast_LengthCoefficient = 1e12;
    huge.Compute(*root.XValues, setup);
    EXPECT_EQ(huge.StepCount, TForecastRange::kMaxStepCount);
}

}  // namespace
}  // namespace qv
