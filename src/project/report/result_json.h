#pragma once

// The results of a calculated time serie project as JSON: the project, the
// statistics of the original data, the normality tests and every chart with
// its series, statistics, model criteria and forecast, and the order of the
// models with the summary tree (filled by TProject::FillSummaryTrees). Numbers
// keep every digit; a missing value is null.

#include <ostream>

#include <nlohmann/json.hpp>

namespace qv {

class TProject;

struct TResultJsonOptions {
    bool values = false;  // every serie's X and Y values
};

// The document, pretty-printed, with the members of `extra` added at the top
// level; written chart by chart so that the whole document is never in memory.
void WriteProjectResultJson(const TProject& project, const TResultJsonOptions& options,
                            const nlohmann::json& extra, std::ostream& out);

}  // namespace qv
