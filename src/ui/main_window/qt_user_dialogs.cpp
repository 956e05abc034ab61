/*
 * Implements the dialog interface with real modal Qt dialogs, each parented to the main window.
 * The file questions return the chosen path, or an empty string when the dialog is cancelled or
 * gives no file. The Run methods return either whether the dialog was accepted or its raw exec
 * code, and the wizards and setting dialogs draw on the window's workspace settings, messages and
 * status panel.
 */
#include "ui/main_window/qt_user_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "print/print_preview.h"
#include "project/project.h"
#include "project/random_data.h"
#include "project/workspace.h"
#include "ui/dialogs/after_start_window.h"
#include "ui/dialogs/data_wizard_dialog.h"
#include "ui/dialogs/graph_setting_dialog.h"
#include "ui/dialogs/import_wizard_dialog.h"
#include "ui/dialogs/make_time_serie_dialog.h"
#include "ui/dialogs/section_setting_dialog.h"
#include "ui/main_window/main_window.h"

namespace qv {

QString TQtUserDialogs::AskOpenProject(const QString& folder) {
    return QFileDialog::getOpenFileName(&fWindow, "Open project", folder, kOpenProjectFilter);
}

QString TQtUserDialogs::AskSaveProject(const QString& suggested, const QString& extension,
                                       const QString& folder) {
    // A bare name goes into the start folder; a previous file keeps its own.
    const QString start =
        QFileInfo(suggested).isAbsolute() ? suggested : QDir(folder).filePath(suggested);
    QFileDialog dialog(&fWindow, "Save project", start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the project asks itself
    // Both ".tsp" and "tsp" give the suffix "tsp", which is added when the user types a name
    // without an extension.
    const QString suffix = extension.startsWith('.') ? extension.mid(1) : extension;
    dialog.setDefaultSuffix(suffix);
    // Any suffix other than "tsp" gets the data project filter.
    dialog.setNameFilters({suffix == "tsp" ? "TIME SERIE projects (*.tsp)" : "DATA projects (*.dp)",
                           "All files (*)"});
    // Only the first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString TQtUserDialogs::AskSaveText(const QString& folder) {
    QFileDialog dialog(&fWindow, "Save into file..", folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the command asks itself
    dialog.setDefaultSuffix("txt");
    dialog.setNameFilter("Text files (*.txt)");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString TQtUserDialogs::AskFile(const TFileRequest& request) {
    QFileDialog dialog(&fWindow, request.title, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // When opening, the user can only choose a file that already exists.
    if (!request.save) dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the commands ask where they must
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.suffix);
    // The offered name fills the file name field; an empty name leaves the field as the dialog
    // sets it.
    if (!request.name.isEmpty()) dialog.selectFile(request.name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

bool TQtUserDialogs::HasPrinter() {
    // True as soon as Qt lists at least one installed printer.
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool TQtUserDialogs::RunPrintDialog(QPrinter& printer) {
    // On accept the dialog has written the user's choices into `printer`.
    QPrintDialog dialog(&printer, &fWindow);
    return dialog.exec() == QDialog::Accepted;
}

QString TQtUserDialogs::AskPrintFile(const QString& folder) {
    // A save request restricted to PDF, so a typed name gets ".pdf" added.
    return AskFile({"Print into PDF file..", folder, "PDF documents (*.pdf)", "pdf", true});
}

bool TQtUserDialogs::RunPageSetup(QPrinter& printer) {
    // On OK the chosen paper and margins are written into `printer`.
    QPageSetupDialog dialog(&printer, &fWindow);
    return dialog.exec() == QDialog::Accepted;
}

int TQtUserDialogs::RunPrintPreview(TFPrintPreview& preview) {
    // The raw exec code is returned, so callers compare it with the dialog codes themselves.
    return preview.exec();
}

int TQtUserDialogs::RunSettings(QDialog& dialog) {
    return dialog.exec();
}

int TQtUserDialogs::RunGraphSetting(TFGraphSetting& dialog) {
    return dialog.exec();
}

bool TQtUserDialogs::RunSectionSetting(TProject& project, int code) {
    // The section editor's status texts go into the window's state panel.
    const auto status = [this](const std::string& text) {
        fWindow.ShowState(QString::fromStdString(text));
    };
    return EditSectionSetting(project.Setup, code, fWindow.Messages(), status, &fWindow);
}

bool TQtUserDialogs::RunImport(TTxtRows& rows) {
    TFImportWizard wizard(rows, fWindow.Workspace().GlobalSetup, fWindow.Messages(), &fWindow);
    return wizard.exec() == QDialog::Accepted;
}

bool TQtUserDialogs::RunDataWizard(TDataTable& table, int column) {
    TFDataWizard wizard(fWindow.Messages(), &fWindow);
    wizard.PrepareWizard(table, column, fWindow.Workspace().GlobalSetup);
    return wizard.exec() == QDialog::Accepted;
}

bool TQtUserDialogs::RunMakeTimeSerie(TTxtRows& rows, TSetup& chosen) {
    TFMakeTimeSerie dialog(rows, fWindow.ActiveSetup(), fWindow.Workspace().GlobalSetup,
                           fWindow.Messages(), &fWindow);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only an accepted dialog writes into `chosen`; on cancel it is left as it was.
    dialog.Setup().CopyTo(chosen);
    return true;
}

int TQtUserDialogs::RandomNumber(int low, int high) {
    // The range is left to UniformRandomInt; the interface asks for a whole number in [low, high].
    return UniformRandomInt(low, high);
}

void TQtUserDialogs::ShowAfterStart() {
    ShowAfterStartWindow(fWindow.Workspace().GlobalSetup, &fWindow);
}

}  // namespace qv
