/*
 * Builds the about dialog with a known memory status and checks its caption, its single
 * "Information" tab and both memory figures. A second test checks that an unknown status
 * (std::nullopt) leaves both figures blank.
 */
#include "ui/dialogs/about_window.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AboutWindow, CaptionTabAndMemoryFigures) {
    TFAbout about(nullptr, TMemoryStatus{16314112, 75});
    EXPECT_EQ(about.windowTitle(), "About program");
    ASSERT_EQ(about.Tabs()->count(), 1);
    EXPECT_EQ(about.Tabs()->tabText(0), "Information");
    // The total 16314112 is shown with thousands separators and a KB unit, and the 75 is shown
    // with a percent sign.
    EXPECT_EQ(about.TotalMemory()->text(), "16,314,112 KB");
    EXPECT_EQ(about.UsedMemory()->text(), "75 %");
}

TEST(AboutWindow, UnknownMemoryLeavesTheFiguresEmpty) {
    TFAbout about(nullptr, std::nullopt);
    EXPECT_TRUE(about.TotalMemory()->text().isEmpty());
    EXPECT_TRUE(about.UsedMemory()->text().isEmpty());
}

}  // namespace
}  // namespace qv
