/*
 * Checks the one-line JSON and the CSV rows written for a batch result. Forecasted builds a result
 * with a model and a forecast but no hold-out check or limits. Checked adds accuracy and 95 %
 * limits on top of it. A third result carries only an id and an error.
 */
#include "project/batch/batch_output.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TBatchResult Forecasted() {
    TBatchResult r;
    // The comma and quotes in the id test escaping: JSON escapes the quotes, while CSV quotes the
    // whole cell and doubles the inner quotes.
    r.Id = "north, \"A\"";
    r.ValueCount = 3;
    r.ModelKey = "74-1_3 + 74";
    r.ChartKey = "74-1_3";
    r.ModelName = "AR(1)";
    r.ModelFamily = "AR process";
    r.Criteria.AICc = 12.5;
    r.Forecast.X = {4, 5};
    // The missing second forecast value is written as null in JSON and as an empty cell in CSV.
    r.Forecast.Values = {1.25, std::nullopt};
    return r;
}

// With a hold-out check and limits at 95 %.
TBatchResult Checked() {
    TBatchResult r = Forecasted();
    r.Id = "s2";
    r.ModelName = "ARMA(1,1)";
    r.Confirmed = true;
    // In JSON order these are holdOut 2, origins 1, points 2, MAE 0.5, RMSE 0.75, MAPE 0.125, MASE
    // 1.5 and rollingMASE 1.5.
    r.Accuracy = TBatchAccuracy{2, 1, 2, 0.5, 0.75, 0.125, 1.5, 1.5};
    r.Forecast.Values = {1.25, 2.0};
    r.Forecast.Lower = {0.5, std::nullopt};
    r.Forecast.Upper = {2.0, 3.5};
    r.Forecast.Level = 0.95;
    return r;
}

TEST(BatchOutputTest, JsonLineHasTheModelTheForecastAndNullsForWhatIsMissing) {
    EXPECT_EQ(BatchJsonLine(Forecasted()),
              "{\"id\":\"north, \\\"A\\\"\",\"valueCount\":3,\"model\":{\"key\":\"74-1_3 + 74\","
              "\"chart\":\"74-1_3\",\"name\":\"AR(1)\",\"family\":\"AR process\","
              "\"confirmed\":false},\"criteria\":{\"R2\":null,"
              "\"MAPE\":null,\"Theil\":null,\"AIC\":null,\"AICc\":12.5,\"BIC\":null},"
              "\"accuracy\":null,\"forecast\":{\"x\":[4.0,5.0],\"values\":[1.25,null],"
              "\"lower\":null,\"upper\":null,\"level\":null}}\n");
}

TEST(BatchOutputTest, JsonLineHasTheHoldOutAccuracyAndTheLimits) {
    const std::string line = BatchJsonLine(Checked());
    for (const char* part :
         {"\"confirmed\":true",
          "\"accuracy\":{\"holdOut\":2,\"origins\":1,\"points\":2,\"MAE\":0.5,\"RMSE\":0.75,"
          "\"MAPE\":0.125,\"MASE\":1.5,\"rollingMASE\":1.5}",
          "\"forecast\":{\"x\":[4.0,5.0],\"values\":[1.25,2.0],\"lower\":[0.5,null],"
          "\"upper\":[2.0,3.5],\"level\":0.95}}\n"})
        EXPECT_NE(line.find(part), std::string::npos) << part << "\n" << line;
}

TEST(BatchOutputTest, CsvQuotesCellsAndGivesAFailureItsOwnRow) {
    EXPECT_EQ(BatchCsvHeader(),
              "id,x,forecast,lower,upper,level,model,AICc,holdOutMAE,holdOutRMSE,holdOutMAPE,"
              "holdOutMASE,error\n");
    // There is one CSV row per forecast point, with the id, model and AICc repeated on each. X
    // values keep a decimal point, so 4 becomes 4.0.
    EXPECT_EQ(BatchCsvLines(Forecasted()),
              "\"north, \"\"A\"\"\",4.0,1.25,,,,AR(1),12.5,,,,,\n"
              "\"north, \"\"A\"\"\",5.0,,,,,AR(1),12.5,,,,,\n");
    // "ARMA(1,1)" is quoted because of its comma; "AR(1)" is not.
    EXPECT_EQ(BatchCsvLines(Checked()),
              "s2,4.0,1.25,0.5,2.0,0.95,\"ARMA(1,1)\",12.5,0.5,0.75,0.125,1.5,\n"
              "s2,5.0,2.0,,3.5,0.95,\"ARMA(1,1)\",12.5,0.5,0.75,0.125,1.5,\n");
    TBatchResult failed;
    failed.Id = "s1";
    failed.Error = "Too few values (2).";
    EXPECT_EQ(BatchCsvLines(failed), "s1,,,,,,,,,,,,Too few values (2).\n");
    // A failed result's JSON holds only the id, the value count and the error.
    EXPECT_EQ(BatchJsonLine(failed),
              "{\"id\":\"s1\",\"valueCount\":0,\"error\":\"Too few values (2).\"}\n");
}

}  // namespace
}  // namespace qv
