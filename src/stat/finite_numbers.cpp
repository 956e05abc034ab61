/*
 * Converts between a variable's items and a plain vector of doubles. On the way out each
 * non-number item becomes NaN, and on the way back each non-finite number becomes a null.
 */
#include "stat/finite_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

std::vector<double> NumbersNaNForNull(const TVariable& v) {
    const std::span<const double> numbers = v.Numbers();
    std::vector<double> out(numbers.begin(), numbers.end());
    const std::span<const Value::Kind> kinds = v.Kinds();
    // When Kinds is empty the loop does nothing and every number is kept as it is.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] != Value::Kind::Number) out[i] = std::numeric_limits<double>::quiet_NaN();
    return out;
}

TVariable FiniteOrNullVariable(std::vector<double> numbers) {
    // Example: {1, inf, 2} fails this test, so the item-by-item path below builds 1, null, 2.
    if (std::all_of(numbers.begin(), numbers.end(), [](double x) { return std::isfinite(x); }))
        return TVariable::OfNumbers(std::move(numbers));
    TVariable v;
    v.Reserve(static_cast<int>(numbers.size()));
    for (const double x : numbers) v.Add(std::isfinite(x) ? Value(x) : kNull);
    return v;
}

}  // namespace qv
