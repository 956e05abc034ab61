/*
 * Runs a two-page import wizard in a stacked widget: a file page with options and a preview, then
 * an analysis page listing the columns and the skipped rows. All work goes through the TTxtRows
 * passed in by reference, with the global setup. On first show a file dialog opens; a chosen file
 * goes through ShowFile, which settles the sheet, detects options, shows them and builds the
 * preview. Each option change is applied to the rows and the preview is rebuilt, while fFilling
 * keeps the wizard's own widget updates from feeding back. Next analyses the file and Finish
 * imports it and accepts. The file and sheet dialogs are replaceable std::function hooks.
 */
#include "ui/dialogs/import_wizard_dialog.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "project/import/sheet_reader.h"
#include "settings/setup.h"
#include "ui/dialogs/import_option_dialogs.h"
#include "ui/main_window/data_icons.h"

namespace qv {
namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The records of a sheet, read-only.
class TSheetPreviewModel : public QAbstractTableModel {
  public:
    // The column count is the widest row, measured before any names row is removed, so a names row
    // wider than the data still counts. When the first row holds names it becomes the horizontal
    // headers. No rows give 0 rows and 0 columns.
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
        // Cells past the end of a short row show as empty.
        return size_t(index.column()) < row.size() ? Q(row[size_t(index.column())]) : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal && size_t(section) < fNames.size())
            return Q(fNames[size_t(section)]);
        // Columns without a name and all rows are numbered from 1. For example, unnamed column
        // section 3 shows 4, and row section 0 shows 1.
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

// A function-local static shared by every wizard in the process. With SaveLastLoadPath on, the
// next wizard's dialog starts in the folder of the last chosen file.
QString& TFImportWizard::LastFolder() {
    static QString folder;
    return folder;
}

TFImportWizard::TFImportWizard(TTxtRows& rows, TSetup& global, IMessageSink& messages,
                               QWidget* parent)
    : QDialog(parent), fRows(rows), fGlobal(global), fMessages(messages) {
    setObjectName("FImportWizard");
    setWindowTitle("Data import from text/excel file");
    resize(860, 640);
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

    importSetting = new QGroupBox("Import setting", filePage);
    auto* settingLayout = new QVBoxLayout(importSetting);
    textOptions = BuildTextOptions(importSetting);
    sheetOptions = BuildSheetOptions(importSetting);
    settingLayout->addWidget(textOptions);
    settingLayout->addWidget(sheetOptions);
    importSetting->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The settings box stays hidden until ShowOptions finds a text or spreadsheet file.
    importSetting->hide();
    fileLayout->addWidget(importSetting);

    problem = new QLabel(filePage);
    problem->setObjectName("LProblem");
    problem->setWordWrap(true);
    // Plain text shows the problem message literally, with no markup.
    problem->setTextFormat(Qt::PlainText);
    problem->setStyleSheet("QLabel { color: #b00020; font-weight: bold; }");
    problem->hide();
    fileLayout->addWidget(problem);

    preview = new QTabWidget(filePage);
    tablePreview = new QTableView(preview);
    tablePreview->setObjectName("GPreview");
    tablePreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablePreview->verticalHeader()->setDefaultSectionSize(20);
    tablePreview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    textPreview = new QPlainTextEdit(preview);
    textPreview->setObjectName("MPreview");
    textPreview->setReadOnly(true);
    textPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    textPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview->addTab(tablePreview, "Columns");
    preview->addTab(textPreview, "File text");
    preview->hide();
    fileLayout->addWidget(preview, 1);
    fileLayout->addStretch(0);  // takes the room of a hidden preview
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

    // These defaults can be replaced before the wizard is shown. The filter constant is split on
    // ";;" into one entry per filter.
    FileDialog = [this](const QString& folder, const QString& current) {
        QFileDialog dialog(this, "Import file selection", folder);
        dialog.setFileMode(QFileDialog::ExistingFile);
        const QStringList filters = Q(kImportFileFilter).split(";;");
        dialog.setNameFilters(filters);
        if (!current.isEmpty()) dialog.selectFile(current);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    SheetDialog = [this](const QStringList& sheets) { return ChooseSheetName(sheets, this); };

    connect(browse, &QPushButton::clicked, this, [this] { ChooseImportFile(); });
    connect(previousButton, &QPushButton::clicked, this, [this] { Previous(); });
    // One button serves as both Next and Finish. UpdateButtons relabels it from the current page.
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

// Checks span grid columns 0–1, column 2 is a gap of at least 24, labels sit in column 3, editors
// in 4, and column 5 takes the stretch. Every control here leads to TextOptionsChanged.
QWidget* TFImportWizard::BuildTextOptions(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    firstRowAreNames = new QCheckBox(kFirstRowCaption, box);
    skipEmptyLines = new QCheckBox(kSkipEmptyLinesCaption, box);
    fixLength = new QCheckBox(kFixLengthCaption, box);
    separator = new QComboBox(box);
    separator->setObjectName("CSeparator");
    separator->setEditable(true);
    for (const std::string& item : SeparatorItems()) separator->addItem(Q(item));
    separator->setMinimumContentsLength(6);
    quoteCharacter = new QLineEdit(box);
    quoteCharacter->setObjectName("EQuoteCharacter");
    quoteCharacter->setMaxLength(1);
    quoteCharacter->setMaximumWidth(40);
    decimalMark = new QComboBox(box);
    decimalMark->setObjectName("CDecimalMark");
    for (const std::string& item : DecimalMarkItems()) decimalMark->addItem(Q(item));
    grid->addWidget(firstRowAreNames, 0, 0, 1, 2);
    grid->addWidget(skipEmptyLines, 1, 0, 1, 2);
    grid->addWidget(fixLength, 2, 0, 1, 2);
    grid->addWidget(new QLabel(kSeparatorCaption, box), 0, 3);
    grid->addWidget(separator, 0, 4);
    grid->addWidget(new QLabel(kQuoteCaption, box), 1, 3);
    grid->addWidget(quoteCharacter, 1, 4);
    grid->addWidget(new QLabel(kDecimalMarkCaption, box), 2, 3);
    grid->addWidget(decimalMark, 2, 4);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(5, 1);
    for (QCheckBox* check : {firstRowAreNames, skipEmptyLines, fixLength})
        connect(check, &QCheckBox::toggled, this, [this] { TextOptionsChanged(); });
    connect(separator, &QComboBox::currentTextChanged, this, [this] { TextOptionsChanged(); });
    connect(quoteCharacter, &QLineEdit::textChanged, this, [this] { TextOptionsChanged(); });
    connect(decimalMark, &QComboBox::currentTextChanged, this, [this] { TextOptionsChanged(); });
    return box;
}

QWidget* TFImportWizard::BuildSheetOptions(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    sheetFirstRowAreNames = new QCheckBox(kFirstRowCaption, box);
    sheet = new QComboBox(box);
    sheet->setObjectName("CSheet");
    sheet->setMinimumContentsLength(16);
    row->addWidget(sheetFirstRowAreNames);
    row->addSpacing(24);
    row->addWidget(new QLabel(kSheetCaption, box));
    row->addWidget(sheet);
    row->addStretch(1);
    connect(sheetFirstRowAreNames, &QCheckBox::toggled, this, [this] { SheetOptionsChanged(); });
    connect(sheet, &QComboBox::currentTextChanged, this, [this] { SheetOptionsChanged(); });
    return box;
}

void TFImportWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // fShown makes the file dialog open only on the first show. The 250 ms delay lets the wizard
    // appear before the modal dialog. The timer is tied to this dialog, so it does not fire once
    // the dialog is gone.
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
    // The current file is preselected only when ImportCanGoNext accepts it.
    const QString current = ImportCanGoNext(fRows.FileName) ? Q(fRows.FileName) : QString();
    const QString chosen = FileDialog ? FileDialog(folder, current) : QString();
    // A missing hook or an empty answer returns false and leaves the rows and pages as they were.
    if (chosen.isEmpty()) return false;
    fRows.FileName = chosen.toStdString();
    if (fGlobal.SaveLastLoadPath) LastFolder() = QFileInfo(chosen).absolutePath();
    // A new file always starts back on the file page.
    pages->setCurrentIndex(0);
    ShowFile();
    UpdateButtons();
    return true;
}

void TFImportWizard::ShowFile() {
    fileName->setText(Q(fRows.FileName));
    // A spreadsheet's sheet is settled before the options are detected and the preview is built.
    if (ImportFileKind(fRows) == TImportFileKind::Spreadsheet) ChooseSheet();
    DetectImportOptions(fRows);
    ShowOptions();
    BuildPreview();
}

void TFImportWizard::ChooseSheet() {
    std::string error;
    const auto reader = OpenSheetReader(fRows.FileName, error);
    // The combo is cleared under fFilling so that the text change from clearing does not reach
    // SheetOptionsChanged. An unreadable file leaves the combo empty; the error text is not shown
    // here.
    fFilling = true;
    sheet->clear();
    fFilling = false;
    if (!reader) return;
    const auto& names = reader->SheetNames();
    if (!names.empty() && SheetDialog) {
        QStringList sheets;
        for (const std::string& name : names) sheets << Q(name);
        const int chosen = SheetDialog(sheets);
        // An answer out of range, such as -1 from Cancel, leaves fRows.SheetName as it was.
        if (chosen >= 0 && chosen < int(names.size())) fRows.SheetName = names[size_t(chosen)];
    }
    fFilling = true;
    for (const std::string& name : names) sheet->addItem(Q(name));
    // The rows pick the sheet to show. A negative index leaves the combo on its first item, which
    // addItem made current.
    const int index = fRows.ChooseSheet(names);
    if (index >= 0) sheet->setCurrentIndex(index);
    fFilling = false;
}

void TFImportWizard::ShowOptions() {
    const TImportOptionsView view = ImportOptionsViewOf(fRows);
    // fFilling stays on while the widgets are written, so their signals do not write back into the
    // rows.
    fFilling = true;
    importSetting->setVisible(view.Text || view.Spreadsheet);
    textOptions->setVisible(view.Text);
    sheetOptions->setVisible(view.Spreadsheet);
    firstRowAreNames->setChecked(view.TextOptions.FirstRowAreNames);
    skipEmptyLines->setChecked(view.TextOptions.SkipEmptyLines);
    fixLength->setChecked(view.TextOptions.FixLength);
    separator->setEditText(Q(view.TextOptions.Separator));
    quoteCharacter->setText(Q(view.TextOptions.Delimiter));
    // A mark not in the list makes findText return -1, which leaves no item selected.
    decimalMark->setCurrentIndex(decimalMark->findText(Q(view.TextOptions.DecimalMark)));
    separator->setEnabled(view.SeparatorEnabled);
    quoteCharacter->setEnabled(view.SeparatorEnabled);
    sheetFirstRowAreNames->setChecked(view.SheetOptions.FirstRowAreNames);
    fFilling = false;
}

void TFImportWizard::TextOptionsChanged() {
    if (fFilling) return;
    // The braces follow TTextImportOptions' field order, which differs from the order of the
    // widgets on screen.
    TTextImportOptions options{firstRowAreNames->isChecked(),
                               fixLength->isChecked(),
                               separator->currentText().toStdString(),
                               quoteCharacter->text().toStdString(),
                               skipEmptyLines->isChecked(),
                               decimalMark->currentText().toStdString()};
    ApplyTextImportOptions(options, fRows, fGlobal);
    // The options are shown again after applying, because the applied state can change what is
    // visible and enabled.
    ShowOptions();
    BuildPreview();
}

void TFImportWizard::SheetOptionsChanged() {
    if (fFilling) return;
    ApplyExcelImportOptions(
        {sheetFirstRowAreNames->isChecked(), sheet->currentText().toStdString()}, fRows, fGlobal);
    // Sheet options change only the preview; the options panel stays as it is.
    BuildPreview();
}

void TFImportWizard::BuildPreview() {
    // The old model is detached from the view before it is deleted, so the view never holds a
    // freed model.
    if (QAbstractItemModel* old = tablePreview->model()) {
        tablePreview->setModel(nullptr);
        delete old;
    }
    textPreview->clear();
    TImportPreview content = ImportPreviewOf(fRows);
    problem->setText(Q(content.Problem));
    problem->setVisible(!content.Problem.empty());
    const bool text = ImportFileKind(fRows) == TImportFileKind::Text;
    preview->setTabVisible(preview->indexOf(textPreview), text);
    // When nothing was read, the problem label may still be visible, explaining why.
    if (content.Cells.empty() && content.Lines.empty()) {
        // Nothing could be read: no options to choose either.
        preview->hide();
        importSetting->hide();
        return;
    }
    QStringList lines;
    lines.reserve(qsizetype(content.Lines.size()));
    for (const std::string& line : content.Lines) lines << Q(line);
    textPreview->setPlainText(lines.join('\n'));
    tablePreview->setModel(
        new TSheetPreviewModel(std::move(content.Cells), content.FirstRowTitles, this));
    // Columns as wide as their content, within reason.
    tablePreview->resizeColumnsToContents();
    auto* header = tablePreview->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, std::clamp(header->sectionSize(c), 40, 320));
    preview->show();
}

void TFImportWizard::Next() {
    // The edit mirrors fRows.FileName, so it checks the chosen file.
    if (OnAnalysisPage() || !ImportCanGoNext(fileName->text().toStdString())) return;
    const TImportFileKind kind = ImportFileKind(fRows);
    if (kind != TImportFileKind::Text && kind != TImportFileKind::Spreadsheet) return;
    // The page is switched before Analyze, and the buttons are updated after, once the analysis
    // has decided whether Finish is possible.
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
    // A failed FinishImport leaves the wizard open on the analysis page.
    if (!OnAnalysisPage() || !fAnalysis.CanFinish()) return;
    if (FinishImport(fRows, fMessages)) accept();
}

void TFImportWizard::Analyze() {
    // The wait cursor is pushed and popped around the whole analysis. Both lists are rebuilt from
    // fAnalysis, which UpdateButtons and Finish also read.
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
    // On the analysis page the button is enabled only if the analysis allows finishing; on the
    // file page, only if the file name is accepted.
    nextButton->setEnabled(analysis ? fAnalysis.CanFinish()
                                    : ImportCanGoNext(fileName->text().toStdString()));
}

}  // namespace qv
