/*
 * Checks the KPSS statistic, the number of ordinary differences chosen from it, and the seasonal
 * strength with its seasonal difference count against stored reference cases, then checks that a
 * constant series and a series too short for its period need no difference.
 */
#include "stat/unit_root.h"

#include <cmath>

#include <gtest/gtest.h>

#include "stat/forecast_reference.h"

namespace qv {
namespace {

using forecast_reference::kDifferencingCases;

TEST(UnitRoot, KpssStatisticAgreesWithReference) {
    for (const auto& c : kDifferencingCases) {
        const int n = static_cast<int>(c.Data->size());
        // The tolerance scales with the reference value, so a reference of 0.5 allows an error of
        // 5e-11.
        EXPECT_NEAR(KpssStatistic(*c.Data, KpssShortLag(n)), c.Kpss, 1e-10 * c.Kpss) << c.Name;
    }
}

TEST(UnitRoot, DifferencesAgreeWithReference) {
    for (const auto& c : kDifferencingCases) EXPECT_EQ(DifferencesByKpss(*c.Data), c.d) << c.Name;
}

TEST(UnitRoot, SeasonalStrengthAgreesWithReference) {
    for (const auto& c : kDifferencingCases) {
        // A period below 2 has no season to measure, so such cases only feed the tests above.
        if (c.Period < 2) continue;
        EXPECT_NEAR(SeasonalStrength(*c.Data, c.Period), c.SeasonalStrength, 1e-10) << c.Name;
        // The test expects one seasonal difference exactly when the reference strength is above
        // 0.64, and none otherwise.
        EXPECT_EQ(SeasonalDifferencesByStrength(*c.Data, c.Period),
                  c.SeasonalStrength > 0.64 ? 1 : 0);
    }
}

TEST(UnitRoot, ConstantAndShortSeriesNeedNoDifference) {
    // Twenty copies of 3.0 have nothing to difference away.
    EXPECT_EQ(DifferencesByKpss(std::vector<double>(20, 3.0)), 0);
    EXPECT_EQ(SeasonalDifferencesByStrength({1, 2, 3, 1, 2, 3, 1, 2}, 4),
              0);  // not above 2 periods
}

}  // namespace
}  // namespace qv
