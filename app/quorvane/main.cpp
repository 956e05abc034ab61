// quorvane: the desktop program. `quorvane [--settings FILE] [PROJECT]` opens
// the window maximised and, when given, the project file (.tsp or .dp).
// `quorvane --print-pdf PROJECT.tsp OUT.pdf` prints the project's report into
// a PDF file and ends without showing a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <iostream>

#include "print/project_print.h"
#include "ui/main_window/icons.h"
#include "ui/main_window/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvane");
    QApplication::setApplicationVersion(QUORVANE_VERSION);
    QApplication::setWindowIcon(qv::ApplicationIcon());
    QApplication::setStyle("Fusion");

    QCommandLineParser parser;
    parser.setApplicationDescription("Statistical analysis and forecasting of time series");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settings("settings", "Use FILE as the settings file.", "FILE");
    parser.addOption(settings);
    const QCommandLineOption printPdf(
        "print-pdf", "Print the report of PROJECT into the PDF file that follows it, and exit.");
    parser.addOption(printPdf);
    parser.addPositionalArgument("project", "A project file (.tsp or .dp) to open.", "[project]");
    parser.process(app);

    if (parser.isSet(printPdf)) {
        const QStringList files = parser.positionalArguments();
        if (files.size() != 2) {
            std::cerr << "--print-pdf needs a project file and a PDF file.\n";
            return 1;
        }
        return qv::PrintProjectToPdf(files[0].toStdString(), files[1].toStdString(),
                                     parser.value(settings).toStdString(), std::cerr);
    }

    qv::TMainWindowOptions options;
    if (parser.isSet(settings)) options.settingsFile = parser.value(settings).toStdString();
    if (!parser.positionalArguments().isEmpty())
        options.openAtStart = parser.positionalArguments().front();
    qv::TFMain window(options);
    // Without a window manager "maximised" is only a wish: cover the screen as well.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
