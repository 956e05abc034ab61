// Time of the fits and measures every model of a serie goes through.

#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "stat/autocovariance.h"
#include "stat/fit_measures.h"
#include "stat/multiple_regression.h"
#include "stat/statistic_calc.h"
#include "stat/variable.h"

namespace {

// Returns level + 0.01 × i + N(0, 1). The seed is fixed at 7, so every call draws the same noise
// whatever the level.
qv::TVariable Noisy(int n, double level) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal(0, 1);
    qv::TVariable v;
    v.Reserve(n);
    for (int i = 0; i < n; ++i) v.Add(level + 0.01 * i + normal(random));
    return v;
}

// X runs from 1900 upward; for n = 100,000 the last value is 101,899.
qv::TVariable Years(int n) {
    qv::TVariable v;
    v.Reserve(n);
    for (int i = 0; i < n; ++i) v.Add(1900.0 + i);
    return v;
}

// The largest polynomial the settings allow (degree 7: QR of an n×8 design).
void BM_PolynomialDegree7(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable x = Years(n), y = Noisy(n, 100);
    for (auto _ : state) {
        // x = 1950 is the point at i = 50, so GetY is evaluated inside the fitted range.
        auto r = qv::TStatisticCalc::CalcPolynomialRegression(x, y, 7);
        benchmark::DoNotOptimize(r->GetY(1950));
    }
}
BENCHMARK(BM_PolynomialDegree7)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The regressions section's polynomials of degrees 0 … 5 (the default), each
// fitted on its own (range 1 = 0) or all from one reduction of degree 5's basis.
void BM_PolynomialsDegree0To5(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable x = Years(n), y = Noisy(n, 100);
    for (auto _ : state) {
        // range(1) picks the method: 0 fits each degree separately, and any other value makes one
        // call for all degrees.
        if (state.range(1) == 0) {
            for (int d = 0; d <= 5; ++d)
                benchmark::DoNotOptimize(qv::TStatisticCalc::CalcPolynomialRegression(x, y, d));
        } else {
            benchmark::DoNotOptimize(qv::TStatisticCalc::CalcPolynomialRegressions(x, y, 5));
        }
    }
}
// The product registers two runs on 100,000 points, one with each value of the second argument.
BENCHMARK(BM_PolynomialsDegree0To5)
    ->ArgsProduct({{100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_AllCurves(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable x = Years(n), y = Noisy(n, 100);
    for (auto _ : state) {
        // All six curve fits use the same x and y, so their times are directly comparable.
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcLinearRegression(x, y, true));
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcExponentialRegression(x, y));
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcPowerRegression(x, y));
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcExponentialModifiedRegression(x, y));
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcGompertzRegression(x, y));
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcLogisticRegression(x, y));
    }
}
BENCHMARK(BM_AllCurves)->Arg(10'000)->Unit(benchmark::kMillisecond);

// An autoregression of order 10 on 10,000 points.
void BM_MultipleRegression(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable y = Noisy(n, 0);
    std::vector<qv::TVariable> lags(10);
    // lags[j] is built from y with a shift of j + 1, so the ten regressors cover shifts 1 through
    // 10.
    for (int j = 0; j < 10; ++j) lags[static_cast<size_t>(j)].ShiftFrom(y, j + 1);
    std::vector<const qv::TVariable*> regressors;
    // The pointers point into lags, which is never resized afterwards, so they stay valid for the
    // whole loop.
    for (const auto& lag : lags) regressors.push_back(&lag);
    qv::TRecordingMessageSink sink;
    for (auto _ : state) {
        // A new regression object is built on every iteration. All of them share one recording
        // sink.
        qv::TMultipleRegression regression(sink, &y, regressors);
        benchmark::DoNotOptimize(regression.Calc());
    }
}
BENCHMARK(BM_MultipleRegression)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_FitMeasures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Both calls draw the same noise from seed 7, so fitted exceeds y by 0.5 at every point, apart
    // from rounding.
    const qv::TVariable y = Noisy(n, 50), fitted = Noisy(n, 50.5);
    for (auto _ : state) {
        using C = qv::TStatisticCalc;
        benchmark::DoNotOptimize(C::CalcR2(y, fitted));
        benchmark::DoNotOptimize(C::CalcMSE(y, fitted));
        benchmark::DoNotOptimize(C::CalcMAPE(y, fitted));
        benchmark::DoNotOptimize(C::CalcTheilU(y, fitted));
        benchmark::DoNotOptimize(C::CalcDurbinWatson(y, fitted));
    }
}
BENCHMARK(BM_FitMeasures)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Every fit measure at once, as each fitted serie's statistics take them.
void BM_AllFitMeasures(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable y = Noisy(n, 50), fitted = Noisy(n, 50.5);
    // CalcFitMeasures takes the same y and fitted as the separate measures above, but on 100,000
    // points.
    for (auto _ : state) benchmark::DoNotOptimize(qv::TFitMeasureCalc::CalcFitMeasures(y, fitted));
}
BENCHMARK(BM_AllFitMeasures)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// The standard autocorrelations of lags 1 … 40 of 100,000 values.
void BM_StandardAutocorrelations(benchmark::State& state) {
    const qv::TVariable y = Noisy(static_cast<int>(state.range(0)), 50);
    // The numbers are copied into a std::vector once, outside the loop, because
    // StandardAutocorrelations takes the values in that form.
    const std::vector<double> x(y.Numbers().begin(), y.Numbers().end());
    for (auto _ : state) benchmark::DoNotOptimize(qv::StandardAutocorrelations(x, 40));
}
BENCHMARK(BM_StandardAutocorrelations)->Arg(100'000)->Unit(benchmark::kMicrosecond);

// Partial autocorrelations up to lag 2,500 (a quarter of 10,000 points).
void BM_PartialAutocorrelation(benchmark::State& state) {
    const int lags = static_cast<int>(state.range(0));
    qv::TVariable acf;
    // The autocorrelations decay as they oscillate. For k = 1 the value is 0.7 × cos 0.3 ≈ 0.669.
    for (int k = 1; k <= lags; ++k) acf.Add(std::pow(0.7, k) * std::cos(0.3 * k));
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::TStatisticCalc::CalcPartialAutocorrelation(acf));
}
// An argument of 2,500 gives 2,500 lags.
BENCHMARK(BM_PartialAutocorrelation)->Arg(2'500)->Unit(benchmark::kMillisecond);

}  // namespace
