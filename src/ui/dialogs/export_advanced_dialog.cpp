/*
 * Puts widgets over a TExportAdvanced state object (fState), which holds the export choices and
 * runs the export, and shows that export's progress through the dialog's IProgressSink overrides.
 * PrepareExport loads the state for a tree and copies it into the widgets. Export copies the
 * widgets back with ReadFields, runs the state's export and moves focus to the field the state
 * names. The two checkbox lists mirror the state's ListColumns and ListLevels. Every close passes
 * through done(), which hands the state's Close the global setup.
 */
#include "ui/dialogs/export_advanced_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "settings/setup.h"

namespace qv {
namespace {

// Changes only the Base role (the background of the text area) of the edit's own palette, so the
// other roles keep what the widget already had.
void SetBase(QLineEdit* edit, const QColor& colour) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, colour);
    edit->setPalette(p);
}

}  // namespace

// The tab order is fixed: 0 parameters, 1 columns, 2 levels. ApplyXml hides tabs 1 and 2 by these
// indices. The state is built with the message sink and the dialog itself.
TFExportAdvanced::TFExportAdvanced(IMessageSink& messages, TSetup& global, QWidget* parent)
    : QDialog(parent), fState(messages, *this), fGlobal(global) {
    setObjectName("FExportAdvanced");
    setWindowTitle(kExportDialogCaption);
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    fPages = new QTabWidget(this);
    fPages->setObjectName("PCExport");
    fPages->addTab(MakeParametersPage(), " Export parameters");
    fPages->addTab(MakeListPage(TExportList::Columns, fColumns), " Columns selection");
    fPages->addTab(MakeListPage(TExportList::Levels, fLevels), "Levels selection");
    layout->addWidget(fPages);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BCancel");
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    // The state is told to cancel first. While an export is running the dialog stays open, and
    // Export() rejects afterwards if the state reports it was cancelled.
    connect(cancel, &QPushButton::clicked, this, [this] {
        fState.Cancel();
        if (!fState.Exporting()) reject();
    });
    // The state can call this during a long export so that clicks such as Cancel are delivered and
    // the bar repaints.
    fState.ProcessEvents = [] { QApplication::processEvents(); };
    // The size is at least 460x340, or larger if the layout needs more, and the user cannot resize
    // the dialog.
    setFixedSize(sizeHint().expandedTo(QSize(460, 340)));
}

QWidget* TFExportAdvanced::MakeParametersPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    fSeparator = new QLineEdit(page);
    fSeparator->setObjectName("ESeparator");
    fSeparator->setMaximumWidth(60);
    form->addRow("Separator:", fSeparator);

    auto* file = new QHBoxLayout;
    fFileName = new QLineEdit(page);
    fFileName->setObjectName("EFileName");
    // The name is set only from fState.EFileName, by ChooseFile, ApplyXml, Export and ShowFields,
    // never by typing.
    fFileName->setReadOnly(true);
    SetBase(fFileName, QColor(230, 230, 230));
    auto* browse = new QPushButton("...", page);
    browse->setObjectName("BFileName");
    browse->setMaximumWidth(32);
    file->addWidget(fFileName, 1);
    file->addWidget(browse);
    form->addRow("Output file:", file);
    connect(browse, &QPushButton::clicked, this, [this] { ChooseFile(); });

    fAddHeader = new QCheckBox("Add column names", page);
    fAddHeader->setObjectName("CHAddHeader");
    form->addRow(fAddHeader);
    auto* decimal = new QHBoxLayout;
    fChangeDecimal = new QCheckBox("Change decimal mark", page);
    fChangeDecimal->setObjectName("CHChangeDecimal");
    fDecimal = new QLineEdit(page);
    fDecimal->setObjectName("EDecimal");
    fDecimal->setMaximumWidth(40);
    fDecimalLabel = new QLabel(page);
    fDecimalLabel->setObjectName("LDecimal");
    decimal->addWidget(fChangeDecimal);
    decimal->addWidget(fDecimal);
    decimal->addWidget(fDecimalLabel);
    decimal->addStretch();
    form->addRow(decimal);
    connect(fChangeDecimal, &QCheckBox::toggled, this, [this] { ApplyChangeDecimal(); });
    fXml = new QCheckBox("As XML", page);
    fXml->setObjectName("CHXML");
    form->addRow(fXml);
    connect(fXml, &QCheckBox::toggled, this, [this] { ApplyXml(); });

    fExport = new QPushButton("Export..", page);
    fExport->setObjectName("BExport");
    fExport->setDefault(true);
    form->addRow(fExport);
    connect(fExport, &QPushButton::clicked, this, [this] { Export(); });
    auto* progress = new QHBoxLayout;
    // The progress row stays hidden until ShowProgress.
    fExporting = new QLabel(kExportingText, page);
    fCount = new QLabel(page);
    fCount->setObjectName("LCount");
    fProgress = new QProgressBar(page);
    fProgress->setObjectName("ProgressBar");
    progress->addWidget(fExporting);
    progress->addWidget(fProgress, 1);
    progress->addWidget(fCount);
    form->addRow(progress);
    fExporting->hide();
    fCount->hide();
    fProgress->setValue(0);
    return page;
}

