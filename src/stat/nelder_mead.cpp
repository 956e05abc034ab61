/*
 * Minimises an objective over a vector by the Nelder–Mead simplex, optionally evaluating several
 * points per call. MinimizeNelderMead wraps a single-point objective as a batch of one lane. The
 * batched search builds a simplex around the start; each round finds the best and worst vertices,
 * stops when their values lie within the tolerance, reflects the worst through the centroid of the
 * others and, in the same call, evaluates as many likely follow-up moves as the lanes allow. The
 * chosen move replaces the worst vertex or, failing that, the simplex shrinks towards the best
 * one.
 */
#include "stat/nelder_mead.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Non-finite objective values are replaced by this, so a failing point ranks as very bad while
// comparisons stay ordered.
constexpr double kBig = 1.0e35;
constexpr double kReflect = 1.0;
constexpr double kContract = 0.5;
constexpr double kExpand = 2.0;

double Finite(double v) {
    return std::isfinite(v) ? v : kBig;
}

// The simplex: n + 1 vertices and their values.
struct TSimplex {
    std::vector<std::vector<double>> Vertex;
    std::vector<double> Value;
    double Size = 0;  // the sum of the final trial steps of the build
};

double InitialStep(const std::vector<double>& start) {
    double step = 0;
    // Example: start (3, −20) gives a step of 2; an all-zero start gives 0.1.
    for (double x : start) step = std::max(step, 0.1 * std::fabs(x));
    return step == 0 ? 0.1 : step;
}

// Vertex j (j ≥ 1) moves coordinate j−1 until the move is visible in doubles.
TSimplex BuildSimplex(const std::vector<double>& start) {
    const size_t n = start.size();
    TSimplex s;
    s.Vertex.assign(n + 1, start);
    s.Value.assign(n + 1, 0);
    const double step = InitialStep(start);
    for (size_t j = 1; j <= n; ++j) {
        double tryStep = step;
        // If the step is lost next to the coordinate, it grows tenfold until the vertex differs
        // from the start.
        while (s.Vertex[j][j - 1] == start[j - 1]) {
            s.Vertex[j][j - 1] = start[j - 1] + tryStep;
            tryStep *= 10;
        }
        // tryStep has been multiplied once more here, so each term is ten times the step that took
        // effect; Size only serves as the first bound of the shrink test.
        s.Size += tryStep;
    }
    return s;
}

// The moves that may follow a reflection, in the order the batched search
// evaluates them ahead: the likelier first (in exponential smoothing fits
// about half the steps contract from the reflection, a third from the high
// vertex, a fifth expand).
enum TMove { kContractReflected, kContractHigh, kExpansion, kMoveCount };

// The point of a move: towards the centroid from the high vertex or from the
// reflection, or beyond the reflection.
void MovePoint(TMove move, const std::vector<double>& centroid, const std::vector<double>& high,
               const std::vector<double>& reflected, std::vector<double>& out) {
    const size_t n = centroid.size();
    for (size_t i = 0; i < n; ++i) {
        // Expansion gives 2·r − c; a contraction the midpoint of c and the high vertex or the
        // reflection.
        if (move == kExpansion)
            out[i] = kExpand * reflected[i] + (1 - kExpand) * centroid[i];
        else
            out[i] = (1 - kContract) * (move == kContractHigh ? high[i] : reflected[i]) +
                     kContract * centroid[i];
    }
}

bool EveryValue(int, const double*) {
    return true;
}

// The move after a reflection of the given value.
TMove MoveAfter(double vReflect, double vLow, double vHigh) {
    // Example with vLow 1 and vHigh 5: a reflection of 0.5 expands, 3 contracts from the
    // reflection, 7 contracts from the high vertex.
    return vReflect < vLow ? kExpansion : vReflect < vHigh ? kContractReflected : kContractHigh;
}

// Evaluates `count` points `lanes` at a time.
void EvaluateInLanes(const TBatchObjective& f, int lanes, const std::vector<double>* const* points,
                     int count, double* values) {
    // Example: 5 points in 2 lanes take calls of 2, 2 and 1 points.
    for (int first = 0; first < count; first += lanes)
        f(points + first, std::min(lanes, count - first), EveryValue, values + first);
}

}  // namespace

TNelderMeadResult MinimizeNelderMead(const TObjective& f, const std::vector<double>& start,
                                     const TNelderMeadOptions& options) {
    const auto one = [&f](const std::vector<double>* const* points, int, const TWantedValue&,
                          double* values) { values[0] = f(*points[0]); };
    return MinimizeNelderMeadBatched(one, start, 1, options);
}

