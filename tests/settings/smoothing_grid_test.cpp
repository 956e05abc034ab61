#include "settings/smoothing_grid.h"

#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SmoothingGrid, ValueCounts) {
    // The default grids: alpha 0.1, 0.2 … 0.9 and 0.1, 0.3 … 0.9.
    EXPECT_EQ(GridValueCount(0.1, 0.1), 9);
    EXPECT_EQ(GridValueCount(0.1, 0.2), 5);
    EXPECT_EQ(GridValueCount(0.5, 0.6), 1);
    EXPECT_EQ(GridValueCount(0.0, 0.99), 2);  // 0 and 0.99
    EXPECT_EQ(GridValueCount(1.0, 0.1), 0);   // a first value of 1 makes no model
    EXPECT_EQ(GridValueCount(-0.1, 0.1), 0);  // the first value is already below 0
    EXPECT_EQ(GridValueCount(0.1, -0.1), 0);  // negative step: empty grid
    EXPECT_EQ(GridValueCount(0.1, 0.0), 0);
    EXPECT_EQ(GridValueCount(0.1, 1e-300), kGridCountLimit);

    const std::vector<TGridParameter> holtWinters = {{0.1, 0.2}, {0.1, 0.2}, {0.1, 0.2}};
    EXPECT_EQ(GridModelCount(holtWinters), 125);
    const std::vector<TGridParameter> holt = {{0.1, 0.2}, {0.1, 0.2}};
    EXPECT_EQ(GridModelCount(holt), 25);
    const std::vector<TGridParameter> huge = {{0, 1e-300}, {0, 1e-300}, {0, 1e-300}};
    EXPECT_EQ(GridModelCount(huge), kGridCountLimit);
}

TEST(SmoothingGrid, TooManyModelsText) {
    EXPECT_EQ(TooManyModelsText(1500), "Too many models (1500), at most 1000 are allowed.");
}

TEST(SmoothingGrid, LimitCutsTheLargestParametersToACommonCount) {
    std::vector<TGridParameter> fine = {{0.1, 0.2}, {0.1, 0.2}, {0.1, 0.2}};
    EXPECT_FALSE(LimitGridModels(fine));
    EXPECT_EQ(fine[0].step, 0.2);

    std::vector<TGridParameter> one = {{0.1, 1e-9}};
    EXPECT_TRUE(LimitGridModels(one));
    EXPECT_EQ(GridValueCount(one[0]), 1000);

    // 891 alpha values by 5 beta values: alpha is cut to 200, beta kept.
    std::vector<TGridParameter> holt = {{0.1, 0.001}, {0.1, 0.2}};
    EXPECT_TRUE(LimitGridModels(holt));
    EXPECT_EQ(GridValueCount(holt[0]), 200);
    EXPECT_EQ(holt[1].step, 0.2);
    EXPECT_EQ(GridModelCount(holt), 1000);

    std::vector<TGridParameter> holtWinters = {{0, 1e-12}, {0.5, 0.001}, {0.9, 0.05}};
    EXPECT_TRUE(LimitGridModels(holtWinters));
    // Gamma has 2 values (0.9 and 0.95) and stays; 22 × 22 × 2 = 968 ≤ 1000 < 23 × 23 × 2.
    EXPECT_EQ(GridValueCount(holtWinters[0]), 22);
    EXPECT_EQ(GridValueCount(holtWinters[1]), 22);
    EXPECT_EQ(GridValueCount(holtWinters[2]), 2);
    EXPECT_EQ(holtWinters[2].step, 0.05);
    EXPECT_EQ(GridModelCount(holtWinters), 968);
    // A cut parameter still starts at its first value and stays below 1.
    EXPECT_LT(GridValue(0.5, holtWinters[1].step, 21), 1);
    EXPECT_NEAR(GridValue(0.5, holtWinters[1].step, 21), 0.99, 1e-9);
}

}  // namespace
}  // namespace qv
