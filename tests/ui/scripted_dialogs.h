/*
 * Answers the main window's questions through IUserDialogs, with one optional callback per
 * question. Each override forwards to its callback when one is set. Otherwise it gives the cancel
 * answer: an empty string, false, QDialog::Rejected, or the low bound for a random number.
 * HasPrinter reads the Printer flag. Two counters record how often a print preview and the
 * after-start screen were shown, so a test can check them.
 */
#pragma once

// The user's answers to the main window's dialogs, set by a test. A question
// with no answer set is cancelled, so that no dialog ever waits for a user.

#include <functional>

#include <QDialog>

#include "print/print_preview.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {

class TScriptedDialogs : public IUserDialogs {
  public:
    std::function<QString()> OpenProject;
    std::function<QString(const QString& current, const QString& extension)> SaveProject;
    std::function<QString(const QString& folder)> SaveText;
    std::function<QString(const TFileRequest& request)> File;
    bool Printer = false;  // no printer installed
    std::function<bool(QPrinter& printer)> PrintDialog;
    std::function<QString(const QString& folder)> PrintFile;
    std::function<bool(QPrinter& printer)> PageSetup;
    // The open preview; unset, it is closed at once.
    std::function<int(TFPrintPreview& preview)> Preview;
    int PreviewsShown = 0;
    std::function<int(QDialog& dialog)> Settings;
    std::function<int(TFGraphSetting& dialog)> GraphSetting;
    std::function<bool(TProject& project, int code)> SectionSetting;
    std::function<bool(TTxtRows& rows)> Import;
    std::function<bool(TDataTable& table, int column)> DataWizard;
    std::function<bool(TTxtRows& rows, TSetup& chosen)> MakeTimeSerie;
    std::function<int(int low, int high)> Random;
    int AfterStartShown = 0;

    QString AskOpenProject(const QString&) override { return OpenProject ? OpenProject() : ""; }
    QString AskSaveProject(const QString& current, const QString& extension,
                           const QString&) override {
        return SaveProject ? SaveProject(current, extension) : QString();
    }
    QString AskSaveText(const QString& folder) override { return SaveText ? SaveText(folder) : ""; }
    QString AskFile(const TFileRequest& request) override { return File ? File(request) : ""; }
    bool HasPrinter() override { return Printer; }
    // The && makes an unset callback answer false, the same as a cancelled print dialog.
    bool RunPrintDialog(QPrinter& printer) override { return PrintDialog && PrintDialog(printer); }
    QString AskPrintFile(const QString& folder) override {
        return PrintFile ? PrintFile(folder) : "";
    }
    bool RunPageSetup(QPrinter& printer) override { return PageSetup && PageSetup(printer); }
    int RunPrintPreview(TFPrintPreview& preview) override {
        // The count rises before the callback runs, so a preview closed at once through an unset
        // callback still counts.
        ++PreviewsShown;
        return Preview ? Preview(preview) : QDialog::Rejected;
    }
    int RunSettings(QDialog& dialog) override {
        return Settings ? Settings(dialog) : QDialog::Rejected;
    }
    int RunGraphSetting(TFGraphSetting& dialog) override {
        return GraphSetting ? GraphSetting(dialog) : QDialog::Rejected;
    }
    bool RunSectionSetting(TProject& project, int code) override {
        return SectionSetting && SectionSetting(project, code);
    }
    bool RunImport(TTxtRows& rows) override { return Import && Import(rows); }
    bool RunDataWizard(TDataTable& table, int column) override {
        return DataWizard && DataWizard(table, column);
    }
    bool RunMakeTimeSerie(TTxtRows& rows, TSetup& chosen) override {
        return MakeTimeSerie && MakeTimeSerie(rows, chosen);
    }
    // Without a Random callback the lowest value is always chosen, so a request for 1 to 6 gives 1
    // and any random choice repeats from run to run.
    int RandomNumber(int low, int high) override { return Random ? Random(low, high) : low; }
    // Only counts the showing; nothing is displayed.
    void ShowAfterStart() override { ++AfterStartShown; }
};

}  // namespace qv
