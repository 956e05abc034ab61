/*
 * Computes fit measures between observed and fitted values. Residuals checks the pair (equal
 * nonzero counts, no nulls) and forms e = y − ŷ. Each Calc method passes e through Measure to one
 * measure, while CalcFitMeasures collects every sum in a single loop through ResidualSums. Both
 * routes end in the shared ...Of helpers, which turn sums into values, and in Finite, which makes
 * any overflow or 0/0 a null.
 */
#include "stat/fit_measures.h"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "stat/variable.h"

namespace qv {
namespace {

// The residuals y − ŷ, or none when the pair cannot be measured.
std::optional<std::vector<double>> Residuals(const TVariable& y, const TVariable& fitted) {
    // Refusing an empty y here means every later division by n or e.size() divides by at least 1.
    if (y.Count() == 0 || y.Count() != fitted.Count()) return std::nullopt;
    // A null on either side makes the whole pair unmeasurable; that point is not skipped.
    if (y.GetNullCount() > 0 || fitted.GetNullCount() > 0) return std::nullopt;
    std::vector<double> e(static_cast<size_t>(y.Count()));
    const std::span<const double> yv = y.Numbers();
    const std::span<const double> fv = fitted.Numbers();
    // When both Kinds are empty, the fast path subtracts straight over the two number spans.
    if (y.Kinds().empty() && fitted.Kinds().empty()) {  // every item a number
        for (size_t k = 0; k < e.size(); ++k) e[k] = yv[k] - fv[k];
        return e;
    }
    // Otherwise each item is checked: a pair of numbers subtracts directly and every other pair
    // goes through GetValueOrZero.
    for (int i = 0; i < y.Count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        // A text cannot be measured: its read raises the conversion error.
        e[k] = y.IsNumberAt(i) && fitted.IsNumberAt(i)
                   ? yv[k] - fv[k]
                   : y.GetValueOrZero(i) - fitted.GetValueOrZero(i);
    }
    return e;
}

// Used by every measure, so an overflowing sum or a 0/0 leaves as a null, never as inf or NaN.
Value Finite(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

double SumOfSquares(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += v * v;
    return sum;
}

// Each measure from the residuals e of y (every y a number once e exists).

// Each measure from its sums, as one measure or all at once find them.

Value R2Of(double sst, double sse) {
    if (!std::isfinite(sst) || !std::isfinite(sse)) return kNull;
    // SST = 0 when every y is equal (e.g. y = 5, 5, 5); the measure is then 0 instead of a
    // division by zero.
    if (sst == 0) return 0.0;
    const double r2 = 1 - sse / sst;
    // A fit worse than the mean is clipped: sst = 10, sse = 15 gives 1 − 1.5 = −0.5, returned as
    // 0.
    return r2 < 0 || r2 > 1 ? 0.0 : r2;
}

// A mean of the percent errors: 0 when there are none.
Value MeanPercentOf(double sum, int count) {
    // A count of 0 happens when every y is 0; the result is then 0, not null.
    return count == 0 ? Value(0.0) : Finite(sum / count);
}

Value TheilUOf(double ySquares, double fittedSquares, double sse, double n) {
    // Example: n = 2, Σy² = 8, Σŷ² = 2, SSE = 2 gives √4 + √1 = 3 below and √1 above, so U ≈
    // 0.333.
    const double denominator = std::sqrt(ySquares / n) + std::sqrt(fittedSquares / n);
    // The denominator is 0 when every y and every ŷ is 0.
    if (!std::isfinite(denominator) || denominator == 0) return kNull;
    return Finite(std::sqrt(sse / n) / denominator);
}

Value DurbinWatsonOf(const Value& sse, double successiveSquares) {
    // SSE comes as a Value so that a null from Finite passes straight through; an SSE of 0 (a
    // perfect fit) leaves the ratio undefined.
    if (sse.IsNull() || sse.AsNumber() == 0) return kNull;
    return Finite(successiveSquares / sse.AsNumber());
}

Value R2(const TVariable& y, const std::vector<double>& e) {
    const double mean = y.GetMean();
    double sst = 0;
    // Σ (y − ȳ)² in index order, the same order in which ResidualSums adds it.
    for (int i = 0; i < y.Count(); ++i) {
        const double d = y.Numbers()[static_cast<size_t>(i)] - mean;
        sst += d * d;
    }
    return R2Of(sst, SumOfSquares(e));
}

Value ME(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += v;
    return Finite(sum / static_cast<double>(e.size()));
}

Value MSE(const std::vector<double>& e) {
    return Finite(SumOfSquares(e) / static_cast<double>(e.size()));
}

Value RMSE(const Value& mse) {
    // Only reached with a finite MSE, which is a sum of squares over n and never negative, so the
    // root is finite.
    return mse.IsNull() ? kNull : Value(std::sqrt(mse.AsNumber()));
}

Value MAE(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += std::fabs(v);
    return Finite(sum / static_cast<double>(e.size()));
}

// Σ of term(e_i / y_i) over the y_i ≠ 0, divided by their number; 0 when there are none.
template <class F>
Value MeanPercent(const TVariable& y, const std::vector<double>& e, F term) {
    double sum = 0;
    int m = 0;
    for (int i = 0; i < y.Count(); ++i) {
        const double yi = y.Numbers()[static_cast<size_t>(i)];
        // Points with y = 0 are neither summed nor counted: y = 0, 2, 4 with e = 1, 1, 1 gives
        // (0.5 + 0.25) / 2 = 0.375.
        if (yi == 0) continue;
        sum += term(e[static_cast<size_t>(i)] / yi);
        ++m;
    }
    return MeanPercentOf(sum, m);
}

Value MPE(const TVariable& y, const std::vector<double>& e) {
    return MeanPercent(y, e, [](double q) { return q; });
}

Value MAPE(const TVariable& y, const std::vector<double>& e) {
    return MeanPercent(y, e, [](double q) { return std::fabs(q); });
}

Value SSE(const std::vector<double>& e) {
    return Finite(SumOfSquares(e));
}

// Σy² and Σŷ² come from the variables' own GetSumOfSquares here, while CalcFitMeasures adds them
// in its own loop.
Value TheilU(const TVariable& y, const TVariable& fitted, const std::vector<double>& e) {
    return TheilUOf(y.GetSumOfSquares(), fitted.GetSumOfSquares(), SumOfSquares(e),
                    static_cast<double>(e.size()));
}

Value DurbinWatson(const Value& sse, const std::vector<double>& e) {
    double sum = 0;
    // n residuals give n − 1 differences. A single nonzero residual therefore yields 0 over a
    // nonzero SSE, that is 0.
    for (size_t t = 1; t < e.size(); ++t) {
        const double d = e[t] - e[t - 1];
        sum += d * d;
    }
    return DurbinWatsonOf(sse, sum);
}

// The sums of every measure, each adding the same terms in the same order as
// the measure on its own, in one pass over the pair.
struct TResidualSums {
    double sst = 0;                            // Σ (y − ȳ)²
    double sse = 0, sum = 0, absSum = 0;       // Σ e², Σ e, Σ |e|
    double ySquares = 0, fittedSquares = 0;    // Σ y², Σ ŷ²
    double percentSum = 0, absPercentSum = 0;  // Σ e/y, Σ |e/y| over the y ≠ 0
    int percentCount = 0;
    double successiveSquares = 0;  // Σ (e_t − e_t−1)²
};

TResidualSums ResidualSums(const TVariable& y, const TVariable& fitted,
                           const std::vector<double>& e) {
    TResidualSums s;
    const double mean = y.GetMean();
    const std::span<const double> yv = y.Numbers(), fv = fitted.Numbers();
    // The single index i serves y, ŷ and e alike, which is valid because Residuals has already
    // matched their counts.
    for (size_t i = 0; i < e.size(); ++i) {
        const double yi = yv[i], ei = e[i];
        const double d = yi - mean;
        s.sst += d * d;
        s.sse += ei * ei;
        s.sum += ei;
        s.absSum += std::fabs(ei);
        s.ySquares += yi * yi;
        s.fittedSquares += fv[i] * fv[i];
        // Same y ≠ 0 rule and same term e/y as MeanPercent, so the MPE and MAPE sums match CalcMPE
        // and CalcMAPE.
        if (yi != 0) {
            const double q = ei / yi;
            s.percentSum += q;
            s.absPercentSum += std::fabs(q);
            ++s.percentCount;
        }
        // The first residual has no predecessor, so the successive sum starts at i = 1.
        if (i > 0) {
            const double step = ei - e[i - 1];
            s.successiveSquares += step * step;
        }
    }
    return s;
}

// One measure of the pair, null when the pair cannot be measured.
template <class F>
Value Measure(const TVariable& y, const TVariable& fitted, F measure) {
    // Residuals runs on every call, so calling several Calc methods repeats the work
    // CalcFitMeasures does once.
    const auto e = Residuals(y, fitted);
    return e ? measure(*e) : kNull;
}

}  // namespace

Value TFitMeasureCalc::CalcR2(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return R2(y, e); });
}

