#pragma once

// The backup of a project file about to be overwritten: "name.tsp" is copied
// to "name.tsp~", and an older "name.tsp~" first to "name.tsp~" followed by a
// time stamp yyyymmddhhmmsszzz.

#include <filesystem>
#include <string>

#include "base/date_time.h"

namespace qv {

std::filesystem::path BackupPath(const std::filesystem::path& path);
std::string BackupTimeStamp(const TDateTime& now);
// False when a copy fails.
bool BackupExistingFile(const std::filesystem::path& path, const TDateTime& now);

}  // namespace qv
