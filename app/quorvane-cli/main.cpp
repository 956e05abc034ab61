// quorvane-cli: the analysis of the desktop program without a window.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "cli_progress.h"
#include "cli_session.h"

namespace {

void AddOutputOptions(CLI::App& command, qv::TCliOptions& options) {
    command.add_option("--format", options.format, "Output form: text or json")
        ->check(CLI::IsMember({"text", "json"}));
    command.add_option("--output", options.output, "Write the results to this file");
    command.add_flag("--values", options.values, "Include every serie's values");
    command.add_flag("--timings", options.timings, "Report the wall time and peak memory of each stage");
    command.add_option("--save", options.save, "Save the project (.tsp or .dp)");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quorvane " QUORVANE_VERSION
                 " - statistical analysis and forecasting of time series, without a window."};
    app.set_version_flag("--version", std::string("Quorvane ") + QUORVANE_VERSION,
                         "Print the version and exit");
    app.require_subcommand(1);

    qv::TCliOptions options;
    app.add_option("--settings", options.settingsFile, "Settings file to use instead of the user's");
    app.add_option("--set", options.settings, "Set a setting for this run: KEY=VALUE (repeatable)");

    CLI::App* open = app.add_subcommand("open", "Open a .tsp project (calculating it again) and print its results");
    open->add_option("PROJECT", options.input, "The project file")->required();
    AddOutputOptions(*open, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    options.progressOnTerminal = isatty(STDERR_FILENO) != 0;
    qv::TCliSession session(options);
    if (*open) return session.Open();
    return 2;
}
