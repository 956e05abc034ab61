// One exponential smoothing fit on a seasonal monthly serie of 2,000
// positive values (as many as the analysis fits on at most), its search
// evaluating its points one at a time (1) or in lanes of 2 or 4 side by side
// (the fit is the same); and forecasts of such a fit over growing horizons.

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "stat/ets_fit.h"

namespace {

// A trend, a season of 12 and noise from the minimal standard generator.
std::vector<double> SeasonalSerie(int n) {
    std::vector<double> y;
    double x = 1;
    for (int t = 1; t <= n; ++t) {
        x = std::fmod(48271 * x, 2147483647.0);
        y.push_back(100 + 0.05 * t + 10 * std::sin(t * 0.5235987755982988) + 4 * x / 2147483647.0);
    }
    return y;
}

using qv::EtsComponent;
constexpr qv::TEtsForm kMAdM{EtsComponent::Multiplicative, EtsComponent::Additive, true,
                             EtsComponent::Multiplicative, 12};
constexpr qv::TEtsForm kAAdA{EtsComponent::Additive, EtsComponent::Additive, true,
                             EtsComponent::Additive, 12};
constexpr qv::TEtsForm kANN{EtsComponent::Additive, EtsComponent::None, false, EtsComponent::None,
                            1};
constexpr qv::TEtsForm kAAN{EtsComponent::Additive, EtsComponent::Additive, false,
                            EtsComponent::None, 1};
constexpr qv::TEtsForm kMNA{EtsComponent::Multiplicative, EtsComponent::None, false,
                            EtsComponent::Additive, 12};

// The fit with 1, 2 or 4 lanes (the argument).
void BM_EtsFit(benchmark::State& state, qv::TEtsForm form) {
    const std::vector<double> y = SeasonalSerie(2000);
    const int lanes = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(qv::FitEts(y, form, lanes));
}
BENCHMARK_CAPTURE(BM_EtsFit, MAdM, kMAdM)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EtsFit, AAdA, kAAdA)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EtsFit, ANN, kANN)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The forecast with its limits over h steps (the argument) for the three
// ways its variance is computed: additive error, multiplicative error, and
// a multiplicative season.
void BM_EtsForecast(benchmark::State& state, qv::TEtsForm form) {
    const auto fit = qv::FitEts(SeasonalSerie(2000), form);
    if (!fit) {
        state.SkipWithError("the fit failed");
        return;
    }
    const int h = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(qv::ForecastEts(*fit, h, 0.95));
}
BENCHMARK_CAPTURE(BM_EtsForecast, AAN, kAAN)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EtsForecast, MNA, kMNA)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EtsForecast, MAdM, kMAdM)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
