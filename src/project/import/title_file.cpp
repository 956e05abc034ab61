/*
 * Reads the title texts of an imported file from an INI file beside it that has the extension
 * ".txr". ReadTitleFile parses that file through TakeTitle, and LoadTitlesFromTitleFile copies the
 * result into rows.Remark only while it still holds its default value.
 */
#include "project/import/title_file.h"

#include <ini.h>

#include <filesystem>

#include "base/text.h"

namespace qv {
namespace {

// Keeps four keys of the section "common", matching both case-insensitively. Returning 1 lets
// ini_parse go on, and a repeated key keeps its last value.
int TakeTitle(void* user, const char* section, const char* name, const char* value) {
    auto& remark = *static_cast<TRecTxtImportRemark*>(user);
    if (LowerAscii(section) != "common") return 1;
    const std::string key = LowerAscii(name);
    if (key == "title")
        remark.Title = value;
    else if (key == "title1")
        remark.Title1 = value;
    else if (key == "x_title")
        remark.XTitle = value;
    else if (key == "y_title")
        remark.YTitle = value;
    return 1;
}

}  // namespace

std::optional<TRecTxtImportRemark> ReadTitleFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    TRecTxtImportRemark remark;
    // Any nonzero result, from an open error or a parse error, gives no titles.
    if (ini_parse(path.c_str(), &TakeTitle, &remark) != 0) return std::nullopt;
    return remark;
}

std::string TitleFileName(const std::string& fileName) {
    // For example, "data/run.csv" becomes "data/run.txr".
    return std::filesystem::path(fileName).replace_extension(".txr").string();
}

bool LoadTitlesFromTitleFile(TTxtRows& rows) {
    if (rows.Remark != TRecTxtImportRemark{}) return false;
    const auto titles = ReadTitleFile(TitleFileName(rows.FileName));
    if (!titles) return false;
    rows.Remark = *titles;
    return true;
}

}  // namespace qv
