// quorvane-cli: the analysis of the desktop program without a window.

#include <iostream>

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Quorvane " QUORVANE_VERSION
                 " - statistical analysis and forecasting of time series, without a window."};
    app.set_version_flag("--version", std::string("Quorvane ") + QUORVANE_VERSION,
                         "Print the version and exit");
    app.footer("Commands are added as the analysis becomes available from the command line.");
    CLI11_PARSE(app, argc, argv);
    std::cout << app.help();
    return 0;
}
