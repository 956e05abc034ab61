#include "ui/dialogs/import_wizard_dialog.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "project/import/sheet_reader.h"
#include "project/import/text_file_reader.h"
#include "settings/setup.h"
#include "ui/dialogs/import_option_dialogs.h"
#include "ui/main_window/data_icons.h"

namespace qv {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The records of a sheet, read-only.
class TSheetPreviewModel : public QAbstractTableModel {
  public:
    TSheetPreviewModel(TSheetRows rows, bool firstRowAreNames, QObject* parent)
        : QAbstractTableModel(parent), fRows(std::move(rows)) {
        for (const auto& row : fRows) fColumns = std::max(fColumns, int(row.size()));
        if (firstRowAreNames && !fRows.empty()) {
            fNames = fRows.front();
            fRows.erase(fRows.begin());
        }
    }
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(fRows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : fColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const auto& row = fRows[size_t(index.row())];
        return size_t(index.column()) < row.size() ? Q(row[size_t(index.column())]) : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal && size_t(section) < fNames.size())
            return Q(fNames[size_t(section)]);
        return section + 1;
    }

  private:
    TSheetRows fRows;
    std::vector<std::string> fNames;
    int fColumns = 0;
};

QLabel* PageCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

}  // namespace

QString& TFImportWizard::LastFolder() {
    static QString folder;
    return folder;
}

