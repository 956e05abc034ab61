/*
 * Builds the grid and integrates over it by trapezoids: MakeGrid clears everything and fills X,
 * the caller fills Y with one value per point, then Integrate sums the intervals.
 */
#include "stat/integral.h"

#include <cmath>

namespace qv {

void TIntegral::Clear() {
    fX.Clear();
    fY.Clear();
    fAreas.Clear();
    fCumulative.Clear();
}

bool TIntegral::MakeGrid(double from, double to) {
    Clear();
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(fStep)) return false;
    if (from > to || fStep <= 0) return false;
    // Checked before reserving, so the cast below stays in int range; for example 0 to 1 with Step
    // 0.1 reserves 12 points.
    if ((to - from) / fStep > kMaxGridPoints) return false;

    fX.Reserve(static_cast<int>((to - from) / fStep) + 2);
    double x = from;
    for (;;) {
        fX.Add(x);
        const double next = x + fStep;
        if (!(next > x)) {  // the step is lost in the rounding of x
            fX.Clear();
            return false;
        }
        x = next;
        if (x >= to) {  // the last point is `to`, also when the stepping lands on it
            fX.Add(to);
            break;
        }
    }
    return true;
}

double TIntegral::Integrate() {
    const int n = fX.Count();
    if (n < 2 || n != fY.Count()) return 0;
    fAreas.Clear();
    fCumulative.Clear();
    double total = 0;
    for (int j = 1; j < n; ++j) {
        // Each area is width times mean height; where Y is negative the areas are negative and
        // lower the total.
        const double area = (fX.GetValueOrZero(j) - fX.GetValueOrZero(j - 1)) *
                            (fY.GetValueOrZero(j) + fY.GetValueOrZero(j - 1)) / 2;
        total += area;
        if (fRecordAreas) fAreas.Add(area);
        if (fRecordCumulative) fCumulative.Add(total);
    }
    return total;
}

}  // namespace qv
