/*
 * Writes the dock site sizes, zoom page keys and stay-up window layouts under a parent XML
 * element, and reads them back. Loading starts from a default state and clamps every count and
 * code to its range. Missing values fall back to fixed defaults, so a damaged document still gives
 * a usable state.
 */
#include "project/workspace_state.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/xml_document.h"

namespace qv {
namespace {

// A document cannot hold more windows or zoom pages than elements, whatever its counts say.
constexpr long long kMaxItems = 10000;

}  // namespace

void TWorkspaceState::SaveToXml(TXmlElement& parent) const {
    TXmlElement dock = parent.AddChild("DockSiteSize");
    dock.WriteInteger("Left", DockSiteSize.Left);
    dock.WriteInteger("Bottom", DockSiteSize.Bottom);
    dock.WriteInteger("Right", DockSiteSize.Right);

    TXmlElement windows = parent.AddChild("Windows");
    if (HasZoomPage) {
        TXmlElement zoom = windows.AddChild("Zoom");
        // The Count comes from ZoomPageCount, not from the number of keys; empty keys are not
        // written and read back as empty.
        zoom.SetAttribute("Count", ZoomPageCount);
        for (size_t i = 0; i < ZoomKeys.size(); ++i)
            if (!ZoomKeys[i].empty())
                zoom.WriteText("Key_" + FormatInt(static_cast<long long>(i)), ZoomKeys[i]);
    }
    if (Windows.empty()) return;
    TXmlElement stayUp = windows.AddChild("StayUp");
    stayUp.SetAttribute("Count", static_cast<long long>(Windows.size()));
    for (size_t i = 0; i < Windows.size(); ++i) {
        const TResultWindowState& w = Windows[i];
        // Windows are numbered from 1 and zoom keys from 0; LoadFromXml uses the same numbering.
        TXmlElement e = stayUp.AddChild("Window_" + FormatInt(static_cast<long long>(i) + 1));
        // Which texts a window stores depends on its type: a key for 0, 1 and 4, a free text for
        // 2, and two keys for 3.
        if ((w.StayUpType == 0 || w.StayUpType == 1 || w.StayUpType == 4) && !w.Key.empty())
            e.WriteText("Key", w.Key);
        if (w.StayUpType == 2) e.WriteText("Text", w.Text);
        if (w.StayUpType == 3) {
            e.WriteText("Key1", w.Key1);
            e.WriteText("Key2", w.Key2);
        }
        e.WriteInteger("StayUpType", w.StayUpType);
        e.WriteBool("Docked", w.Docked);
        if (w.Docked) e.WriteInteger("DockParent", w.DockParent);
        e.WriteInteger("X", w.X);
        e.WriteInteger("Y", w.Y);
        e.WriteInteger("Width", w.Width);
        e.WriteInteger("Height", w.Height);
    }
}

void TWorkspaceState::LoadFromXml(const TXmlElement& parent) {
    *this = TWorkspaceState();
    const TXmlElement dock = parent.Find("DockSiteSize");
    DockSiteSize.Left = dock.Child("Left").AsInteger(0);
    DockSiteSize.Bottom = dock.Child("Bottom").AsInteger(0);
    DockSiteSize.Right = dock.Child("Right").AsInteger(0);

    const TXmlElement windows = parent.Find("Windows");
    if (const TXmlElement zoom = windows.Child("Zoom")) {
        HasZoomPage = true;
        // A missing or negative count gives no pages, and a huge one at most kMaxItems.
        ZoomPageCount =
            static_cast<int>(std::clamp(zoom.AttributeInt("Count").value_or(0), 0LL, kMaxItems));
        ZoomKeys.resize(static_cast<size_t>(ZoomPageCount));
        for (int i = 0; i < ZoomPageCount; ++i)
            ZoomKeys[static_cast<size_t>(i)] = zoom.Child("Key_" + FormatInt(i)).AsText("");
    }
    const TXmlElement stayUp = windows.Child("StayUp");
    const long long count = std::clamp(stayUp.AttributeInt("Count").value_or(0), 0LL, kMaxItems);
    for (long long i = 1; i <= count; ++i) {
        const TXmlElement e = stayUp.Child("Window_" + FormatInt(i));
        // Reading stops at the first missing window, so those numbered after a gap are lost.
        if (!e) break;
        TResultWindowState w;
        // Codes outside 0 to 4 are pulled to the nearest end.
        w.StayUpType = static_cast<int>(std::clamp(e.Child("StayUpType").AsInteger(0), 0LL, 4LL));
        w.Key = e.Child("Key").AsText("");
        w.Text = e.Child("Text").AsText("");
        w.Key1 = e.Child("Key1").AsText("");
        w.Key2 = e.Child("Key2").AsText("");
        w.Docked = e.Child("Docked").AsBool(false);
        // 1 bottom, 2 right; any other code is the left stack.
        const long long parent = e.Child("DockParent").AsInteger(0);
        w.DockParent = parent == 1 || parent == 2 ? static_cast<int>(parent) : 0;
        // Missing geometry falls back to a 100 by 100 window at 10, 10.
        w.X = e.Child("X").AsInteger(10);
        w.Y = e.Child("Y").AsInteger(10);
        w.Width = e.Child("Width").AsInteger(100);
        w.Height = e.Child("Height").AsInteger(100);
        Windows.push_back(std::move(w));
    }
}

}  // namespace qv