// Builds one list tab. The reference parameter stores the new list straight into fColumns or
// fLevels, so callers never see a null list after construction.
QWidget* TFExportAdvanced::MakeListPage(TExportList list, QListWidget*& widget) {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    widget = new QListWidget(page);
    widget->setObjectName(list == TExportList::Columns ? "ListColumns" : "ListLevels");
    layout->addWidget(widget, 1);
    auto* buttons = new QVBoxLayout;
    // The list pointer is copied so the click lambda holds a value, not the reference parameter
    // that goes out of scope.
    QListWidget* target = widget;
    // Each click first reads the ticks into the matching rows, so a bulk action starts from what
    // the user ticked by hand. It then applies the state member and rebuilds the list from the
    // rows.
    const auto button = [&](const char* caption, void (TExportAdvanced::*apply)(TExportList)) {
        auto* b = new QPushButton(caption, page);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, target, list, apply] {
            std::vector<TExportCheckRow>& rows =
                list == TExportList::Columns ? fState.ListColumns : fState.ListLevels;
            ReadList(target, rows);
            (fState.*apply)(list);
            FillList(target, rows);
        });
    };
    button("Select all", &TExportAdvanced::SelectAll);
    button("Deselect all", &TExportAdvanced::DeselectAll);
    button("Inversion", &TExportAdvanced::Invert);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

// Rebuilds every item from the rows and keeps the current row clamped into range. For example,
// current 5 with 3 rows gives row 2, and no current row (-1) gives 0.
void TFExportAdvanced::FillList(QListWidget* widget, const std::vector<TExportCheckRow>& rows) {
    const int current = std::max(widget->currentRow(), 0);
    widget->clear();
    for (const TExportCheckRow& row : rows) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.Caption), widget);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Checked ? Qt::Checked : Qt::Unchecked);
    }
    if (widget->count() > 0) widget->setCurrentRow(std::min(current, widget->count() - 1));
}

// Copies the ticks by position, which relies on FillList adding items in row order. It stops at
// the shorter of the two, so surplus items or rows are left untouched.
void TFExportAdvanced::ReadList(QListWidget* widget, std::vector<TExportCheckRow>& rows) {
    for (int i = 0; i < widget->count() && i < static_cast<int>(rows.size()); ++i)
        rows[static_cast<size_t>(i)].Checked = widget->item(i)->checkState() == Qt::Checked;
}

void TFExportAdvanced::PrepareExport(const TTreeList& tree, const QString& systemDecimal) {
    // An empty argument means the locale's default decimal mark is used.
    const QString decimal = systemDecimal.isEmpty() ? QLocale().decimalPoint() : systemDecimal;
    // The state is prepared before anything is shown, because ShowFields and FillList read from
    // it.
    fState.PrepareExport(tree, fGlobal, decimal.toStdString());
    ShowFields();
    FillList(fColumns, fState.ListColumns);
    FillList(fLevels, fState.ListLevels);
    fColumns->setCurrentRow(0);
    fLevels->setCurrentRow(0);
    fPages->setCurrentIndex(0);
}

// Setting the checkboxes emits toggled only when their state changes, so the two Apply calls at
// the end cover the case where no signal fired.
void TFExportAdvanced::ShowFields() {
    fSeparator->setText(QString::fromStdString(fState.ESeparator));
    fFileName->setText(QString::fromStdString(fState.EFileName));
    fAddHeader->setChecked(fState.CHAddHeader);
    fChangeDecimal->setChecked(fState.CHChangeDecimal);
    fDecimal->setText(QString::fromStdString(fState.EDecimal));
    fDecimalLabel->setText(QString::fromStdString(fState.DecimalLabel()));
    fXml->setChecked(fState.CHXML);
    ApplyChangeDecimal();
    ApplyXml();
}

// The file name and the XML flag are not read here, because ChooseFile and ApplyXml write them
// into the state as they change.
void TFExportAdvanced::ReadFields() {
    fState.ESeparator = fSeparator->text().toStdString();
    fState.CHAddHeader = fAddHeader->isChecked();
    fState.CHChangeDecimal = fChangeDecimal->isChecked();
    fState.EDecimal = fDecimal->text().toStdString();
    ReadList(fColumns, fState.ListColumns);
    ReadList(fLevels, fState.ListLevels);
}

