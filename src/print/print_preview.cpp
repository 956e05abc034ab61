/*
 * Shows a print job through QPrintPreviewWidget: the widget asks for pages with paintRequested,
 * and the job is rendered onto the dialog's PDF-format printer, which carries the job's page
 * layout. Toolbar buttons are found again by their caption, and UpdateStates sets their enabled
 * and checked states after each change of preview or page. Changes of orientation or settings go
 * through Rerender, which gives the printer the job's layout anew and rebuilds the preview.
 * Printing is passed to TPrintOutput, and saving a page goes to WritePagePicture.
 */
#include "print/print_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/message_sink.h"
#include "print/print_manager.h"
#include "print/print_output.h"
#include "ui/charts/chart_picture.h"
#include "ui/dialogs/print_setting_dialog.h"
#include "ui/main_window/input_blocker.h"
#include "ui/main_window/user_dialogs.h"

namespace qv {
namespace {

constexpr int kScrollStep = 250;  // pixels Page Up / Page Down scroll at the first / last page
constexpr int kPictureResolution = 96;
constexpr int kDefaultZoomChoice = 9;  // 100 %
constexpr int kPageMargin = 5;         // pixels above a page scrolled to its top

// The current page drawn into a picture of the paper's size.
bool WritePagePicture(const TPrintManager& job, int page, const QString& file, TPictureKind kind,
                      IMessageSink& messages) {
    // The paper's full size in pixels at 96 dpi, margins included; A4 portrait gives about 794 ×
    // 1123.
    const QSize size = job.PageLayout.fullRectPixels(kPictureResolution).size();
    if (kind == TPictureKind::Svg) {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(kPictureResolution);
        svg.setTitle(QString::fromStdString(job.Info.JobTitle));
        {
            QPainter white(&svg);
            white.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        }
        // The SVG counts as written only when the file exists and is not empty.
        if (job.RenderPage(svg, page) && QFileInfo(file).size() > 0) return true;
    } else {
        QImage image(size, QImage::Format_RGB32);
        // 96 / 0.0254 = 3779.5 rounds to 3780 dots per metre, so the image reports 96 dpi and the
        // job lays out at the pixels per millimetre the picture's size was taken at. The fill
        // gives white paper, which an RGB32 image does not start with.
        const int dotsPerMetre = static_cast<int>(std::lround(kPictureResolution / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        if (job.RenderPage(image, page) &&
            image.save(file, kind == TPictureKind::Png ? "PNG" : "BMP"))
            return true;
    }
    messages.ShowError(("Cannot write file " + file + ".").toStdString());
    return false;
}

}  // namespace

// These are the zoom percentages of the combo box, in the order of its items; kDefaultZoomChoice
// is the index of 100.
const std::vector<int>& TFPrintPreview::ZoomChoices() {
    static const std::vector<int> zooms = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300};
    return zooms;
}

TFPrintPreview::TFPrintPreview(TPrintManager& job, TPrintOutput& output, IUserDialogs& dialogs,
                               IMessageSink& messages, QWidget* parent)
    : QDialog(parent),
      fJob(job),
      fOutput(output),
      fDialogs(dialogs),
      fMessages(messages),
      fPrinter(QPrinter::ScreenResolution) {
    setObjectName("FPrintPreview");
    setWindowTitle("Print preview");
    fPrinter.setOutputFormat(QPrinter::PdfFormat);  // a preview needs no printer
    fPrinter.setPageLayout(job.PageLayout);
    fPrinter.setDocName(QString::fromStdString(job.Info.JobTitle));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);
    // Each toolbar button is made by AddButton and placed on the bar in the order of these calls.
    const auto add = [this, bar](const QString& caption, const char* name) {
        QToolButton* b = AddButton(caption, name);
        bar->addWidget(b);
        return b;
    };
    connect(add("Print..", "BPrint"), &QToolButton::clicked, this, [this] { PrintJob(); });
    QToolButton* save = add("Save into file", "BSave");
    auto* saveMenu = new QMenu(save);
    // The kind is captured by copy under its own name because a structured binding cannot be
    // captured directly by a lambda before C++20.
    for (const auto& [caption, kind] : {std::pair{"Current page as .bmp..", TPictureKind::Bitmap},
                                        std::pair{"Current page as .svg..", TPictureKind::Svg},
                                        std::pair{"Current page as .png..", TPictureKind::Png}})
        connect(saveMenu->addAction(caption), &QAction::triggered, this,
                [this, kind = kind] { SavePage(kind); });
    save->setMenu(saveMenu);
    save->setPopupMode(QToolButton::InstantPopup);
    connect(add("Print settings..", "BSettings"), &QToolButton::clicked, this,
            [this] { EditSettings(); });
    bar->addSpacing(12);
    fZoom = new QComboBox(this);
    fZoom->setObjectName("CBZoom");
    // Editable so ShowZoomText can show a percentage that is not among the items. NoInsert keeps
    // typed text out of the list, and only the activated signal, which is sent for the user's
    // choice, changes the zoom.
    fZoom->setEditable(true);
    fZoom->setInsertPolicy(QComboBox::NoInsert);
    for (int z : ZoomChoices()) fZoom->addItem(QString("%1 %").arg(z));
    fZoom->setCurrentIndex(-1);
    connect(fZoom, &QComboBox::activated, this, [this](int index) { ChooseZoom(index); });
    bar->addWidget(fZoom);
    QToolButton* fitWidth = add("Fit to page width", "BFitWidth");
    QToolButton* fitPage = add("Fit to page", "BFitPage");
    fitWidth->setCheckable(true);
    fitPage->setCheckable(true);
    connect(fitWidth, &QToolButton::clicked, this, [this] { FitWidth(); });
    connect(fitPage, &QToolButton::clicked, this, [this] { FitPage(); });
    bar->addSpacing(12);
    connect(add("First page.", "BFirst"), &QToolButton::clicked, this, [this] { ShowPage(1); });
    connect(add("Previous page", "BPrevious"), &QToolButton::clicked, this,
            [this] { ShowPage(CurrentPage() - 1); });
    fPageLabel = new QLabel(this);
    fPageLabel->setObjectName("LPage");
    bar->addWidget(fPageLabel);
    connect(add("Next page", "BNext"), &QToolButton::clicked, this,
            [this] { ShowPage(CurrentPage() + 1); });
    connect(add("Last page", "BLast"), &QToolButton::clicked, this,
            [this] { ShowPage(PageCount()); });
    bar->addSpacing(12);
    QToolButton* portrait = add("Portrait", "BPortrait");
    QToolButton* landscape = add("Landscape", "BLandscape");
    portrait->setCheckable(true);
    landscape->setCheckable(true);
    connect(portrait, &QToolButton::clicked, this,
            [this] { SetOrientation(QPageLayout::Portrait); });
    connect(landscape, &QToolButton::clicked, this,
            [this] { SetOrientation(QPageLayout::Landscape); });
    bar->addStretch();
    fPrinting = new QLabel("Printing..", this);
    fPrinting->setObjectName("LPrinting");
    fPrinting->hide();
    bar->addWidget(fPrinting);
    fProgress = new QProgressBar(this);
    fProgress->setObjectName("PrintProgress");
    fProgress->setMaximumWidth(120);
    fProgress->hide();
    bar->addWidget(fProgress);
    connect(add("Exit", "BExit"), &QToolButton::clicked, this, &QDialog::accept);

