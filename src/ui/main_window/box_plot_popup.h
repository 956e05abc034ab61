#pragma once

// The popup of the left area's box plot: the picture as a bitmap or as SVG.

class QMenu;

namespace qv {

class TFMain;

// Made once, as a child of the window, and set on the box plot.
QMenu* AttachBoxPlotPopup(TFMain& window);

}  // namespace qv
