#pragma once

// `--export FILE`: the summary, hypothesis and order trees of a calculated
// project written as the export of result trees does it, one after another
// in one file: XML when the file name ends in ".xml", else delimited text.

#include <string>

namespace qv {

class TProject;

// False, with the reason in `error`, when the file cannot be written.
bool ExportProjectTrees(const TProject& project, const std::string& fileName,
                        const std::string& separator, std::string& error);

}  // namespace qv