TNelderMeadResult MinimizeNelderMeadBatched(const TBatchObjective& f,
                                            const std::vector<double>& start, int lanes,
                                            const TNelderMeadOptions& options) {
    // Lane counts outside 1 … kNelderMeadLanes are brought into that range.
    lanes = std::clamp(lanes, 1, kNelderMeadLanes);
    TNelderMeadResult result;
    result.Point = start;
    double f0 = 0;
    const std::vector<double>* startPoint = &start;
    f(&startPoint, 1, EveryValue, &f0);
    result.Evaluations = 1;
    result.Value = f0;
    // A non-finite start value returns the start itself with that value after one evaluation.
    if (!std::isfinite(f0)) return result;
    const size_t n = start.size();
    if (n == 0) {
        result.Converged = true;
        return result;
    }
    // Example: a tolerance of 1e−8 with f0 = 0 gives 1e−16, so a zero start value still has a
    // positive threshold.
    const double convTol = options.RelativeTolerance * (std::fabs(f0) + options.RelativeTolerance);
    TSimplex s = BuildSimplex(start);
    s.Value[0] = f0;
    size_t low = 0;
    bool evaluateAll = true;
    double oldSize = s.Size;
    std::vector<double> centroid(n), reflected(n);
    std::vector<std::vector<double>> moved(kMoveCount, std::vector<double>(n));
    std::vector<const std::vector<double>*> points;
    std::vector<double> values;
    while (result.Evaluations <= options.MaxEvaluations) {
        // On the first round and after each shrink every vertex but the low one is evaluated; its
        // value is known and the shrink leaves it in place.
        if (evaluateAll) {
            points.clear();
            for (size_t j = 0; j <= n; ++j)
                if (j != low) points.push_back(&s.Vertex[j]);
            values.resize(points.size());
            EvaluateInLanes(f, lanes, points.data(), static_cast<int>(points.size()),
                            values.data());
            for (size_t j = 0, k = 0; j <= n; ++j)
                if (j != low) s.Value[j] = Finite(values[k++]);
            result.Evaluations += static_cast<int>(n);
            evaluateAll = false;
        }
        // The scan starts from the previous low vertex; ties keep the earlier index.
        double vLow = s.Value[low], vHigh = vLow;
        size_t high = low;
        for (size_t j = 0; j <= n; ++j) {
            if (j == low) continue;
            if (s.Value[j] < vLow) {
                low = j;
                vLow = s.Value[j];
            }
            if (s.Value[j] > vHigh) {
                high = j;
                vHigh = s.Value[j];
            }
        }
        // Convergence is judged on the spread of values, not of the vertices.
        if (vHigh <= vLow + convTol) {
            result.Converged = true;
            break;
        }
        for (size_t i = 0; i < n; ++i) {
            // Summing all vertices and taking the high one back out gives the centroid of the
            // other n.
            double sum = -s.Vertex[high][i];
            for (size_t j = 0; j <= n; ++j) sum += s.Vertex[j][i];
            centroid[i] = sum / static_cast<double>(n);
        }
        for (size_t i = 0; i < n; ++i)
            reflected[i] = (1 + kReflect) * centroid[i] - kReflect * s.Vertex[high][i];
        // The reflection and, ahead, the moves that may follow it.
        points.assign(1, &reflected);
        // With L lanes the first L − 1 moves in TMove's order are computed ahead, so one lane
        // sends only the reflection.
        for (int move = 0; move < lanes - 1; ++move) {
            MovePoint(TMove(move), centroid, s.Vertex[high], reflected, moved[size_t(move)]);
            points.push_back(&moved[size_t(move)]);
        }
        // Of the moves, only the value of the one that follows is wanted.
        const auto wanted = [&](int i, const double* v) {
            // Batch index i holds move i − 1, so the objective can tell which speculative point
            // the reflection's value will use.
            return i == 0 || i == MoveAfter(Finite(v[0]), vLow, vHigh) + 1;
        };
        values.resize(points.size());
        f(points.data(), static_cast<int>(points.size()), wanted, values.data());
        const double vReflect = Finite(values[0]);
        const TMove move = MoveAfter(vReflect, vLow, vHigh);
        std::vector<double>& trial = moved[size_t(move)];
        // The chosen move's value comes from the batch when it was among the points sent;
        // otherwise it is evaluated alone just below.
        double vMove = values.size() > size_t(move) + 1 ? values[size_t(move) + 1] : 0;
        if (move + 1 >= lanes) {
            MovePoint(move, centroid, s.Vertex[high], reflected, trial);
            const std::vector<double>* point = &trial;
            f(&point, 1, EveryValue, &vMove);
        }
        vMove = Finite(vMove);
        // Only the reflection and the chosen move are counted; speculative points are not.
        result.Evaluations += 2;
        if (move == kExpansion) {
            // An expansion keeps the better of itself and the reflection.
            if (vMove < vReflect) {
                s.Vertex[high] = trial;
                s.Value[high] = vMove;
            } else {
                s.Vertex[high] = reflected;
                s.Value[high] = vReflect;
            }
            continue;
        }
        // The contraction point was computed from the high vertex before this replacement, and is
        // compared below with whichever vertex now holds the high place.
        if (vReflect < vHigh) {
            s.Vertex[high] = reflected;
            s.Value[high] = vReflect;
        }
        if (vMove < s.Value[high]) {
            s.Vertex[high] = trial;
            s.Value[high] = vMove;
        } else if (vReflect >= vHigh) {
            // Shrink towards the best vertex; a simplex that no longer shrinks
            // cannot make progress.
            double size = 0;
            // Each vertex halves its distance to the low one; size sums the absolute coordinate
            // distances after the shrink.
            for (size_t j = 0; j <= n; ++j) {
                if (j == low) continue;
                for (size_t i = 0; i < n; ++i) {
                    s.Vertex[j][i] =
                        kContract * (s.Vertex[j][i] - s.Vertex[low][i]) + s.Vertex[low][i];
                    size += std::fabs(s.Vertex[j][i] - s.Vertex[low][i]);
                }
            }
            // The search stops here without setting Converged.
            if (size >= oldSize) break;
            oldSize = size;
            evaluateAll = true;
        }
    }
    // The evaluation limit also ends the loop; the result is the vertex the last scan found
    // lowest.
    result.Point = s.Vertex[low];
    result.Value = s.Value[low];
    return result;
}

}  // namespace qv
