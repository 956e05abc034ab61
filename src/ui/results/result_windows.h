#pragma once

// The keeper of the result windows of the main window: opens them, docks
// them into the three dock sites and floats them again, resizes the sites as
// windows arrive and leave, closes them, and writes them into a project's
// workspace state and re-creates them from it.

#include <functional>
#include <vector>

#include <QObject>
#include <QPoint>

#include "project/workspace_state.h"

class QPlainTextEdit;
class QString;

namespace qv {

class IMessageSink;
class TDataSerie;
class TDockSitePanel;
class TFStayUp;
class TGraphBox;
class TKVGraph;
class TProject;
class TProjectAncestor;
class TSetup;
class TTimeSerie;

class TResultWindows : public QObject {
    Q_OBJECT
  public:
    // The sites by code: 0 left, 1 bottom, 2 right. `global`: the application's settings.
    TResultWindows(const TSetup& global, TDockSitePanel* left, TDockSitePanel* bottom,
                   TDockSitePanel* right, QWidget* owner);

    // Each opens the window, docks it into `site` when it is a site code
    // (kNoDockSite: floating) and shows it.
    TFStayUp* OpenGraphWindow(TProject& project, const TKVGraph& chart, int site,
                              TTimeSerie* timeSerie);
    TFStayUp* OpenTreeWindow(TProject& project, TTimeSerie& timeSerie, int site);
    TFStayUp* OpenTextWindow(TProject* project, const QString& text, int site);
    // None when the series differ in length (the user is told why).
    TFStayUp* OpenCompareWindow(TProject& project, TDataSerie& first, int site, TDataSerie& second);
    // None when the time serie has no model with residuals.
    TFStayUp* OpenResidualsWindow(TProject& project, TTimeSerie& timeSerie, int site);

    void DockResultWindow(TFStayUp& window, int site);
    // Brings the site into view after a command docked a window there: the
    // left area's " Docking site" tab for the left site.
    void RevealSite(int site);
    void FloatResultWindow(TFStayUp& window, const QPoint& at);
    void CloseAllResultWindows();
    // Closes the windows that belong to the project (before it goes).
    void CloseProjectWindows(const TProjectAncestor& project);
    int CountResultWindows() const { return static_cast<int>(fWindows.size()); }
    // In the order they were opened.
    const std::vector<TFStayUp*>& Windows() const { return fWindows; }
    TDockSitePanel* Site(int code) const;

    void SiteReceived(int site);
    // Called while the leaving window is still in the site.
    void SiteLost(int site, bool relayout);

    // The windows of the project as the project file keeps them.
    std::vector<TResultWindowState> Capture(const TProject& project) const;
    // Re-creates the windows of a state: graphs of the charts a graph box of
    // the project holds (`boxOf` finds it), and the other kinds; a window that
    // cannot be made is skipped. Sites left without a window shrink.
    void Restore(TProject& project, const std::function<TGraphBox*(const TTimeSerie*)>& boxOf,
                 const std::vector<TResultWindowState>& states);
    // The bottom and right sites that hold no window go back to their small size.
    void ShrinkEmptySites();

    // The graph boxes are laid out again (a site beside them changed its size).
    std::function<void()> RelayoutGraphBoxes;
    // The left area's " Docking site" tab and " Statistics" tab to the front.
    std::function<void()> ShowDockingTab;
    std::function<void()> ShowStatisticsTab;
    // The count of windows changed.
    std::function<void()> Changed;
    // A press on the chart of a graph window, and the mouse over it.
    std::function<void(TTimeSerie*, TKVGraph*, Qt::MouseButton, const QPoint&)> GraphPressed;
    std::function<void(double, double)> GraphMouseMove;
    // A window was made (before it is shown): its popups are attached.
    std::function<void(TFStayUp&)> Opened;
    // The dock site code at a point of the screen (kNoDockSite: none); a
    // floating window let go there is docked into it.
    std::function<int(const QPoint&)> SiteAt;
    // Where the compare windows report series they cannot compare.
    IMessageSink* Messages = nullptr;

  private:
    TFStayUp* Adopt(TFStayUp* window, int site);
    // A new floating window opens over the main window, below its menus.
    void PlaceFloating(TFStayUp& window) const;
    void WindowClosing(TFStayUp* window, bool relayout);
    void Undock(TFStayUp& window, bool relayout);

    const TSetup& fGlobal;
    TDockSitePanel* fSites[3];
    QWidget* fOwner;
    std::vector<TFStayUp*> fWindows;
    bool fClosingAll = false;
};

}  // namespace qv
