/*
 * Counts and trims the value grids of smoothing parameters. GridValueCount finds how many values f
 * + k·d stay in [0, 1), and GridModelCount multiplies those counts for a family. LimitGridModels
 * searches for the highest common count that keeps that product within kMaxSmoothingModels, then
 * gives every parameter above it a step that yields that count. The products are kept at or below
 * kGridCountLimit, so they cannot overflow.
 */
#include "settings/smoothing_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/number_text.h"

namespace qv {

long long GridValueCount(double first, double step) {
    // The negated comparisons also reject NaN, because every comparison with NaN is false.
    if (!(step > 0) || !(first >= 0) || !(first < 1)) return 0;
    // Example: first 0.1 and step 0.2 give floor(0.89 / 0.2) = 4, so the values are 0.1, 0.3, 0.5,
    // 0.7 and 0.9, a count of 5.
    const double k = std::floor((1.0 - first - 0.01) / step);
    if (k < 0) return 0;
    if (k >= static_cast<double>(kGridCountLimit)) return kGridCountLimit;
    // Values beyond K can only leave [0, 1) through rounding; count those that stay.
    long long count = static_cast<long long>(k) + 1;
    while (count > 0 && !(GridValue(first, step, count - 1) < 1)) --count;
    return count;
}

long long GridValueCount(const TGridParameter& parameter) {
    return GridValueCount(parameter.first, parameter.step);
}

double GridValue(double first, double step, long long k) {
    return first + static_cast<double>(k) * step;
}

long long GridModelCount(std::span<const TGridParameter> parameters) {
    long long product = 1;
    for (const TGridParameter& p : parameters) {
        const long long count = GridValueCount(p);
        if (count == 0) return 0;
        // The product only becomes product·count when product ≤ kGridCountLimit / count, so it
        // never passes the limit.
        product = product > kGridCountLimit / count ? kGridCountLimit : product * count;
    }
    return product;
}

std::string TooManyModelsText(long long count) {
    return "Too many models (" + FormatInt(count) + "), at most " + FormatInt(kMaxSmoothingModels) +
           " are allowed.";
}

namespace {

// The product of the counts, each cut at `level`.
long long CappedProduct(const std::vector<long long>& counts, long long level) {
    long long product = 1;
    for (long long count : counts) {
        const long long c = std::min(count, level);
        // Every count here is at least 1, because LimitGridModels returns before this point on a
        // zero count, and level is at least 1, so c is never 0.
        product = product > kGridCountLimit / c ? kGridCountLimit : product * c;
    }
    return product;
}

// The step closest to the one given that makes exactly `target` values, or
// fewer when rounding leaves no such step.
double StepForCount(double first, long long target) {
    const double span = 1.0 - first - 0.01;
    // target is at least 2 here, so this gives the step whose last value falls near 0.99. The
    // first loop below widens the step by one ulp at a time until the count is no more than
    // target. The second loop narrows it while the count stays within target, which yields the
    // smallest such step.
    double step = span / static_cast<double>(target - 1);
    for (int i = 0; i < 64 && GridValueCount(first, step) > target; ++i)
        step = std::nextafter(step, 1.0);
    for (int i = 0; i < 64; ++i) {
        const double smaller = std::nextafter(step, 0.0);
        if (GridValueCount(first, smaller) > target) break;
        step = smaller;
    }
    return step;
}

}  // namespace

bool LimitGridModels(std::span<TGridParameter> parameters) {
    if (GridModelCount(parameters) <= kMaxSmoothingModels) return false;
    std::vector<long long> counts;
    for (const TGridParameter& p : parameters) counts.push_back(GridValueCount(p));

    // The highest common level that brings the product within the limit.
    long long low = 1;
    long long high = kMaxSmoothingModels;
    while (low < high) {
        // mid rounds up, so low = mid always moves forward and the search ends. Example: counts 99
        // and 20 (product 1980) give the level 50, because 50·20 = 1000; the first parameter is
        // cut to 50 values and the second keeps its 20.
        const long long mid = (low + high + 1) / 2;
        if (CappedProduct(counts, mid) <= kMaxSmoothingModels)
            low = mid;
        else
            high = mid - 1;
    }
    bool changed = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] <= low) continue;
        TGridParameter& p = parameters[i];
        // A step of 1.0 leaves only the first value, since first + 1 ≥ 1.
        p.step = low > 1 ? StepForCount(p.first, low) : 1.0;
        changed = true;
    }
    return changed;
}

}  // namespace qv
