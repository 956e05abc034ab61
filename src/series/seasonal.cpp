/*
 * Builds and calculates seasonal models from a root's season numbers and original values.
 * BuildConstantSeasonal gives each point a seasonal index from season means over the overall mean.
 * BuildTrendSeasonal gives each point a detrended value, found from a trend serie by subtraction
 * or division. Both fill a TSeasonal's inputs (Period, SeasonIndexes, Values, PointIndexes, plus
 * TrendValues for the trend model) and then call Calculate. Calculate averages the point indexes
 * per season into factors and derives the adjusted, model and irregular vectors. When Calculate
 * fails, either builder returns null, so callers get a calculated model or none.
 */
#include "series/seasonal.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/message_sink.h"
#include "series/time_serie.h"
#include "stat/plain_numbers.h"

namespace qv {
namespace {

// A number, or null when it is not finite.
Value Finite(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

// a − b or a / b of two values: null when either is null or the result is
// not a finite number (a division by 0).
template <class Op>
Value Combine(const TVariable& a, const TVariable& b, int i, Op op) {
    // A point where either operand is not a number gives null before the operation runs.
    if (!a.IsNumberAt(i) || !b.IsNumberAt(i)) return kNull;
    return Finite(op(a.Numbers()[static_cast<size_t>(i)], b.Numbers()[static_cast<size_t>(i)]));
}

// The operations passed as Op. A division by 0 gives an infinity or NaN, which Finite turns into
// null.
const auto kMinus = [](double a, double b) { return a - b; };
const auto kDivide = [](double a, double b) { return a / b; };

// The season of each point as an index 0 … period − 1; nothing when one is not
// a whole number in 1 … period.
bool SeasonSlots(const TVariable& seasons, int period, std::vector<int>& slots) {
    // Slots are only valid when this returns true; on failure the vector may be partly written.
    // Example: with period 4, season 3 gives slot 2, while 0, 5 or 2.5 fail.
    slots.resize(static_cast<size_t>(seasons.Count()));
    for (int i = 0; i < seasons.Count(); ++i) {
        if (!seasons.IsNumberAt(i)) return false;
        const double v = seasons.Numbers()[static_cast<size_t>(i)];
        if (v != std::floor(v) || v < 1 || v > period) return false;
        slots[static_cast<size_t>(i)] = static_cast<int>(v) - 1;
    }
    return true;
}

bool HasSeasonPerPoint(const TTimeSerie& root) {
    // Only the counts are compared; SeasonSlots later checks the season numbers themselves.
    return root.SeasonIndexes->Count() == root.XValues->Count();
}

}  // namespace

bool TSeasonal::Calculate(IMessageSink& messages) {
    // The outputs are cleared first, so a failed call leaves them empty rather than holding
    // results of an earlier call.
    Factors.Clear();
    Adjusted.Clear();
    ModelValues.Clear();
    Random.Clear();
    const int n = PointIndexes.Count();
    if (Period < 1 || n == 0 || SeasonIndexes.Count() != n || Values.Count() != n) return false;
    std::vector<int> slot;
    if (!SeasonSlots(SeasonIndexes, Period, slot)) return false;

    // Season means of the present point indexes.
    std::vector<double> sum(static_cast<size_t>(Period), 0.0);
    std::vector<int> count(static_cast<size_t>(Period), 0);
    for (int i = 0; i < n; ++i) {
        if (!PointIndexes.IsNumberAt(i)) continue;
        sum[static_cast<size_t>(slot[static_cast<size_t>(i)])] +=
            PointIndexes.Numbers()[static_cast<size_t>(i)];
        ++count[static_cast<size_t>(slot[static_cast<size_t>(i)])];
    }
    std::vector<Value> factor(static_cast<size_t>(Period), kNull);
    double meanSum = 0;
    int seasonsWithMean = 0;
    for (size_t v = 0; v < factor.size(); ++v) {
        // A season with no present point index keeps its null factor and does not count toward the
        // scaling.
        if (count[v] == 0) continue;
        factor[v] = Finite(sum[v] / count[v]);
        if (factor[v].IsNull()) continue;
        meanSum += factor[v].AsNumber();
        ++seasonsWithMean;
    }
    if (ModelType != kAdditive) {
        // Scaled so that the factors average 1.
        const double scale = seasonsWithMean / meanSum;
        for (Value& f : factor)
            if (f.IsNumber()) f = std::isfinite(scale) ? Finite(scale * f.AsNumber()) : kNull;
    }
    bool anyFactor = false;
    for (const Value& f : factor) anyFactor = anyFactor || f.IsNumber();
    if (!anyFactor) {
        messages.ShowError(kSeasonalNoFactors);
        return false;
    }

    // Computed as numbers, a null carried as NaN: each result that is not a
    // finite number is a null, as when either operand is a null.
    const std::vector<double> y = NumbersNaNForNull(Values);
    std::vector<double> f(static_cast<size_t>(n)), adjusted(f.size());
    for (size_t i = 0; i < f.size(); ++i) {
        const Value& v = factor[static_cast<size_t>(slot[i])];
        f[i] = v.IsNumber() ? v.AsNumber() : std::numeric_limits<double>::quiet_NaN();
        // The constant model also divides here, since only kAdditive subtracts.
        adjusted[i] = IsAdditive() ? y[i] - f[i] : y[i] / f[i];
    }
    // The constant model has no trend values, so its ModelValues and Random stay empty.
    if (TrendValues.Count() == n) {
        const std::vector<double> trend = NumbersNaNForNull(TrendValues);
        std::vector<double> model(f.size()), random(f.size());
        for (size_t i = 0; i < f.size(); ++i) {
            if (IsAdditive()) {
                model[i] = trend[i] + f[i];
                const double detrended = y[i] - trend[i];
                // Additive example: y 10, trend 8, factor 1.5 gives model 9.5 and irregular 0.5. A
                // missing y or trend keeps the non-finite value, which becomes null.
                random[i] = std::isfinite(detrended) ? detrended - f[i] : detrended;
            } else {
                model[i] = trend[i] * f[i];
                // Multiplicative example: y 12, trend 10, factor 1.2 gives model 12 and irregular
                // 12 / 12 = 1.
                random[i] = std::isfinite(model[i]) ? y[i] / model[i] : model[i];
            }
        }
        ModelValues = FiniteOrNullVariable(std::move(model));
        Random = FiniteOrNullVariable(std::move(random));
    }
    Factors = FiniteOrNullVariable(std::move(f));
    Adjusted = FiniteOrNullVariable(std::move(adjusted));
    return true;
}

std::shared_ptr<TSeasonal> BuildConstantSeasonal(const TTimeSerie& root,
                                                 const TDataSerie& original) {
    if (!HasSeasonPerPoint(root)) return nullptr;
    const TVariable& y = original.Values;
    const double total = y.GetSum();
    // The overall mean below divides by this sum, so a sum of 0 or a non-finite sum gives no
    // model.
    if (total == 0 || !std::isfinite(total)) return nullptr;
    auto seasonal = std::make_shared<TSeasonal>();
    seasonal->ModelType = TSeasonal::kConstant;
    seasonal->Period = root.SeasonPeriod();
    seasonal->SeasonIndexes = *root.SeasonIndexes;
    seasonal->Values = y;
    std::vector<int> slot;
    if (y.Count() != root.SeasonIndexes->Count() ||
        !SeasonSlots(seasonal->SeasonIndexes, seasonal->Period, slot))
        return nullptr;
    // Each season's mean over the overall mean: seasons of partial cycles
    // count their own points.
    std::vector<double> seasonSum(static_cast<size_t>(seasonal->Period), 0.0);
    std::vector<int> seasonCount(static_cast<size_t>(seasonal->Period), 0);
    for (int i = 0; i < y.Count(); ++i) {
        const auto v = static_cast<size_t>(slot[static_cast<size_t>(i)]);
        // A null adds 0 but still counts as a point of its season, so it lowers that season's
        // mean.
        seasonSum[v] += y.GetValueOrZero(i);
        ++seasonCount[v];
    }
    const double overallMean = total / y.Count();
    seasonal->PointIndexes.Reserve(y.Count());
    for (int i = 0; i < y.Count(); ++i) {
        const auto v = static_cast<size_t>(slot[static_cast<size_t>(i)]);
        // The count is at least 1 because point i is in slot v. Example: period 2, values 2, 4, 6,
        // 8 in seasons 1, 2, 1, 2 give overall mean 5, season means 4 and 6, and indexes 0.8 and
        // 1.2.
        seasonal->PointIndexes.Add(Finite(seasonSum[v] / seasonCount[v] / overallMean));
    }
    if (!seasonal->Calculate(root.Messages())) return nullptr;
    return seasonal;
}

std::shared_ptr<TSeasonal> BuildTrendSeasonal(const TTimeSerie& root, const TDataSerie& original,
                                              const TDataSerie& trendSerie, int modelType,
                                              IMessageSink* messages) {
    const int n = root.XValues->Count();
    if (!HasSeasonPerPoint(root) || trendSerie.Values.Count() != n || original.Values.Count() != n)
        return nullptr;
    // Any other type, including the constant model, gives no model.
    if (modelType != TSeasonal::kAdditive && modelType != TSeasonal::kMultiplicative)
        return nullptr;
    auto seasonal = std::make_shared<TSeasonal>();
    seasonal->ModelType = static_cast<std::uint8_t>(modelType);
    seasonal->Period = root.SeasonPeriod();
    seasonal->SeasonIndexes = *root.SeasonIndexes;
    seasonal->Values = original.Values;
    seasonal->TrendValues = trendSerie.Values;
    seasonal->PointIndexes.Reserve(n);
    for (int i = 0; i < n; ++i)
        seasonal->PointIndexes.Add(
            seasonal->IsAdditive() ? Combine(seasonal->Values, seasonal->TrendValues, i, kMinus)
                                   : Combine(seasonal->Values, seasonal->TrendValues, i, kDivide));
    // The message of a failed Calculate goes to the given sink, which lets parallel builds record
    // their own messages.
    if (!seasonal->Calculate(messages ? *messages : root.Messages())) return nullptr;
    return seasonal;
}

}  // namespace qv
