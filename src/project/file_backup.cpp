/*
 * Copies a file aside before it is overwritten. BackupPath keeps at most the first four characters
 * of the extension, its dot included, and appends "~". BackupExistingFile first moves any older
 * backup out of the way by copying it under its own name followed by a local time stamp, then
 * copies the file over the backup. Each copy is given the current time as its modification time.
 */
#include "project/file_backup.h"

#include <cstdio>
#include <system_error>

namespace qv {

std::filesystem::path BackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // extension() includes the dot, so ".tsp" becomes ".tsp~" and ".xlsx" becomes ".xls~"; a path
    // without an extension gets just "~".
    const std::string extension = path.extension().string().substr(0, 4) + "~";
    return backup.replace_extension(extension);
}

std::string BackupTimeStamp(const TDateTime& now) {
    // The offset turns UTC into local wall time before it is split into the date and the time of
    // day, so the stamp shows the local clock.
    const auto local = now.utc + std::chrono::minutes(now.offsetMinutes);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day ymd{day};
    const long long ms = (local - day).count();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02lld%02lld%02lld%03lld",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), ms / 3600000 % 24, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return text;
}

namespace {

bool CopyAndTouch(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // A failure to set the time is not reported; only the copy decides the result.
    std::filesystem::last_write_time(to, std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

}  // namespace

bool BackupExistingFile(const std::filesystem::path& path, const TDateTime& now) {
    const std::filesystem::path backup = BackupPath(path);
    std::error_code ec;
    // The older backup is copied before the new one overwrites it; if that copy fails, the current
    // backup is left as it is.
    if (std::filesystem::exists(backup, ec) &&
        !CopyAndTouch(backup, backup.string() + BackupTimeStamp(now)))
        return false;
    return CopyAndTouch(path, backup);
}

}  // namespace qv
