#pragma once

// The results of a batch as they are written: one JSON object per line, or
// long CSV with one row per forecast point.

#include <string>

#include "project/batch/batch_serie.h"

namespace qv {

// {"id", "valueCount", "model": {"key", "chart", "name", "family",
// "confirmed"}, "criteria": {…}, "accuracy": {"holdOut", "origins", "points",
// "MAE", "RMSE", "MAPE", "MASE", "rollingMASE"} (null without a hold-out),
// "forecast": {"x", "values", "lower", "upper", "level"}} (the limits and
// level null when the model gives none), or
// {"id", "valueCount", "error"} for a serie that could not be analysed; a
// missing number is null. Ends with a line feed.
std::string BatchJsonLine(const TBatchResult& result);

// "id,x,forecast,lower,upper,level,model,AICc,holdOutMAE,holdOutRMSE,
// holdOutMAPE,holdOutMASE,error" and a line feed.
std::string BatchCsvHeader();
// One row per forecast point (error empty; the columns from level on repeat
// the serie's recommended model on each), or one row with only the id and
// the error; cells quoted where they hold a comma, a quote or a line end.
std::string BatchCsvLines(const TBatchResult& result);

}  // namespace qv
