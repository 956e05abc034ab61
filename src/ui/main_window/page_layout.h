#pragma once

// The inner pages of a project's page: which exist, in which order, with
// their tags, pictures and the sections each graph page shows. A function of
// the settings and of the time serie's seasonal support, without a window.

#include <string>
#include <vector>

namespace qv {

class TSetup;

// Page tags: how the window tells the kinds of inner pages apart.
inline constexpr int kTagZoomPage = 9;
inline constexpr int kTagGraphPage = 12;
inline constexpr int kTagSummaryPage = 13;
inline constexpr int kTagDataPage = 14;

// Pictures of the project tabs and pages.
inline constexpr int kImageTimeSerieProject = 32;
inline constexpr int kImageDataProject = 59;
inline constexpr int kImageSummaryPage = 2;
inline constexpr int kImageZoomPage = 9;

struct TInnerPageLayout {
    std::string caption;
    int tag = kTagGraphPage;
    int image = -1;
    std::vector<int> sections;               // graph pages: section codes in order
    std::vector<int> decompositionSections;  // shown two graphs per row when the setting asks
};

std::vector<TInnerPageLayout> TimeSeriePageLayout(const TSetup& setup, bool seasonal);
std::vector<TInnerPageLayout> DataPageLayout();

}  // namespace qv
