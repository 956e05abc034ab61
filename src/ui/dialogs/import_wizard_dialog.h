#pragma once

// The import wizard ("Data import from text/excel file"): the file page with
// the file choice, a preview of the file and its import options, and the
// analysis page with the columns found and the rows skipped. It works on the
// data project's own table; the caller copies the table into the grid when
// the wizard is accepted.

#include <functional>

#include <QDialog>

#include "project/view_models/import_wizard.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;
class QGroupBox;

namespace qv {

class IMessageSink;
class TSetup;

class TFImportWizard : public QDialog {
    Q_OBJECT
  public:
    TFImportWizard(TTxtRows& rows, TSetup& global, IMessageSink& messages,
                   QWidget* parent = nullptr);
    ~TFImportWizard() override;

    // The file dialog: gets the start folder and the current file, gives the
    // chosen file or an empty text. Tests put their own answer here.
    std::function<QString(const QString& folder, const QString& current)> FileDialog;
    // The sheet choice: gets the sheet names, gives the chosen index or -1.
    std::function<int(const QStringList& sheets)> SheetDialog;
    // The option dialogs: edit the options in place, true on OK.
    std::function<bool(TTextImportOptions&)> TextOptionsDialog;
    std::function<bool(TExcelImportOptions&)> ExcelOptionsDialog;

    // The file choice (opened by itself 250 ms after the wizard is shown);
    // false when cancelled.
    bool ChooseImportFile();
    // The file page's buttons.
    void Next();
    void Previous();
    void Finish();
    void EditOptions();
    bool OnAnalysisPage() const;
    const TImportAnalysis& Analysis() const { return fAnalysis; }

    QStackedWidget* pages;
    QLineEdit* fileName;
    QPushButton* browse;
    QStackedWidget* preview;  // the text or the sheet, hidden when neither can be shown
    QPlainTextEdit* textPreview;
    QTableView* sheetPreview;
    QGroupBox* importSetting;  // "Import setting"
    QLabel* optionsText;
    QPushButton* settingsButton;  // "Settings.."
    QTreeWidget* columns;
    QTreeWidget* skipped;
    QLabel* counters;
    QPushButton* previousButton;
    QPushButton* nextButton;  // "Next", "Finish" on the analysis page
    QPushButton* cancelButton;

    // The folder of the last import file, kept until the program ends.
    static QString& LastFolder();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void ShowFile();
    void BuildPreview();
    void UpdateButtons();
    void Analyze();

    TTxtRows& fRows;
    TSetup& fGlobal;
    IMessageSink& fMessages;
    TImportAnalysis fAnalysis;
    bool fShown = false;
};

}  // namespace qv
