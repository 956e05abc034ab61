#pragma once

// The questions the main window puts to the user through dialogs. The window
// only asks this interface, so tests answer in place of the user.

#include <QString>

class QDialog;
class QPrinter;

namespace qv {

class TDataTable;
class TFPrintPreview;
class TFGraphSetting;
class TProject;
class TSetup;
class TTxtRows;

// A file dialog of the chart popup.
struct TFileRequest {
    QString title, folder, filter, suffix;
    bool save = true;
    QString name{};  // the file name offered first; empty: none
};

// The filters of the project open dialog, both kinds first.
inline constexpr const char* kOpenProjectFilter =
    "All projects (*.tsp *.dp);;TIME SERIE projects (*.tsp);;DATA projects (*.dp);;All files (*)";

class IUserDialogs {
  public:
    virtual ~IUserDialogs() = default;

    // The project file to open, starting in `folder`; empty when cancelled.
    virtual QString AskOpenProject(const QString& folder) = 0;
    // Where a project is saved, offering `suggested` (a path, or a bare name
    // to put into `folder`); empty when cancelled.
    virtual QString AskSaveProject(const QString& suggested, const QString& extension,
                                   const QString& folder) = 0;
    // The text file "Save into file.." writes; empty when cancelled.
    virtual QString AskSaveText(const QString& folder) = 0;
    // A file for the chart popup's commands; empty when cancelled.
    virtual QString AskFile(const TFileRequest& request) = 0;
    // Whether a system printer is installed; without one printing goes into a PDF file.
    virtual bool HasPrinter() = 0;
    // The print dialog on `printer`; true when the user chose to print.
    virtual bool RunPrintDialog(QPrinter& printer) = 0;
    // The PDF file a print job goes into, starting in `folder`; empty when cancelled.
    virtual QString AskPrintFile(const QString& folder) = 0;
    // The page set-up dialog ("Printer setting..") on `printer`; true on OK.
    virtual bool RunPageSetup(QPrinter& printer) = 0;
    // Shows the print preview of a job (modal); its result code.
    virtual int RunPrintPreview(TFPrintPreview& preview) = 0;
    // Runs a dialog the window prepared (settings, prediction settings, project
    // information, predict value, print settings, the tree print selection);
    // the dialog's result code.
    virtual int RunSettings(QDialog& dialog) = 0;
    // Runs the "Specific graph settings" dialog; its result code.
    virtual int RunGraphSetting(TFGraphSetting& dialog) = 0;
    // The method dialog of a section on the project's settings; true on OK,
    // with the settings changed.
    virtual bool RunSectionSetting(TProject& project, int code) = 0;
    // The import wizard on the project's rows; true when it was finished.
    virtual bool RunImport(TTxtRows& rows) = 0;
    // The data wizard on a column of the grid; true when it filled the column.
    virtual bool RunDataWizard(TDataTable& table, int column) = 0;
    // The "Make TIME SERIE" dialog on the checked rows; true on OK, with the
    // settings of the new project written into `chosen`.
    virtual bool RunMakeTimeSerie(TTxtRows& rows, TSetup& chosen) = 0;
    // A whole number in [low, high] for "Random data..".
    virtual int RandomNumber(int low, int high) = 0;
    // The "After start.." window.
    virtual void ShowAfterStart() = 0;
};

}  // namespace qv
