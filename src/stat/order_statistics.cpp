/*
 * Finds the values at given ranks, trying bucket selection first. The constructor sets equal-width
 * buckets; Count tallies each number; Choose maps each rank to its bucket and reserves one run per
 * needed bucket; Gather fills those runs; Values runs nth_element inside each run. If buckets are
 * unusable, a NaN is present, or a wanted zero sits among zeros of both signs, it falls back to
 * SelectInPlace on a full copy.
 */
#include "stat/order_statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "base/errors.h"
#include "stat/variable.h"

namespace qv {
namespace {

// Below this many items a selection on a copy costs no more than the buckets.
constexpr int kMinBucketed = 1024;
// Numbers per bucket, on average, and the most buckets.
constexpr int kPerBucket = 16;
constexpr int kMaxBuckets = 1 << 16;

void CheckRanks(std::span<const int> ranks, size_t count) {
    for (const int k : ranks)
        if (k < 0 || static_cast<size_t>(k) >= count) throw EListIndexError(k);
}

// Each rank selected in turn on a copy of the numbers: each value found
// stays in its place with the smaller ones before it, so a later rank is
// selected only between the two found ranks around it.
std::vector<double> SelectInPlace(const TVariable& v, std::span<const int> ranks) {
    std::vector<double> values;
    values.reserve(static_cast<size_t>(v.GetNotNullCount()));
    v.ForEachNumber([&](double x) { values.push_back(x); });
    CheckRanks(ranks, values.size());
    std::set<int> found;
    std::vector<double> out;
    out.reserve(ranks.size());
    for (const int k : ranks) {
        // Every value between found ranks k1 < k < k2 lies in [k1 + 1, k2), so nth_element works
        // only on that span. Example: found {10, 50} and k = 30 select within [11, 50). A repeated
        // rank skips the selection.
        const auto above = found.lower_bound(k);
        if (above == found.end() || *above != k) {
            const int from = above == found.begin() ? 0 : *std::prev(above) + 1;
            const int to = above == found.end() ? static_cast<int>(values.size()) : *above;
            std::nth_element(values.begin() + from, values.begin() + k, values.begin() + to);
            found.insert(k);
        }
        out.push_back(values[static_cast<size_t>(k)]);
    }
    return out;
}

bool HoldsNaN(const TVariable& v) {
    bool nan = false;
    for (const double x : v.Numbers()) nan |= std::isnan(x);  // a null's or text's slot holds 0
    return nan;
}

template <class It>
bool HoldsZerosOfBothSigns(It first, It last) {
    bool positive = false, negative = false;
    for (It x = first; x != last; ++x)
        if (*x == 0) (std::signbit(*x) ? negative : positive) = true;
    return positive && negative;
}

}  // namespace

TBucketSelection::TBucketSelection(int items, double min, double max) {
    const double range = max - min;
    // Under 1024 items, or with a range that is not finite, the selection stays unusable. Example:
    // 100000 items give min(6250, 65536) = 6250 buckets.
    if (items < kMinBucketed || !std::isfinite(range)) return;
    const int count = std::min(items / kPerBucket, kMaxBuckets);
    fMin = min;
    // A zero range, where all numbers are equal, gives a scale of 0, which puts every number into
    // bucket 0.
    fScale = range > 0 ? count / range : 0;
    fLast = count - 1;
    if (!std::isfinite(fScale)) return;
    fUsable = true;
    fSizes.assign(static_cast<size_t>(count), 0);
}

void TBucketSelection::Choose(std::span<const int> ranks) {
    size_t total = 0;
    for (const int size : fSizes) total += static_cast<size_t>(size);
    CheckRanks(ranks, total);
    fSlotOf.assign(fSizes.size(), -1);
    size_t gathered = 0;
    for (const int k : ranks) {
        size_t b = 0;
        int before = 0;
        while (before + fSizes[b] <= k) before += fSizes[b++];
        fRankBucket.push_back(b);
        fPlace.push_back(k - before);
        if (fSlotOf[b] < 0) {
            fSlotOf[b] = static_cast<int>(fFirst.size());
            fFirst.push_back(gathered);
            gathered += static_cast<size_t>(fSizes[b]);
        }
    }
    // Each run's fill point starts at the run's beginning. Gather needs the same numbers the
    // counting pass saw, or the runs overflow or stay short.
    fNext = fFirst;
    fGathered.resize(gathered);
}

std::optional<std::vector<double>> TBucketSelection::Values() {
    std::vector<double> out;
    out.reserve(fPlace.size());
    for (size_t r = 0; r < fPlace.size(); ++r) {
        const size_t slot = static_cast<size_t>(fSlotOf[fRankBucket[r]]);
        const auto first = fGathered.begin() + static_cast<std::ptrdiff_t>(fFirst[slot]);
        const auto last = fGathered.begin() + static_cast<std::ptrdiff_t>(fNext[slot]);
        const auto at = first + fPlace[r];
        // nth_element only reorders within the run, so several ranks in one bucket may each select
        // there in turn.
        std::nth_element(first, at, last);
        if (*at == 0 && HoldsZerosOfBothSigns(first, last)) return std::nullopt;
        out.push_back(*at);
    }
    return out;
}

std::vector<double> SelectRanks(const TVariable& v, std::span<const int> ranks, double min,
                                double max) {
    TBucketSelection buckets(v.Count(), min, max);
    if (buckets.Usable() && !HoldsNaN(v)) {
        v.ForEachNumber([&](double x) { buckets.Count(x); });
        buckets.Choose(ranks);
        v.ForEachNumber([&](double x) { buckets.Gather(x); });
        // A nullopt from the bucket selection falls through to SelectInPlace, which repeats the
        // work on a copy.
        if (std::optional<std::vector<double>> out = buckets.Values()) return std::move(*out);
    }
    return SelectInPlace(v, ranks);
}

}  // namespace qv
