#pragma once

// What a project needs from the program that holds it: the global settings,
// the message and progress sinks, the critical-value tables, the clock and
// the save dialog. The desktop program answers the dialog with a file
// dialog; the command-line program and the tests with a fixed path.

#include <functional>
#include <string>

#include "base/date_time.h"

namespace qv {

class TSetup;
class IMessageSink;
class IProgressSink;
struct TCriticalValueTables;

struct TProjectContext {
    TSetup& GlobalSetup;
    IMessageSink& Messages;
    IProgressSink& Progress;
    const TCriticalValueTables& Tables;
    std::function<TDateTime()> Clock;
    // The save dialog: the chosen path, or `current` when cancelled.
    std::function<std::string(const std::string& current, const std::string& extension)>
        AskSaveFileName;
};

}  // namespace qv
