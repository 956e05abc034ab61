/*
 * Builds the default machine values: LocalNow reads the system clock to the millisecond along with
 * the local offset from UTC, and DefaultPlatformValues takes its folders from the environment and
 * sets LocalNow as the clock.
 */
#include "base/platform.h"

#include <cstdlib>
#include <ctime>

namespace qv {

TDateTime LocalNow() {
    TDateTime now;
    now.utc =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now.utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    now.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return now;
}

TPlatformValues DefaultPlatformValues() {
    TPlatformValues values;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the working folder, which then also becomes the root of
    // the .config fallback below.
    values.homeFolder = home && *home ? home : std::filesystem::current_path();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configFolder =
        config && *config ? std::filesystem::path(config) : values.homeFolder / ".config";
    values.settingsFile = configFolder / "quorvane" / "setup.xml";
    values.clock = LocalNow;
    return values;
}

}  // namespace qv
