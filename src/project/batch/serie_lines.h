#pragma once

// A panel's series written as JSON lines, the form in which a panel is cut
// into parts and sent to other machines: a first line with the layout and
// the seasonal choices, then one line per serie with its id, Y title and
// cells as read. The analysis of the lines gives what the analysis of the
// panel gives.

#include <fstream>
#include <optional>
#include <string>

#include "project/batch/batch_serie.h"

namespace qv {

// {"layout": {"x", "key", "hasKey", "decimalMark", "season": {…}}} and a line feed.
std::string SerieLinesHeader(const TBatchSettings& settings);
// {"id", "y", "rows": [[cells], …]} and a line feed.
std::string SerieLine(const TBatchSerie& serie);

class TSerieLinesReader {
  public:
    // Reads the first line into the layout and the seasonal choices of
    // `settings`; false, with `error`, when the file cannot be read or does
    // not start with a layout line.
    bool Open(const std::string& fileName, TBatchSettings& settings, std::string& error);
    // The next serie; nothing at the end, or on a damaged line (Error() says which).
    std::optional<TBatchSerie> Next();
    const std::string& Error() const { return fError; }

  private:
    std::ifstream fIn;
    size_t fCellCount = 0;
    long long fLine = 1;
    std::string fError;
};

}  // namespace qv
