#pragma once

// What the core needs to know of the machine it runs on; the programs fill
// it in, tests set their own.

#include <filesystem>
#include <functional>

#include "base/date_time.h"

namespace qv {

struct TPlatformValues {
    std::filesystem::path settingsFile;  // "setup.xml"
    std::filesystem::path homeFolder;    // where file dialogs start by default
    std::filesystem::path dataFolder;    // read-only data installed with the program
    int screenWidth = 1024;
    std::function<TDateTime()> clock;  // now, with the local offset
};

// The user's values: settings in $XDG_CONFIG_HOME/quorvane (else ~/.config/quorvane),
// the real clock with the local offset from UTC.
TPlatformValues DefaultPlatformValues();

TDateTime LocalNow();

}  // namespace qv
