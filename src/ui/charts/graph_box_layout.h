#pragma once

// Where everything of a graph box goes: the width and height of a chart cell,
// the height of each section (collapsed or not) and the place of every cell,
// for the fixed upper area and for the scroll area. Plain arithmetic on the
// box's metrics and section counts, without a window.

#include <optional>
#include <vector>

namespace qv {

inline constexpr int kMinGraphsPerRow = 1;
inline constexpr int kMaxGraphsPerRow = 10;

// Charts per row kept within 1 … 10.
int ClampGraphsPerRow(int count);

struct TGraphBoxMetrics {
    int PageWidth = 0;          // the page that holds the box
    int ScrollClientWidth = 0;  // the client width of the scroll area
    int GraphsPerRow = 4;
    double HeightRatio = 0.9;  // cell height as a fraction of the cell width
    int HeaderHeight = 30;
    int HorizontalGap = 5;
    int VerticalGap = 5;
    bool TwoOnRowForDecomposition = false;
};

// A non-empty section of the box, in display order.
struct TLayoutSection {
    int Code = 0;
    int Count = 0;  // charts shown in it
    bool Collapsed = false;
    std::optional<int> RowCount;  // charts per row of its own
    bool IsDecomposition = false;
    bool Top = false;   // shown in the fixed upper area (the original data)
    int WideCell = -1;  // the cell that spans the whole page (the root's), or -1
};

struct TCellGeometry {
    int Left = 0, Top = 0, Width = 0, Height = 0;  // inside its section
    bool operator==(const TCellGeometry&) const = default;
};

struct TSectionGeometry {
    int Code = 0;
    bool Top = false;
    int Y = 0;              // top of the section inside its area
    int Height = 0;         // the header alone when collapsed
    int ContentHeight = 0;  // rows × cell height + gaps between rows
    int PerRow = 1;
    int Rows = 0;
    int CellWidth = 0;
    std::vector<TCellGeometry> Cells;  // empty while collapsed
};

struct TGraphBoxGeometry {
    int CellWidth = 1;
    int ItemHeight = 1;
    int UpperHeight = 0;                     // sections of the upper area
    int ScrollHeight = 0;                    // sections of the scroll area
    std::vector<TSectionGeometry> Sections;  // in the order given
};

// Sections with no chart are left out.
TGraphBoxGeometry LayOutGraphBox(const TGraphBoxMetrics& metrics,
                                 const std::vector<TLayoutSection>& sections);

// The cell width for `perRow` charts in `width` pixels; never below 1.
int CellWidthFor(int width, int perRow, int gap);

}  // namespace qv
