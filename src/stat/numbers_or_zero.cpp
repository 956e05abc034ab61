/*
 * Reads a variable's items as doubles in bulk. With no kinds array every item is a number, so the
 * numbers column is copied, or shared by the span overload. Otherwise, numbers and nulls are
 * decided from the kind array, and only other kinds go through GetValueOrZero.
 */
#include "stat/numbers_or_zero.h"

#include <algorithm>
#include <span>

#include "stat/variable.h"

namespace qv {

void CopyNumbersOrZero(const TVariable& v, int first, int count, double* out) {
    const double* numbers = v.Numbers().data() + first;
    const std::span<const Value::Kind> kinds = v.Kinds();
    // An empty kinds span means every item is a number, so a straight copy of the column is
    // enough.
    if (kinds.empty()) {
        std::copy_n(numbers, count, out);
        return;
    }
    const Value::Kind* kind = kinds.data() + first;
    for (int i = 0; i < count; ++i) {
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
    // When no kinds are held, the span points into v itself and storage is left untouched.
    if (v.Kinds().empty()) return v.Numbers();
    storage = NumbersOrZero(v);
    return storage;
}

}  // namespace qv
