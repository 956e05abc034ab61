#pragma once

// "Advanced file export": the widgets over a TExportAdvanced. The dialog
// copies what the user typed and ticked into it before each export, and shows
// the export's progress in its own bar.

#include <functional>

#include <QDialog>

#include "base/progress_sink.h"
#include "project/report/export_advanced.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace qv {

class TSetup;

class TFExportAdvanced : public QDialog, private IProgressSink {
    Q_OBJECT
  public:
    TFExportAdvanced(IMessageSink& messages, TSetup& global, QWidget* parent = nullptr);

    // Fills the dialog for the tree; the regional decimal mark comes from the
    // locale unless given.
    void PrepareExport(const TTreeList& tree, const QString& systemDecimal = {});
    TExportAdvanced& State() { return fState; }

    // "Export..": the XML or the text export with the choices on screen.
    bool Export();
    // "...": the file dialog; tests answer in place of the user (empty: cancelled).
    std::function<QString(const QString& title, const QString& folder, const QString& file)>
        FileDialog;
    void ChooseFile();

    QLineEdit* Separator() const { return fSeparator; }
    QLineEdit* FileName() const { return fFileName; }
    QCheckBox* AddHeader() const { return fAddHeader; }
    QCheckBox* ChangeDecimal() const { return fChangeDecimal; }
    QLineEdit* Decimal() const { return fDecimal; }
    QLabel* DecimalLabel() const { return fDecimalLabel; }
    QCheckBox* AsXml() const { return fXml; }
    QListWidget* Columns() const { return fColumns; }
    QListWidget* Levels() const { return fLevels; }
    QTabWidget* Pages() const { return fPages; }

  public slots:
    void done(int result) override;

  private:
    // IProgressSink: the bar and the counter of the dialog.
    void ShowProgress(const std::string& message) override;
    void SetProgressSteps(int count) override;
    void SwitchProgressToPercent() override {}
    void StepProgress(const std::string& message) override;
    void HideProgress() override;

    QWidget* MakeParametersPage();
    QWidget* MakeListPage(TExportList list, QListWidget*& widget);
    void FillList(QListWidget* widget, const std::vector<TExportCheckRow>& rows);
    void ReadList(QListWidget* widget, std::vector<TExportCheckRow>& rows);
    void ReadFields();
    void ShowFields();
    void ApplyXml();
    void ApplyChangeDecimal();

    TExportAdvanced fState;
    TSetup& fGlobal;
    QTabWidget* fPages = nullptr;
    QLineEdit* fSeparator = nullptr;
    QLineEdit* fFileName = nullptr;
    QCheckBox* fAddHeader = nullptr;
    QCheckBox* fChangeDecimal = nullptr;
    QLineEdit* fDecimal = nullptr;
    QLabel* fDecimalLabel = nullptr;
    QCheckBox* fXml = nullptr;
    QPushButton* fExport = nullptr;
    QProgressBar* fProgress = nullptr;
    QLabel* fExporting = nullptr;
    QLabel* fCount = nullptr;
    QListWidget* fColumns = nullptr;
    QListWidget* fLevels = nullptr;
};

}  // namespace qv
