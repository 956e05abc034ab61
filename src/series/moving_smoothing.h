#pragma once

#include "stat/variable.h"

namespace qv {

class TTimeSerie;

// The moving-average and median charts of the original data, in this order:
// "Simple moving averages" of lengths 3, 5, 7, 9, 11 (orders = lengths) and
// of length 12 (order 13); "Centered moving averages" of lengths 4, 6, 8, 10,
// 12 (orders = lengths) and of length 12 (order 13); "Median smoothing" of
// lengths 3, 5, 7, 9 (orders 10, 20, 30, 40). Each successful chart also
// holds a copy of the original data; a length the data cannot take shows
// "Calc problem.". Nothing on an empty root or one without original data.
void CalcMovingSmoothing(TTimeSerie& root);

// The moving average of length m centred on each value: h = (m − 1)/2 for an
// odd m, m/2 for an even one; h nulls at each end. An odd m averages the
// present values of the window over m; an even m weights the window 1, 2, …,
// 2, 1 over 4h, a null counting as 0. False (nothing written) when m < 1 or
// m ≥ the number of values.
bool CalcMovingAverage(const TVariable& y, int m, TVariable& out);

// The running median of an odd length m: the first and last h = (m − 1)/2
// values kept, every other one replaced by the median of the m values centred
// on it (a null counting as 0). False (nothing written) for an even or
// non-positive m or fewer values than m.
bool CalcMedianSmoothing(const TVariable& y, int m, TVariable& out);

}  // namespace qv
