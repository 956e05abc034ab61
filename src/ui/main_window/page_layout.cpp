#include "ui/main_window/page_layout.h"

#include "settings/setup.h"

namespace qv {

std::vector<TInnerPageLayout> TimeSeriePageLayout(const TSetup& setup, bool seasonal) {
    std::vector<TInnerPageLayout> pages;
    const auto graphPage = [&](const char* caption, std::vector<int> sections) {
        sections.insert(sections.begin(), 2);  // the original data comes first on every page
        pages.push_back({caption, kTagGraphPage, -1, std::move(sections), {}});
    };
    graphPage("Base analyze", {18, 3, 4, 41, 11, 9});
    graphPage("Smoothing", {26, 5, 19, 6, 42, 15, 43});
    graphPage("Regression", {8, 10});
    graphPage("Autocorrelation", {7});
    if (setup.Section_BoxJenkins) {
        std::vector<int> sections = {45};
        for (int code = 46; code <= 58; ++code) sections.push_back(code);
        for (int code : {61, 62, 63, 66, 67, 68}) sections.push_back(code);
        graphPage("Box-Jenkins", sections);
    }
    if (seasonal) {
        const int pairs[][2] = {{20, 22}, {21, 23}, {24, 25}, {27, 28}, {29, 30},
                                {35, 36}, {31, 32}, {37, 38}, {33, 34}, {39, 40}};
        std::vector<int> sections, decomposition;
        for (const auto& pair : pairs) {
            sections.push_back(pair[0]);
            sections.push_back(pair[1]);
            decomposition.push_back(pair[1]);
        }
        sections.push_back(12);
        graphPage("Seasonal adjusment", sections);
        pages.back().decompositionSections = decomposition;
        graphPage("Seasonal smoothing", {44});
    }
    if (setup.Section_Curves) graphPage("Curves", {17, 16});
    pages.push_back({"Summary", kTagSummaryPage, kImageSummaryPage, {}, {}});
    return pages;
}

std::vector<TInnerPageLayout> DataPageLayout() {
    return {{"Data", kTagDataPage, -1, {}, {}}};
}

}  // namespace qv
