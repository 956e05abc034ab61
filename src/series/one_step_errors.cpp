#include "series/one_step_errors.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "series/data_serie.h"
#include "stat/variable.h"

namespace qv {

TOneStepErrors OneStepErrors(const TDataSerie& model, const TVariable& observed) {
    TOneStepErrors out;
    const TVariable& fitted = model.Values;
    const int n = observed.Count();
    if (fitted.Count() != n) return out;
    int lag = 0;
    switch (model.Kind) {
        case SerieKind::ExpSmoothing:
        case SerieKind::DoubleExpSmoothing:
            lag = 1;
            break;
        case SerieKind::Brown:
        case SerieKind::Holt:
        case SerieKind::HoltWinters:
            break;
        default:
            return out;
    }
    out.Forecasts.reserve(size_t(n));
    out.Errors.reserve(size_t(n));
    // The first value only starts the recursion: no forecast stands behind it.
    const std::span<const double> fittedNumbers = fitted.Numbers(),
                                  observedNumbers = observed.Numbers();
    for (int t = 1; t < n; ++t) {
        if (!observed.IsNumberAt(t) || !fitted.IsNumberAt(t - lag)) continue;
        const double f = fittedNumbers[static_cast<size_t>(t - lag)];
        out.Forecasts.push_back(f);
        out.Errors.push_back(observedNumbers[static_cast<size_t>(t)] - f);
    }
    return out;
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
            return 4 + std::max(0, seasonPeriod - 1);
        default:
            return 0;
    }
}

TInformationCriteria InformationCriteria(double sse, int n, int k) {
    TInformationCriteria c;
    if (!(sse > 0) || n <= 0 || k <= 0) return c;
    const double N = n;
    const double logLikelihood = N * std::log(sse / N);
    const double aic = logLikelihood + 2 * k;
    if (!std::isfinite(aic)) return c;
    c.AIC = aic;
    const double d = N - k - 1;
    if (d != 0) c.AICc = aic + 2.0 * k * (k + 1) / d;
    c.BIC = logLikelihood + k * std::log(N);
    return c;
}

}  // namespace qv
