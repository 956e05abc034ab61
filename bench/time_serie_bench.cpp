// Building a root time serie from imported rows, its base statistics and its
// regressions section.

#include <sys/resource.h>

#include <cmath>
#include <iostream>
#include <random>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/import/txt_rows.h"
#include "project/time_serie_from_rows.h"
#include "series/base_statistics.h"
#include "series/regressions.h"
#include "series/serie_kind.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace {

qv::TTxtRows MakeRows(const qv::TSetup& setup, int n) {
    std::mt19937_64 random(3);
    std::normal_distribution<double> normal(100, 15);
    qv::TTxtRows rows(setup);
    rows.Rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        qv::TTxtRow row;
        row.Columns.push_back({qv::FormatInt(1990 + i), qv::TColumnType::Number});
        row.Columns.push_back({qv::FormatFloat(normal(random)), qv::TColumnType::Number});
        rows.Rows.push_back(std::move(row));
    }
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    return rows;
}

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RootFromRowsAndBaseStatistics(benchmark::State& state) {
    qv::TSetup setup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
    qv::TStreamMessageSink messages(std::cerr, qv::TMessageAnswer::Yes);
    const qv::TTxtRows rows = MakeRows(setup, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The build checks and prepares its own copy of the table.
        state.PauseTiming();
        qv::TTxtRows copy = rows;
        state.ResumeTiming();
        qv::TTimeSeries list(setup, messages);
        qv::TTimeSerie* root = qv::CreateTimeSerieFromRows(list, copy);
        qv::CalcBaseStatistics(*root);
        benchmark::DoNotOptimize(root->DataSeries[0].Statistics.Count());
    }
    state.counters["peak_rss_mb"] = PeakRssMegabytes();
}
BENCHMARK(BM_RootFromRowsAndBaseStatistics)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The descriptive statistics of a chart of long series, as every model chart
// has them: the original values, a smooth serie (a line and a slow wave, whose
// neighbours share buckets) and its cumulative sums.
void BM_BaseStatisticsOfLongSeries(benchmark::State& state) {
    qv::TSetup setup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
    qv::TStreamMessageSink messages(std::cerr, qv::TMessageAnswer::Yes);
    const int n = static_cast<int>(state.range(0));
    qv::TTxtRows rows = MakeRows(setup, n);
    qv::TTimeSeries list(setup, messages);
    qv::TTimeSerie* root = qv::CreateTimeSerieFromRows(list, rows);
    qv::TDataSerie& smooth = root->DataSeries.Add();
    smooth.Kind = qv::SerieKind::Sma;
    qv::TDataSerie& cumulative = root->DataSeries.Add();
    cumulative.Kind = qv::SerieKind::Cumulative;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        smooth.Values.Add(100 + 0.05 * i + 10 * std::sin(i / 500.0));
        sum += root->DataSeries[0].Values.GetNumber(i);
        cumulative.Values.Add(sum);
    }
    for (auto _ : state) {
        qv::CalcBaseStatistics(*root);
        benchmark::DoNotOptimize(root->DataSeries[1].Statistics.Count());
    }
}
BENCHMARK(BM_BaseStatisticsOfLongSeries)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The regressions section of a root of 100,000 values: the polynomials of
// degrees 0 … 5 and the other curves, each with its chart, model and residuals.
void BM_RegressionsSection(benchmark::State& state) {
    qv::TSetup setup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
    qv::TStreamMessageSink messages(std::cerr, qv::TMessageAnswer::Yes);
    qv::TTxtRows rows = MakeRows(setup, static_cast<int>(state.range(0)));
    qv::TTimeSeries list(setup, messages);
    qv::TTimeSerie* root = qv::CreateTimeSerieFromRows(list, rows);
    qv::CalcBaseStatistics(*root);
    for (auto _ : state) {
        qv::CalcRegressions(*root);
        benchmark::DoNotOptimize(root->Children->Count());
    }
}
BENCHMARK(BM_RegressionsSection)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
