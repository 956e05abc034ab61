// quorvane-cli: the analysis of the desktop program without a window.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <optional>

#include <CLI/CLI.hpp>

#include "cli_messages.h"
#include "cli_session.h"

namespace {

// Binds the options of analyze and open straight to fields of the caller's TCliOptions. Parsing
// fills that struct in place, so it must outlive app.parse, and Run keeps it on its own frame.
void AddOutputOptions(CLI::App& command, qv::TCliOptions& options) {
    // A value outside the list fails the parse, which Run turns into exit status 2.
    command.add_option("--format", options.format, "Output form: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    command.add_option("--output", options.output, "Write the results to this file");
    command.add_flag("--values", options.values, "Include every serie's values");
    command.add_flag("--timings", options.timings,
                     "Report the wall time and peak memory of each stage");
    command.add_option("--save", options.save, "Save the project (.tsp or .dp)");
    command.add_option(
        "--export", options.exportFile,
        "Write the summary, hypothesis and model order trees (.xml, else delimited text)");
    command.add_option("--export-separator", options.exportSeparator,
                       "Cell separator of the delimited --export file (default ;)");
}

// Shared by analyze, import and batch. When an option is absent its field keeps the initialiser
// from TCliOptions: an empty separator or sheet, or false for the flags.
void AddImportOptions(CLI::App& command, qv::TCliOptions& options) {
    command.add_option("--separator", options.separator,
                       "Cell separator of a text file (tab for a tab)");
    command.add_flag("--fixed-width", options.fixedWidth, "The text file has fixed-width columns");
    command.add_flag("--no-header", options.noHeader,
                     "The first row holds data, not column titles");
    command.add_option("--sheet", options.sheet, "The spreadsheet sheet to read");
}

// Used by analyze and open only. Batch declares its own --x, --y, season and period options, bound
// to the same TColumnOptions fields, since CLI11 throws when one name is added twice to a command.
void AddColumnOptions(CLI::App& command, qv::TCliOptions& options) {
    qv::TColumnOptions& c = options.columns;
    command.add_option("--x", c.x,
                       "X column (number from 1 or title; default the first, unless it holds the "
                       "values or the seasonal keys)");
    command.add_option("--y", c.y, "Y column(s), comma separated (default: preselected)");
    command.add_option("--weight", c.weight, "Weight column");
    command.add_option("--labels", c.labels, "X label column");
    command.add_option("--season-key", c.seasonKey, "Seasonal key column");
    command.add_option("--season-mask", c.seasonMask, "Mask of the seasonal keys (e.g. m.y)");
    command.add_option("--period", c.period,
                       "Seasonal period: month-year, month-quarter or quarter (keys read with "
                       "the mask); date-month, date-quarter, date-week or date-weekday (a date "
                       "key column); or a number N of seasons (2-366) without a key column");
    command.add_option("--first-season", c.firstSeason,
                       "With --period N: the season of the first value (default 1)");
}

// Both b and c point into options, so the batch settings reach the session through the same
// TCliOptions as those of the other commands.
void AddBatchOptions(CLI::App& command, qv::TCliOptions& options) {
    qv::TBatchOptions& b = options.batch;
    qv::TColumnOptions& c = options.columns;
    command.add_option("--id", b.id, "Id column of a long panel (number from 1 or title)");
    command.add_flag("--wide", b.wide, "One column per serie, its title the id");
    command.add_option("--x", c.x, "X column (number from 1 or title; default as for analyze)");
    command.add_option("--y", c.y,
                       "Value column of a long panel; the serie columns of a wide one, comma "
                       "separated (default: every number column but X)");
    command.add_option("--season-key", c.seasonKey, "Seasonal key column");
    command.add_option("--season-mask", c.seasonMask, "Mask of the seasonal keys (e.g. m.y)");
    command.add_option("--period", c.period, "Seasonal period, as for analyze");
    command.add_option("--first-season", c.firstSeason,
                       "With --period N: the season of the first value (default 1)");
    // A horizon outside 1 to 1,000,000 is a parse error with exit status 2, raised before any file
    // is read.
    command.add_option("--horizon", b.horizon, "Forecast points per serie (default: as analyze)")
        ->check(CLI::Range(1, 1000000));
    command.add_flag("--full", b.full, "Run the whole pipeline per serie, not only the forecast");
    command.add_option("--jobs", b.jobs, "Series analysed at once (default: every core)")
        ->check(CLI::Range(1, 4096));
    // Batch writes its format to b.format, not options.format, so the text/json check of the other
    // commands does not apply to it; no default value is given here.
    command.add_option("--format", b.format, "Output form: jsonl (default) or csv")
        ->check(CLI::IsMember({"jsonl", "csv"}));
    command.add_option("--output", options.output, "Write the results to this file");
    command.add_flag("--emit-series", b.emitSeries,
                     "Write the panel's series as JSON lines (the form --series-input reads) "
                     "instead of analysing them");
    command.add_flag("--series-input", b.seriesInput,
                     "FILE holds series written by --emit-series (or a part of them)");
}

// Parses the command line and runs the command; the session exists once the command runs.
int Run(int argc, char** argv, std::optional<qv::TCliSession>& session) {
    // QUORVANE_VERSION is pasted between two string literals, so it must expand to a string
    // literal for the concatenation to compile.
    CLI::App app{"Quorvane " QUORVANE_VERSION
                 " - statistical analysis and forecasting of time series, without a window."};
    app.set_version_flag("--version", std::string("Quorvane ") + QUORVANE_VERSION,
                         "Print the version and exit");
    // Exactly one command must be given. None, or two, ends in a parse error and exit status 2.
    app.require_subcommand(1);
    // The options of every command may also follow the command and its file.
    app.fallthrough();

    qv::TCliOptions options;
    app.add_option("--settings", options.settingsFile,
                   "Settings file to use instead of the user's");
    // With extra args turned off, each --set takes one KEY=VALUE. A following word is then not
    // swallowed as another setting but goes on to the command.
    app.add_option("--set", options.settings,
                   "Set a setting for this run: KEY=VALUE (one per --set, repeatable)")
        ->allow_extra_args(false);

    CLI::App* analyze = app.add_subcommand("analyze",
                                           "Import a text or spreadsheet file, make a time serie "
                                           "project, calculate it and print the results");
    // Every command binds its file to options.input; only one command runs, so they never compete
    // for it.
    analyze->add_option("FILE", options.input, "The file to import")->required();
    AddImportOptions(*analyze, options);
    AddColumnOptions(*analyze, options);
    AddOutputOptions(*analyze, options);

    CLI::App* open = app.add_subcommand(
        "open",
        "Open a .tsp project (calculating it again) or a .dp data project and print the results");
    open->add_option("PROJECT", options.input, "The project file")->required();
    AddColumnOptions(*open, options);
    AddOutputOptions(*open, options);

    CLI::App* import = app.add_subcommand(
        "import",
        "Print the imported table, its column types and every skipped row with its reason");
    import->add_option("FILE", options.input, "The file to import")->required();
    // Import takes its own --format and --output instead of AddOutputOptions, so --values, --save,
    // --export and --timings are refused there.
    AddImportOptions(*import, options);
    import->add_option("--format", options.format, "Output form: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    import->add_option("--output", options.output, "Write the table to this file");

    CLI::App* batch = app.add_subcommand(
        "batch",
        "Forecast every serie of a panel (long form with --id, or --wide), one result per serie "
        "in input order");
    batch->add_option("FILE", options.input, "The panel file to import")->required();
    AddImportOptions(*batch, options);
    AddBatchOptions(*batch, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the error and returns CLI11's code. A 0, from
        // help or version, stays 0; any other code becomes 2, the usage error.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Taken after parsing: records for the session whether standard error is a terminal.
    options.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    // The session goes into the caller's optional, so main's handlers can report through it once
    // it exists.
    session.emplace(options);
    // A parsed subcommand converts to true. The final 2 is reached only if none did, which
    // require_subcommand already excludes.
    const int code = *analyze  ? session->Analyze()
                     : *open   ? session->Open()
                     : *import ? session->Import()
                     : *batch  ? session->Batch()
                               : 2;
    // A failure always says something, even where no check named it.
    if (code == 1 && !session->Reported()) session->Report("The analysis could not be made.");
    return code;
}

// One line on standard error, after the progress line when there is one.
void ReportFailure(std::optional<qv::TCliSession>& session, const std::string& text) {
    // Before the session exists, when parsing or its construction threw, the text goes straight to
    // standard error, passed through qv::OneLine.
    if (session)
        session->Report(text);
    else
        std::cerr << qv::OneLine(text) << '\n';
}

}  // namespace

// Whatever escapes the commands ends the run with a message and exit status 1, never an abort.
int main(int argc, char** argv) {
    // Declared outside the try so the catch handlers can still reach a session that Run had made.
    std::optional<qv::TCliSession> session;
    try {
        return Run(argc, argv, session);
    } catch (const std::bad_alloc&) {
        ReportFailure(session, "Not enough memory to finish the run.");
    } catch (const std::exception& e) {
        ReportFailure(session, std::string("Unexpected error: ") + e.what());
    } catch (...) {
        ReportFailure(session, "Unexpected error.");
    }
    // Reached only through one of the handlers; Run's own return leaves main earlier.
    return 1;
}
