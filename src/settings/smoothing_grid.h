#pragma once

// The parameter grids of the exponential smoothing families. One parameter
// with first value f and step d takes the values f + k·d for
// k = 0 … K, K = floor((1 - f - 0.01) / d), stopping at the first value below
// 0 or not below 1; a family with several parameters makes one model per
// combination. A family may make at most kMaxSmoothingModels models.

#include <span>
#include <string>

namespace qv {

inline constexpr long long kMaxSmoothingModels = 1000;

struct TGridParameter {
    double first = 0;
    double step = 0;
};

// The number of values of one parameter (0 for an empty grid, also for a step
// of 0); very large counts saturate at kGridCountLimit.
inline constexpr long long kGridCountLimit = 1'000'000'000'000LL;
long long GridValueCount(double first, double step);
long long GridValueCount(const TGridParameter& parameter);

// The k-th value of a parameter.
double GridValue(double first, double step, long long k);

// The number of models of a family (the product of its parameters' counts,
// saturating at kGridCountLimit).
long long GridModelCount(std::span<const TGridParameter> parameters);

// "Too many models (N), at most 1000 are allowed."
std::string TooManyModelsText(long long count);

// Widens the steps of a family whose grid makes more than kMaxSmoothingModels
// models so that it makes at most that many: the parameters with the most
// values are cut down to a common count, the others keep their step. First
// values must lie in 0 … 0.99 and steps be greater than 0. Returns true when a
// step was changed.
bool LimitGridModels(std::span<TGridParameter> parameters);

}  // namespace qv
