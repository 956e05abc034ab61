#pragma once

// A variable of numbers written as a list, a NaN standing for a null.

#include <cmath>
#include <vector>

#include "stat/variable.h"

namespace qv {

inline TVariable VariableOf(const std::vector<double>& values) {
    TVariable v;
    for (const double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

}  // namespace qv
