/*
 * Checks which inner pages a time serie project gets, in what order, for each mix of the
 * Box-Jenkins and Curves settings with seasonal support. It also checks which section codes each
 * page lists and that a data project has a single page.
 */
#include "ui/main_window/page_layout.h"

#include <gtest/gtest.h>

#include "settings/setup.h"

namespace qv {
namespace {

// Reduces the layouts to their captions, so the page order can be compared as one vector.
std::vector<std::string> Captions(const std::vector<TInnerPageLayout>& pages) {
    std::vector<std::string> captions;
    for (const auto& page : pages) captions.push_back(page.caption);
    return captions;
}

TEST(PageLayout, PagesFollowTheSettingsAndSeasonalSupport) {
    TSetup setup(TSetupEnvironment{"/tmp", 1024, {}});
    const struct {
        bool boxJenkins, curves, seasonal;
        std::vector<std::string> pages;
    } cases[] = {
        {true,
         true,
         true,
         {"Base analyze", "Smoothing", "Regression", "Autocorrelation", "Box-Jenkins",
          "Seasonal adjustment", "Seasonal smoothing", "Curves", "Summary"}},
        {false,
         true,
         false,
         {"Base analyze", "Smoothing", "Regression", "Autocorrelation", "Curves", "Summary"}},
        {true,
         false,
         false,
         {"Base analyze", "Smoothing", "Regression", "Autocorrelation", "Box-Jenkins", "Summary"}},
        {false,
         false,
         true,
         {"Base analyze", "Smoothing", "Regression", "Autocorrelation", "Seasonal adjustment",
          "Seasonal smoothing", "Summary"}},
    };
    // One setup is reused, and both flags are written for every case, so no case depends on the
    // one before it.
    for (const auto& c : cases) {
        setup.Section_BoxJenkins = c.boxJenkins;
        setup.Section_Curves = c.curves;
        const auto pages = TimeSeriePageLayout(setup, c.seasonal);
        EXPECT_EQ(Captions(pages), c.pages);
        for (const auto& page : pages) {
            // Only the Summary page carries the summary tag; every other page is a graph page.
            EXPECT_EQ(page.tag, page.caption == "Summary" ? kTagSummaryPage : kTagGraphPage)
                << page.caption;
            if (page.tag == kTagGraphPage) {
                EXPECT_EQ(page.sections.front(), 2) << page.caption;
            }
        }
        EXPECT_EQ(pages.back().image, kImageSummaryPage);
    }
}

TEST(PageLayout, SectionsOfThePages) {
    TSetup setup(TSetupEnvironment{"/tmp", 1024, {}});
    setup.Section_BoxJenkins = setup.Section_Curves = true;
    const auto pages = TimeSeriePageLayout(setup, true);
    // An unknown caption yields a default-constructed layout, whose empty sections would fail the
    // comparison.
    const auto find = [&](const std::string& caption) {
        for (const auto& page : pages)
            if (page.caption == caption) return page;
        return TInnerPageLayout{};
    };
    EXPECT_EQ(find("Base analyze").sections, (std::vector<int>{2, 18, 3, 4, 41, 11, 9}));
    EXPECT_EQ(find("Smoothing").sections, (std::vector<int>{2, 26, 5, 19, 6, 42, 15, 43, 82}));
    EXPECT_EQ(find("Regression").sections, (std::vector<int>{2, 8, 10}));
    EXPECT_EQ(find("Autocorrelation").sections, (std::vector<int>{2, 7}));
    EXPECT_EQ(find("Box-Jenkins").sections,
              (std::vector<int>{2,  45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
                                55, 56, 57, 58, 61, 62, 63, 66, 67, 68, 83}));
    EXPECT_EQ(find("Seasonal adjustment").sections,
              (std::vector<int>{2,  20, 22, 21, 23, 24, 25, 27, 28, 29, 30,
                                35, 36, 31, 32, 37, 38, 33, 34, 39, 40, 12}));
    // Decomposition sections are every second code of the page's list from 22 to 40, in the same
    // order as they appear there.
    EXPECT_EQ(find("Seasonal adjustment").decompositionSections,
              (std::vector<int>{22, 23, 25, 28, 30, 36, 32, 38, 34, 40}));
    EXPECT_EQ(find("Seasonal smoothing").sections, (std::vector<int>{2, 44}));
    EXPECT_EQ(find("Curves").sections, (std::vector<int>{2, 17, 16}));
    // DataPageLayout takes no settings, so a data project always has this one page.
    ASSERT_EQ(DataPageLayout().size(), 1u);
    EXPECT_EQ(DataPageLayout()[0].caption, "Data");
    EXPECT_EQ(DataPageLayout()[0].tag, kTagDataPage);
}

}  // namespace
}  // namespace qv
