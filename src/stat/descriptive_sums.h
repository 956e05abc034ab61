#pragma once

// The counts and sums behind the descriptive statistics of a variable, found
// in three passes over its numbers instead of one pass per statistic. Every
// sum adds the same terms in the same order as the TVariable function of the
// same meaning, so each result is that function's to the last bit. The values
// at chosen ranks of the sorted numbers (median, quartiles) are selected in
// the same passes.

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class TVariable;

struct TDescriptiveSums {
    int notNull = 0;  // numbers and texts, as GetNotNullCount
    int numbers = 0;
    // Of the numbers: the texts, which TVariable's counts of signs cannot
    // convert, are left out.
    int notZero = 0, positive = 0, negative = 0;
    double sum = 0;
    double mean = 0;  // as GetMean: 0 without items
    std::optional<double> min, max;
    double squaredDeviations = 0;  // Σ (y − mean)²
    double absDeviations = 0;      // Σ |y − mean|
    double cubedDeviations = 0;    // Σ (y − mean)³
    // Σ ((y − mean) / σ)⁴ with σ the population standard deviation; 0 when σ is 0.
    double fourthStandardized = 0;
    // Σ (y_i−1 + y_i)·m_i / 2 and Σ m_i over the items i ≥ 1 where both values
    // and the weight m_i are numbers (with weights only).
    double chronologicalSum = 0, chronologicalWeight = 0;
    // The values at the ranks asked for, in their order (as SelectRanks).
    std::vector<double> rankValues;

    bool HasText() const { return notNull > numbers; }
    // As the TVariable functions of these names.
    double Variance() const;
    double UnbiasedVariance() const;
    double StdDev() const;
    double UnbiasedStdDev() const;
};

// The ranks of the sorted numbers whose values are wanted, for a count of numbers.
using TRanksOf = std::function<std::vector<int>(int numbers)>;

// The chronological sums need `weights`; without them they stay 0.
TDescriptiveSums DescriptiveSums(const TVariable& v, const TVariable* weights = nullptr,
                                 const TRanksOf& ranksOf = {});

}  // namespace qv
