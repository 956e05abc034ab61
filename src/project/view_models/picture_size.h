#pragma once

// The size of a chart picture the user asks for: its width and height in
// pixels and, for a bitmap, its resolution; and the look a chart takes in a
// picture meant for others (its title, axis titles and legend shown).

#include <string>

namespace qv {

struct TChartDescription;

struct TPictureSize {
    int Width = 1200, Height = 800;  // pixels
    int DotsPerInch = 96;

    static constexpr int kSmallest = 50, kLargest = 10000;
    static constexpr int kLowestResolution = 72, kHighestResolution = 1200;
    // Every value kept inside its range.
    TPictureSize Valid() const;
};

// The first size offered for a chart shown at `width` × `height`: a chart
// smaller than the default grows to it, keeping its proportions.
TPictureSize OfferedPictureSize(int width, int height);

// The chart as published: its title (`title` when it has none), its axis
// titles (the given ones where it has none) and its legend shown.
void ApplyPublishedLook(TChartDescription& chart, const std::string& title,
                        const std::string& bottomTitle, const std::string& leftTitle);

}  // namespace qv
