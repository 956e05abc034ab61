#pragma once

// The program's pictures: the logo, the project kinds and the command icons,
// drawn from the logo file and by code so no image set has to be shipped.

#include <QIcon>
#include <QPixmap>

namespace qv {

inline constexpr int kImageNewData = 1000;

enum class TCommandIcon {
    Settings,
    Print,
    Exit,
    Cut,
    Copy,
    Paste,
    Help,
    Close,
    Import,
    Forecast,
    Collapse,
    Expand,
    SelectAll,
    DeselectAll,
    InvertSelection,
    HideErrors,
    Export,
    // Section headers and chart cells
    SectionMinimise,
    SectionMaximise,
    Zoom,
    FocusSummary,
    Graph,
    Data,
    Actions,
    Preferences
};

// The project pictures by their image index (32 time serie, 59 data).
QIcon ProjectIcon(int image);
QIcon CommandIcon(TCommandIcon icon);
QPixmap LogoPixmap(int size);
QIcon ApplicationIcon();

}  // namespace qv
