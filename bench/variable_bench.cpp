// Time and memory of the variable that carries every serie.

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include <benchmark/benchmark.h>

#include "stat/variable.h"

namespace {

std::atomic<long long> gLiveBytes{0};

}  // namespace

// Counts live heap bytes so the benchmark can report the memory a variable holds.
void* operator new(std::size_t size) {
    // Two header words sit before each block. The first holds the requested size, so delete can
    // subtract it without being told.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::size_t) * 2));
    if (!block) throw std::bad_alloc();
    block[0] = size;
    gLiveBytes += static_cast<long long>(size);
    return block + 2;
}

// The header is found by stepping back two words. This holds because every global allocation goes
// through the operator new above.
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = static_cast<std::size_t*>(p) - 2;
    gLiveBytes -= static_cast<long long>(block[0]);
    std::free(block);
}

void operator delete(void* p, std::size_t) noexcept {
    // The size comes from the header and not from the argument, so the count always falls by
    // exactly what was added.
    operator delete(p);
}

namespace {

qv::TVariable RandomVariable(int n) {
    // Seed 1 gives every run the same values. Every 97th index is kNull, which for 1,000,000
    // values makes 10,310 nulls.
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal(100, 15);
    qv::TVariable v;
    v.Reserve(n);
    for (int i = 0; i < n; ++i) v.Add(i % 97 == 0 ? qv::kNull : qv::Value(normal(random)));
    return v;
}

void BM_FillAndStatistics(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The counter is bytes still held after the fill, divided by n. A variable holding
        // 16,000,000 bytes for 1,000,000 values shows 16.
        const long long before = gLiveBytes;
        qv::TVariable v = RandomVariable(n);
        state.counters["bytes_per_value"] =
            static_cast<double>(gLiveBytes - before) / static_cast<double>(n);
        // Feeding the sum to DoNotOptimize keeps the three statistics from being dropped, so they
        // are timed along with the fill.
        benchmark::DoNotOptimize(v.GetMean() + v.GetUnbiasedStdDev() + v.GetMin().AsNumber());
    }
}
BENCHMARK(BM_FillAndStatistics)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_CalcRanks(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    qv::TVariable source = RandomVariable(n);
    source.ReplaceValue(qv::kNull, 0.0);
    for (auto _ : state) {
        // The copy is made with timing paused, so each iteration measures CalcRanks alone on a
        // fresh, unranked variable.
        state.PauseTiming();
        qv::TVariable v = source;
        state.ResumeTiming();
        v.CalcRanks(false);
        benchmark::DoNotOptimize(v.GetRank(0));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CalcRanks)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const qv::TVariable source = RandomVariable(n);
    for (auto _ : state) {
        // Sorting a fresh copy each time keeps an already sorted variable from being measured.
        state.PauseTiming();
        qv::TVariable v = source;
        state.ResumeTiming();
        v.Sort(false);
        benchmark::DoNotOptimize(v.GetFirst());
    }
}
BENCHMARK(BM_Sort)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
