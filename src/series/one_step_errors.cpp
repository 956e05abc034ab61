/*
 * Measures a smoothing model serie's in-sample one-step errors and turns their squared sum into
 * information criteria. ForecastLag tells where the forecast for each t is stored, and
 * ForEachOneStepError walks the error pairs, looping directly when both variables hold numbers
 * alone. Squares walks them twice: first to count the errors that StartUpErrorCount needs, then to
 * sum the squares after the start-up ones. InformationCriteria takes such a sum with a parameter
 * count.
 */
#include "series/one_step_errors.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "series/data_serie.h"
#include "stat/variable.h"

namespace qv {

namespace {

// Where the forecast for t stands in a smoothing model's values: at t − lag;
// nothing for another kind of serie.
std::optional<int> ForecastLag(const TDataSerie& model) {
    switch (model.Kind) {
        case SerieKind::ExpSmoothing:
        case SerieKind::DoubleExpSmoothing:
            return 1;
        case SerieKind::Brown:
        case SerieKind::Holt:
        case SerieKind::HoltWinters:
            return 0;
        default:
            return std::nullopt;
    }
}

// Whether the model's values and the observed ones are numbers alone, one
// beside each: then every t after the first gives an error.
bool EveryPairCounts(const TDataSerie& model, const TVariable& observed) {
    // Empty Kinds() on both sides is what lets the fast path read the number slots without any
    // per-value check.
    return model.Values.Count() == observed.Count() && ForecastLag(model) &&
           model.Values.Kinds().empty() && observed.Kinds().empty();
}

// Calls f(forecast_t, y_t − forecast_t) for each one-step error in time order.
// The first value only starts the recursion: no forecast stands behind it.
template <class F>
void ForEachOneStepError(const TDataSerie& model, const TVariable& observed, F&& f) {
    const TVariable& fitted = model.Values;
    const int n = observed.Count();
    const std::optional<int> lag = ForecastLag(model);
    if (fitted.Count() != n || !lag) return;
    const std::span<const double> fittedNumbers = fitted.Numbers(),
                                  observedNumbers = observed.Numbers();
    if (EveryPairCounts(model, observed)) {
        // t starts at 1 even for a lag of 0, so the first observed value never yields an error.
        for (size_t t = 1; t < size_t(n); ++t) {
            const double forecast = fittedNumbers[t - size_t(*lag)];
            f(forecast, observedNumbers[t] - forecast);
        }
        return;
    }
    for (int t = 1; t < n; ++t) {
        // A pair missing either number is skipped and not counted.
        if (!observed.IsNumberAt(t) || !fitted.IsNumberAt(t - *lag)) continue;
        const double forecast = fittedNumbers[static_cast<size_t>(t - *lag)];
        f(forecast, observedNumbers[static_cast<size_t>(t)] - forecast);
    }
}

// The sums asked for, in one pass over the errors.
template <bool kAbsolute, bool kRelative>
TOneStepSquarePair Squares(const TDataSerie& model, const TVariable& observed) {
    size_t errors = 0;
    const int n = observed.Count();
    // The count comes first because the start-up errors are the earliest ones; on the fast path it
    // is n − 1 without a walk.
    if (n > 0 && EveryPairCounts(model, observed))
        errors = size_t(n - 1);
    else
        ForEachOneStepError(model, observed, [&](double, double) { ++errors; });
    // Holt-Winters with 4 seasonal factors and 20 numeric values: 19 errors, start = min(4, 9) =
    // 4, so 15 errors enter sse.
    const size_t start = StartUpErrorCount(model, errors);
    size_t i = 0;
    double sse = 0, relativeSse = 0;
    int count = 0, relativeCount = 0;
    ForEachOneStepError(model, observed, [&](double forecast, double e) {
        if (i++ < start) return;
        if (kAbsolute) {
            sse += e * e;
            ++count;
        }
        // A zero forecast is left out of the relative sum but has already advanced i, so it still
        // counts toward the start-up skip.
        if (kRelative && forecast != 0) {
            const double r = e / forecast;
            relativeSse += r * r;
            ++relativeCount;
        }
    });
    return {{errors, start, sse, count}, {errors, start, relativeSse, relativeCount}};
}

}  // namespace

TOneStepSquares OneStepSquaredErrors(const TDataSerie& model, const TVariable& observed,
                                     bool relative) {
    // Only the half asked for is summed; the other stays zero.
    return relative ? Squares<false, true>(model, observed).relative
                    : Squares<true, false>(model, observed).absolute;
}

TOneStepSquarePair OneStepSquaredErrorPair(const TDataSerie& model, const TVariable& observed) {
    return Squares<true, true>(model, observed);
}

size_t StartUpErrorCount(const TDataSerie& model, size_t errorCount) {
    if (model.Kind != SerieKind::HoltWinters) return 0;
    return std::min(static_cast<size_t>(model.SeasonalFactors.Count()), errorCount / 2);
}

int SmoothingParamCount(const TDataSerie& model) {
    const int seasonPeriod = model.SeasonalFactors.Count();
    switch (model.Kind) {
        case SerieKind::ExpSmoothing:
        case SerieKind::Brown:
            return 2;
        case SerieKind::DoubleExpSmoothing:
            return 3;
        case SerieKind::Holt:
            return 4;
        case SerieKind::HoltWinters:
            // Holt-Winters with 12 seasonal factors: 4 + 11 = 15.
            return 4 + std::max(0, seasonPeriod - 1);
        default:
            return 0;
    }
}

TInformationCriteria InformationCriteria(double sse, int n, int k) {
    TInformationCriteria c;
    // !(sse > 0) also rejects a NaN sum; every criterion then stays null.
    if (!(sse > 0) || n <= 0 || k <= 0) return c;
    const double N = n;
    const double logLikelihood = N * std::log(sse / N);
    const double aic = logLikelihood + 2 * k;
    if (!std::isfinite(aic)) return c;
    c.AIC = aic;
    const double d = N - k - 1;
    // Example: sse = 50, n = 20, k = 3 gives 20·ln 2.5 ≈ 18.33, AIC ≈ 24.33, AICc ≈ 24.33 + 24/16
    // = 25.83 and BIC ≈ 18.33 + 3·ln 20 ≈ 27.31; n = k + 1 leaves AICc null.
    if (d != 0) c.AICc = aic + 2.0 * k * (k + 1) / d;
    c.BIC = logLikelihood + k * std::log(N);
    return c;
}

}  // namespace qv
