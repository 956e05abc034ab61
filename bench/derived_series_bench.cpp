// The derived-series, trend-regression and curve stages on a root of 100,000
// values: each stage alone, then all of them in pipeline order.

#include <sys/resource.h>

#include <iostream>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "series/base_axis.h"
#include "series/base_statistics.h"
#include "series/curves.h"
#include "series/differences.h"
#include "series/moving_smoothing.h"
#include "series/other_statistics.h"
#include "series/partial_sums.h"
#include "series/regressions.h"
#include "series/time_series.h"
#include "series/transformations.h"
#include "settings/setup.h"

namespace {

using TStage = void (*)(qv::TTimeSerie&);

// getrusage reports ru_maxrss in kilobytes on Linux, so dividing by 1024 gives megabytes. The
// value is the process's high-water mark and never falls, so a later benchmark's reading also
// includes every earlier peak in the same run.
double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A root with X = 1 … n and a rising serie with noise (no null, so that the
// curves are drawn), its
// base statistics computed as the pipeline does before these stages.
class TBenchRoot {
  public:
    // The members are built in the order they are declared. fList is built last because its
    // constructor takes fSetup and fMessages.
    explicit TBenchRoot(int n)
        : fSetup(qv::TSetupEnvironment{"/tmp", 1024, nullptr}),
          fMessages(std::cerr, qv::TMessageAnswer::Yes),
          fList(std::make_unique<qv::TTimeSeries>(fSetup, fMessages)) {
        // A fixed seed of 7 gives every run the same noise.
        std::mt19937_64 random(7);
        std::normal_distribution<double> noise(0, 15);
        qv::TTimeSerie& root = fList->Add();
        root.SectionSlots[0] = {2, 1};
        qv::TDataSerie& original = root.DataSeries.Add();
        original.Kind = 2;
        qv::TVariable& x = root.XValues.Edit();
        qv::TVariable& weights = root.Weights.Edit();
        // Reserving n slots in each of the three variables keeps the fill loop free of
        // reallocation.
        x.Reserve(n);
        weights.Reserve(n);
        original.Values.Reserve(n);
        for (int i = 0; i < n; ++i) {
            x.Add(double(i + 1));
            weights.Add(1.0);
            // Without the noise, i = 0 gives 200 and i = 99,999 gives about 400. The noise has a
            // standard deviation of 15.
            const double y = 200 + 0.002 * i + noise(random);
            original.Values.Add(y);
        }
        // The base statistics are computed only after every value is in place.
        qv::CalcBaseStatistics(root);
    }

    // Element 0 is the only serie this class adds, so it is the root.
    qv::TTimeSerie& Root() { return (*fList)[0]; }

  private:
    qv::TSetup fSetup;
    qv::TStreamMessageSink fMessages;
    std::unique_ptr<qv::TTimeSeries> fList;
};

// Every iteration runs one stage on the same root. The children are cleared with timing paused, so
// each iteration starts from a root with no children, and the clearing is not counted.
void BM_Stage(benchmark::State& state, TStage stage) {
    TBenchRoot data(static_cast<int>(state.range(0)));
    qv::TTimeSerie& root = data.Root();
    for (auto _ : state) {
        stage(root);
        benchmark::DoNotOptimize(root.Children->Count());
        state.PauseTiming();
        root.Children->Clear();
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}

void BM_AllDerivedStages(benchmark::State& state) {
    TBenchRoot data(static_cast<int>(state.range(0)));
    qv::TTimeSerie& root = data.Root();
    // Run alone (--benchmark_filter), the peak before the stages is that of
    // the program and the root with its statistics.
    state.counters["root_peak_rss_mb"] = PeakRssMegabytes();
    // The eight stages run in the order of this array on every iteration. Reordering the array
    // changes what is measured.
    const TStage stages[] = {
        qv::CalcBaseAxis,    qv::CalcOtherStatistics, qv::CalcDifferences, qv::CalcTransformations,
        qv::CalcPartialSums, qv::CalcMovingSmoothing, qv::CalcRegressions, qv::CalcCurves};
    for (auto _ : state) {
        for (TStage stage : stages) stage(root);
        benchmark::DoNotOptimize(root.Children->Count());
        // The chart count is overwritten on each iteration, so the reported value comes from the
        // last one.
        state.counters["charts"] = root.Children->Count();
        state.PauseTiming();
        root.Children->Clear();
        state.ResumeTiming();
    }
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}

// The same value count is used by every registration below.
constexpr int kValues = 100'000;

// This benchmark is registered before the single stages, so in a full run it executes first among
// them.
BENCHMARK(BM_AllDerivedStages)->Arg(kValues)->Unit(benchmark::kMillisecond);
// BENCHMARK_CAPTURE passes the stage function to BM_Stage as its extra argument and names the run
// BM_Stage/CalcBaseAxis. The registrations below follow the same pattern.
BENCHMARK_CAPTURE(BM_Stage, CalcBaseAxis, qv::CalcBaseAxis)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcOtherStatistics, qv::CalcOtherStatistics)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcDifferences, qv::CalcDifferences)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcTransformations, qv::CalcTransformations)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcPartialSums, qv::CalcPartialSums)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcMovingSmoothing, qv::CalcMovingSmoothing)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcRegressions, qv::CalcRegressions)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Stage, CalcCurves, qv::CalcCurves)
    ->Arg(kValues)
    ->Unit(benchmark::kMillisecond);

}  // namespace
