#pragma once

namespace qv {

class TTimeSerie;
class TVariable;

// The "Statistics section" charts of the original data: the histogram of
// frequencies (order 50) and the cumulative histogram (order 70), each with a
// normal curve, and the normal probability plot with its straight line
// (order 100). The histograms use the root's frequencies, so the base
// statistics of the root come first. Nothing on an empty root or one without
// original data.
void CalcOtherStatistics(TTimeSerie& root);

// Fills `child` with the histogram of frequencies of `values` (bars at the
// class centres, labelled with the class bounds); false when no class could
// be formed. The child is not completed.
bool FillValueHistogram(TTimeSerie& child, const TVariable& values);

}  // namespace qv
