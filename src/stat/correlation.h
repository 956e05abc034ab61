#pragma once

// Pearson's correlation coefficient of two variables and its verbal grade.

#include <string>

namespace qv {

class TVariable;

struct TSampleCorrelation {
    bool Calculated = false;
    double R = 0;

    // "No dependence", "Low", "Medium", "High", "Very high" or "Fixed (functional)"
    // by |R| (0; up to 0.3; 0.5; 0.7; below 1; 1).
    std::string GetDependenceText() const;
};

class TCorrelationCalc {
  public:
    // Not calculated when either variable is empty or their counts differ.
    // With n = Count (nulls included), x̄ and ȳ the means of the present values
    // and nulls read as 0 in the sums:
    // R = (Σxy − n·x̄·ȳ) / (√(Σx² − n·x̄²)·√(Σy² − n·ȳ²)), 0 when the denominator is 0.
    // The sums are taken about the means so that nearly constant data keep
    // their digits; the variance terms are held at 0 or above and |R| at 1 or below.
    static TSampleCorrelation CalcCorrelation(const TVariable& x, const TVariable& y);
};

}  // namespace qv
