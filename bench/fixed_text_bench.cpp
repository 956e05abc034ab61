// Time of a column of numbers written for a report table: FormatValue's
// strings against the same text appended in place (AppendValueText).

#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "stat/value_format.h"
#include "stat/variable.h"

namespace {

// Values like a forecast's, around 5000 with four decimals and more.
qv::TVariable ForecastLike(int n) {
    std::mt19937_64 random(5);
    std::normal_distribution<double> noise(0, 30);
    qv::TVariable v;
    for (int i = 0; i < n; ++i) v.Add(5000 + 0.05 * i + noise(random));
    return v;
}

void BM_FormatValueColumn(benchmark::State& state) {
    const qv::TVariable v = ForecastLike(static_cast<int>(state.range(0)));
    const qv::TValueFormat format;
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < v.Count(); ++i) text += qv::FormatValue(v.GetValue(i), format) + "\n";
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FormatValueColumn)->Arg(100000);

void BM_AppendValueTextColumn(benchmark::State& state) {
    const qv::TVariable v = ForecastLike(static_cast<int>(state.range(0)));
    const qv::TValueFormat format;
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < v.Count(); ++i) {
            qv::AppendValueText(text, v, i, format);
            text += '\n';
        }
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendValueTextColumn)->Arg(100000);

}  // namespace
