/*
 * Builds the smoothed polylines. Each Make runs the base check first, which also empties the old
 * output. Prepare then copies the numbers into plain vectors. The curve's own loop appends points
 * through AddPoint into fPointsX and fPointsY, and Finish turns them into the output variables.
 * The spline curves sample each segment at fSteps values of t from 0 to 1, so neighbouring
 * segments share an end point that AddPoint may drop as a repeat. Chaikin's refinement writes its
 * vectors directly instead.
 */
#include "stat/curve_smoothing.h"

#include <algorithm>
#include <cmath>

namespace qv {

// Clearing first means a Make that fails at any later check leaves empty outputs, never the
// previous curve.
bool TCurve::Make(const TVariable& x, const TVariable& y) {
    fOutX.Clear();
    fOutY.Clear();
    fPointsX.clear();
    fPointsY.clear();
    return x.Count() > 0 && x.Count() == y.Count();
}

bool TCurve::Prepare(const TVariable& x, const TVariable& y, int minPoints, std::vector<double>& xs,
                     std::vector<double>& ys) {
    // Every curve here needs at least 4 points. Fewer than 2 steps would make fSteps − 1 in t = s
    // / (fSteps − 1) zero or negative.
    if (!TCurve::Make(x, y) || x.Count() < minPoints || fSteps < 2) return false;
    // A single null or text anywhere in either variable rejects the whole input; no point is
    // skipped.
    for (int i = 0; i < x.Count(); ++i)
        if (!x.IsNumberAt(i) || !y.IsNumberAt(i)) return false;
    xs.assign(x.Numbers().begin(), x.Numbers().end());
    ys.assign(y.Numbers().begin(), y.Numbers().end());
    return true;
}

void TCurve::Expect(size_t segments) {
    // One point per step per segment, an upper bound since AddPoint may drop repeats. A B-spline
    // with n = 4 and 10 steps reserves 5 · 10 = 50.
    const size_t points = segments * static_cast<size_t>(fSteps);
    fPointsX.reserve(points);
    fPointsY.reserve(points);
}

void TCurve::AddPoint(double px, double py) {
    // Only exact equality with the last appended point counts, so repeats anywhere else stay.
    if (!fPointsX.empty() && fPointsX.back() == px && fPointsY.back() == py) return;
    fPointsX.push_back(px);
    fPointsY.push_back(py);
}

bool TCurve::Finish() {
    fOutX = TVariable::OfNumbers(std::move(fPointsX));
    fOutY = TVariable::OfNumbers(std::move(fPointsY));
    // The moved-from vectors are cleared so the next Make starts from empty ones.
    fPointsX.clear();
    fPointsY.clear();
    return true;
}

bool TBSplineCurve::Make(const TVariable& x, const TVariable& y) {
    std::vector<double> xs, ys;
    if (!Prepare(x, y, 4, xs, ys)) return false;
    const int n = static_cast<int>(xs.size());
    // Indices outside 0 … n − 1 are clamped to the end points, which repeats the first and last
    // point and pulls the curve onto them. With a = −2 the window is x0, x0, x0, x1, and it starts
    // at x0 because b0 + b1 + b2 = 1 at t = 0.
    const auto at = [n](const std::vector<double>& v, int i) {
        return v[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    Expect(static_cast<size_t>(n) + 1);
    // a runs from −2 to n − 2, giving n + 1 windows of four control points, as Expect(n + 1)
    // assumes.
    for (int a = -2; a <= n - 2; ++a) {
        for (int s = 0; s < fSteps; ++s) {
            // s = 0 gives t = 0 and s = fSteps − 1 gives t = 1, so each segment includes both
            // ends; with 10 steps t advances by 1/9.
            const double t = static_cast<double>(s) / (fSteps - 1);
            const double t2 = t * t, t3 = t2 * t;
            // The four uniform cubic B-spline basis functions; they sum to 1 for every t.
            const double b0 = (1 - t) * (1 - t) * (1 - t) / 6;
            const double b1 = (3 * t3 - 6 * t2 + 4) / 6;
            const double b2 = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
            const double b3 = t3 / 6;
            AddPoint(b0 * at(xs, a) + b1 * at(xs, a + 1) + b2 * at(xs, a + 2) + b3 * at(xs, a + 3),
                     b0 * at(ys, a) + b1 * at(ys, a + 1) + b2 * at(ys, a + 2) + b3 * at(ys, a + 3));
        }
    }
    return Finish();
}

bool TChaikinCurve::Make(const TVariable& x, const TVariable& y) {
    std::vector<double> xs, ys;
    // Negative iteration counts are rejected, and zero returns the input points unchanged. fSteps
    // is checked in Prepare but not used here.
    if (!Prepare(x, y, 4, xs, ys) || fIterations < 0) return false;
    for (int it = 0; it < fIterations; ++it) {
        std::vector<double> nx, ny;
        nx.reserve(xs.size() * 2);
        ny.reserve(ys.size() * 2);
        // The first and last points are kept, so the curve stays anchored at the ends while each
        // segment is replaced by its points at 1/4 and 3/4. k points become 2 + 2(k − 1) = 2k,
        // e.g. 4, 8, 16, 32 after three iterations.
        nx.push_back(xs.front());
        ny.push_back(ys.front());
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            nx.push_back(0.75 * xs[i] + 0.25 * xs[i + 1]);
            ny.push_back(0.75 * ys[i] + 0.25 * ys[i + 1]);
            nx.push_back(0.25 * xs[i] + 0.75 * xs[i + 1]);
            ny.push_back(0.25 * ys[i] + 0.75 * ys[i + 1]);
        }
        nx.push_back(xs.back());
        ny.push_back(ys.back());
        xs = std::move(nx);
        ys = std::move(ny);
    }
    // The refined points bypass AddPoint, so no repeat is dropped.
    fPointsX = std::move(xs);
    fPointsY = std::move(ys);
    return Finish();
}

bool TCatmull_RomCurve::Make(const TVariable& x, const TVariable& y) {
    std::vector<double> xs, ys;
    if (!Prepare(x, y, 4, xs, ys)) return false;
    // Doubling the end points gives the first and last windows a neighbour, so the spline runs
    // through every original point. n points become n + 2 and yield n − 1 windows, the count
    // Expect(xs.size() − 3) reserves for.
    xs.insert(xs.begin(), xs.front());
    ys.insert(ys.begin(), ys.front());
    xs.push_back(xs.back());
    ys.push_back(ys.back());
    Expect(xs.size() - 3);
    // The point between p[1] (t = 0) and p[2] (t = 1), with p[0] and p[3] shaping the tangents.
    const auto point = [](const double* p, double t) {
        const double t2 = t * t, t3 = t2 * t;
        return 0.5 * (2 * p[1] + (-p[0] + p[2]) * t + (2 * p[0] - 5 * p[1] + 4 * p[2] - p[3]) * t2 +
                      (-p[0] + 3 * p[1] - 3 * p[2] + p[3]) * t3);
    };
    for (size_t w = 0; w + 4 <= xs.size(); ++w) {
        for (int s = 0; s < fSteps; ++s) {
            const double t = static_cast<double>(s) / (fSteps - 1);
            AddPoint(point(&xs[w], t), point(&ys[w], t));
        }
    }
    return Finish();
}

bool TFergusonCurve::Make(const TVariable& x, const TVariable& y) {
    std::vector<double> xs, ys;
    if (!Prepare(x, y, 4, xs, ys)) return false;
    Expect(xs.size() - 1);
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (int s = 0; s < fSteps; ++s) {
            const double t = static_cast<double>(s) / (fSteps - 1);
            const double t2 = t * t, t3 = t2 * t;
            // Cubic Hermite basis: h00 and h01 weigh the end values, h10 and h11 the tangents at
            // start and end.
            const double h00 = 2 * t3 - 3 * t2 + 1, h01 = -2 * t3 + 3 * t2;
            const double h10 = t3 - 2 * t2 + t, h11 = t3 - t2;
            const auto hermite = [&](const std::vector<double>& v) {
                // Both tangents are |v[i+1] − v[i]|, taken per coordinate, so they are never
                // negative. At t = 0 and t = 1 the curve passes v[i] and v[i+1].
                return v[i] * h00 + v[i + 1] * h01 + std::fabs(v[i + 1] - v[i]) * h10 +
                       std::fabs(v[i] - v[i + 1]) * h11;
            };
            AddPoint(hermite(xs), hermite(ys));
        }
    }
    return Finish();
}

}  // namespace qv
