#pragma once

namespace qv {

class TTimeSerie;

// The "Transformations" charts of the original data: ln(y) (order 100), √y
// (order 200), the standardization (y − mean) / σ (order 300) and the
// normalization (y − min) / (max − min) (order 400). A chart whose data do not
// allow its transformation shows "Calc problem.". Nothing on an empty root or
// one without original data.
void CalcTransformations(TTimeSerie& root);

}  // namespace qv