void TFExportAdvanced::ApplyChangeDecimal() {
    const bool on = fChangeDecimal->isChecked();
    // The decimal field is editable only when ticked and not exporting as XML. When unticked its
    // background turns grey.
    fDecimal->setEnabled(on && !fXml->isChecked());
    SetBase(fDecimal, on ? palette().color(QPalette::Base) : QColor(192, 192, 192));
}

void TFExportAdvanced::ApplyXml() {
    const bool xml = fXml->isChecked();
    // The state is switched only when the box differs from it, so ShowFields copying the state's
    // own value does not switch it again. SetXml may change the file name, so the name is shown
    // again.
    if (xml != fState.CHXML) {
        fState.SetXml(xml);
        fFileName->setText(QString::fromStdString(fState.EFileName));
    }
    // The separator, header and decimal options, and both list tabs, are available only when the
    // state allows text options.
    const bool text = fState.TextOptionsEnabled();
    fSeparator->setEnabled(text);
    fAddHeader->setEnabled(text);
    fChangeDecimal->setEnabled(text);
    fDecimal->setEnabled(text && fChangeDecimal->isChecked());
    fPages->setTabVisible(1, text);
    fPages->setTabVisible(2, text);
}

void TFExportAdvanced::ChooseFile() {
    const QString title = kExportFileDialogTitle;
    const QString folder = QString::fromStdString(fState.DialogFolder);
    const QString preset = QString::fromStdString(fState.DialogFileName);
    QString chosen;
    // The FileDialog hook, when set, replaces the save dialog. An empty answer from either path
    // counts as cancelled and leaves the state unchanged.
    if (FileDialog) {
        chosen = FileDialog(title, folder, preset);
    } else {
        QFileDialog dialog(this, title, folder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the export asks itself
        dialog.setNameFilter(kExportFileFilter);
        // The default suffix is appended when the user types a name without a suffix.
        dialog.setDefaultSuffix("txt");
        if (!preset.isEmpty()) dialog.selectFile(preset);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    if (chosen.isEmpty()) return;
    // The state decides the final name, so the edit shows the state's EFileName rather than the
    // raw choice.
    fState.ChooseFile(chosen.toStdString());
    fFileName->setText(QString::fromStdString(fState.EFileName));
}

// The widgets are copied in first so the export uses what is on screen. Afterwards the name is
// shown again, focus goes to the field the state points at, and a cancelled export closes the
// dialog with reject. The return value is the state's result.
bool TFExportAdvanced::Export() {
    ReadFields();
    const bool done = fState.Export();
    fFileName->setText(QString::fromStdString(fState.EFileName));
    switch (fState.Focus()) {
        case TExportFocus::Separator:
            fSeparator->setFocus();
            break;
        case TExportFocus::FileName:
            fFileName->setFocus();
            break;
        case TExportFocus::Decimal:
            fDecimal->setFocus();
            break;
        case TExportFocus::None:
            break;
    }
    if (fState.Cancelled()) reject();
    return done;
}

void TFExportAdvanced::done(int result) {
    // Every close path (OK, reject, Cancel or the window's close) ends here, so the state's Close
    // always runs with the global setup before the dialog goes.
    fState.Close(fGlobal);
    QDialog::done(result);
}

// The message is ignored; the label keeps kExportingText. The wait cursor pushed here is popped in
// HideProgress, so the two must stay paired.
void TFExportAdvanced::ShowProgress(const std::string&) {
    fExporting->show();
    fCount->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFExportAdvanced::SetProgressSteps(int count) {
    // The maximum is at least 1, because a count of 0 would give an equal minimum and maximum,
    // which QProgressBar shows as a busy indicator.
    fProgress->setRange(0, std::max(count, 1));
    fProgress->setValue(0);
}

void TFExportAdvanced::StepProgress(const std::string& message) {
    // The value is clamped to the maximum. For example, with 3 steps a fourth step leaves the bar
    // at 3.
    fProgress->setValue(std::min(fProgress->value() + 1, fProgress->maximum()));
    fCount->setText(QString::fromStdString(message));
}

void TFExportAdvanced::HideProgress() {
    // This undoes ShowProgress: it pops the wait cursor, empties the bar and hides the label and
    // the counter.
    QApplication::restoreOverrideCursor();
    fProgress->setValue(0);
    fExporting->hide();
    fCount->hide();
}

}  // namespace qv
