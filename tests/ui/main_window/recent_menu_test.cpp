/*
 * Checks how recent-file paths become menu captions and images. A path of up to 30 characters is
 * kept, a longer one becomes ".." plus its last 29, and each "&" is doubled after shortening. The
 * image follows the extension in any letter case, and -1 is returned otherwise.
 */
#include "ui/main_window/recent_menu.h"

#include <gtest/gtest.h>

#include "ui/main_window/page_layout.h"

namespace qv {
namespace {

TEST(RecentMenu, CaptionsAreShortenedAndKeepAmpersands) {
    const QString thirty = "/home/user/data/sales/2024.tsp";
    ASSERT_EQ(thirty.size(), 30);
    EXPECT_EQ(RecentMenuCaption(thirty), thirty);
    const QString thirtyOne = "/home/user/data/sales/2024a.tsp";
    EXPECT_EQ(RecentMenuCaption(thirtyOne), ".." + thirtyOne.right(29));
    EXPECT_EQ(RecentMenuCaption("/tmp/R&D.tsp"), "/tmp/R&&D.tsp");
    EXPECT_EQ(RecentMenuCaption("/home/user/Sales & Costs/Q&A/f.dp"),
              "..e/user/Sales && Costs/Q&&A/f.dp");
    EXPECT_EQ(RecentMenuImage("/a/B.TSP"), kImageTimeSerieProject);
    EXPECT_EQ(RecentMenuImage("/a/b.Dp"), kImageDataProject);
    EXPECT_EQ(RecentMenuImage("/a/b.txt"), -1);
}

}  // namespace
}  // namespace qv