    fView = new QPrintPreviewWidget(&fPrinter, this);
    fView->setObjectName("PreviewView");
    fView->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Each rebuild of the preview renders the whole job onto the widget's printer under the wait
    // cursor, and the widget's page count comes from these pages.
    connect(fView, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        fJob.Render(*printer);
        QApplication::restoreOverrideCursor();
    });
    connect(fView, &QPrintPreviewWidget::previewChanged, this, [this] { UpdateStates(); });
    layout->addWidget(fView, 1);
    // Page Up and Page Down reach the inner graphics views first, so the filter is set on them as
    // well as on the widget; this lets those keys turn pages instead of only scrolling.
    for (QGraphicsView* inner : fView->findChildren<QGraphicsView*>())
        inner->installEventFilter(this);
    fView->installEventFilter(this);

    resize(900, 1000);
    if (job.Setting.PrintPreviewMaximalize) setWindowState(windowState() | Qt::WindowMaximized);
    // The preview is built before the zoom is set, so a fit mode measures real pages.
    // ApplyInitialZoom runs here at the constructor's size and again in showEvent.
    fView->updatePreview();
    fZoom->setCurrentIndex(kDefaultZoomChoice);
    UpdateStates();
    ApplyInitialZoom();  // again once shown, at the dialog's size
}

