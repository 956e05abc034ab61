#include "settings/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace qv {
namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SamePath(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool TRecentFiles::AddRecentFile(std::string_view path) {
    const std::string_view trimmed = Trim(path);
    if (trimmed.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(trimmed), ec)) return false;
    std::erase_if(fPaths, [&](const std::string& p) { return SamePath(p, trimmed); });
    fPaths.insert(fPaths.begin(), std::string(trimmed));
    return true;
}

}  // namespace qv
