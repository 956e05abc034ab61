#pragma once

namespace qv {

class TTimeSerie;

// The "Statistics section" charts of the original data: the histogram of
// frequencies (order 50) and the cumulative histogram (order 70), each with a
// normal curve, and the normal probability plot with its straight line
// (order 100). The histograms use the root's frequencies, so the base
// statistics of the root come first. Nothing on an empty root or one without
// original data.
void CalcOtherStatistics(TTimeSerie& root);

}  // namespace qv
