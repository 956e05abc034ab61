#pragma once

// The results of a calculated time serie project as a plain text report for
// a terminal: the statistics of the original data, the normality tests and
// the charts with their problems and model criteria.

#include <iosfwd>

namespace qv {

class TProject;

// Writes the report to the stream as it goes.
void WriteProjectResultText(const TProject& project, bool withValues, std::ostream& stream);

}  // namespace qv
