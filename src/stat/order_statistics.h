#pragma once

// The values at given ranks of a variable's sorted numbers (rank 0 the
// smallest; nulls and texts left out), found by selection instead of a sort.
//
// A long variable's numbers are counted into buckets of equal width between
// the smallest and the largest; only the few buckets that hold a wanted rank
// are gathered and searched. Otherwise (short variables, numbers that are not
// all finite, or a zero wanted among zeros of both signs, which compare equal
// but read apart) the ranks are selected in turn on a copy, each between the
// ranks found before. Either way the values are those of a sort, bit for bit.

#include <span>
#include <vector>

namespace qv {

class TVariable;

// The value at each of `ranks` (each below the count of numbers), in their
// order; `min` and `max` are the smallest and the largest number.
std::vector<double> SelectRanks(const TVariable& v, std::span<const int> ranks, double min,
                                double max);

}  // namespace qv
