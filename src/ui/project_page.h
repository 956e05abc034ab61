#pragma once

// The page of one open project in the main window: its tab carries the
// project, and an inner page control holds the project's pages in their
// order, each with its tag.

#include <QTabWidget>
#include <QWidget>

#include "ui/page_layout.h"

namespace qv {

class TProjectAncestor;
class TProject;
class TDataProject;
class TFrameData;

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
    // The graph box (or its place) on the active inner page, or on the first one.
    QWidget* GraphBox(bool firstPage) const;
    // The data grid frame of a data project's "Data" page; none for a time serie project.
    TFrameData* DataFrame() const { return fDataFrame; }
    // The key of the time serie whose statistics the left area shows; empty for the root.
    std::string SelectedKey;

  private:
    void MakeInnerPages(const std::vector<TInnerPageLayout>& layout);

    TProjectAncestor* fProject;
    TProject* fTimeSerie = nullptr;
    TDataProject* fData = nullptr;
    QTabWidget* fInner = nullptr;
    TFrameData* fDataFrame = nullptr;
};

// The tag of an inner page widget.
int PageTag(const QWidget* page);

}  // namespace qv
