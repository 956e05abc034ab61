#pragma once

// One run of the command-line program: the settings, the tables and the
// project it opens or makes, and the results it prints.

#include <memory>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "cli_progress.h"
#include "project/project_context.h"
#include "project/setup.h"
#include "stat/critical_value_tables.h"

namespace qv {

class TProject;

struct TCliOptions {
    std::string settingsFile;
    std::vector<std::string> settings;  // KEY=VALUE
    std::string input;
    std::string format = "text";
    std::string output;
    std::string save;
    bool values = false;
    bool timings = false;
    bool progressOnTerminal = false;
};

// Exit codes: 0 success, 1 the analysis could not be made, 2 usage error.
class TCliSession {
public:
    explicit TCliSession(const TCliOptions& options);

    int Open();

private:
    // Loads the settings file and applies --set; false (usage error) on a bad --set.
    bool PrepareSettings();
    bool ApplySettingOverrides(TSetup& setup);
    // Check, calculate, restore the chart settings; false when the project is refused.
    bool CalculateProject(TProject& project);
    int Finish(TProject& project);
    bool WriteOutput(const std::string& text);

    TCliOptions fOptions;
    TStreamMessageSink fMessages;
    TCliProgressSink fProgress;
    TSetup fGlobal;
    TCriticalValueTables fTables;
    TProjectContext fContext;
};

}  // namespace qv