QToolButton* TFPrintPreview::AddButton(const QString& caption, const QString& name) {
    auto* b = new QToolButton(this);
    b->setText(caption);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// Looks a button up by its caption, so the captions used in UpdateStates, ChooseZoom and the fit
// methods must equal those given to add, including "First page." with its full stop. Returns
// nullptr when none matches.
QToolButton* TFPrintPreview::Button(const QString& caption) const {
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

int TFPrintPreview::PageCount() const {
    return fView->pageCount();
}

// Counts from 1; it is 0 when the preview has no pages, so the label then shows "Page: 0".
int TFPrintPreview::CurrentPage() const {
    return PageCount() > 0 ? fView->currentPage() : 0;
}

double TFPrintPreview::Zoom() const {
    return fView->zoomFactor();
}

void TFPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // std::exchange lets only the first show apply the zoom, so later shows keep the user's zoom.
    if (!std::exchange(fInitialZoomDone, true)) {
        ApplyInitialZoom();
        // Once the view has its size: the first page from its top.
        QTimer::singleShot(0, this, [this] { ScrollToPageTop(); });
    }
}

// Treats each top-level item of the scene as a page, sorted by its top, and scrolls the vertical
// bar so the current page's top lies kPageMargin pixels below the view's top. A page whose top is
// shown at 340 with the bar at 1000 moves the bar to 1335.
void TFPrintPreview::ScrollToPageTop() {
    auto* view = fView->findChild<QGraphicsView*>();
    if (!view || !view->scene() || PageCount() == 0) return;
    std::vector<QGraphicsItem*> pages;
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem()) pages.push_back(item);
    std::sort(pages.begin(), pages.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    const auto index = static_cast<size_t>(CurrentPage() - 1);
    // The scroll is left alone when there are fewer items than the current page's number.
    if (index >= pages.size()) return;
    const QRect shown = view->mapFromScene(pages[index]->sceneBoundingRect()).boundingRect();
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() + shown.top() - kPageMargin);
}

void TFPrintPreview::ApplyInitialZoom() {
    // Any value other than the two fit modes, including one outside the enum, gets 100 %.
    switch (static_cast<TPrintPreviewInit>(fJob.Setting.PrintPreviewInit)) {
        case TPrintPreviewInit::FitWidth:
            FitWidth();
            break;
        case TPrintPreviewInit::FitPage:
            FitPage();
            break;
        default:
            ChooseZoom(kDefaultZoomChoice);
            break;
    }
}

// The first and last page buttons need at least two pages. Previous and Next follow the current
// page, so on a single page both are disabled.
void TFPrintPreview::UpdateStates() {
    const int count = PageCount();
    const int page = CurrentPage();
    for (const char* caption : {"Print..", "Save into file", "Fit to page width", "Fit to page"})
        Button(caption)->setEnabled(count > 0);
    fZoom->setEnabled(count > 0);
    Button("First page.")->setEnabled(count > 1);
    Button("Last page")->setEnabled(count > 1);
    Button("Previous page")->setEnabled(page > 1);
    Button("Next page")->setEnabled(page < count);
    fPageLabel->setText(QString("Page: %1").arg(page));
    const bool portrait = fJob.PageLayout.orientation() == QPageLayout::Portrait;
    Button("Portrait")->setChecked(portrait);
    Button("Landscape")->setChecked(!portrait);
}

void TFPrintPreview::ShowPage(int page) {
    if (PageCount() == 0) return;
    // Clamped to the pages there are: with 5 pages, 0 shows page 1 and 7 shows page 5.
    fView->setCurrentPage(std::clamp(page, 1, PageCount()));
    ScrollToPageTop();
    UpdateStates();
}

// An index outside the choices changes nothing. A chosen zoom ends either fit mode, so both fit
// buttons are unchecked, and the combo box shows the item also when the call comes from code.
void TFPrintPreview::ChooseZoom(int index) {
    if (index < 0 || static_cast<size_t>(index) >= ZoomChoices().size()) return;
    Button("Fit to page width")->setChecked(false);
    Button("Fit to page")->setChecked(false);
    fView->setZoomMode(QPrintPreviewWidget::CustomZoom);
    fView->setZoomFactor(ZoomChoices()[static_cast<size_t>(index)] / 100.0);
    fZoom->setCurrentIndex(index);
    ScrollToPageTop();
    fView->setFocus();
}

