// The serial work before a calculation: a text file of monthly values read,
// checked and typed as the command line does it, and the time serie made from
// its rows with a seasonal key column "MM.YYYY".

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "project/import/txt_rows.h"
#include "project/time_serie_from_rows.h"
#include "project/view_models/time_serie_choices.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace {

qv::TSetup Setup() {
    return qv::TSetup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
}

// "Index;Period;Value" and n lines such as "1;01.2000;104.0685".
std::string WriteMonthlyFile(int n) {
    // The path includes n, so the two sizes write different files. trunc overwrites any file left
    // by an earlier run.
    const std::string path = "/tmp/quorvane_file_to_serie_" + std::to_string(n) + ".txt";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Index;Period;Value\n";
    char line[64];
    for (int i = 0; i < n; ++i) {
        const double value = 100 + 0.05 * i + 10 * std::sin(i * 0.5236) + 3 * std::cos(i * 7.1);
        // For i = 13 the line starts "14;02.2001;": the month is 13 % 12 + 1 = 2 and the year is
        // 2000 + 13 / 12 = 2001.
        std::snprintf(line, sizeof line, "%d;%02d.%d;%.4f\n", i + 1, i % 12 + 1, 2000 + i / 12,
                      value);
        out << line;
    }
    return path;
}

// What the command line does with the file before "analyze" calculates.
bool ImportFile(const std::string& path, qv::TTxtRows& rows, qv::IMessageSink& messages) {
    return rows.DetectLoadAndCheck(path, true, true, messages);
}

qv::TTimeSerieChoices MonthlyChoices() {
    // Columns 0, 1 and 2 match the file's Index, Period and Value. The mask "m.y" matches the
    // "MM.YYYY" keys the writer produces.
    qv::TTimeSerieChoices choices;
    choices.XColumn = 0;
    choices.XSeasonalColumn = 1;
    choices.YColumns = {2};
    choices.SeasonalSupport = true;
    choices.SeasonalMask = "m.y";
    choices.SeasonalPeriodLength =
        static_cast<std::uint8_t>(qv::TSeasonalPeriodLength::MonthByYear);
    return choices;
}

void BM_ImportTextFile(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const std::string path = WriteMonthlyFile(static_cast<int>(state.range(0)));
    // A single recording sink collects the messages of every iteration.
    qv::TRecordingMessageSink messages;
    for (auto _ : state) {
        qv::TTxtRows rows(setup);
        if (!ImportFile(path, rows, messages)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(rows.Rows.data());
    }
    // The file is removed only after all iterations have read it.
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportTextFile)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SerieFromImportedRows(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const std::string path = WriteMonthlyFile(static_cast<int>(state.range(0)));
    qv::TRecordingMessageSink messages;
    qv::TTxtRows imported(setup);
    // The import runs once. The file can be removed right away because only the imported rows are
    // needed from then on.
    if (!ImportFile(path, imported, messages)) state.SkipWithError("import failed");
    std::remove(path.c_str());
    const qv::TTimeSerieChoices choices = MonthlyChoices();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration works on its own copy of the imported rows, made with timing paused, so
        // the copy time is not counted.
        qv::TTxtRows rows = imported;
        state.ResumeTiming();
        qv::TTimeSeries list(setup, messages);
        // Because of the short-circuit, the serie is created only if applying the choices
        // succeeded. A failure in either step skips the benchmark with an error.
        if (!qv::ApplyTimeSerieChoices(rows, choices, setup, messages) ||
            !qv::CreateTimeSerieFromCheckedRows(list, rows))
            state.SkipWithError("no time serie");
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_SerieFromImportedRows)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
