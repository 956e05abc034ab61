/*
 * Builds a project's page: an inner tab widget whose pages are made from a layout, each tagged
 * through a "tag" property that PageTag reads back. A time serie project gets graph pages (a graph
 * box in a vertical splitter) and a summary page; a data project gets the data grid, which the
 * project then reads its rows from. The lookups find graph boxes by that tag and a child name, and
 * a "Zooms" page is made on the first zoom and removed with the last one, restoring the page that
 * was active before it.
 */
#include "ui/main_window/project_page.h"

#include <algorithm>

#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "project/data_project.h"
#include "project/project.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/zoom_frame.h"
#include "ui/main_window/frame_data.h"
#include "ui/main_window/icons.h"
#include "ui/results/frame_summary.h"

namespace qv {

// A null page, or a widget without a "tag" property, gives 0, so callers can test a missing page
// and a wrong tag the same way.
int PageTag(const QWidget* page) {
    return page ? page->property("tag").toInt() : 0;
}

// Only fTimeSerie is set here and fData stays null; callers tell the two kinds of project apart by
// which one is non-null.
TProjectPage::TProjectPage(TProject& project, const std::vector<TInnerPageLayout>& layout,
                           QWidget* parent)
    : QWidget(parent), fProject(&project), fTimeSerie(&project) {
    setObjectName("ProjectPage");
    MakeInnerPages(layout);
}

// A data project always gets the fixed DataPageLayout, not a layout passed in.
TProjectPage::TProjectPage(TDataProject& project, QWidget* parent)
    : QWidget(parent), fProject(&project), fData(&project) {
    setObjectName("ProjectPage");
    MakeInnerPages(DataPageLayout());
}

void TProjectPage::MakeInnerPages(const std::vector<TInnerPageLayout>& layout) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    fInner = new QTabWidget(this);
    fInner->setObjectName("PCInnerPages");
    fInner->setDocumentMode(true);
    box->addWidget(fInner);
    for (const TInnerPageLayout& page : layout) {
        auto* widget = new QWidget(fInner);
        widget->setProperty("tag", page.tag);
        auto* pageBox = new QVBoxLayout(widget);
        pageBox->setContentsMargins(0, 0, 0, 0);
        // Any tag other than the graph or summary tag builds the data grid from fData, so a time
        // serie layout must hold only those two tags.
        if (page.tag == kTagGraphPage) {
            widget->setObjectName("GraphPage");
            auto* splitter = new QSplitter(Qt::Vertical, widget);
            splitter->setObjectName("SplitterGraphBottom");
            auto* graphBox = new TGraphBox(fTimeSerie ? fTimeSerie->RootTimeSerie() : nullptr,
                                           fTimeSerie->Setup, splitter);
            // A section is marked as a decomposition when its code is also in
            // decompositionSections; with sections {1, 2, 3} and decompositions {2}, only section
            // 2 is marked.
            for (int code : page.sections) {
                TGraphBoxSection& section = graphBox->Sections.Add(code);
                section.IsDecomposition =
                    std::find(page.decompositionSections.begin(), page.decompositionSections.end(),
                              code) != page.decompositionSections.end();
            }
            splitter->addWidget(graphBox);
            auto* bottom = new QWidget(splitter);
            bottom->setObjectName("PGraphBottom");
            bottom->setMinimumHeight(4);
            splitter->addWidget(bottom);
            // On resizing, all extra height goes to the graph box, not to the bottom strip.
            splitter->setStretchFactor(0, 1);
            // The sizes are proportions: the graph box takes nearly all of the height and the
            // bottom strip keeps a 4-pixel sliver.
            splitter->setSizes({10000, 4});
            pageBox->addWidget(splitter);
        } else if (page.tag == kTagSummaryPage) {
            widget->setObjectName("SummaryPage");
            fSummaryFrame = new TFrameSummary(*fTimeSerie, widget);
            pageBox->addWidget(fSummaryFrame);
        } else {
            widget->setObjectName("DataPage");
            const TProjectContext& context = fData->Context();
            fDataFrame = new TFrameData(context.GlobalSetup, context.Messages, widget);
            fDataFrame->InitFrame();
            TFrameData* frame = fDataFrame;
            // The lambda holds the grid frame's pointer, so the data project loads its rows from
            // this page's grid table.
            fData->LoadRowsFromGrid = [frame](TTxtRows& rows) {
                rows.LoadFromGrid(frame->Table());
            };
            pageBox->addWidget(fDataFrame);
        }
        const int index = fInner->addTab(widget, QString::fromStdString(page.caption));
        if (page.image == kImageSummaryPage)
            fInner->setTabIcon(index, CommandIcon(TCommandIcon::Forecast));
    }
    // The first page of the layout is the one shown.
    fInner->setCurrentIndex(0);
}

int TProjectPage::ActiveInnerTag() const {
    return PageTag(fInner->currentWidget());
}

