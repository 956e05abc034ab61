#include "settings/result_window_size.h"

#include <algorithm>

namespace qv {
namespace {

int Tenths(int screen, int tenths, int own) {
    if (tenths <= 0) return own;
    const long long size = static_cast<long long>(screen) * std::min(tenths, 10) / 10;
    return static_cast<int>(std::max(1LL, size));
}

}  // namespace

TWindowSize ResultWindowSize(TWindowSize screen, int stayUpWidth, int stayUpHeight,
                             TWindowSize own) {
    return {Tenths(screen.Width, stayUpWidth, own.Width),
            Tenths(screen.Height, stayUpHeight, own.Height)};
}

}  // namespace qv
