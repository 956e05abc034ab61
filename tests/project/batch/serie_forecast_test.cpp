/*
 * Runs TBatchAnalyst over generated series and checks what one Analyse call returns. Serie numbers
 * the values with X 1, 2, 3 and onward. Settings sets only the X title and the horizon, and Trend
 * makes a rising series with a small repeating wobble. The analyst is built once from the platform
 * defaults and analyses many series in turn.
 */
#include "project/batch/serie_forecast.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/platform.h"

namespace qv {
namespace {

TBatchSerie Serie(const std::vector<std::string>& values) {
    TBatchSerie serie{"s", "Y", {}};
    for (size_t i = 0; i < values.size(); ++i)
        serie.Rows.push_back({std::to_string(i + 1), values[i]});
    return serie;
}

TBatchSettings Settings(int horizon) {
    TBatchSettings settings;
    settings.Layout.XTitle = "X";
    settings.Horizon = horizon;
    return settings;
}

std::vector<std::string> Trend(int count) {
    std::vector<std::string> values;
    // Value i is 10 + i plus 0, 0.5 or 1 in a cycle of three, so the values run 10, 11.5, 13, 13,
    // 14.5, 16 and so on.
    for (int i = 0; i < count; ++i) values.push_back(std::to_string(10 + i + (i % 3) * 0.5));
    return values;
}

TEST(SerieForecastTest, HorizonGivesThatManyPointsAfterTheLastX) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(3));
    const TBatchResult result = analyst.Analyse(Serie(Trend(30)));
    ASSERT_FALSE(result.Failed()) << result.Error;
    EXPECT_EQ(result.ValueCount, 30);
    // The last X is 30, so a horizon of 3 gives X 31 to 33.
    EXPECT_EQ(result.Forecast.X, (std::vector<double>{31, 32, 33}));
    ASSERT_EQ(result.Forecast.Values.size(), 3U);
    for (const auto& v : result.Forecast.Values) EXPECT_TRUE(v && std::isfinite(*v));
    EXPECT_TRUE(result.Criteria.AICc.has_value());
    EXPECT_FALSE(result.ModelName.empty());
    EXPECT_FALSE(result.ModelKey.empty());
    EXPECT_FALSE(result.ChartKey.empty());
}

// The recommended model is checked on the last tenth of a 30-value serie
// (3 values, 4 rolling origins one value apart); its limits hold its forecast.
TEST(SerieForecastTest, RecommendedModelComesWithItsHoldOutAccuracyAndLimits) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(4));
    const TBatchResult result = analyst.Analyse(Serie(Trend(30)));
    ASSERT_FALSE(result.Failed()) << result.Error;
    ASSERT_TRUE(result.Accuracy.has_value());
    const TBatchAccuracy& a = *result.Accuracy;
    EXPECT_EQ(a.HoldOut, 3);
    EXPECT_EQ(a.Origins, 4);
    EXPECT_EQ(a.Points, 3);
    ASSERT_TRUE(a.MAE && a.RMSE && a.MASE && a.RollingMASE);
    // MAE can never exceed RMSE, since the root of a mean square is at least the mean absolute
    // value.
    EXPECT_LE(*a.MAE, *a.RMSE);
    const TBatchForecast& f = result.Forecast;
    // Limits and their level come together; the remaining checks run only when limits were given.
    EXPECT_EQ(f.Level.has_value(), !f.Lower.empty());
    if (f.Lower.empty()) return;
    ASSERT_EQ(f.Lower.size(), f.Values.size());
    ASSERT_EQ(f.Upper.size(), f.Values.size());
    EXPECT_GT(*f.Level, 0);
    for (size_t i = 0; i < f.Values.size(); ++i) {
        ASSERT_TRUE(f.Lower[i] && f.Upper[i] && f.Values[i]);
        // Each limit lies strictly on its own side of the point forecast.
        EXPECT_LT(*f.Lower[i], *f.Values[i]);
        EXPECT_GT(*f.Upper[i], *f.Values[i]);
    }
}

// Too short to hold values out: the model of smallest AICc, without accuracy.
TEST(SerieForecastTest, ShortSerieGetsAModelWithoutHoldOutAccuracy) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(2));
    // With eight values none are held out, so the model is not confirmed.
    const TBatchResult result = analyst.Analyse(Serie(Trend(8)));
    ASSERT_FALSE(result.Failed()) << result.Error;
    EXPECT_FALSE(result.Accuracy.has_value());
    EXPECT_FALSE(result.Confirmed);
    EXPECT_EQ(result.Forecast.Values.size(), 2U);
}

TEST(SerieForecastTest, SerieThatCannotBeAnalysedSaysWhy) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(2));
    // Two values are too few, and "x" makes the column non-numeric.
    const struct {
        std::vector<std::string> values;
        const char* reason;
    } cases[] = {{{"1", "2"}, "Too few values (2)"},
                 {{"1", "x", "3", "4"}, "is not a number column"}};
    for (const auto& c : cases) {
        const TBatchResult result = analyst.Analyse(Serie(c.values));
        EXPECT_NE(result.Error.find(c.reason), std::string::npos) << result.Error;
    }
    // The analyst goes on with the next serie after a failure.
    EXPECT_FALSE(analyst.Analyse(Serie({"3", "5", "4", "6", "5", "7", "6", "8"})).Failed());
}

}  // namespace
}  // namespace qv
