// Time of numbers' JSON text, alone and as a long array on its way out
// through the background output (to /dev/null, so that what is timed is
// the making of the text): the items are made in blocks side by side and
// passed on, and a value that appears twice at two depths (a chart's
// forecast and its model's) is either made once and laid out at both depths
// block by block, or made again. The CPU time is the calling thread's, which
// makes the text while the output's thread writes it.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "project/report/background_output.h"
#include "project/report/held_blocks.h"
#include "project/report/json_variable.h"
#include "project/report/json_writer.h"
#include "stat/variable.h"

namespace {

qv::TVariable Numbers(int count) {
    std::mt19937_64 random(5);
    std::normal_distribution<double> normal(100, 15);
    std::vector<double> numbers(static_cast<size_t>(count));
    for (double& x : numbers) x = normal(random);
    qv::TVariable variable;
    variable.AddNumbers(numbers.data(), count);
    return variable;
}

// `write` fills an object at depth 1 of a document sent to /dev/null.
template <class Write>
void ToNull(benchmark::State& state, const qv::TVariable& variable, Write write) {
    for (auto _ : state) {
        std::ofstream out("/dev/null", std::ios::binary);
        qv::TBackgroundOutput background(out);
        qv::TJsonWriter writer(background);
        writer.BeginArray();
        writer.BeginObject();
        write(writer);
        writer.EndObject();
        writer.EndArray();
        writer.Flush();
        background.Finish();
    }
    state.SetItemsProcessed(state.iterations() * variable.Count());
}

// Numbers alone: forecasts' values of every size, without the writing.
void BM_JsonNumberText(benchmark::State& state) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal(0, 1);
    std::vector<double> numbers(1 << 16);
    for (size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = normal(random) * std::pow(10.0, static_cast<double>(i % 12) - 4);
    char buffer[qv::kJsonNumberSize];
    for (auto _ : state)
        for (const double x : numbers) {
            char* end = qv::FormatJsonNumber(buffer, x);
            benchmark::DoNotOptimize(end);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(numbers.size()));
}
BENCHMARK(BM_JsonNumberText);

void BM_JsonLongArray(benchmark::State& state) {
    const qv::TVariable variable = Numbers(static_cast<int>(state.range(0)));
    ToNull(state, variable, [&](qv::TJsonWriter& writer) {
        writer.Key("values");
        qv::WriteJsonVariable(writer, variable);
    });
}
BENCHMARK(BM_JsonLongArray)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_JsonArrayTwiceCopiedDeeper(benchmark::State& state) {
    const qv::TVariable variable = Numbers(static_cast<int>(state.range(0)));
    ToNull(state, variable, [&](qv::TJsonWriter& writer) {
        qv::THeldBlocks held;
        qv::TJsonWriter copy(held, writer.Depth() + 1);
        writer.Key("values");
        qv::WriteJsonVariable(writer, variable, &copy);
        writer.Key("model");
        writer.BeginObject();
        writer.Key("values");
        copy.Flush();
        writer.Formatted(held);
        writer.EndObject();
    });
}
BENCHMARK(BM_JsonArrayTwiceCopiedDeeper)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_JsonArrayTwiceMadeTwice(benchmark::State& state) {
    const qv::TVariable variable = Numbers(static_cast<int>(state.range(0)));
    ToNull(state, variable, [&](qv::TJsonWriter& writer) {
        writer.Key("values");
        qv::WriteJsonVariable(writer, variable);
        writer.Key("model");
        writer.BeginObject();
        writer.Key("values");
        qv::WriteJsonVariable(writer, variable);
        writer.EndObject();
    });
}
BENCHMARK(BM_JsonArrayTwiceMadeTwice)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
