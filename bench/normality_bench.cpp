// Time of the frequency count, the histogram, the normal table and the
// normality tests on series of the sizes people bring.

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "stat/critical_values.h"
#include "stat/distribution_normal.h"
#include "stat/histogram.h"
#include "stat/normality_tests.h"
#include "stat/variable.h"

namespace {

// n normal values rounded to two decimals (many repeats, as measured data have).
qv::TVariable Sample(int n, bool sorted) {
    // A fixed seed of 42 gives the same sample on every run.
    std::mt19937_64 random(42);
    std::normal_distribution<double> normal(100, 15);
    std::vector<double> numbers(static_cast<size_t>(n));
    // Values are rounded to two decimals: 113.4567 × 100 = 11345.67, which rounds to 11346 and
    // gives 113.46.
    for (double& x : numbers) x = std::round(normal(random) * 100) / 100;
    // Only the normality tests ask for a sorted sample. The histogram gets the values in draw
    // order.
    if (sorted) std::sort(numbers.begin(), numbers.end());
    qv::TVariable v;
    for (double x : numbers) v.Add(x);
    return v;
}

void BM_Histogram(benchmark::State& state) {
    const qv::TVariable values = Sample(static_cast<int>(state.range(0)), false);
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    for (auto _ : state) {
        // A new histogram is built on every iteration. It receives a pointer to values, which
        // lives until the function returns.
        qv::THistogram histogram(messages);
        histogram.SetValues(&values);
        benchmark::DoNotOptimize(histogram.Calc());
    }
}
BENCHMARK(BM_Histogram)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_NormalInit(benchmark::State& state) {
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    qv::TDistribution_Normal normal(messages);
    // The same object is initialized again with (0, 1) on every iteration.
    for (auto _ : state) benchmark::DoNotOptimize(normal.Init(0, 1));
}
BENCHMARK(BM_NormalInit)->Unit(benchmark::kMicrosecond);

void BM_NormalityTests(benchmark::State& state) {
    const qv::TVariable x = Sample(static_cast<int>(state.range(0)), true);
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    qv::TDistribution_Normal normal(messages);
    // The normal distribution is initialized once, before it is handed to the tests.
    normal.Init(0, 1);
    qv::TCriticalValues_KolmogorovSmirnov ks(messages);
    qv::TCriticalValues_KolmogorovSmirnov_Lilliefors lilliefors(messages);
    qv::TCriticalValues_LM lm(messages);
    qv::TNormalityTests tests(messages);
    // The tests hold raw pointers to the distribution and tables declared above, all of which stay
    // in scope for the whole loop.
    tests.Normal = &normal;
    tests.KSTable = &ks;
    tests.LillieforsTable = &lilliefors;
    tests.LMTable = &lm;
    for (auto _ : state) {
        // Each iteration makes two Kolmogorov-Smirnov calls, one with 0 and one with 1, and then
        // one Jarque-Bera call.
        benchmark::DoNotOptimize(tests.CalcKolmogorovSmirnov(x, 0));
        benchmark::DoNotOptimize(tests.CalcKolmogorovSmirnov(x, 1));
        benchmark::DoNotOptimize(tests.CalcJarqueBera(x, 1, 0.1, 0.2));
    }
}
BENCHMARK(BM_NormalityTests)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
