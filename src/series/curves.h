#pragma once

namespace qv {

class TTimeSerie;

// The curve charts through the points (X, original value): in
// "Interpolation curves" the Catmull-Rom (order 100) and Ferguson (200)
// curves, in "Approximation curves" the B-spline (100) and Chaikin (200)
// curves. Each chart's X values are the curve's points; the original data
// join it as points on the root's own axis. A curve that cannot be made shows
// "Calc problem.". Nothing on an empty root or one without original data.
// Whether the curves are wanted at all (setting Section_Curves) is the
// caller's decision.
void CalcCurves(TTimeSerie& root);

}  // namespace qv
