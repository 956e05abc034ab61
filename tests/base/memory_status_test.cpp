/*
 * Checks that meminfo-style text gives a total and a load percentage, that texts lacking a line or
 * with a zero total give no status, and that kilobyte counts are written in comma groups of three.
 */
#include "base/memory_status.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MemoryStatus, TotalAndLoadFromMemInfo) {
    const auto status = ParseMemInfo(
        "MemTotal:       16314112 kB\nMemFree:         1000000 kB\n"
        "MemAvailable:    4078528 kB\nBuffers:          200 kB\n");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->TotalKilobytes, 16314112);
    // The load counts MemAvailable, not MemFree, as unused: 16314112 − 4078528 = 12235584 kB in
    // use, exactly 75 percent, where MemFree would have given about 94.
    EXPECT_EQ(status->LoadPercent, 75);  // 12235584 of 16314112 in use
}

TEST(MemoryStatus, MissingLinesGiveNone) {
    EXPECT_FALSE(ParseMemInfo("MemTotal: 1000 kB\n"));
    EXPECT_FALSE(ParseMemInfo("MemAvailable: 10 kB\n"));
    // Both lines present but a zero total still gives no status.
    EXPECT_FALSE(ParseMemInfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n"));
    EXPECT_FALSE(ParseMemInfo(""));
}

TEST(MemoryStatus, KilobytesInGroupsOfThree) {
    const std::pair<long long, const char*> cases[] = {{0, "0 KB"},
                                                       {999, "999 KB"},
                                                       {1000, "1,000 KB"},
                                                       {16314112, "16,314,112 KB"},
                                                       {123456789012, "123,456,789,012 KB"}};
    // Groups are counted from the right, so 1000 is the first value to get a comma and
    // 123456789012 gets three.
    for (const auto& [kb, text] : cases) EXPECT_EQ(FormatKilobytes(kb), text) << kb;
}

}  // namespace
}  // namespace qv
