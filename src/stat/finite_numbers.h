#pragma once

// Series computed as plain numbers, where a result that is not a finite
// number (a null operand carried as NaN, a division by 0) stands for a null.

#include <span>
#include <vector>

#include "stat/variable.h"

namespace qv {

// The numbers of `v`, a NaN for each null or text.
std::vector<double> NumbersNaNForNull(const TVariable& v);

// A variable of these numbers, each that is not finite made a null; held
// without a copy when all are finite.
TVariable FiniteOrNullVariable(std::vector<double> numbers);

}  // namespace qv
