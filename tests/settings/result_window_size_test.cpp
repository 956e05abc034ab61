#include "settings/result_window_size.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ResultWindowSize, TenthsOfTheScreenOrTheWindowsOwnSize) {
    struct Case {
        int w, h;
        int expectW, expectH;
    };
    const Case cases[] = {
        {4, 0, 512, 300},      // 1280 × 4 / 10; height kept
        {5, 2, 640, 204},      // the defaults: 1024 × 2 / 10 = 204.8 rounds down
        {0, 3, 400, 307},      // 1024 × 3 / 10 = 307.2
        {9, 9, 1152, 921},     // 1024 × 9 / 10 = 921.6
        {15, 12, 1280, 1024},  // more than the whole screen is the whole screen
    };
    for (const Case& c : cases) {
        const TWindowSize size = ResultWindowSize({1280, 1024}, c.w, c.h, {400, 300});
        EXPECT_EQ(size.Width, c.expectW) << c.w;
        EXPECT_EQ(size.Height, c.expectH) << c.h;
    }
}

TEST(FloatingWindowPlace, BelowTheMenusCascadingAndInsideTheOwner) {
    const TWindowRect owner{100, 50, 1200, 800};
    struct Case {
        TWindowSize window;
        int index;
        int x, y;
    };
    const Case cases[] = {
        {{300, 200}, 0, 500, 210},   // a third in, a fifth down
        {{300, 200}, 2, 548, 258},   // two steps further
        {{300, 200}, 12, 548, 258},  // ten steps, then again
        {{1000, 700}, 0, 300, 150},  // moved back inside
        {{1500, 900}, 0, 100, 50},   // larger than the owner: at its corner
    };
    for (const Case& c : cases) {
        const TWindowRect r = FloatingWindowPlace(owner, c.window, c.index);
        EXPECT_EQ(r.X, c.x) << c.index << " " << c.window.Width;
        EXPECT_EQ(r.Y, c.y) << c.index << " " << c.window.Width;
        EXPECT_EQ(r.Width, c.window.Width);
    }
}

}  // namespace
}  // namespace qv
