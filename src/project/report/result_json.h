#pragma once

// The results of a calculated time serie project as JSON: the project, the
// statistics of the original data, the normality tests and every chart with
// its series, statistics, model criteria and forecast, and the order of the
// models with the summary tree (filled by TProject::FillSummaryTrees). Numbers
// have the fewest digits that read back to the same double; a missing value
// is null.

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace qv {

class TProject;

struct TResultJsonOptions {
    bool values = false;  // every serie's X and Y values
};

// Pretty-printed with two spaces per level; bytes that are not UTF-8 (a
// legacy file name, a spreadsheet cell) become U+FFFD, so that writing never
// fails on them.
std::string JsonText(const nlohmann::json& value);

// The document, pretty-printed, with the members of `extra` added at the top
// level; written as it is made, so that the document is never held whole.
void WriteProjectResultJson(const TProject& project, const TResultJsonOptions& options,
                            const nlohmann::json& extra, std::ostream& out);

}  // namespace qv
