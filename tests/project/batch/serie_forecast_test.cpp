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

TEST(SerieForecastTest, HorizonGivesThatManyPointsAfterTheLastX) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(3));
    std::vector<std::string> values;
    for (int i = 0; i < 30; ++i) values.push_back(std::to_string(10 + i + (i % 3) * 0.5));
    const TBatchResult result = analyst.Analyse(Serie(values));
    ASSERT_FALSE(result.Failed()) << result.Error;
    EXPECT_EQ(result.ValueCount, 30);
    EXPECT_EQ(result.Forecast.X, (std::vector<double>{31, 32, 33}));
    ASSERT_EQ(result.Forecast.Values.size(), 3U);
    for (const auto& v : result.Forecast.Values) EXPECT_TRUE(v && std::isfinite(*v));
    EXPECT_TRUE(result.Criteria.AICc.has_value());
    EXPECT_FALSE(result.ModelName.empty());
    EXPECT_TRUE(result.Forecast.Lower.empty());
}

TEST(SerieForecastTest, SerieThatCannotBeAnalysedSaysWhy) {
    const TSetup global(DefaultPlatformValues());
    TBatchAnalyst analyst(global, Settings(2));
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
