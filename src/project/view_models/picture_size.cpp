/*
 * Clamps a requested picture size into fixed ranges, proposes a first size from a chart's size on
 * screen, and fills in a chart's missing titles for publishing.
 */
#include "project/view_models/picture_size.h"

#include <algorithm>

#include "project/view_models/chart_description.h"

namespace qv {

TPictureSize TPictureSize::Valid() const {
    return {std::clamp(Width, kSmallest, kLargest), std::clamp(Height, kSmallest, kLargest),
            std::clamp(DotsPerInch, kLowestResolution, kHighestResolution)};
}

TPictureSize OfferedPictureSize(int width, int height) {
    TPictureSize size;
    // A non-positive width or height gives the default 1200 × 800 at 96 dpi, which also avoids
    // dividing by zero.
    if (width <= 0 || height <= 0) return size;
    // For a 600 × 300 chart, grow = 2, which gives 1200 × 600. For a 2000 × 500 chart, grow = 1,
    // and the height is raised to 2000 / 2 = 1000.
    const double grow = std::max(1.0, static_cast<double>(size.Width) / width);
    size.Width = static_cast<int>(width * grow);
    // A flat chart cell keeps a readable height.
    size.Height = std::max(static_cast<int>(height * grow), size.Width / 2);
    return size.Valid();
}

void ApplyPublishedLook(TChartDescription& chart, const std::string& title,
                        const std::string& bottomTitle, const std::string& leftTitle) {
    if (chart.Title.empty()) chart.Title = title;
    chart.TitleVisible = !chart.Title.empty();
    if (chart.Bottom.Title.empty()) chart.Bottom.Title = bottomTitle;
    if (chart.Left.Title.empty()) chart.Left.Title = leftTitle;
    // The legend is shown only when the chart has series to list.
    chart.Legend.Visible = !chart.Series.empty();
}

}  // namespace qv
