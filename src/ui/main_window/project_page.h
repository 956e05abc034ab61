#pragma once

// The page of one open project in the main window: its tab carries the
// project, and an inner page control holds the project's pages in their
// order, each with its tag. Every graph page holds a graph box; a "Zooms"
// page comes and goes with the zoomed charts.

#include <vector>

#include <QTabWidget>
#include <QWidget>

#include "ui/main_window/page_layout.h"

namespace qv {

class TProjectAncestor;
class TProject;
class TDataProject;
class TFrameData;
class TFrameSummary;
class TGraphBox;
class TKVGraph;
class TTimeSerie;
class TZoomFrame;

class TProjectPage : public QWidget {
    Q_OBJECT
  public:
    TProjectPage(TProject& project, const std::vector<TInnerPageLayout>& layout,
                 QWidget* parent = nullptr);
    TProjectPage(TDataProject& project, QWidget* parent = nullptr);

    TProjectAncestor& Project() const { return *fProject; }
    TProject* TimeSerieProject() const { return fTimeSerie; }
    TDataProject* DataProject() const { return fData; }
    QTabWidget* InnerPages() const { return fInner; }
    // The tag of the active inner page; 0 when there is none.
    int ActiveInnerTag() const;
    // The graph box on the active inner page, or on the first one.
    TGraphBox* GraphBox(bool firstPage) const;
    // Every graph box of the project, page by page.
    std::vector<TGraphBox*> GraphBoxes() const;
    // The first graph box that holds the time serie, whatever page it is on; none when none does.
    TGraphBox* GraphBoxHolding(const TTimeSerie* timeSerie) const;
    // The data grid frame of a data project's "Data" page; none for a time serie project.
    TFrameData* DataFrame() const { return fDataFrame; }
    // The frame of a time serie project's "Summary" page; none without that page.
    TFrameSummary* SummaryFrame() const { return fSummaryFrame; }
    // The key of the time serie whose statistics the left area shows; empty for the root.
    std::string SelectedKey;

    // Zooms a chart into the "Zooms" page (made when missing): a tab of its
    // own per time serie. With `activate` the page and the tab are shown.
    TZoomFrame* ZoomTimeSerie(TTimeSerie& timeSerie, const TKVGraph& source, bool activate);
    // The zoom tabs; none while there is no "Zooms" page.
    QTabWidget* ZoomPages() const { return fZooms; }
    std::vector<TZoomFrame*> ZoomFrames() const;
    // Frees the zoom (after the event that asked for it); the last one takes
    // the "Zooms" page with it and the page active before the first zoom returns.
    void CloseZoom(TZoomFrame* frame);

  signals:
    void ZoomOpened(TZoomFrame* frame);

  private:
    void MakeInnerPages(const std::vector<TInnerPageLayout>& layout);
    void FreeZoom(TZoomFrame* frame);

    TProjectAncestor* fProject;
    TProject* fTimeSerie = nullptr;
    TDataProject* fData = nullptr;
    QTabWidget* fInner = nullptr;
    TFrameData* fDataFrame = nullptr;
    TFrameSummary* fSummaryFrame = nullptr;
    QWidget* fZoomPage = nullptr;
    QTabWidget* fZooms = nullptr;
    int fReturnIndex = 0;
};

// The tag of an inner page widget.
int PageTag(const QWidget* page);

}  // namespace qv
