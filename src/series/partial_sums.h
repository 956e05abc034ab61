#pragma once

namespace qv {

class TTimeSerie;

// Replaces the "Partial sums" charts: one chart for each part count k from the
// setting PartialSum_From to PartialSum_To (none when To < From), made by
// CalcPartialSum. Nothing on an empty root or one without original data.
void CalcPartialSums(TTimeSerie& root);

// One "Partial sums" chart (order k): the original data cut into k equal
// consecutive parts (the values that do not fill a part are dropped from the
// start) and the sum of each part drawn as a bar at X = 1 … k. A part count
// below 1 makes no chart.
void CalcPartialSum(TTimeSerie& root, int k);

}  // namespace qv
