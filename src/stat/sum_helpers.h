#pragma once

// Cross sums of two variables of equal length. Each is 0 when either variable
// is empty, their counts differ, or the sum is not a finite number.

namespace qv {

class TVariable;

class TSumHelpers {
  public:
    // Σ x_i·y_i, nulls read as 0.
    static double GetSumXY(const TVariable& x, const TVariable& y);
    // Σ x_i^p·y_i for an integer power p (x^0 = 1), nulls read as 0.
    static double GetSumXPowerY(const TVariable& x, const TVariable& y, int p);
    // Σ x_i·ln y_i over the y_i > 0 (a null x read as 0).
    static double GetSumXLnY(const TVariable& x, const TVariable& y);
    // Σ ln x_i·ln y_i over the indexes where both are > 0.
    static double GetSumLnXLnY(const TVariable& x, const TVariable& y);
};

}  // namespace qv
