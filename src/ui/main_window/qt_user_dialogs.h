/*
 * Answers every question of the dialog interface by showing a real dialog over the main window, so
 * the window's commands reach the user; tests put their own implementation in its place.
 */
#pragma once

// The real dialogs of the main window: every question goes to the user.

#include "ui/main_window/user_dialogs.h"

namespace qv {

class TFMain;

class TQtUserDialogs : public IUserDialogs {
  public:
    // Keeps only a reference to the window, which parents every dialog and provides the settings
    // and messages, so the window must outlive this object.
    explicit TQtUserDialogs(TFMain& window) : fWindow(window) {}

    QString AskOpenProject(const QString& folder) override;
    QString AskSaveProject(const QString& current, const QString& extension,
                           const QString& folder) override;
    QString AskSaveText(const QString& folder) override;
    bool HasPrinter() override;
    bool RunPrintDialog(QPrinter& printer) override;
    QString AskPrintFile(const QString& folder) override;
    bool RunPageSetup(QPrinter& printer) override;
    int RunPrintPreview(TFPrintPreview& preview) override;
    QString AskFile(const TFileRequest& request) override;
    int RunSettings(QDialog& dialog) override;
    int RunGraphSetting(TFGraphSetting& dialog) override;
    bool RunSectionSetting(TProject& project, int code) override;
    bool RunImport(TTxtRows& rows) override;
    bool RunDataWizard(TDataTable& table, int column) override;
    bool RunMakeTimeSerie(TTxtRows& rows, TSetup& chosen) override;
    int RandomNumber(int low, int high) override;
    void ShowAfterStart() override;

  private:
    TFMain& fWindow;
};

}  // namespace qv
