#pragma once

// What a project file keeps of the workspace besides the data: the sizes of
// the dock sites, the zoomed charts and the open result windows. The desktop
// program fills it before saving and restores from it after opening; a
// program without windows carries it through unchanged.

#include <string>
#include <vector>

namespace qv {

class TXmlElement;

struct TDockSiteSize {
    long long Left = 0, Bottom = 0, Right = 0;
};

struct TResultWindowState {
    int StayUpType = 0;      // 0 graph, 1 data table, 2 text, 3 comparison, 4 residuals
    std::string Key;         // types 0, 1 and 4
    std::string Text;        // type 2
    std::string Key1, Key2;  // type 3
    bool Docked = false;
    int DockParent = 0;  // 1 bottom, 2 right, 0 the left stack
    long long X = 0, Y = 0, Width = 0, Height = 0;
};

struct TWorkspaceState {
    TDockSiteSize DockSiteSize;
    bool HasZoomPage = false;
    int ZoomPageCount = 0;
    std::vector<std::string> ZoomKeys;  // by zoom page index; empty where the page is no zoom
    std::vector<TResultWindowState> Windows;

    // The "DockSiteSize" and "Windows" elements below `parent`.
    void SaveToXml(TXmlElement& parent) const;
    void LoadFromXml(const TXmlElement& parent);
};

}  // namespace qv
