/*
 * Converts between a variable's items and plain double arrays: reads go through its number and
 * kind columns, with a per-item check only when a kinds column is present, and writes turn numbers
 * that are not finite into nulls.
 */
#include "stat/plain_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

void CopyNumbersOrZero(const TVariable& v, int first, int count, double* out) {
    const double* numbers = v.Numbers().data() + first;
    const std::span<const Value::Kind> kinds = v.Kinds();
    // An empty kinds column is taken as all numbers, so the block is copied as is.
    if (kinds.empty()) {
        std::copy_n(numbers, count, out);
        return;
    }
    const Value::Kind* kind = kinds.data() + first;
    for (int i = 0; i < count; ++i) {
        // Numbers are copied and nulls become 0 directly; any other kind takes the slow read at
        // its index in the variable, first + i.
        if (kind[i] == Value::Kind::Number)
            out[i] = numbers[i];
        else if (kind[i] == Value::Kind::Null)
            out[i] = 0.0;
        else
            out[i] = v.GetValueOrZero(first + i);
    }
}

std::vector<double> NumbersOrZero(const TVariable& v) {
    std::vector<double> out(static_cast<size_t>(v.Count()));
    CopyNumbersOrZero(v, 0, v.Count(), out.data());
    return out;
}

std::span<const double> NumbersOrZero(const TVariable& v, std::vector<double>& storage) {
    if (v.Kinds().empty()) return v.Numbers();
    storage = NumbersOrZero(v);
    return storage;
}

std::vector<double> NumbersNaNForNull(const TVariable& v) {
    const std::span<const double> numbers = v.Numbers();
    std::vector<double> out(numbers.begin(), numbers.end());
    // Only as many items as there are kinds are checked; with no kinds column every number is
    // kept.
    const std::span<const Value::Kind> kinds = v.Kinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != Value::Kind::Number) out[i] = std::numeric_limits<double>::quiet_NaN();
    return out;
}

TVariable FiniteOrNullVariable(std::vector<double> numbers) {
    if (std::all_of(numbers.begin(), numbers.end(), [](double x) { return std::isfinite(x); }))
        return TVariable::OfNumbers(std::move(numbers));
    TVariable v;
    v.Reserve(static_cast<int>(numbers.size()));
    for (const double x : numbers) v.Add(std::isfinite(x) ? Value(x) : kNull);
    return v;
}

}  // namespace qv
