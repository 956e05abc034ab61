#pragma once

// The list of recently used project paths, most recent first. A path is
// trimmed and kept with its letter case; two paths that differ only in case
// count as one entry.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class TRecentFiles {
  public:
    // The most entries the settings file keeps.
    static constexpr int kStoredCount = 9;

    // Trims the path; when no file exists there, does nothing and returns
    // false. Otherwise removes an equal entry and puts the path first.
    bool AddRecentFile(std::string_view path);

    int Count() const { return static_cast<int>(fPaths.size()); }
    const std::vector<std::string>& Paths() const { return fPaths; }
    void Clear() { fPaths.clear(); }

    bool operator==(const TRecentFiles&) const = default;

  private:
    std::vector<std::string> fPaths;
};

}  // namespace qv
