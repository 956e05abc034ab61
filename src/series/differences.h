#pragma once

namespace qv {

class TTimeSerie;

// The "Differences section" charts of the original data: first, second and
// third differences (orders 1, 2, 3), the growth rate y(t) / y(t−1) (order 4)
// and the relative increment in percent (order 5). Nothing on an empty root or
// one without original data.
void CalcDifferences(TTimeSerie& root);

}  // namespace qv
