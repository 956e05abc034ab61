// The automatic ARIMA search and single exact fits on classic series of R's
// datasets package (bench/forecast/data): monthly AirPassengers cut to 48,
// 120 and all 144 values, USAccDeaths (72), co2 cut to 144 and in full (468),
// quarterly UKgas (108), yearly Nile (100), and long series for the limit of
// the search: an AR(1) with drift and a seasonal monthly serie, 2,000 values.

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "stat/arima_fit.h"
#include "stat/auto_arima.h"

namespace {

// Reads NAME.txt under QUORVANE_FORECAST_DATA: one title line, then one number per line. Empty
// lines are skipped, count 0 takes every value, and a line std::stod cannot read throws. With
// count 48 the loop stops once 48 values are stored.
std::vector<double> ReadSerie(const std::string& name, size_t count = 0) {
    std::ifstream in(std::string(QUORVANE_FORECAST_DATA) + "/" + name + ".txt");
    // A missing file throws, so no benchmark times an empty serie.
    if (!in) throw std::runtime_error("missing bench data " + name);
    std::string line;
    std::getline(in, line);  // the title
    std::vector<double> y;
    while (std::getline(in, line) && (count == 0 || y.size() < count))
        if (!line.empty()) y.push_back(std::stod(line));
    return y;
}

// y_t = 0.02·t + x_t, x_t = 0.6·x_(t−1) + u_t − 0.5, u_t from the minimal
// standard generator.
std::vector<double> LongSerie(int n) {
    std::vector<double> y;
    double x = 1, noise = 0;
    for (int t = 1; t <= n; ++t) {
        // Since x < 2147483647, the product 48271·x stays below 2^53, so the product and fmod are
        // exact in a double. x starts at 1, and its first value is 48271.
        x = std::fmod(48271 * x, 2147483647.0);
        // The noise is an AR(1) with coefficient 0.6, fed by u − 0.5, which is centred on zero. At
        // t = 2000 the drift alone adds 40.
        noise = 0.6 * noise + x / 2147483647.0 - 0.5;
        y.push_back(0.02 * t + noise);
    }
    return y;
}

// y_t = 100 + 0.0005·t + 10·sin(2πt/12) + 6·(u_t − 0.5), monthly seasons.
std::vector<double> LongSeasonalSerie(int n) {
    std::vector<double> y;
    double x = 1;
    for (int t = 1; t <= n; ++t) {
        x = std::fmod(48271 * x, 2147483647.0);
        // The sine repeats every 12 steps with amplitude 10: t = 3 gives +10 and t = 9 gives −10.
        // The trend adds 1 by t = 2000, and the noise stays within ±3.
        y.push_back(100 + 0.0005 * t + 10 * std::sin(2 * std::numbers::pi * t / 12) +
                    6 * (x / 2147483647.0 - 0.5));
    }
    return y;
}

// Each iteration runs the whole search on the same serie. The callers read the file before the
// loop, outside the timed part.
void RunAuto(benchmark::State& state, const std::vector<double>& y, int period) {
    for (auto _ : state) {
        auto fit = qv::AutoArima(y, period);
        // A failed search marks the benchmark as errored instead of timing a run that gave no
        // model.
        if (!fit) state.SkipWithError("no model");
        // Keeps the result alive so the call cannot be optimised away.
        benchmark::DoNotOptimize(fit);
    }
    // The label shows the serie's length next to the timings.
    state.SetLabel(std::to_string(y.size()) + " values");
}

// Times a single fit of a fixed order, with or without a constant, without any search; the label
// names the order.
void RunFit(benchmark::State& state, const std::vector<double>& y, const qv::TArimaOrder& order,
            bool constant) {
    for (auto _ : state) {
        auto fit = qv::FitArima(y, order, constant);
        if (!fit) state.SkipWithError("no fit");
        benchmark::DoNotOptimize(fit);
    }
    state.SetLabel(qv::ArimaName(order));
}

void BM_AutoArima_AirPassengers48(benchmark::State& s) {
    RunAuto(s, ReadSerie("AirPassengers", 48), 12);
}
void BM_AutoArima_AirPassengers120(benchmark::State& s) {
    RunAuto(s, ReadSerie("AirPassengers", 120), 12);
}
void BM_AutoArima_AirPassengers144(benchmark::State& s) {
    RunAuto(s, ReadSerie("AirPassengers"), 12);
}
void BM_AutoArima_USAccDeaths(benchmark::State& s) {
    RunAuto(s, ReadSerie("USAccDeaths"), 12);
}
void BM_AutoArima_Co2_144(benchmark::State& s) {
    RunAuto(s, ReadSerie("co2", 144), 12);
}
void BM_AutoArima_Co2(benchmark::State& s) {
    RunAuto(s, ReadSerie("co2"), 12);
}
void BM_AutoArima_UKgas(benchmark::State& s) {
    RunAuto(s, ReadSerie("UKgas"), 4);
}
void BM_AutoArima_Nile(benchmark::State& s) {
    // Period 1 is given for the yearly Nile serie and for the AR(1) serie, which has no seasonal
    // term.
    RunAuto(s, ReadSerie("Nile"), 1);
}
void BM_AutoArima_Long2000(benchmark::State& s) {
    RunAuto(s, LongSerie(2000), 1);
}
void BM_AutoArima_Monthly2000(benchmark::State& s) {
    RunAuto(s, LongSeasonalSerie(2000), 12);
}
void BM_FitArima_AirPassengers_011_011(benchmark::State& s) {
    // Same data as BM_AutoArima_AirPassengers144, so the cost of one fit can be set against the
    // whole search.
    RunFit(s, ReadSerie("AirPassengers"), {0, 1, 1, 0, 1, 1, 12}, false);
}
void BM_FitArima_AirPassengers_211_111(benchmark::State& s) {
    RunFit(s, ReadSerie("AirPassengers"), {2, 1, 1, 1, 1, 1, 12}, false);
}
void BM_FitArima_UKgas_100_011_drift(benchmark::State& s) {
    RunFit(s, ReadSerie("UKgas"), {1, 0, 0, 0, 1, 1, 4}, true);
}

// Every benchmark reports its times in milliseconds.
BENCHMARK(BM_AutoArima_AirPassengers48)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_AirPassengers120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_AirPassengers144)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_USAccDeaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_Co2_144)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_Co2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_UKgas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_Nile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_Long2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoArima_Monthly2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitArima_AirPassengers_011_011)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitArima_AirPassengers_211_111)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitArima_UKgas_100_011_drift)->Unit(benchmark::kMillisecond);

}  // namespace
