#pragma once

// The results of a calculated time serie project as a plain text report for
// a terminal: the statistics of the original data, the normality tests and
// the charts with their problems and model criteria.

#include <string>

namespace qv {

class TProject;

std::string ProjectResultText(const TProject& project, bool withValues);

}  // namespace qv