TGraphBox* TProjectPage::GraphBox(bool firstPage) const {
    QWidget* page = firstPage ? fInner->widget(0) : fInner->currentWidget();
    // A null page gives tag 0 and returns here, before it is used.
    if (PageTag(page) != kTagGraphPage) return nullptr;
    // findChild searches every descendant, so the box is found inside the splitter; null when no
    // child has that name.
    return page->findChild<TGraphBox*>("GraphBox");
}

std::vector<TGraphBox*> TProjectPage::GraphBoxes() const {
    std::vector<TGraphBox*> boxes;
    for (int i = 0; i < fInner->count(); ++i) {
        QWidget* page = fInner->widget(i);
        if (PageTag(page) == kTagGraphPage)
            if (auto* box = page->findChild<TGraphBox*>("GraphBox")) boxes.push_back(box);
    }
    return boxes;
}

TGraphBox* TProjectPage::GraphBoxHolding(const TTimeSerie* timeSerie) const {
    if (!timeSerie) return nullptr;
    for (TGraphBox* box : GraphBoxes())
        if (box->HoldsTimeSerie(timeSerie)) return box;
    return nullptr;
}

std::vector<TZoomFrame*> TProjectPage::ZoomFrames() const {
    std::vector<TZoomFrame*> frames;
    if (!fZooms) return frames;
    for (int i = 0; i < fZooms->count(); ++i)
        if (auto* frame = qobject_cast<TZoomFrame*>(fZooms->widget(i))) frames.push_back(frame);
    return frames;
}

TZoomFrame* TProjectPage::ZoomTimeSerie(TTimeSerie& timeSerie, const TKVGraph& source,
                                        bool activate) {
    // A data project has no time serie to zoom, so it gets null and no "Zooms" page.
    if (!fTimeSerie) return nullptr;
    if (!fZoomPage) {
        // Remembers the page active before the first zoom, so the last zoom closed can return to
        // it.
        fReturnIndex = fInner->currentIndex();
        fZoomPage = new QWidget(fInner);
        fZoomPage->setObjectName("ZoomPage");
        fZoomPage->setProperty("tag", kTagZoomPage);
        auto* pageBox = new QVBoxLayout(fZoomPage);
        pageBox->setContentsMargins(0, 0, 0, 0);
        fZooms = new QTabWidget(fZoomPage);
        fZooms->setObjectName("PCZooms");
        fZooms->setDocumentMode(true);
        pageBox->addWidget(fZooms);
        const int index = fInner->addTab(fZoomPage, "Zooms");
        fInner->setTabIcon(index, CommandIcon(TCommandIcon::Zoom));
    }
    for (TZoomFrame* frame : ZoomFrames())
        if (&frame->TimeSerie() == &timeSerie) {
            if (activate) {
                fInner->setCurrentWidget(fZoomPage);
                fZooms->setCurrentWidget(frame);
            }
            return frame;
        }
    auto* frame = new TZoomFrame(timeSerie, source, fTimeSerie->Setup, fZooms);
    const std::string& name =
        timeSerie.ChartTitle.empty() ? timeSerie.DisplayName() : timeSerie.ChartTitle;
    // The "&" is doubled so the tab shows it literally and does not take it as a shortcut marker.
    const int tab = fZooms->addTab(frame, QString::fromStdString(name).replace('&', "&&"));
    // The new tab always becomes the current zoom, but the outer page switches only with
    // `activate`.
    fZooms->setCurrentIndex(tab);
    connect(frame, &TZoomFrame::CloseRequested, this, &TProjectPage::CloseZoom);
    if (activate) fInner->setCurrentWidget(fZoomPage);
    emit ZoomOpened(frame);
    return frame;
}

void TProjectPage::CloseZoom(TZoomFrame* frame) {
    // Freed after the click that asked for it has been handled.
    QTimer::singleShot(0, this, [this, guarded = QPointer<TZoomFrame>(frame)] {
        if (guarded) FreeZoom(guarded);
    });
}

void TProjectPage::FreeZoom(TZoomFrame* frame) {
    if (!fZooms) return;
    const int index = fZooms->indexOf(frame);
    // A frame that is not among the zoom tabs, for example one already freed, is ignored.
    if (index < 0) return;
    fZooms->removeTab(index);
    // removeTab does not delete the widget, so the frame is deleted here.
    delete frame;
    if (fZooms->count() > 0) return;
    fInner->removeTab(fInner->indexOf(fZoomPage));
    delete fZoomPage;
    fZoomPage = nullptr;
    // Nulling both pointers makes the next ZoomTimeSerie build the page again and makes ZoomFrames
    // return nothing.
    fZooms = nullptr;
    // The index is clamped because pages may have changed since; a remembered index of 3 with 3
    // pages left gives 2.
    fInner->setCurrentIndex(std::clamp(fReturnIndex, 0, fInner->count() - 1));
}

}  // namespace qv
