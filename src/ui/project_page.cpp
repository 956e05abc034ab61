/*
 * Builds a project's page as an inner tab widget whose pages are made from a layout and tagged
 * through a "tag" property that PageTag reads back. A graph page holds a section list over a thin
 * bottom strip in a vertical splitter, a summary page holds an empty placeholder frame, and a data
 * project's page holds the data grid, which the project then reads its rows from. GraphBox finds a
 * widget named "GraphBox" on a graph-tagged page.
 */
#include "ui/project_page.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "project/data_project.h"
#include "project/project.h"
#include "ui/frame_data.h"
#include "ui/icons.h"
#include "ui/section_list.h"

namespace qv {

int PageTag(const QWidget* page) {
    return page ? page->property("tag").toInt() : 0;
}

TProjectPage::TProjectPage(TProject& project, const std::vector<TInnerPageLayout>& layout,
                           QWidget* parent)
    : QWidget(parent), fProject(&project), fTimeSerie(&project) {
    setObjectName("ProjectPage");
    MakeInnerPages(layout);
}

TProjectPage::TProjectPage(TDataProject& project, QWidget* parent)
    : QWidget(parent), fProject(&project), fData(&project) {
    setObjectName("ProjectPage");
    // A data project always gets the fixed DataPageLayout.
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
        if (page.tag == kTagGraphPage) {
            widget->setObjectName("GraphPage");
            auto* splitter = new QSplitter(Qt::Vertical, widget);
            splitter->setObjectName("SplitterGraphBottom");
            // The section list gets both code lists, the page's sections and the ones among them
            // that are decompositions.
            splitter->addWidget(
                new TSectionList(page.sections, page.decompositionSections, splitter));
            auto* bottom = new QWidget(splitter);
            bottom->setObjectName("PGraphBottom");
            bottom->setMinimumHeight(4);
            splitter->addWidget(bottom);
            // These are proportions: the section list takes nearly all of the height and the strip
            // keeps 4 pixels.
            splitter->setSizes({10000, 4});
            pageBox->addWidget(splitter);
        } else if (page.tag == kTagSummaryPage) {
            widget->setObjectName("SummaryPage");
            // Only an empty widget named "FrameSummary" stands on the summary page; no summary
            // frame is built here.
            auto* frame = new QWidget(widget);
            frame->setObjectName("FrameSummary");
            pageBox->addWidget(frame);
        } else {
            // Any tag other than graph or summary builds the data grid from fData, which only the
            // data project constructor sets.
            widget->setObjectName("DataPage");
            const TProjectContext& context = fData->Context();
            fDataFrame = new TFrameData(context.GlobalSetup, context.Messages, widget);
            fDataFrame->InitFrame();
            TFrameData* frame = fDataFrame;
            // The data project loads its rows from this page's grid table through the captured
            // frame pointer.
            fData->LoadRowsFromGrid = [frame](TTxtRows& rows) {
                rows.LoadFromGrid(frame->Table());
            };
            pageBox->addWidget(fDataFrame);
        }
        const int index = fInner->addTab(widget, QString::fromStdString(page.caption));
        if (page.image == kImageSummaryPage)
            fInner->setTabIcon(index, CommandIcon(TCommandIcon::Forecast));
    }
    fInner->setCurrentIndex(0);
}

int TProjectPage::ActiveInnerTag() const {
    return PageTag(fInner->currentWidget());
}

QWidget* TProjectPage::GraphBox(bool firstPage) const {
    QWidget* page = firstPage ? fInner->widget(0) : fInner->currentWidget();
    if (PageTag(page) != kTagGraphPage) return nullptr;
    // findChild searches every descendant of the page; null when none is named "GraphBox".
    return page->findChild<QWidget*>("GraphBox");
}

}  // namespace qv
