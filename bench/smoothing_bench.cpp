// The exponential smoothing grids, the autocorrelation and the Box-Jenkins
// stages on a long seasonal serie.
//
// The serie: y_t = 100 + 0.0005·t + 10·sin(2πt/12) + 6·(u_t − 0.5), t = 1 … n,
// u_t from the minimal standard generator (x ← 48271·x mod 2^31 − 1, x_0 = 1),
// monthly seasons. The same formula in R gives the same values, so other
// programs can be timed on the same data.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "series/autocorrelation.h"
#include "series/base_statistics.h"
#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/lag_sums.h"
#include "stat/smoothing_recursions.h"

namespace {

class TBenchTree {
  public:
    explicit TBenchTree(int n)
        : fSetup(qv::TSetupEnvironment{"/tmp", 1024, nullptr}),
          fMessages(std::cerr, qv::TMessageAnswer::Yes) {
        fSetup.Section_BoxJenkins = true;
        double x = 1;
        for (int t = 1; t <= n; ++t) {
            x = std::fmod(48271 * x, 2147483647.0);
            fY.push_back(100 + 0.0005 * t + 10 * std::sin(2 * std::numbers::pi * t / 12) +
                         6 * (x / 2147483647.0 - 0.5));
        }
    }

    qv::TSetup& Setup() { return fSetup; }

    // A new tree whose root holds the serie with its statistics, as the
    // pipeline's first stage leaves it (the previous tree is freed).
    qv::TTimeSerie& NewRoot() {
        fList = std::make_unique<qv::TTimeSeries>(fSetup, fMessages);
        qv::TTimeSerie& root = fList->Add();
        root.SectionSlots[0] = {2, 1};
        root.IsSeasonal = true;
        root.SeasonalPeriodLength = 0;
        qv::TDataSerie& original = root.DataSeries.Add();
        original.Kind = 2;
        qv::TVariable& xs = root.XValues.Edit();
        qv::TVariable& weights = root.Weights.Edit();
        for (size_t i = 0; i < fY.size(); ++i) {
            xs.Add(double(i + 1));
            weights.Add(1.0);
            original.Values.Add(fY[i]);
        }
        qv::CalcBaseStatistics(root);
        return root;
    }

  private:
    qv::TSetup fSetup;
    qv::TStreamMessageSink fMessages;
    std::vector<double> fY;
    std::unique_ptr<qv::TTimeSeries> fList;
};

template <class Stage>
void RunStage(benchmark::State& state, Stage stage) {
    TBenchTree tree(int(state.range(0)));
    int charts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qv::TTimeSerie& root = tree.NewRoot();
        state.ResumeTiming();
        stage(root, tree.Setup());
        state.PauseTiming();
        charts = root.Children->Count();
        tree.NewRoot();  // frees the charts outside the timing
        state.ResumeTiming();
    }
    state.counters["charts"] = charts;
}

// All 177 models of the default grids: 9 simple, 9 Brown's, 9 double, 25
// Holt's and 125 Holt-Winters models, each a chart with its statistics.
void BM_AllSmoothingModels(benchmark::State& state) {
    RunStage(state, [](qv::TTimeSerie& root, qv::TSetup&) {
        qv::CalcSimpleExpSmoothing(root);
        qv::CalcDoubleExpSmoothing(root);
        qv::CalcSeasonalSmoothing(root);
    });
}
BENCHMARK(BM_AllSmoothingModels)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The recursions alone, on one thread: one model after another, and side by
// side in lanes. The grids are the default ones: Holt-Winters 5 × 5 × 5, Holt 5 × 5.
std::vector<qv::TSmoothingParameters> Grid(bool seasonal) {
    std::vector<qv::TSmoothingParameters> grid;
    for (int a = 1; a <= 9; a += 2)
        for (int b = 1; b <= 9; b += 2)
            for (int g = 1; g <= (seasonal ? 9 : 1); g += 2)
                grid.push_back({a / 10.0, b / 10.0, seasonal ? g / 10.0 : 0});
    return grid;
}

// The bench serie's values as plain numbers.
std::vector<double> BenchNumbers(int n) {
    TBenchTree tree(n);
    const std::span<const double> numbers = tree.NewRoot().DataSeries[0].Values.Numbers();
    return {numbers.begin(), numbers.end()};
}

// Runs `fit(parameters, count, outputs)` over the grid, kSmoothingLanes models at a time.
template <class F>
void InLanes(const std::vector<qv::TSmoothingParameters>& grid, size_t n, F fit) {
    std::vector<std::vector<double>> out(qv::kSmoothingLanes, std::vector<double>(n));
    std::vector<double*> outs;
    for (auto& o : out) outs.push_back(o.data());
    for (size_t first = 0; first < grid.size(); first += qv::kSmoothingLanes)
        fit(&grid[first], int(std::min<size_t>(qv::kSmoothingLanes, grid.size() - first)),
            outs.data());
}

