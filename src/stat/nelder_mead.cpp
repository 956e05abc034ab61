#include "stat/nelder_mead.h"

#include <cmath>

namespace qv {
namespace {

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
        while (s.Vertex[j][j - 1] == start[j - 1]) {
            s.Vertex[j][j - 1] = start[j - 1] + tryStep;
            tryStep *= 10;
        }
        s.Size += tryStep;
    }
    return s;
}

}  // namespace

TNelderMeadResult MinimizeNelderMead(const TObjective& f, const std::vector<double>& start,
                                     const TNelderMeadOptions& options) {
    TNelderMeadResult result;
    result.Point = start;
    const double f0 = f(start);
    result.Evaluations = 1;
    result.Value = f0;
    if (!std::isfinite(f0)) return result;
    const size_t n = start.size();
    if (n == 0) {
        result.Converged = true;
        return result;
    }
    const double convTol = options.RelativeTolerance * (std::fabs(f0) + options.RelativeTolerance);
    TSimplex s = BuildSimplex(start);
    s.Value[0] = f0;
    size_t low = 0;
    bool evaluateAll = true;
    double oldSize = s.Size;
    std::vector<double> centroid(n), trial(n);
    while (result.Evaluations <= options.MaxEvaluations) {
        if (evaluateAll) {
            for (size_t j = 0; j <= n; ++j) {
                if (j == low) continue;
                s.Value[j] = Finite(f(s.Vertex[j]));
                ++result.Evaluations;
            }
            evaluateAll = false;
        }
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
        if (vHigh <= vLow + convTol) {
            result.Converged = true;
            break;
        }
        for (size_t i = 0; i < n; ++i) {
            double sum = -s.Vertex[high][i];
            for (size_t j = 0; j <= n; ++j) sum += s.Vertex[j][i];
            centroid[i] = sum / static_cast<double>(n);
        }
        for (size_t i = 0; i < n; ++i)
            trial[i] = (1 + kReflect) * centroid[i] - kReflect * s.Vertex[high][i];
        const double vReflect = Finite(f(trial));
        ++result.Evaluations;
        if (vReflect < vLow) {
            std::vector<double> reflected = trial;
            for (size_t i = 0; i < n; ++i)
                trial[i] = kExpand * reflected[i] + (1 - kExpand) * centroid[i];
            const double vExpand = Finite(f(trial));
            ++result.Evaluations;
            if (vExpand < vReflect) {
                s.Vertex[high] = trial;
                s.Value[high] = vExpand;
            } else {
                s.Vertex[high] = reflected;
                s.Value[high] = vReflect;
            }
            continue;
        }
        if (vReflect < vHigh) {
            s.Vertex[high] = trial;
            s.Value[high] = vReflect;
        }
        for (size_t i = 0; i < n; ++i)
            trial[i] = (1 - kContract) * s.Vertex[high][i] + kContract * centroid[i];
        const double vContract = Finite(f(trial));
        ++result.Evaluations;
        if (vContract < s.Value[high]) {
            s.Vertex[high] = trial;
            s.Value[high] = vContract;
        } else if (vReflect >= vHigh) {
            // Shrink towards the best vertex; a simplex that no longer shrinks
            // cannot make progress.
            double size = 0;
            for (size_t j = 0; j <= n; ++j) {
                if (j == low) continue;
                for (size_t i = 0; i < n; ++i) {
                    s.Vertex[j][i] =
                        kContract * (s.Vertex[j][i] - s.Vertex[low][i]) + s.Vertex[low][i];
                    size += std::fabs(s.Vertex[j][i] - s.Vertex[low][i]);
                }
            }
            if (size >= oldSize) break;
            oldSize = size;
            evaluateAll = true;
        }
    }
    result.Point = s.Vertex[low];
    result.Value = s.Value[low];
    return result;
}

}  // namespace qv