Value TFitMeasureCalc::CalcME(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return ME(e); });
}

Value TFitMeasureCalc::CalcMSE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return MSE(e); });
}

Value TFitMeasureCalc::CalcRMSE(const TVariable& y, const TVariable& fitted) {
    // Goes through CalcMSE, so RMSE is null exactly when MSE is.
    return RMSE(CalcMSE(y, fitted));
}

Value TFitMeasureCalc::CalcMAE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return MAE(e); });
}

Value TFitMeasureCalc::CalcMPE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return MPE(y, e); });
}

Value TFitMeasureCalc::CalcMAPE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return MAPE(y, e); });
}

Value TFitMeasureCalc::CalcSSE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return SSE(e); });
}

Value TFitMeasureCalc::CalcTheilU(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return TheilU(y, fitted, e); });
}

Value TFitMeasureCalc::CalcDurbinWatson(const TVariable& y, const TVariable& fitted) {
    // SSE reaches DurbinWatson as a Value, so a null SSE makes this measure null as well.
    return Measure(y, fitted, [](const auto& e) { return DurbinWatson(SSE(e), e); });
}

TFitMeasures TFitMeasureCalc::CalcFitMeasures(const TVariable& y, const TVariable& fitted) {
    TFitMeasures m;
    const auto e = Residuals(y, fitted);
    // An unmeasurable pair returns the TFitMeasures defaults, every measure null.
    if (!e) return m;
    const TResidualSums s = ResidualSums(y, fitted, *e);
    const double n = static_cast<double>(e->size());
    m.R2 = R2Of(s.sst, s.sse);
    m.TheilU = TheilUOf(s.ySquares, s.fittedSquares, s.sse, n);
    m.SSE = Finite(s.sse);
    m.ME = Finite(s.sum / n);
    m.MSE = Finite(s.sse / n);
    // RMSE and DurbinWatson reuse the finite-checked MSE and SSE values, as their separate
    // operations do.
    m.RMSE = RMSE(m.MSE);
    m.MAE = Finite(s.absSum / n);
    m.MPE = MeanPercentOf(s.percentSum, s.percentCount);
    m.MAPE = MeanPercentOf(s.absPercentSum, s.percentCount);
    m.DurbinWatson = DurbinWatsonOf(m.SSE, s.successiveSquares);
    return m;
}

}  // namespace qv
