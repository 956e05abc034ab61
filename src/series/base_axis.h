#pragma once

namespace qv {

class TTimeSerie;

// The "Base section" charts of the original data: its cumulative sum (order
// 20), its deviations from the mean with a line at 0 (order 5) and the squared
// deviations (order 10). Nothing on an empty root or one without original data.
void CalcBaseAxis(TTimeSerie& root);

}  // namespace qv
