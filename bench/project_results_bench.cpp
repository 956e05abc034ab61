// Time of a calculated project's results, the whole JSON document and the
// text report, apart from the calculation: a monthly series of 100,008
// values (a trend, a season and noise, as the pipeline benchmark makes
// them), calculated once, written to /dev/null again and again. Its
// forecasts let go are made again for each writing, as in the command line.

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/report/result_json.h"
#include "project/report/result_text.h"
#include "project/time_serie_from_rows.h"
#include "settings/setup.h"
#include "stat/critical_value_tables.h"
#include "support/numbered_seasons.h"

namespace qv {
namespace {

struct TCalculatedProject {
    TStreamMessageSink messages{std::cerr, TMessageAnswer::Yes};
    TNullProgressSink progress;
    TSetup global{TSetupEnvironment{"/tmp", 1024, nullptr}};
    TCriticalValueTables tables{messages};
    TProjectContext context{global, messages, progress, tables, nullptr, nullptr};
    TProject project{context};
    bool calculated = false;

    explicit TCalculatedProject(int n) {
        std::mt19937_64 random(12345);
        std::normal_distribution<double> noise(0, 3);
        const double pi = std::acos(-1.0);
        TTxtRows rows(global);
        rows.Rows.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double y =
                100 + 0.05 * i + 10 * std::sin(2 * pi * (i % 12 + 1) / 12) + noise(random);
            TTxtRow row;
            row.Columns = {{FormatInt(i + 1), TColumnType::Number},
                           {FormatFixed(y, 4), TColumnType::Number}};
            rows.Rows.push_back(std::move(row));
        }
        ChooseXYWithNumberedSeasons(rows, 12);
        calculated = CreateTimeSerieFromRows(project.TimeSeries, rows) && project.Calculate();
        project.RestoreGraphSettings();
        project.FillSummaryTrees();
    }
};

// The project of `values` values, made once for every benchmark that asks.
const TCalculatedProject& Calculated(int values) {
    static const auto made = std::make_unique<TCalculatedProject>(values);
    return *made;
}

template <class Write>
void ToNull(benchmark::State& state, Write write) {
    const TCalculatedProject& made = Calculated(static_cast<int>(state.range(0)));
    if (!made.calculated) {
        state.SkipWithError("the project was not calculated");
        return;
    }
    for (auto _ : state) {
        std::ofstream out("/dev/null", std::ios::binary);
        write(made.project, out);
        benchmark::DoNotOptimize(out.good());
    }
}

void BM_ProjectResultJson(benchmark::State& state) {
    ToNull(state, [](const TProject& project, std::ostream& out) {
        WriteProjectResultJson(project, {}, nlohmann::json::object(), out);
    });
}
BENCHMARK(BM_ProjectResultJson)->Arg(100'008)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectResultText(benchmark::State& state) {
    ToNull(state, [](const TProject& project, std::ostream& out) {
        WriteProjectResultText(project, false, out);
    });
}
BENCHMARK(BM_ProjectResultText)->Arg(100'008)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace qv
