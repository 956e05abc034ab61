#include "project/report/background_output.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qv {
namespace {

// Short and long pieces (a long one spans several blocks) come out whole
// and in their order.
TEST(BackgroundOutput, PassesTheTextOnInItsOrder) {
    std::string expected;
    std::ostringstream out;
    {
        TBackgroundOutput background(out);
        std::ostream stream(&background);
        for (int i = 0; i < 3000; ++i) {
            const std::string piece =
                i % 1000 == 999 ? std::string(3'000'000, char('a' + i % 26)) : std::to_string(i);
            stream << piece;
            stream.put(';');
            expected += piece + ";";
        }
        background.Finish();
        EXPECT_EQ(out.str(), expected);
    }
    EXPECT_EQ(out.str(), expected);
}

TEST(BackgroundOutput, PassesTheRestOnWhenDestroyed) {
    std::ostringstream out;
    {
        TBackgroundOutput background(out);
        std::ostream stream(&background);
        stream << "short";
    }
    EXPECT_EQ(out.str(), "short");
}

TEST(BackgroundOutput, LeavesAFailedWriteInTheStreamsState) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    TBackgroundOutput background(out);
    std::ostream stream(&background);
    stream << std::string(5'000'000, 'x');
    background.Finish();
    EXPECT_TRUE(out.bad());
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace qv
