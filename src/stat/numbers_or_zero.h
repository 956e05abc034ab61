#pragma once

// A variable's items read as TVariable::GetValueOrZero reads them (a null as
// 0, a text converted), many at a time: the numbers come straight from the
// variable's columns, only a text takes the slow read.

#include <span>
#include <vector>

namespace qv {

class TVariable;

// The items first … first + count − 1 into out[0 … count − 1].
void CopyNumbersOrZero(const TVariable& v, int first, int count, double* out);

// All the items.
std::vector<double> NumbersOrZero(const TVariable& v);

// All the items: v's own numbers when every item is a number, else a copy
// made in `storage`. Valid while v and storage are unchanged.
std::span<const double> NumbersOrZero(const TVariable& v, std::vector<double>& storage);

}  // namespace qv
