#include "stat/distribution_normal.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "base/message_sink.h"

namespace qv {
namespace {

const char* const kBadDeviation = "Distribution_Normal() - standard deviation can't be 0.";

// Reference values from R 4.2: the same tabulation (grid lo, lo + step, … by
// repeated addition, trapezoid areas, running totals) written out in R, and
// pnorm/qnorm for the exact distribution.
constexpr double kTotalArea = 0.99953446470763;

class DistributionNormal : public ::testing::Test {
  protected:
    TRecordingMessageSink messages;
    TDistribution_Normal normal{messages};
};

TEST_F(DistributionNormal, StandardGrid) {
    ASSERT_TRUE(normal.Init(0, 1));
    const TIntegral& table = normal.Integral();
    EXPECT_EQ(table.X().Count(), 301);
    EXPECT_EQ(table.X().GetNumber(0), -3.5);
    EXPECT_EQ(table.X().GetNumber(300), 3.5);
    EXPECT_DOUBLE_EQ(table.Step(), 7.0 / 300);
    EXPECT_EQ(table.Areas().Count(), 300);
    EXPECT_EQ(table.Cumulative().Count(), 300);
    EXPECT_NEAR(table.Cumulative().GetNumber(299), kTotalArea, 1e-13);
    // the density at the mean
    EXPECT_NEAR(table.Y().GetNumber(150), 1 / std::sqrt(2 * std::numbers::pi), 1e-4);
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(DistributionNormal, Probabilities) {
    ASSERT_TRUE(normal.Init(0, 1));
    struct Case {
        double z, expected;
    };
    for (const Case& c :
         {Case{-4, 0}, Case{-3.5, 2.12259571126914e-05}, Case{-1, 0.163321265765856},
          Case{0, 0.499767232353819}, Case{0.5, 0.695900002319879}, Case{1.96, 0.974764140330201},
          Case{3.4999, kTotalArea}}) {
        EXPECT_NEAR(normal.GetZProbability(c.z), c.expected, 1e-13) << c.z;
    }
    // Close to the exact distribution: within one grid step of density.
    for (double z : {-2.0, -0.3, 0.0, 1.0, 2.5})
        EXPECT_NEAR(normal.GetZProbability(z), 0.5 * std::erfc(-z / std::sqrt(2.0)), 0.01) << z;
}

TEST_F(DistributionNormal, ProbabilityAtOrBeyondTheGridEndIsTheTotalArea) {
    ASSERT_TRUE(normal.Init(0, 1));
    for (double z : {3.5, 3.6, 100.0, std::numeric_limits<double>::infinity()})
        EXPECT_NEAR(normal.GetZProbability(z), kTotalArea, 1e-13) << z;
    EXPECT_EQ(normal.GetZProbability(NAN), 0);
}

TEST_F(DistributionNormal, Quantiles) {
    ASSERT_TRUE(normal.Init(0, 1));
    const double step = 7.0 / 300;
    EXPECT_NEAR(normal.GetQuantile(0.5), 0, step);
    EXPECT_NEAR(normal.GetQuantile(0.975), 1.96, 1e-12);  // R: 1.96000000000001
    EXPECT_NEAR(normal.GetQuantile(1e-4), -3.40666666666667, 1e-12);
    EXPECT_EQ(normal.GetQuantile(0.9999), 3.5);  // beyond the total area
    // Below the first running total: the first grid point, not 0.
    EXPECT_EQ(normal.GetQuantile(0), -3.5);
    EXPECT_EQ(normal.GetQuantile(1e-6), -3.5);
    EXPECT_EQ(normal.GetQuantile(NAN), -3.5);
}

TEST_F(DistributionNormal, MeanAndDeviation) {
    ASSERT_TRUE(normal.Init(10, 2));
    EXPECT_EQ(normal.Integral().X().Count(), 301);
    EXPECT_EQ(normal.Integral().X().GetNumber(0), 3);
    EXPECT_EQ(normal.Integral().X().GetNumber(300), 17);
    EXPECT_NEAR(normal.GetZProbability(12), 0.841906224846657, 1e-13);  // R, as above
    EXPECT_NEAR(normal.GetQuantile(0.5), 10, 1e-12);
    EXPECT_EQ(normal.GetZProbability(2.9), 0);
    // Init again rebuilds the tables.
    ASSERT_TRUE(normal.Init(0, 1));
    EXPECT_EQ(normal.Integral().X().GetNumber(0), -3.5);
}

TEST_F(DistributionNormal, UnusableParametersFailAndKeepTheTables) {
    ASSERT_TRUE(normal.Init(0, 1));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double mean, deviation;
    };
    // A zero, negative or non-finite deviation, a non-finite mean, and a
    // deviation so small beside the mean that the grid cannot advance.
    for (const Case& c : {Case{0, 0}, Case{0, -1}, Case{0, NAN}, Case{0, inf}, Case{NAN, 1},
                          Case{inf, 1}, Case{1e16, 1}, Case{1e308, 1e308}}) {
        messages.Clear();
        EXPECT_FALSE(normal.Init(c.mean, c.deviation)) << c.mean << " " << c.deviation;
        EXPECT_EQ(messages.Texts(TMessageKind::Error), std::vector<std::string>{kBadDeviation});
        EXPECT_EQ(normal.Integral().X().Count(), 301);
        EXPECT_EQ(normal.Integral().X().GetNumber(0), -3.5);
    }
}

TEST_F(DistributionNormal, LookupsBeforeInit) {
    EXPECT_EQ(normal.GetZProbability(0), 0);
    EXPECT_EQ(normal.GetQuantile(0.5), 0);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{
                  "Distribution_Normal.GetZProbability() - list is not initialized.",
                  "Distribution_Normal.GetQuantile() - list is not initialized."}));
    messages.Clear();
    EXPECT_FALSE(normal.Init(0, 0));
    EXPECT_EQ(normal.GetZProbability(0), 0);  // still not initialized
    EXPECT_EQ(messages.Entries().size(), 2u);
}

}  // namespace
}  // namespace qv
