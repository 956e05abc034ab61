#pragma once

// The links of a time serie project's page to the main window: its graph
// boxes (selection, mouse position, popups, section settings, the "Summary"
// button), its summary trees and its zooms, and the zooms a project file
// brings back.

#include <string>

#include <QObject>

namespace qv {

class TFMain;
class TFrameSummary;
class TGraphBox;
class TProjectPage;
class TZoomFrame;

class TGraphPageLinks : public QObject {
    Q_OBJECT
  public:
    explicit TGraphPageLinks(TFMain& window);

    // Links every graph box, the summary and the zooms to come of the page.
    void Connect(TProjectPage& page);
    // The zooms the project file kept, opened without bringing each to front.
    void RestoreZooms(TProjectPage& page);
    // Shows the chart of the time serie with the key: the first graph box of
    // the page that holds it scrolls to it, its page becomes active and the
    // chart is selected. False when no box holds it.
    bool LocateTimeSerie(TProjectPage& page, const std::string& key);
    // Opens the method dialog of a section of the active project and lays
    // out again what the section shows.
    void RecalculateSection(int code);

  private:
    void ConnectGraphBox(TProjectPage& page, TGraphBox& box);
    void ConnectSectionButtons(TProjectPage& page, TGraphBox& box);
    void ConnectSummary(TProjectPage& page, TFrameSummary& frame);
    void ConnectZoom(TZoomFrame* frame);
    void ShowMousePosition(double x, double y);

    TFMain& fWindow;
    int fPendingSectionCode = 0;
};

}  // namespace qv
