#include "stat/order_statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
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

// The buckets: their width is (max − min) / count, and the bucket of a number
// never decreases with the number (a rounded difference and product keep the
// order), so every number of a bucket lies between those of the buckets around it.
class TBuckets {
  public:
    TBuckets(double min, double count, double range)
        : fMin(min), fScale(range > 0 ? count / range : 0), fLast(count - 1) {}
    bool Valid() const { return std::isfinite(fScale); }
    // The bucket of a number (not NaN) from min on.
    size_t Of(double x) const {
        return static_cast<size_t>(
            static_cast<int>(std::min(std::max((x - fMin) * fScale, 0.0), fLast)));
    }

  private:
    double fMin, fScale, fLast;
};

bool HoldsNaN(const TVariable& v) {
    bool nan = false;
    for (const double x : v.Numbers()) nan |= std::isnan(x);  // a null's or text's slot holds 0
    return nan;
}

bool HoldsZerosOfBothSigns(const std::vector<double>& values) {
    bool positive = false, negative = false;
    for (const double x : values)
        if (x == 0) (std::signbit(x) ? negative : positive) = true;
    return positive && negative;
}

std::optional<std::vector<double>> SelectByBuckets(const TVariable& v, std::span<const int> ranks,
                                                   double min, double max) {
    const double range = max - min;
    if (v.Count() < kMinBucketed || !std::isfinite(range) || HoldsNaN(v)) return std::nullopt;
    const size_t count = static_cast<size_t>(std::min(v.Count() / kPerBucket, kMaxBuckets));
    const TBuckets buckets(min, static_cast<double>(count), range);
    if (!buckets.Valid()) return std::nullopt;

    std::vector<int> sizes(count);
    v.ForEachNumber([&](double x) { ++sizes[buckets.Of(x)]; });
    size_t total = 0;
    for (const int size : sizes) total += static_cast<size_t>(size);
    CheckRanks(ranks, total);

    // The bucket of each rank and its place there; the buckets to gather.
    std::vector<int> slotOf(count, -1);
    std::vector<size_t> rankBucket;
    std::vector<int> place;
    std::vector<std::vector<double>> gathered;
    for (const int k : ranks) {
        size_t b = 0;
        int before = 0;
        while (before + sizes[b] <= k) before += sizes[b++];
        rankBucket.push_back(b);
        place.push_back(k - before);
        if (slotOf[b] < 0) {
            slotOf[b] = static_cast<int>(gathered.size());
            gathered.emplace_back().reserve(static_cast<size_t>(sizes[b]));
        }
    }
    v.ForEachNumber([&](double x) {
        const int slot = slotOf[buckets.Of(x)];
        if (slot >= 0) gathered[static_cast<size_t>(slot)].push_back(x);
    });

    std::vector<double> out;
    out.reserve(ranks.size());
    for (size_t r = 0; r < ranks.size(); ++r) {
        std::vector<double>& values = gathered[static_cast<size_t>(slotOf[rankBucket[r]])];
        const auto at = values.begin() + place[r];
        std::nth_element(values.begin(), at, values.end());
        // Which zero a selection gives depends on its way: left to the copy's.
        if (*at == 0 && HoldsZerosOfBothSigns(values)) return std::nullopt;
        out.push_back(*at);
    }
    return out;
}

}  // namespace

std::vector<double> SelectRanks(const TVariable& v, std::span<const int> ranks, double min,
                                double max) {
    if (std::optional<std::vector<double>> out = SelectByBuckets(v, ranks, min, max))
        return std::move(*out);
    return SelectInPlace(v, ranks);
}

}  // namespace qv