void BM_WintersRecursionsOneByOne(benchmark::State& state) {
    const std::vector<double> y = BenchNumbers(int(state.range(0)));
    std::vector<double> out(y.size()), ring;
    for (auto _ : state)
        for (const qv::TSmoothingParameters& p : Grid(true)) {
            qv::TFinalState final;
            benchmark::DoNotOptimize(qv::HoltWintersSmoothing(
                y.data(), int(y.size()), 12, p.alpha, p.beta, p.gamma, out.data(), final, ring));
        }
}
BENCHMARK(BM_WintersRecursionsOneByOne)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_WintersRecursionsInLanes(benchmark::State& state) {
    const std::vector<double> y = BenchNumbers(int(state.range(0)));
    for (auto _ : state)
        InLanes(Grid(true), y.size(),
                [&](const qv::TSmoothingParameters* p, int count, double* const* outs) {
                    qv::TFinalState final[qv::kSmoothingLanes];
                    std::vector<double> rings[qv::kSmoothingLanes];
                    bool ok[qv::kSmoothingLanes];
                    qv::HoltWintersLanes(y.data(), int(y.size()), 12, p, count, outs, final, rings,
                                         ok);
                    benchmark::DoNotOptimize(ok);
                });
}
BENCHMARK(BM_WintersRecursionsInLanes)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_HoltRecursionsOneByOne(benchmark::State& state) {
    const std::vector<double> y = BenchNumbers(int(state.range(0)));
    std::vector<double> out(y.size());
    for (auto _ : state)
        for (const qv::TSmoothingParameters& p : Grid(false)) {
            qv::TFinalState final;
            benchmark::DoNotOptimize(
                qv::HoltSmoothing(y.data(), int(y.size()), p.alpha, p.beta, out.data(), final));
        }
}
BENCHMARK(BM_HoltRecursionsOneByOne)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_HoltRecursionsInLanes(benchmark::State& state) {
    const std::vector<double> y = BenchNumbers(int(state.range(0)));
    for (auto _ : state)
        InLanes(Grid(false), y.size(),
                [&](const qv::TSmoothingParameters* p, int count, double* const* outs) {
                    qv::TFinalState final[qv::kSmoothingLanes];
                    bool ok[qv::kSmoothingLanes];
                    qv::HoltLanes(y.data(), int(y.size()), p, count, outs, final, ok);
                    benchmark::DoNotOptimize(ok);
                });
}
BENCHMARK(BM_HoltRecursionsInLanes)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SeasonalSmoothing(benchmark::State& state) {
    RunStage(state, [](qv::TTimeSerie& root, qv::TSetup&) { qv::CalcSeasonalSmoothing(root); });
}
BENCHMARK(BM_SeasonalSmoothing)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The lagged charts of lags 1 … 40 with their statistics, the ACF and the PACF.
void BM_Autocorrelation(benchmark::State& state) {
    RunStage(state, [](qv::TTimeSerie& root, qv::TSetup&) { qv::CalcAutocorrelation(root); });
}
BENCHMARK(BM_Autocorrelation)->Arg(100'000)->Unit(benchmark::kMillisecond);

// AR(1…5), MA(1…5) and nine ARMA models with their residual charts and
// residual ACF and PACF (40 lags each).
void BM_BoxJenkins(benchmark::State& state) {
    RunStage(state, [](qv::TTimeSerie& root, qv::TSetup& setup) {
        setup.ClearCoefficients();  // estimate every model
        qv::CalcBoxJenkins(root, setup);
    });
}
BENCHMARK(BM_BoxJenkins)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The 40 lagged correlations of a serie computed without charts, as for the
// residuals of every Box-Jenkins model.
void BM_LaggedCorrelations(benchmark::State& state) {
    TBenchTree tree(int(state.range(0)));
    const qv::TVariable& values = tree.NewRoot().DataSeries[0].Values;
    for (auto _ : state) benchmark::DoNotOptimize(qv::LaggedCorrelations(values, 40));
}
BENCHMARK(BM_LaggedCorrelations)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The centred sums of lags 1 … 40 over 100,000 values: state.range(0) = 1
// takes the lags in shared passes, 0 each in a pass of its own.
void BM_LagSums(benchmark::State& state) {
    constexpr int m = 100'000, lags = 40;
    std::vector<double> z(m);
    double x = 1;
    for (double& v : z) {
        x = std::fmod(48271 * x, 2147483647.0);
        v = x / 2147483647.0 - 0.5;
    }
    const std::vector<double> mx(lags, 0.01), my(lags, -0.01);
    std::vector<qv::TLagSums> sums(lags);
    for (auto _ : state) {
        if (state.range(0) == 1) {
            qv::LagSums(z.data(), m, 1, lags, mx.data(), my.data(), sums.data());
        } else {
            for (int k = 1; k <= lags; ++k)
                sums[size_t(k - 1)] = qv::OneLagSums(z.data(), m, k, mx[0], my[0]);
        }
        benchmark::DoNotOptimize(sums.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LagSums)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AutocorrelationAndBoxJenkins(benchmark::State& state) {
    RunStage(state, [](qv::TTimeSerie& root, qv::TSetup& setup) {
        setup.ClearCoefficients();
        qv::CalcAutocorrelation(root);
        qv::CalcBoxJenkins(root, setup);
    });
}
BENCHMARK(BM_AutocorrelationAndBoxJenkins)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
