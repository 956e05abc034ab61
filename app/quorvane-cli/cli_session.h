#pragma once

// One run of the command-line program: the settings, the tables and the
// project it opens or makes, and the results it prints.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "cli_columns.h"
#include "cli_import_output.h"
#include "cli_progress.h"
#include "project/project_context.h"
#include "settings/setup.h"
#include "stat/critical_value_tables.h"

namespace qv {

class TProject;
class TTxtRows;

struct TCliOptions {
    std::string settingsFile;
    std::vector<std::string> settings;  // KEY=VALUE
    std::string input;
    std::string format = "text";
    std::string output;
    std::string save;
    std::string exportFile;
    std::string exportSeparator = ";";
    bool values = false;
    bool timings = false;
    bool progressOnTerminal = false;
    // Import options.
    std::string separator;
    bool fixedWidth = false;
    bool noHeader = false;
    std::string sheet;
    TColumnOptions columns;
};

// Exit codes: 0 success, 1 the analysis could not be made, 2 usage error.
class TCliSession {
  public:
    explicit TCliSession(const TCliOptions& options);

    int Analyze();
    int Open();
    int Import();

  private:
    // Loads the settings file and applies --set; false (usage error) on a bad --set.
    bool PrepareSettings();
    bool ApplySettingOverrides(TSetup& setup);
    // Check, calculate, restore the chart settings; false when the project is refused.
    bool CalculateProject(TProject& project);
    int Finish(TProject& project);
    // Loads and checks the input file with the import options; false when it cannot.
    bool ImportInto(TTxtRows& rows);
    // A time serie project from checked rows and the column options.
    int AnalyzeRows(TTxtRows& rows, const std::string& title);
    // Writes to --output (or standard output); false when the file cannot be written.
    bool WriteOutput(const std::function<void(std::ostream&)>& write);

    TCliOptions fOptions;
    TStreamMessageSink fMessages;
    TCliProgressSink fProgress;
    TSetup fGlobal;
    TCriticalValueTables fTables;
    TProjectContext fContext;
};

}  // namespace qv
