#pragma once

// The results of a batch as they are written: one JSON object per line, or
// long CSV with one row per forecast point.

#include <string>

#include "project/batch/batch_serie.h"

namespace qv {

// {"id", "valueCount", "model": {"key", "name", "family"}, "criteria": {…},
// "accuracy", "forecast": {"x", "values", "lower", "upper", "level"}}, or
// {"id", "valueCount", "error"} for a serie that could not be analysed; a
// missing number is null. Ends with a line feed.
std::string BatchJsonLine(const TBatchResult& result);

// "id,x,forecast,lower,upper,model,error" and a line feed.
std::string BatchCsvHeader();
// One row per forecast point (error empty), or one row with only the id and
// the error; cells quoted where they hold a comma, a quote or a line end.
std::string BatchCsvLines(const TBatchResult& result);

}  // namespace qv
