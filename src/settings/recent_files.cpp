/*
 * Moves a path that names an existing regular file to the front of the recent list, dropping any
 * entry equal to it apart from ASCII case.
 */
#include "settings/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/text.h"

namespace qv {

bool TRecentFiles::AddRecentFile(std::string_view path) {
    const std::string_view trimmed = TrimBlanks(path);
    if (trimmed.empty()) return false;
    std::error_code ec;
    // With the error-code overload a failing check does not throw and counts as no file.
    if (!std::filesystem::is_regular_file(std::filesystem::path(trimmed), ec)) return false;
    std::erase_if(fPaths, [&](const std::string& p) { return EqualsIgnoreAsciiCase(p, trimmed); });
    fPaths.insert(fPaths.begin(), std::string(trimmed));
    return true;
}

}  // namespace qv