TFImportWizard::TFImportWizard(TTxtRows& rows, TSetup& global, IMessageSink& messages,
                               QWidget* parent)
    : QDialog(parent), fRows(rows), fGlobal(global), fMessages(messages) {
    setObjectName("FImportWizard");
    setWindowTitle("Data import from text/excel file");
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    layout->addWidget(pages, 1);

    // The file page (its tab is hidden, as is the analysis page's)
    auto* filePage = new QWidget(pages);
    filePage->setObjectName("TabFile");
    auto* fileLayout = new QVBoxLayout(filePage);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("File name:", filePage));
    fileName = new QLineEdit(filePage);
    fileName->setObjectName("EFileName");
    fileName->setReadOnly(true);
    nameRow->addWidget(fileName, 1);
    browse = new QPushButton("..", filePage);
    browse->setObjectName("SBrowse");
    browse->setToolTip("Import file selection");
    browse->setFixedWidth(36);
    nameRow->addWidget(browse);
    fileLayout->addLayout(nameRow);
    preview = new QStackedWidget(filePage);
    textPreview = new QPlainTextEdit(preview);
    textPreview->setObjectName("MPreview");
    textPreview->setReadOnly(true);
    textPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    textPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sheetPreview = new QTableView(preview);
    sheetPreview->setObjectName("GPreview");
    sheetPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheetPreview->horizontalHeader()->setDefaultSectionSize(50);
    sheetPreview->verticalHeader()->setDefaultSectionSize(20);
    sheetPreview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    preview->addWidget(textPreview);
    preview->addWidget(sheetPreview);
    preview->hide();
    fileLayout->addWidget(preview, 1);
    importSetting = new QGroupBox("Import setting", filePage);
    auto* settingLayout = new QHBoxLayout(importSetting);
    optionsText = new QLabel(importSetting);
    optionsText->setWordWrap(true);
    optionsText->setTextFormat(Qt::PlainText);
    settingsButton = new QPushButton("Settings..", importSetting);
    settingLayout->addWidget(optionsText, 1);
    settingLayout->addWidget(settingsButton);
    importSetting->hide();
    fileLayout->addWidget(importSetting);
    fileLayout->addStretch(0);
    pages->addWidget(filePage);

    // "File analyze output"
    auto* analysisPage = new QWidget(pages);
    analysisPage->setObjectName("TabAnalyze");
    auto* analysisLayout = new QVBoxLayout(analysisPage);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(PageCaption("File analyze output", analysisPage));
    captionRow->addStretch();
    counters = new QLabel(analysisPage);
    counters->setObjectName("LCounters");
    captionRow->addWidget(counters);
    analysisLayout->addLayout(captionRow);
    columns = new QTreeWidget(analysisPage);
    columns->setObjectName("TreeColumns");
    columns->setRootIsDecorated(false);
    columns->setHeaderLabels({"Nr.", "Title", "Type", "Value example"});
    columns->setColumnWidth(0, 60);
    columns->setColumnWidth(1, 200);
    columns->setColumnWidth(2, 100);
    analysisLayout->addWidget(columns, 1);
    skipped = new QTreeWidget(analysisPage);
    skipped->setObjectName("TreeSkipped");
    skipped->setRootIsDecorated(false);
    skipped->setHeaderLabels({"Nr.", "Row", "Rejection reason"});
    skipped->setColumnWidth(0, 60);
    skipped->setColumnWidth(1, 300);
    analysisLayout->addWidget(skipped, 1);
    pages->addWidget(analysisPage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    previousButton = new QPushButton("Previous", this);
    nextButton = new QPushButton("Next", this);
    nextButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    FileDialog = [this](const QString& folder, const QString& current) {
        QFileDialog dialog(this, "Import file selection", folder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList filters = Q(kImportFileFilter).split(";;");
        dialog.setNameFilters(filters);
        if (!current.isEmpty()) {
            // The filter of the current file's kind, so that it is listed.
            const QString pattern = "(*." + QFileInfo(current).suffix().toLower() + ")";
            for (const QString& filter : filters)
                if (filter.endsWith(pattern)) dialog.selectNameFilter(filter);
            dialog.selectFile(current);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    SheetDialog = [this](const QStringList& sheets) { return ChooseSheetName(sheets, this); };
    TextOptionsDialog = [this](TTextImportOptions& options) {
        TFTextImportSetting dialog(options, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        options = dialog.Options();
        return true;
    };
    ExcelOptionsDialog = [this](TExcelImportOptions& options) {
        TFExcelImportSetting dialog(options, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        options = dialog.Options();
        return true;
    };

    connect(browse, &QPushButton::clicked, this, [this] { ChooseImportFile(); });
    connect(settingsButton, &QPushButton::clicked, this, [this] { EditOptions(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { Previous(); });
    connect(nextButton, &QPushButton::clicked, this, [this] {
        if (OnAnalysisPage())
            Finish();
        else
            Next();
    });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    pages->setCurrentIndex(0);
    UpdateButtons();
}

TFImportWizard::~TFImportWizard() = default;

void TFImportWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (fShown) return;
    fShown = true;
    QTimer::singleShot(250, this, [this] { ChooseImportFile(); });
}

bool TFImportWizard::OnAnalysisPage() const {
    return pages->currentIndex() == 1;
}

bool TFImportWizard::ChooseImportFile() {
    const QString home = Q(fGlobal.Environment().homeFolder);
    const QString folder = Q(ImportDialogFolder(fGlobal.SaveLastLoadPath,
                                                LastFolder().toStdString(), home.toStdString()));
    const QString current = ImportCanGoNext(fRows.FileName) ? Q(fRows.FileName) : QString();
    const QString chosen = FileDialog ? FileDialog(folder, current) : QString();
    if (chosen.isEmpty()) return false;
    fRows.FileName = chosen.toStdString();
    if (fGlobal.SaveLastLoadPath) LastFolder() = QFileInfo(chosen).absolutePath();
    pages->setCurrentIndex(0);
    ShowFile();
    UpdateButtons();
    return true;
}

void TFImportWizard::ShowFile() {
    fileName->setText(Q(fRows.FileName));
    BuildPreview();
    const TImportFileKind kind = ImportFileKind(fRows);
    const bool xml = kind == TImportFileKind::Other && fRows.IsXmlFile();
    if (kind == TImportFileKind::Text || xml) {
        optionsText->setText(Q(fRows.TextOptionsText()));
        importSetting->show();
    } else if (kind == TImportFileKind::Spreadsheet) {
        optionsText->setText(Q(fRows.ExcelOptionsText()));
        importSetting->show();
    } else {
        importSetting->hide();
    }
}

void TFImportWizard::BuildPreview() {
    preview->hide();
    textPreview->clear();
    if (QAbstractItemModel* old = sheetPreview->model()) {
        sheetPreview->setModel(nullptr);
        delete old;
    }
    switch (ImportFileKind(fRows)) {
        case TImportFileKind::Text: {
            TTextFileLines text;
            std::string error;
            if (!ReadTextFileLines(fRows.FileName, text, error)) return;
            QStringList lines;
            lines.reserve(qsizetype(text.lines.size()));
            for (const std::string& line : text.lines) lines << Q(line);
            textPreview->setPlainText(lines.join('\n'));
            preview->setCurrentWidget(textPreview);
            preview->show();
            return;
        }
        case TImportFileKind::Spreadsheet: {
            std::string error;
            const auto reader = OpenSheetReader(fRows.FileName, error);
            if (!reader) return;
            const auto& names = reader->SheetNames();
            if (!names.empty() && SheetDialog) {
                QStringList sheets;
                for (const std::string& name : names) sheets << Q(name);
                const int chosen = SheetDialog(sheets);
                if (chosen >= 0 && chosen < int(names.size()))
                    fRows.SheetName = names[size_t(chosen)];
            }
            const int index = fRows.ChooseSheet(names);
            TSheetRows records;
            if (index < 0 || !reader->ReadSheet(size_t(index), records, error)) return;
            sheetPreview->setModel(
                new TSheetPreviewModel(std::move(records), fRows.ExcelFirstRowAreNames, this));
            preview->setCurrentWidget(sheetPreview);
            preview->show();
            return;
        }
        default:
            return;
    }
}

void TFImportWizard::EditOptions() {
    switch (ImportFileKind(fRows)) {
        case TImportFileKind::Spreadsheet: {
            TExcelImportOptions options = ExcelImportOptionsOf(fRows);
            if (!ExcelOptionsDialog || !ExcelOptionsDialog(options)) return;
            ApplyExcelImportOptions(options, fRows, fGlobal);
            // The file dialog again, so that the preview is read with the new options.
            if (!ChooseImportFile()) ShowFile();
            return;
        }
        case TImportFileKind::Text:
        case TImportFileKind::Other: {
            TTextImportOptions options = TextImportOptionsOf(fRows);
            if (!TextOptionsDialog || !TextOptionsDialog(options)) return;
            ApplyTextImportOptions(options, fRows, fGlobal);
            optionsText->setText(Q(fRows.TextOptionsText()));
            return;
        }
        default:
            return;
    }
}

void TFImportWizard::Next() {
    if (OnAnalysisPage() || !ImportCanGoNext(fileName->text().toStdString())) return;
    const TImportFileKind kind = ImportFileKind(fRows);
    if (kind != TImportFileKind::Text && kind != TImportFileKind::Spreadsheet) return;
    pages->setCurrentIndex(1);
    Analyze();
    UpdateButtons();
}

void TFImportWizard::Previous() {
    if (!OnAnalysisPage()) return;
    pages->setCurrentIndex(0);
    UpdateButtons();
}

void TFImportWizard::Finish() {
    if (!OnAnalysisPage() || !fAnalysis.CanFinish()) return;
    if (FinishImport(fRows, fMessages)) accept();
}

void TFImportWizard::Analyze() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fAnalysis = AnalyzeImportFile(fRows, fMessages);
    columns->clear();
    for (const TImportColumnEntry& column : fAnalysis.Columns) {
        auto* item = new QTreeWidgetItem(columns, {Q(column.Number), Q(column.Title),
                                                   Q(column.TypeName), Q(column.ValueExample)});
        item->setIcon(0, ColumnTypeIcon(column.Type));
    }
    skipped->clear();
    for (const TImportSkippedEntry& row : fAnalysis.Skipped)
        new QTreeWidgetItem(skipped, {Q(row.Number), Q(row.Text), Q(row.Reason)});
    counters->setText(Q(fAnalysis.Counters));
    QApplication::restoreOverrideCursor();
}

void TFImportWizard::UpdateButtons() {
    const bool analysis = OnAnalysisPage();
    previousButton->setEnabled(analysis);
    nextButton->setText(analysis ? "Finish" : "Next");
    nextButton->setEnabled(analysis ? fAnalysis.CanFinish()
                                    : ImportCanGoNext(fileName->text().toStdString()));
}

}  // namespace qv
