#pragma once

// The Shapiro–Wilk W of a larger sample by Royston's approximation (1992,
// algorithm AS R94): the coefficients from normal order-statistic scores with
// polynomial corrections for the two extreme ones, and the p-value from a
// normal approximation of ln(1 − W). Valid for 3 ≤ n ≤ 5000.

#include <optional>
#include <vector>

namespace qv {

struct TRoystonW {
    double W = 0;
    double PValue = 0;
};

// x sorted ascending. None outside 3 … 5000 values or with a zero range.
std::optional<TRoystonW> ShapiroWilkRoyston(const std::vector<double>& sorted);

}  // namespace qv
