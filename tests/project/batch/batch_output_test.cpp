#include "project/batch/batch_output.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TBatchResult Forecasted() {
    TBatchResult r;
    r.Id = "north, \"A\"";
    r.ValueCount = 3;
    r.ModelKey = "74-1_3";
    r.ModelName = "AR(1)";
    r.ModelFamily = "AR process";
    r.Criteria.AICc = 12.5;
    r.Forecast.X = {4, 5};
    r.Forecast.Values = {1.25, std::nullopt};
    return r;
}

TEST(BatchOutputTest, JsonLineHasTheModelTheForecastAndNullsForWhatIsMissing) {
    EXPECT_EQ(BatchJsonLine(Forecasted()),
              "{\"id\":\"north, \\\"A\\\"\",\"valueCount\":3,\"model\":{\"key\":\"74-1_3\","
              "\"name\":\"AR(1)\",\"family\":\"AR process\"},\"criteria\":{\"R2\":null,"
              "\"MAPE\":null,\"Theil\":null,\"AIC\":null,\"AICc\":12.5,\"BIC\":null},"
              "\"accuracy\":null,\"forecast\":{\"x\":[4.0,5.0],\"values\":[1.25,null],"
              "\"lower\":null,\"upper\":null,\"level\":null}}\n");
}

TEST(BatchOutputTest, CsvQuotesCellsAndGivesAFailureItsOwnRow) {
    EXPECT_EQ(BatchCsvLines(Forecasted()),
              "\"north, \"\"A\"\"\",4.0,1.25,,,AR(1),\n\"north, \"\"A\"\"\",5.0,,,,AR(1),\n");
    TBatchResult failed;
    failed.Id = "s1";
    failed.Error = "Too few values (2).";
    EXPECT_EQ(BatchCsvLines(failed), "s1,,,,,,Too few values (2).\n");
    EXPECT_EQ(BatchJsonLine(failed),
              "{\"id\":\"s1\",\"valueCount\":0,\"error\":\"Too few values (2).\"}\n");
}

}  // namespace
}  // namespace qv
