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

struct TWindowRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// Where the `index`-th floating window (from 0) opens over its owner: below
// the owner's menu and tool bars, a third in from the left, each next one 24
// pixels further down and right (ten steps, then again), and moved back
// inside the owner when it would stick out.
TWindowRect FloatingWindowPlace(TWindowRect owner, TWindowSize window, int index);

}  // namespace qv
