#pragma once

// One run of the command-line program: the settings, the tables and the
// project it opens or makes, and the results it prints.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_batch.h"
#include "cli_columns.h"
#include "cli_import_output.h"
#include "cli_messages.h"
#include "cli_progress.h"
#include "project/batch/ordered_batch.h"
#include "project/import/txt_rows.h"
#include "project/project_context.h"
#include "settings/setup.h"
#include "stat/critical_value_tables.h"

namespace qv {

class TProject;
class TProjectAncestor;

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
    TBatchOptions batch;
};

// Exit codes: 0 success, 1 the analysis could not be made, 2 usage error.
class TCliSession {
  public:
    explicit TCliSession(const TCliOptions& options);

    int Analyze();
    int Open();
    int Import();
    int Batch();

    // Writes a message on standard error (on its own line, after the progress line).
    void Report(const std::string& text);
    // Whether any message was written, so that no failure ends in silence.
    bool Reported() const { return fMessages.Count() > 0; }

  private:
    // Loads the settings file and applies --set; false (usage error) on a
    // missing --settings file or a bad --set. A damaged file is moved aside
    // by the loader and the run goes on with the defaults.
    bool PrepareSettings();
    bool ApplySettingOverrides(TSetup& setup);
    // --save names a .tsp or a .dp file, and a .dp only when there is a table
    // to save (`withTable`); false (usage error) otherwise.
    bool CheckSaveName(bool withTable);
    // A directory, device or pipe given as the file is refused here; a
    // missing file is reported by the reader.
    bool CheckInputIsFile();
    // Open() of the project; a failure that no message named gets one.
    bool OpenProject(TProjectAncestor& project);
    // Check, calculate, restore the chart settings; false when the project is
    // refused, far too large for the memory, or memory runs out.
    bool CalculateProject(TProject& project);
    // --save: the time serie project, or the imported table as a data project.
    bool SaveProject(TProject& project);
    int Finish(TProject& project);
    // Loads and checks the input file with the import options; false when it cannot.
    bool ImportInto(TTxtRows& rows);
    // A time serie project from checked rows and the column options.
    int AnalyzeRows(TTxtRows& rows, const std::string& title);
    // The panel reader opened and its columns chosen from the options; false
    // (reported) when the file or the options do not make a panel.
    bool StartPanel(TPanelReader& reader, TBatchSettings& settings, int& code);
    // The series analysed on every core and written in input order; 1 when
    // any failed or the input broke off.
    int AnalyseSeries(const TBatchSettings& settings, const TSerieSource& next, long long total,
                      std::ostream& out);
    // Writes to --output (or standard output); false when the file cannot be written.
    bool WriteOutput(const std::function<void(std::ostream&)>& write);

    TCliOptions fOptions;
    TCliProgressSink fProgress;
    TCliMessageSink fMessages;
    TSetup fGlobal;
    TCriticalValueTables fTables;
    TProjectContext fContext;
    // The imported table as it was before the time serie was made, kept for --save FILE.dp.
    std::optional<TTxtRows> fTable;
};

}  // namespace qv
