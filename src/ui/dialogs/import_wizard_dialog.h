#pragma once

// The import wizard ("Data import from text/excel file"): the file page with
// the file choice, the import options as labelled controls, a preview of the
// file cut with those options and what keeps it from being imported; and the
// analysis page with the columns found and the rows skipped. It works on the
// data project's own table; the caller copies the table into the grid when
// the wizard is accepted.

#include <functional>

#include <QDialog>

#include "project/view_models/import_wizard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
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

    // The file choice (opened by itself 250 ms after the wizard is shown);
    // false when cancelled.
    bool ChooseImportFile();
    // The file page's buttons.
    void Next();
    void Previous();
    void Finish();
    bool OnAnalysisPage() const;
    const TImportAnalysis& Analysis() const { return fAnalysis; }

    QStackedWidget* pages;
    QLineEdit* fileName;
    QPushButton* browse;
    QLabel* problem;      // what keeps the file from being imported
    QTabWidget* preview;  // the cut rows and, for a text file, its lines
    QTableView* tablePreview;
    QPlainTextEdit* textPreview;
    QGroupBox* importSetting;  // "Import setting"
    QWidget* textOptions;
    QCheckBox* firstRowAreNames;
    QCheckBox* skipEmptyLines;
    QCheckBox* fixLength;
    QComboBox* separator;
    QLineEdit* quoteCharacter;
    QComboBox* decimalMark;
    QWidget* sheetOptions;
    QCheckBox* sheetFirstRowAreNames;
    QComboBox* sheet;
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
    QWidget* BuildTextOptions(QWidget* parent);
    QWidget* BuildSheetOptions(QWidget* parent);
    void ShowFile();
    void ChooseSheet();
    void ShowOptions();
    void BuildPreview();
    void TextOptionsChanged();
    void SheetOptionsChanged();
    void UpdateButtons();
    void Analyze();

    TTxtRows& fRows;
    TSetup& fGlobal;
    IMessageSink& fMessages;
    TImportAnalysis fAnalysis;
    bool fShown = false;
    bool fFilling = false;  // controls are being filled, not changed by the user
};

}  // namespace qv
