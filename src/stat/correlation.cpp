#include "stat/correlation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "stat/plain_numbers.h"
#include "stat/variable.h"

namespace qv {

std::string TSampleCorrelation::GetDependenceText() const {
    const double r = std::fabs(R);
    if (r == 0) return "No dependence";
    if (r <= 0.3) return "Low";
    if (r <= 0.5) return "Medium";
    if (r <= 0.7) return "High";
    if (r < 1) return "Very high";
    return "Fixed (functional)";
}

namespace {

// The values are read a block at a time, and each block is scaled and centred
// before its terms are summed: the divisions do not wait on the sums and run
// as vector operations.
constexpr int kBlock = 256;

struct TScan {
    double largest = 0;  // the largest |value| (nulls read as 0); 1 when every value is 0
    bool equal = true;   // whether the present values are all equal
};

TScan Scan(const TVariable& v) {
    TScan scan;
    const std::span<const Value::Kind> kinds = v.Kinds();
    bool seen = false;
    double first = 0;
    double block[kBlock];
    for (int start = 0; start < v.Count(); start += kBlock) {
        const int count = std::min(kBlock, v.Count() - start);
        CopyNumbersOrZero(v, start, count, block);
        for (int i = 0; i < count; ++i) scan.largest = std::max(scan.largest, std::fabs(block[i]));
        for (int i = 0; i < count && scan.equal; ++i) {
            if (!kinds.empty() && kinds[size_t(start + i)] == Value::Kind::Null) continue;
            if (!seen) {
                first = block[i];
                seen = true;
            } else if (block[i] != first) {
                scan.equal = false;
            }
        }
    }
    if (!(scan.largest > 0 && std::isfinite(scan.largest))) scan.largest = 1.0;
    return scan;
}

// The items start … start + count − 1 of v, or 0, divided by `scale`, less `mean`.
void CentredBlock(const TVariable& v, int start, int count, double scale, double mean,
                  double* out) {
    CopyNumbersOrZero(v, start, count, out);
    for (int i = 0; i < count; ++i) out[i] = out[i] / scale - mean;
}

}  // namespace

TSampleCorrelation TCorrelationCalc::CalcCorrelation(const TVariable& x, const TVariable& y) {
    TSampleCorrelation result;
    const int n = x.Count();
    if (n == 0 || n != y.Count()) return result;

    // Σx'² − n·x̄² = Σ(x' − x̄)² − 2(n − p)·x̄² and
    // Σx'y' − n·x̄·ȳ = Σ(x' − x̄)(y' − ȳ) + x̄·ȳ·(px + py − 2n), with x' the value or 0
    // and p the number of present values. R does not change when x or y is
    // scaled, so both are divided by their largest magnitude first: squares of
    // very small or very large values neither vanish nor overflow.
    const TScan scanX = Scan(x), scanY = Scan(y);
    const double sx = scanX.largest, sy = scanY.largest;
    const double mx = x.GetMean() / sx, my = y.GetMean() / sy;
    const double px = x.GetNotNullCount(), py = y.GetNotNullCount();
    double sxx = 0, syy = 0, sxy = 0;
    double dx[kBlock], dy[kBlock];
    for (int start = 0; start < n; start += kBlock) {
        const int count = std::min(kBlock, n - start);
        CentredBlock(x, start, count, sx, mx, dx);
        CentredBlock(y, start, count, sy, my, dy);
        for (int i = 0; i < count; ++i) {
            sxx += dx[i] * dx[i];
            syy += dy[i] * dy[i];
            sxy += dx[i] * dy[i];
        }
    }
    const double vx = scanX.equal ? 0.0 : sxx - 2 * (n - px) * mx * mx;
    const double vy = scanY.equal ? 0.0 : syy - 2 * (n - py) * my * my;
    const double cxy = sxy + mx * my * (px + py - 2.0 * n);
    const double q = std::sqrt(std::max(vx, 0.0)) * std::sqrt(std::max(vy, 0.0));
    const double r = q != 0 ? cxy / q : 0.0;
    if (!std::isfinite(r)) return result;
    result.R = std::clamp(r, -1.0, 1.0);
    result.Calculated = true;
    return result;
}

}  // namespace qv