void TFPrintPreview::ShowZoomText() {
    fZoom->setCurrentIndex(-1);
    // Rounded up to whole percent, with 1e-9 taken off first so a factor of 0.75 that comes out as
    // 75.000000001 still shows 75 %, while 0.753 shows 76 %.
    fZoom->setEditText(QString("%1 %").arg(std::ceil(Zoom() * 100 - 1e-9)));
}

void TFPrintPreview::FitWidth() {
    Button("Fit to page width")->setChecked(true);
    Button("Fit to page")->setChecked(false);
    fView->fitToWidth();
    ScrollToPageTop();
    ShowZoomText();
}

void TFPrintPreview::FitPage() {
    Button("Fit to page")->setChecked(true);
    Button("Fit to page width")->setChecked(false);
    fView->fitInView();
    ShowZoomText();
}

// Rebuilds the preview for the job's current paper and settings and returns to the same page
// number, clamped when the job now has fewer pages. A checked fit mode is applied again because
// the page's size on screen may have changed.
void TFPrintPreview::Rerender() {
    const int page = CurrentPage();
    fPrinter.setPageLayout(fJob.PageLayout);
    fView->updatePreview();
    ShowPage(page);
    if (Button("Fit to page width")->isChecked()) FitWidth();
    if (Button("Fit to page")->isChecked()) FitPage();
}

void TFPrintPreview::SetOrientation(QPageLayout::Orientation orientation) {
    fJob.PageLayout.setOrientation(orientation);
    Rerender();
}

bool TFPrintPreview::EditSettings() {
    TFPrintSetting dialog(fJob.Setting, this);
    // The graph part of the settings dialog is offered only when the job has charts.
    if (fJob.ChartCount() > 0) dialog.ShowGraphReport();
    if (fDialogs.RunSettings(dialog) != QDialog::Accepted) return false;
    Rerender();
    return true;
}

bool TFPrintPreview::PrintJob() {
    // Nothing is printed when there are no pages or the user cancels the choice of target.
    if (PageCount() == 0 || !fOutput.Choose(fJob)) return false;
    fPrinting->show();
    fProgress->setValue(0);
    fProgress->show();
    const int pages = fOutput.Print(fJob, [this](int page, int count) {
        fProgress->setMaximum(count);
        fProgress->setValue(page);
        // Paint events are handled while the input blocker is on, so the progress bar redraws page
        // by page.
        TInputBlocker::ProcessPaintEvents();
    });
    fPrinting->hide();
    fProgress->hide();
    Rerender();  // the printer's paper may differ from the preview's
    // fPrinted keeps the last successful page count, and a failure leaves it unchanged.
    if (pages > 0) fPrinted = pages;
    return pages > 0;
}

bool TFPrintPreview::SavePage(TPictureKind kind) {
    if (PageCount() == 0) return false;
    const TPictureFormat& format = PictureFormat(kind);
    const QString caption = QString("Current page as .%1..").arg(format.Suffix);
    QString file = fDialogs.AskFile(
        {caption, QString::fromStdString(fJob.Info.PictureFolder), format.Filter, format.Suffix});
    if (file.isEmpty()) return false;
    // A name without a suffix gets the format's suffix, and its folder becomes the job's picture
    // folder for the next choice.
    if (QFileInfo(file).suffix().isEmpty()) file += "." + format.Suffix;
    fJob.Info.PictureFolder = QFileInfo(file).absolutePath().toStdString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // WritePagePicture counts pages from 0, while the preview counts from 1.
    const bool written = WritePagePicture(fJob, CurrentPage() - 1, file, kind, fMessages);
    QApplication::restoreOverrideCursor();
    return written;
}

// Turns a page when there is one in that direction; at the first or last page the view scrolls by
// kScrollStep instead. It always returns true, so the key press is consumed.
bool TFPrintPreview::TurnOrScroll(int direction) {
    const int page = CurrentPage();
    if ((direction < 0 && page > 1) || (direction > 0 && page < PageCount())) {
        ShowPage(page + direction);
        return true;
    }
    if (auto* inner = fView->findChild<QGraphicsView*>()) {
        QScrollBar* bar = inner->verticalScrollBar();
        bar->setValue(bar->value() + direction * kScrollStep);
    }
    return true;
}

// Only Page Up and Page Down are taken over; every other event goes on to the default handling.
bool TFPrintPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp) return TurnOrScroll(-1);
        if (key == Qt::Key_PageDown) return TurnOrScroll(1);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qv
