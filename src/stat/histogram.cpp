#include "stat/histogram.h"

#include <cmath>

namespace qv {

int THistogram::ClassCountFor(int n) {
    if (n < 1) return 0;
    const double k = n < 30 ? std::ceil(std::sqrt(static_cast<double>(n)))
                            : std::ceil(std::log(static_cast<double>(n)) + 1);
    int count = static_cast<int>(k);
    if (count % 2 == 0) ++count;
    return count;
}

bool THistogram::Calc() {
    if (!fValues || !fFrequencies) return false;
    if (fValues->Count() == 0 || fValues->GetNotNullCount() == 0 || fFrequencies->Count() == 0)
        return false;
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

    fFrequencies->ResetClasses();
    fFrequencies->SortByValue();

    // Class j runs from lo(j) = min + j·h up to lo(j+1); the last one up to the
    // maximum, which it includes. Computing every bound the same way leaves no
    // gap between two classes.
    const double lo0 = min.AsNumber(), hiLast = max.AsNumber();
    const double h = (hiLast - lo0) / static_cast<double>(k);
    const auto lo = [&](long long j) { return lo0 + static_cast<double>(j) * h; };
    const int items = fFrequencies->Count();
    for (int i = 0; i < items; ++i) {
        const Value& value = (*fFrequencies)[i].Value;
        if (!value.IsNumber()) continue;
        const double v = value.AsNumber();
        if (!(v >= lo0)) continue;
        // The last class j with lo(j) ≤ v (the bounds never decrease with j).
        long long first = 0, last = k - 1;
        while (first < last) {
            const long long mid = first + (last - first + 1) / 2;
            if (lo(mid) <= v)
                first = mid;
            else
                last = mid - 1;
        }
        const long long j = first;
        if (j < k - 1) {
            fFrequencies->SetItemClass(i, lo(j), lo(j + 1));
        } else if (v < hiLast || i == items - 1) {
            fFrequencies->SetItemClass(i, lo(j), hiLast);
        }
    }
    if (!fFrequencies->CheckClasses(fMessages)) return false;

    fClasses.Clear();
    for (const TFrequency& item : fFrequencies->Items())
        fClasses.AddToClass(item.ClassFrom, item.ClassTo, item.Occurrences);
    fUsedClassCount = static_cast<int>(k);
    return true;
}

}  // namespace qv
