#pragma once

// The size a new result window starts with. The settings count tenths of the
// screen: k (1–10) gives floor(screen × k / 10); 0 keeps the window's own size.

namespace qv {

struct TWindowSize {
    int Width = 0;
    int Height = 0;
};

TWindowSize ResultWindowSize(TWindowSize screen, int stayUpWidth, int stayUpHeight,
                             TWindowSize own);

}  // namespace qv
