/*
 * Tallies lines by cell count; Prevailing picks the count with the most agreeing lines, where
 * separator-ended lines also back the next count up.
 */
#include "project/import/cell_counts.h"

namespace qv {

void TCellCounts::Add(std::size_t cells, bool endsWithSeparator) {
    ++fLines[cells];
    if (endsWithSeparator) ++fLastEmpty[cells + 1];
}

TCellCounts::TPrevailing TCellCounts::Prevailing(std::size_t least) const {
    TPrevailing best;
    for (const auto& [cells, lines] : fLines) {
        const auto lastEmpty = fLastEmpty.find(cells);
        const std::size_t agreeing =
            lines + (lastEmpty == fLastEmpty.end() ? 0 : lastEmpty->second);
        // Strict > keeps the smaller of tied counts.
        if (cells >= least && agreeing > best.lines) best = {cells, agreeing};
    }
    return best;
}

}  // namespace qv
