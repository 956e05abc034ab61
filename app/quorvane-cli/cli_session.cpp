/*
 * Runs the commands of the command-line program: analyse a table, print an imported table, open a
 * project file, and analyse a batch of series. Each command first loads the settings and --set
 * overrides through PrepareSettings. It then returns 0 on success, 1 when reading, calculating or
 * writing fails, and 2 for options or settings that cannot be used. Reports go through fMessages
 * to standard error after fProgress clears its line, and fContext hands the settings, messages,
 * progress and tables to the projects. The single-serie commands end in CalculateProject and
 * Finish, which save, export and write the results.
 */
#include "cli_session.h"

#include "cli_export.h"
#include "cli_memory.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <thread>

#include "base/number_text.h"
#include "base/platform.h"
#include "project/batch/batch_output.h"
#include "project/batch/ordered_batch.h"
#include "project/batch/serie_forecast.h"
#include "project/batch/serie_lines.h"
#include "project/data_project.h"
#include "project/project.h"
#include "project/report/result_json.h"
#include "project/report/result_text.h"
#include "project/time_serie_from_rows.h"
#include "project/view_models/time_serie_choices.h"

namespace qv {
namespace {

// What a path that exists but is no regular file is, for the message that refuses it.
const char* FileKindName(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    // Kinds not listed, such as a symlink whose status could not be read, fall under the last
    // text.
    switch (type) {
        case file_type::directory:
            return "a directory";
        case file_type::character:
        case file_type::block:
            return "a device";
        case file_type::fifo:
            return "a named pipe";
        case file_type::socket:
            return "a socket";
        default:
            return "an unknown kind of file";
    }
}

// The number of lines of a text file; 0 when it cannot be read.
long long LineCount(const std::string& fileName) {
    // A file that cannot be opened gives 0 because the loop never runs; a last line without a line
    // feed still counts.
    std::ifstream in(fileName, std::ios::binary);
    long long count = 0;
    std::string line;
    while (std::getline(in, line)) ++count;
    return count;
}

}  // namespace

// fMessages answers Yes to every question. The last function of the context returns the current
// value unchanged.
TCliSession::TCliSession(const TCliOptions& options)
    : fOptions(options),
      fProgress(options.progressOnTerminal),
      fMessages(std::cerr, TMessageAnswer::Yes, fProgress),
      fGlobal(DefaultPlatformValues()),
      fTables(fMessages),
      fContext{fGlobal,   fMessages,
               fProgress, fTables,
               LocalNow,  [](const std::string& current, const std::string&) { return current; }} {}

void TCliSession::Report(const std::string& text) {
    fMessages.ShowError(text);
}

// A settings file named with --settings must exist, while the default settings file may be
// missing.
bool TCliSession::PrepareSettings() {
    const bool given = !fOptions.settingsFile.empty();
    const std::filesystem::path file =
        given ? std::filesystem::path(fOptions.settingsFile) : DefaultPlatformValues().settingsFile;
    std::error_code ec;
    if (given && !std::filesystem::exists(file, ec)) {
        Report("Settings file " + file.string() + " not found.");
        return false;
    }
    // A missing default file is no problem; any other problem is reported and the defaults stay.
    std::string problem;
    // A load that fails without a problem text passes silently; a failure with a text is reported
    // and the defaults stay.
    if (!fGlobal.LoadFromFile(file, &problem) && !problem.empty()) Report(problem);
    // Overrides come after the file, so a --set value wins over the file's.
    return ApplySettingOverrides(fGlobal);
}

bool TCliSession::ApplySettingOverrides(TSetup& setup) {
    for (const std::string& assignment : fOptions.settings) {
        // The split is at the first '=', so "a=b=c" sets key "a" to "b=c".
        const auto equals = assignment.find('=');
        std::string error;
        if (equals == std::string::npos) {
            Report("--set takes KEY=VALUE, not \"" + assignment + "\".");
            return false;
        }
        if (!setup.SetByKey(assignment.substr(0, equals), assignment.substr(equals + 1), &error)) {
            Report(error);
            return false;
        }
    }
    return true;
}

bool TCliSession::CheckSaveName(bool withTable) {
    const std::string& save = fOptions.save;
    // A data project (.dp) can only be saved when there is a table to put in it.
    if (save.empty() || IsTimeSerieProjectFile(save) || (withTable && IsDataProjectFile(save)))
        return true;
    if (IsDataProjectFile(save))
        Report("A time serie project has no table to save as a data project; use --save FILE.tsp.");
    else
        Report("--save takes a FILE.tsp (time serie project) or FILE.dp (data project) name.");
    return false;
}

bool TCliSession::CheckInputIsFile() {
    std::error_code ec;
    const auto status = std::filesystem::status(fOptions.input, ec);
    // A path that does not exist passes here; the opening or loading that follows reports it.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return true;
    Report("File \"" + fOptions.input + "\" is not a regular file (it is " +
           FileKindName(status.type()) + ").");
    return false;
}

bool TCliSession::OpenProject(TProjectAncestor& project) {
    // The general message is added only when Open reported nothing itself.
    const int before = fMessages.Count();
    project.FileName = fOptions.input;
    if (project.Open()) return true;
    if (fMessages.Count() == before) Report("File \"" + fOptions.input + "\" cannot be opened.");
    return false;
}

bool TCliSession::CalculateProject(TProject& project) {
    const TTimeSerie* root = project.RootTimeSerie();
    // A project without a root serie counts 0 values and is never refused for memory.
    const long long values = root ? root->XValues->Count() : 0;
    if (const std::string refusal = MemoryRefusal(values, UsableMemoryBytes()); !refusal.empty()) {
        Report(refusal);
        return false;
    }
    fProgress.ShowProgress("Project calculating..");
    bool ok = false;
    try {
        // Calculate runs only when CheckInput succeeds.
        ok = project.CheckInput() && project.Calculate();
    } catch (const std::bad_alloc&) {
        // The stage is closed and the line erased before the memory message is written.
        fProgress.HideProgress();
        Report("Not enough memory to calculate the project of " + FormatInt(values) + " values.");
        return false;
    }
    if (ok) {
        // The model order refits the models before the hold-out: timed as a stage of its own.
        fProgress.StepProgress("Model order and out-of-sample check..");
        // This stage is timed until the HideProgress below.
        project.RestoreGraphSettings();
    }
    fProgress.HideProgress();
    return ok;
}

bool TCliSession::WriteOutput(const std::function<void(std::ostream&)>& write) {
    if (fOptions.output.empty()) {
        write(std::cout);
        // A full disk or a closed pipe shows only once the text is flushed.
        if (!std::cout.flush()) {
            Report("Cannot write the results.");
            return false;
        }
        return true;
    }
    // An existing output file is truncated; a failure to open it shows in the state check after
    // close.
    std::ofstream out(fOptions.output, std::ios::binary | std::ios::trunc);
    write(out);
    out.close();
    if (!out) {
        Report("Cannot write file " + fOptions.output + ".");
        return false;
    }
    return true;
}

bool TCliSession::SaveProject(TProject& project) {
    if (!IsDataProjectFile(fOptions.save)) {
        project.FileName = fOptions.save;
        return project.Save();
    }
    TDataProject data(fContext);
    // The table kept by AnalyzeRows is moved into the data project and then released.
    data.Rows = std::move(*fTable);
    fTable.reset();
    data.FileName = fOptions.save;
    return data.Save();
}

int TCliSession::Finish(TProject& project) {
    // A failed save ends the command with 1 before any export or result is written.
    if (!fOptions.save.empty() && !SaveProject(project)) return 1;
    project.FillSummaryTrees();
    if (!fOptions.exportFile.empty()) {
        std::string error;
        if (!ExportProjectTrees(project, fOptions.exportFile, fOptions.exportSeparator, error)) {
            Report("Export error: " + error);
            return 1;
        }
    }
    // Freed memory goes back before writing, so the writing's allocations do not stack on top of
    // it.
    ReturnFreedMemory();
    if (fOptions.format == "json") {
        nlohmann::json extra = nlohmann::json::object();
        if (fOptions.timings) {
            nlohmann::json timings = nlohmann::json::array();
            for (const TStageTiming& t : fProgress.Timings())
                timings.push_back({{"stage", t.stage},
                                   {"seconds", t.seconds},
                                   {"peakMemoryMB", t.peakMegabytes}});
            extra["timings"] = timings;
        }
        return WriteOutput([&](std::ostream& out) {
            WriteProjectResultJson(project, {fOptions.values}, extra, out);
        })
                   ? 0
                   : 1;
    }
    return WriteOutput([&](std::ostream& out) {
        WriteProjectResultText(project, fOptions.values, out);
        // Timings are appended to the text results only when asked for.
        if (!fOptions.timings) return;
        out << "\nTimings (seconds, peak memory MB)\n";
        for (const TStageTiming& t : fProgress.Timings())
            out << "  " + t.stage + "  " + std::to_string(t.seconds) + "  " +
                       std::to_string(t.peakMegabytes) + "\n";
    })
               ? 0
               : 1;
}

bool TCliSession::ImportInto(TTxtRows& rows) {
    if (!CheckInputIsFile()) return false;
    // The word "tab" is turned into the loader's "<tab>" separator.
    if (!fOptions.separator.empty())
        rows.Separator = fOptions.separator == "tab" ? "<tab>" : fOptions.separator;
    if (fOptions.fixedWidth) rows.FixLength = true;
    // --no-header turns off header rows for both text and Excel files.
    if (fOptions.noHeader) rows.FirstRowAreNames = rows.ExcelFirstRowAreNames = false;
    if (!fOptions.sheet.empty()) rows.SheetName = fOptions.sheet;
    // What the options leave open is taken from the file; a file that cannot
    // be read is reported by the loading below.
    TRecordingMessageSink recorded;
    // The separator is detected only when none was given, and header rows are looked for unless
    // --no-header was given.
    const bool ok = rows.DetectLoadAndCheck(fOptions.input, fOptions.separator.empty(),
                                            !fOptions.noHeader, recorded);
    // Recorded messages are passed on through Report; a failure that recorded nothing gets a
    // general message.
    for (const auto& entry : recorded.Entries()) Report(entry.text);
    if (!ok && recorded.Entries().empty())
        Report("The file " + fOptions.input + " holds no table to import.");
    return ok;
}

int TCliSession::AnalyzeRows(TTxtRows& rows, const std::string& title) {
    std::string error;
    const auto choices = ChooseColumns(rows, fOptions.columns, fGlobal, error);
    if (!choices) {
        Report(error);
        return 2;
    }
    // Making the time serie appends and sorts columns: the data project keeps the table as read.
    if (IsDataProjectFile(fOptions.save)) fTable = rows;
    if (!ApplyTimeSerieChoices(rows, *choices, fGlobal, fMessages)) return 1;
    TProject project(fContext);
    project.Title = title;
    if (!CreateTimeSerieFromCheckedRows(project.TimeSeries, rows)) return 1;
    // The project holds the data now: the rows as read are not kept through the calculation.
    std::vector<TTxtRow>().swap(rows.Rows);
    if (!CalculateProject(project)) return 1;
    return Finish(project);
}

int TCliSession::Analyze() {
    if (!PrepareSettings() || !CheckSaveName(true)) return 2;
    TTxtRows rows(fGlobal);
    if (!ImportInto(rows)) return 1;
    // The project title is the input's file name without directory and extension: "data/sales.csv"
    // gives "sales".
    return AnalyzeRows(rows, std::filesystem::path(fOptions.input).stem().string());
}

int TCliSession::Import() {
    if (!PrepareSettings()) return 2;
    TTxtRows rows(fGlobal);
    if (!ImportInto(rows)) return 1;
    // JSON output gets a closing line feed; the text form already ends with one.
    const std::string text =
        fOptions.format == "json" ? JsonText(ImportJson(rows)) + "\n" : ImportText(rows);
    return WriteOutput([&](std::ostream& out) { out << text; }) ? 0 : 1;
}

int TCliSession::Open() {
    if (!PrepareSettings()) return 2;
    const bool dataProject = IsDataProjectFile(fOptions.input);
    if (!dataProject && !IsTimeSerieProjectFile(fOptions.input)) {
        Report("Only project files (.tsp, .dp) can be opened.");
        return 2;
    }
    // An opened data project has a table, so it may be saved as .dp; a time serie project may not.
    if (!CheckSaveName(dataProject)) return 2;
    if (!CheckInputIsFile()) return 1;
    if (dataProject) {
        TDataProject data(fContext);
        if (!OpenProject(data)) return 1;
        if (!data.Rows.Check(true, false)) {
            Report("Problem with data. \"Time serie project\" could not be created.");
            return 1;
        }
        return AnalyzeRows(data.Rows, std::filesystem::path(fOptions.input).stem().string());
    }
    TProject project(fContext);
    if (!OpenProject(project)) return 1;
    // --set applies to the opened project's own settings, after those read from the file.
    if (!ApplySettingOverrides(project.Setup)) return 2;
    if (!CalculateProject(project)) return 1;
    return Finish(project);
}

bool TCliSession::StartPanel(TPanelReader& reader, TBatchSettings& settings, int& code) {
    // Failures while opening give 1; column choices that do not fit the panel give 2.
    code = 1;
    if (!CheckInputIsFile()) return false;
    std::string error;
    if (!reader.Open({fOptions.input, fOptions.separator, fOptions.fixedWidth, fOptions.noHeader,
                      fOptions.sheet},
                     error)) {
        Report(error);
        return false;
    }
    const auto columns = ChoosePanelColumns(reader.Head(), fOptions.batch, fOptions.columns,
                                            fGlobal, settings.Season, error);
    if (!columns) {
        code = 2;
        Report(error);
        return false;
    }
    if (!reader.Start(*columns, error)) {
        code = 2;
        Report(error);
        return false;
    }
    settings.Layout = reader.Layout();
    settings.Horizon = fOptions.batch.horizon;
    settings.Full = fOptions.batch.full;
    return true;
}

int TCliSession::AnalyseSeries(const TBatchSettings& settings, const TSerieSource& next,
                               long long total, std::ostream& out) {
    const bool csv = fOptions.batch.format == "csv";
    if (csv) out << BatchCsvHeader();
    int jobs = fOptions.batch.jobs;
    // hardware_concurrency() may return 0, so at least one worker runs.
    if (jobs <= 0) jobs = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::unique_ptr<TBatchAnalyst>> analysts;
    // Each worker gets its own analyst, so workers share no analysis state.
    for (int w = 0; w < jobs; ++w)
        analysts.push_back(std::make_unique<TBatchAnalyst>(fGlobal, settings));
    TBatchProgress progress(fOptions.progressOnTerminal, total);
    long long failed = 0;
    RunOrderedBatch(
        jobs, next,
        [&](int worker, const TBatchSerie& serie) {
            return analysts[static_cast<size_t>(worker)]->Analyse(serie);
        },
        [&](TBatchResult&& result) {
            // Each result is written and flushed as soon as it is delivered, and its failure is
            // counted.
            out << (csv ? BatchCsvLines(result) : BatchJsonLine(result)) << std::flush;
            if (result.Failed()) ++failed;
            progress.Done(result.Failed());
        });
    progress.Clear();
    // Failed series are reported once at the end as a count, and the exit code becomes 1.
    if (failed > 0)
        Report(FormatInt(failed) + " of " + FormatInt(progress.Count()) +
               " series could not be analysed.");
    return failed > 0 ? 1 : 0;
}

int TCliSession::Batch() {
    if (!PrepareSettings()) return 2;
    const TBatchOptions& options = fOptions.batch;
    TBatchSettings settings;
    TPanelReader panel(fGlobal);
    TSerieLinesReader lines;
    std::string error;
    long long total = 0;
    if (options.seriesInput) {
        if (!CheckInputIsFile()) return 1;
        if (!lines.Open(fOptions.input, settings, error)) {
            Report(error);
            return 1;
        }
        // The first line of a serie-lines file is its header, so 101 lines give 100 series.
        total = LineCount(fOptions.input) - 1;
        settings.Horizon = options.horizon;
        settings.Full = options.full;
    } else {
        int code = 0;
        if (!StartPanel(panel, settings, code)) return code;
        const auto count = panel.CountSeries(error);
        if (!count) {
            Report(error);
            return 1;
        }
        total = *count;
    }
    // Both the serie-lines output and the analysis draw series from this one source, from
    // whichever reader was opened.
    const TSerieSource next = [&]() -> std::optional<TBatchSerie> {
        return options.seriesInput ? lines.Next() : panel.Next();
    };

    std::ofstream file;
    // A file that cannot be opened leaves the stream failed, which the check after writing
    // reports.
    if (!fOptions.output.empty()) file.open(fOptions.output, std::ios::binary | std::ios::trunc);
    std::ostream& out = fOptions.output.empty() ? std::cout : file;
    int code = 0;
    if (options.emitSeries) {
        // --emit-series copies the series as serie lines without analysing them, so the code stays
        // 0.
        out << SerieLinesHeader(settings);
        while (auto serie = next()) out << SerieLine(*serie);
    } else {
        code = AnalyseSeries(settings, next, total, out);
    }
    if (!fOptions.output.empty()) file.close();
    // The stream state after close covers failures to open, write and flush.
    if (!out) {
        Report(fOptions.output.empty() ? "Cannot write the results."
                                       : "Cannot write file " + fOptions.output + ".");
        return 1;
    }
    // A reader error ends the series early; after the written results it is reported and gives 1.
    const std::string& broken = options.seriesInput ? lines.Error() : panel.Error();
    if (!broken.empty()) {
        Report(broken);
        return 1;
    }
    // Rows the panel reader left out are only reported and do not change the exit code.
    if (!options.seriesInput && panel.SkippedRowCount() > 0)
        fMessages.ShowInformation(FormatInt(panel.SkippedRowCount()) +
                                  " rows left out (blank, or another number of cells).");
    return code;
}

}  // namespace qv
