#pragma once

// A variable's items as plain numbers, and plain numbers back as a variable,
// for the loops that run over many items at once.

#include <span>
#include <vector>

#include "stat/variable.h"

namespace qv {

// The items read as TVariable::GetValueOrZero reads them (a null as 0, a text
// converted): the numbers come straight from the variable's columns, only a
// text takes the slow read.
// The items first … first + count − 1 into out[0 … count − 1].
void CopyNumbersOrZero(const TVariable& v, int first, int count, double* out);

// All the items.
std::vector<double> NumbersOrZero(const TVariable& v);

// All the items: v's own numbers when every item is a number, else a copy
// made in `storage`. Valid while v and storage are unchanged.
std::span<const double> NumbersOrZero(const TVariable& v, std::vector<double>& storage);

// For series computed as plain numbers, where a result that is not a finite
// number (a null operand carried as NaN, a division by 0) stands for a null.
// The numbers of `v`, a NaN for each null or text.
std::vector<double> NumbersNaNForNull(const TVariable& v);

// A variable of these numbers, each that is not finite made a null; held
// without a copy when all are finite.
TVariable FiniteOrNullVariable(std::vector<double> numbers);

}  // namespace qv
