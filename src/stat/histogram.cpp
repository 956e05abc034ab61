#include "stat/histogram.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "base/message_sink.h"
#include "base/number_text.h"

namespace qv {
namespace {

// A number as people write it: "0.5", "-12.25", "3" (15 significant digits).
std::string PlainNumberText(double x) {
    std::string text = FormatFixed(x, 15);
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// The values of one class: its index, how many, and the smallest of them.
struct TClassCount {
    long long index = 0;
    int count = 0;
    double smallest = 0;
};

}  // namespace

int THistogram::ClassCountFor(int n) {
    if (n < 1) return 0;
    const double k = n < 30 ? std::ceil(std::sqrt(static_cast<double>(n)))
                            : std::ceil(std::log(static_cast<double>(n)) + 1);
    int count = static_cast<int>(k);
    if (count % 2 == 0) ++count;
    return count;
}

bool THistogram::Calc() {
    if (!fValues) return false;
    if (fValues->Count() == 0 || fValues->GetNotNullCount() == 0) return false;
    const Value min = fValues->GetMin(), max = fValues->GetMax();
    if (!min.IsNumber() || !max.IsNumber()) return false;  // present values, but no number

    // The class count: the caller's, or derived afresh from this serie's size.
    long long k = 0;
    if (fClassCount.IsUnset()) {
        k = ClassCountFor(fValues->Count());
    } else {
        if (!fClassCount.IsNumber()) return false;
        const double chosen = fClassCount.AsNumber();
        if (!(chosen >= 1) || chosen != std::floor(chosen) || chosen > 1e9) return false;
        k = static_cast<long long>(chosen);
    }
    if (k < 1) return false;

    // Class j runs from lo(j) = min + j·h up to lo(j+1); the last one up to the
    // maximum, which it includes. Computing every bound the same way leaves no
    // gap between two classes.
    const double lo0 = min.AsNumber(), hiLast = max.AsNumber();
    const double h = (hiLast - lo0) / static_cast<double>(k);
    const auto lo = [&](long long j) { return lo0 + static_cast<double>(j) * h; };
    // The last class j with lo(j) ≤ v (the bounds never decrease with j).
    const auto classOf = [&](double v) {
        long long first = 0, last = k - 1;
        while (first < last) {
            const long long mid = first + (last - first + 1) / 2;
            if (lo(mid) <= v)
                first = mid;
            else
                last = mid - 1;
        }
        return first;
    };
    // Only the classes that receive values are kept: a long serie has few.
    std::vector<TClassCount> counts;
    std::unordered_map<long long, size_t> where;  // a class index's place in counts
    for (int i = 0; i < fValues->Count(); ++i) {
        if (!fValues->IsNumberAt(i)) continue;
        const double v = fValues->GetNumber(i);
        if (!(v >= lo0 && v <= hiLast)) {
            fMessages.ShowError(PlainNumberText(v));
            return false;
        }
        const long long j = classOf(v);
        const auto [at, added] = where.try_emplace(j, counts.size());
        if (added) counts.push_back({j, 0, v});
        TClassCount& c = counts[at->second];
        ++c.count;
        c.smallest = std::min(c.smallest, v);
    }
    // In the order of their smallest values, as a walk up the sorted values meets them.
    std::stable_sort(counts.begin(), counts.end(), [](const TClassCount& a, const TClassCount& b) {
        return a.smallest < b.smallest;
    });
    fClasses.Clear();
    for (const TClassCount& c : counts)
        fClasses.AddToClass(lo(c.index), c.index < k - 1 ? lo(c.index + 1) : hiLast, c.count);
    fUsedClassCount = static_cast<int>(k);
    return true;
}

}  // namespace qv
