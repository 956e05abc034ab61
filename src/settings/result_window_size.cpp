/*
 * Sizes new result windows from tenths of the screen and staggers floating windows over their
 * owner, pulling each one back inside the owner's rectangle.
 */
#include "settings/result_window_size.h"

#include <algorithm>

namespace qv {
namespace {

int Tenths(int screen, int tenths, int own) {
    if (tenths <= 0) return own;
    // Tenths above 10 count as 10, and the product is taken in 64 bits. For example, a width of
    // 1366 with 7 tenths gives 9562 / 10 = 956.
    const long long size = static_cast<long long>(screen) * std::min(tenths, 10) / 10;
    return static_cast<int>(std::max(1LL, size));
}

}  // namespace

TWindowSize ResultWindowSize(TWindowSize screen, int stayUpWidth, int stayUpHeight,
                             TWindowSize own) {
    return {Tenths(screen.Width, stayUpWidth, own.Width),
            Tenths(screen.Height, stayUpHeight, own.Height)};
}

TWindowRect FloatingWindowPlace(TWindowRect owner, TWindowSize window, int index) {
    constexpr int kStep = 24;
    const int step = kStep * (std::max(index, 0) % 10);
    int x = owner.X + owner.Width / 3 + step;
    int y = owner.Y + owner.Height / 5 + step;
    // The upper bound is applied first, so a window wider than its owner is aligned to the owner's
    // left edge.
    x = std::max(owner.X, std::min(x, owner.X + owner.Width - window.Width));
    y = std::max(owner.Y, std::min(y, owner.Y + owner.Height - window.Height));
    return {x, y, window.Width, window.Height};
}

}  // namespace qv
