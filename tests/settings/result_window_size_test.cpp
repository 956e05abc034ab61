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

}  // namespace
}  // namespace qv
