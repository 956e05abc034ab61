/*
 * Computes where everything of a graph box goes, using plain arithmetic on the box's metrics and
 * section list. It first finds one cell width and item height for the whole box. Then, for each
 * section in order, it finds the rows, height, offset within its area and the rectangle of every
 * cell. Sections marked Top stack in the upper area and the others in the scroll area, and each
 * area's height grows by every section placed in it.
 */
#include "ui/charts/graph_box_layout.h"

#include <algorithm>
#include <cmath>

namespace qv {

int ClampGraphsPerRow(int count) {
    return std::clamp(count, kMinGraphsPerRow, kMaxGraphsPerRow);
}

int CellWidthFor(int width, int perRow, int gap) {
    perRow = std::max(perRow, 1);
    // Done in long long so that a large gap times many columns cannot overflow int. For example,
    // width 400, 4 per row and gap 5 give (400 - 15) / 4 = 96.
    const long long free = static_cast<long long>(width) - static_cast<long long>(perRow - 1) * gap;
    return static_cast<int>(std::max(1LL, free / perRow));
}

TGraphBoxGeometry LayOutGraphBox(const TGraphBoxMetrics& m,
                                 const std::vector<TLayoutSection>& sections) {
    TGraphBoxGeometry g;
    const int perRowOfBox = ClampGraphsPerRow(m.GraphsPerRow);
    const int hGap = std::max(0, m.HorizontalGap), vGap = std::max(0, m.VerticalGap);
    const int header = std::max(0, m.HeaderHeight);
    const double ratio = m.HeightRatio > 0 ? m.HeightRatio : 0.9;
    g.CellWidth = CellWidthFor(m.PageWidth, perRowOfBox, hGap);
    g.ItemHeight = std::max(1, static_cast<int>(std::ceil(g.CellWidth * ratio)));

    for (const TLayoutSection& s : sections) {
        if (s.Count <= 0) continue;
        TSectionGeometry sg;
        sg.Code = s.Code;
        sg.Top = s.Top;
        // A section's own row count wins over the box's. A decomposition section is then forced to
        // two per row when the box asks for that, even over its own count.
        int n = s.RowCount ? ClampGraphsPerRow(*s.RowCount) : perRowOfBox;
        if (s.IsDecomposition && m.TwoOnRowForDecomposition) n = 2;
        sg.PerRow = n;
        // Rounds up, so 7 charts at 3 per row take 3 rows.
        sg.Rows = (s.Count + n - 1) / n;
        sg.ContentHeight = (sg.Rows - 1) * vGap + sg.Rows * g.ItemHeight;
        sg.CellWidth = s.Top ? g.CellWidth : CellWidthFor(m.ScrollClientWidth, n, hGap);
        // An expanded section counts one gap per row, so it is one vGap taller than header plus
        // ContentHeight.
        sg.Height = s.Collapsed ? header : header + sg.Rows * (g.ItemHeight + vGap);
        int& areaHeight = s.Top ? g.UpperHeight : g.ScrollHeight;
        sg.Y = areaHeight;
        areaHeight += sg.Height;
        if (!s.Collapsed) {
            sg.Cells.reserve(static_cast<size_t>(s.Count));
            for (int i = 0; i < s.Count; ++i) {
                const int row = i / n + 1, col = i % n + 1;
                TCellGeometry c;
                // A gap precedes every row, so the first row starts vGap below the header.
                c.Top = (row - 1) * g.ItemHeight + header + row * vGap;
                c.Left = (col - 1) * (hGap + sg.CellWidth);
                c.Height = g.ItemHeight;
                // One pixel is taken off so neighbouring cells do not touch; it never goes below
                // 1.
                c.Width = std::max(1, sg.CellWidth - 1);
                if (i == s.WideCell) {
                    c.Left = 0;
                    c.Width = std::max(1, s.Top ? m.PageWidth : m.ScrollClientWidth);
                }
                sg.Cells.push_back(c);
            }
        }
        g.Sections.push_back(std::move(sg));
    }
    return g;
}

}  // namespace qv
