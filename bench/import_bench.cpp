// Time of the import path on tables of the sizes people bring: parsing the
// lines, the check with its typing, and the X sort before a time serie is built.

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/import/txt_rows.h"
#include "project/time_serie_input.h"
#include "settings/setup.h"

namespace {

qv::TSetup Setup() {
    return qv::TSetup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
}

// A titles line and n lines of "x;value;label" with decimal commas.
std::vector<std::string> Lines(int n) {
    std::vector<std::string> lines{"X;Value;Label"};
    for (int i = 0; i < n; ++i)
        lines.push_back(qv::FormatInt(i + 1) + ";" + qv::FormatInt(i * 7 % 1000) + ",25;\"row " +
                        qv::FormatInt(i) + "\"");
    return lines;
}

void BM_LoadAndCheckLines(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const std::vector<std::string> lines = Lines(static_cast<int>(state.range(0)));
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    for (auto _ : state) {
        qv::TTxtRows rows(setup);
        rows.LoadFromLines(lines, messages);
        benchmark::DoNotOptimize(rows.Check(true, true));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadAndCheckLines)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// Rows in random X order, sorted by PrepareXColumn.
void BM_PrepareXColumnSort(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    qv::TTxtRows shuffled(setup);
    for (int i = 0; i < n; ++i) {
        qv::TTxtRow row;
        row.Columns = {
            {qv::FormatInt(static_cast<long long>(random() % 100000) + 1), qv::TColumnType::Number},
            {qv::FormatInt(i), qv::TColumnType::Number}};
        shuffled.Rows.push_back(row);
    }
    shuffled.XColumn = 0;
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    for (auto _ : state) {
        qv::TTxtRows rows = shuffled;
        benchmark::DoNotOptimize(qv::PrepareXColumn(rows, messages));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrepareXColumnSort)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// One fixed-width line of "12 " cut into its columns: the cutting goes along
// the line once, so the time grows with the line, not with its square.
void BM_FixedWidthLongLine(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    std::string line;
    while (line.size() < static_cast<size_t>(state.range(0))) line += "12 ";
    const std::vector<std::string> lines{line, line};
    std::ostringstream sink;
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::No);
    for (auto _ : state) {
        qv::TTxtRows rows(setup);
        rows.FixLength = true;
        rows.LoadFromLines(lines, messages);
        benchmark::DoNotOptimize(rows.Rows.back().Columns.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FixedWidthLongLine)
    ->Arg(50'000)
    ->Arg(200'000)
    ->Arg(800'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
