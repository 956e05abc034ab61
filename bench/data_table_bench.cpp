// Time of the data grid's table on 100,000 rows: filling it from an import,
// pasting a block of that size, deleting every other row, and taking it back
// into the import table when the project is saved.

#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/data_table.h"
#include "project/import/txt_rows.h"
#include "settings/setup.h"

namespace {

// Every benchmark in this file builds its tables from a setup made here, with ClearDeleteQuestion
// set to false before any table sees it.
qv::TSetup Setup() {
    qv::TSetup setup(qv::TSetupEnvironment{"/tmp", 1024, nullptr});
    setup.ClearDeleteQuestion = false;
    return setup;
}

// Makes n rows of three cells: the 1-based index, (i * 7) % 1000 and the constant "row". For
// example, i = 150 gives "151", "50" (1050 % 1000) and "row".
qv::TTxtRows Rows(const qv::TSetup& setup, int n) {
    qv::TTxtRows rows(setup);
    rows.Titles = {"x", "y", "label"};
    // The rows are sized once up front, so the loop fills each row in place and never reallocates.
    rows.Rows.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        rows.Rows[static_cast<size_t>(i)].Columns = {
            {qv::FormatInt(i + 1), {}}, {qv::FormatInt(i * 7 % 1000), {}}, {"row", {}}};
    return rows;
}

void BM_FillGrid(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const qv::TTxtRows rows = Rows(setup, static_cast<int>(state.range(0)));
    // Each iteration fills a new, empty table, so no run starts with rows left over from the one
    // before.
    for (auto _ : state) {
        qv::TDataTable table(setup);
        table.BeginUpdate();
        rows.FillGrid(table, setup);
        table.EndUpdate();
        benchmark::DoNotOptimize(table.RowCount());
    }
}
BENCHMARK(BM_FillGrid)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PasteText(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    // The pasted text is built once, outside the timed loop. It has one line per row, "i<TAB>(i %
    // 13)<CR><LF>"; for i = 27 that is "27", a tab, "1", then CR LF.
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += qv::FormatInt(i) + "\t" + qv::FormatInt(i % 13) + "\r\n";
    for (auto _ : state) {
        qv::TDataTable table(setup);
        // Sizing the table and setting the focus to cell 0,0 happen inside the timed loop, before
        // each paste.
        table.EnsureMinimumSize();
        table.SetFocus(0, 0);
        benchmark::DoNotOptimize(table.PasteText(text));
    }
}
BENCHMARK(BM_PasteText)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherRow(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    const qv::TTxtRows rows = Rows(setup, static_cast<int>(state.range(0)));
    std::ostringstream sink;
    // The deletion reports through a stream sink whose answer is Yes and whose text goes into the
    // local string stream.
    qv::TStreamMessageSink messages(sink, qv::TMessageAnswer::Yes);
    std::vector<int> selected;
    // Holds the even row indices 0, 2, 4 and so on, which is 50,000 rows for an argument of
    // 100,000.
    for (int r = 0; r < state.range(0); r += 2) selected.push_back(r);
    for (auto _ : state) {
        // Building, filling and selecting the table run with timing paused, so only
        // DeleteSelectedRows is measured.
        state.PauseTiming();
        qv::TDataTable table(setup);
        rows.FillGrid(table, setup);
        table.SetSelectedRows(selected);
        state.ResumeTiming();
        benchmark::DoNotOptimize(table.DeleteSelectedRows(messages));
    }
}
BENCHMARK(BM_DeleteEveryOtherRow)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadFromGrid(benchmark::State& state) {
    const qv::TSetup setup = Setup();
    qv::TDataTable table(setup);
    // The table is filled once, before the loop. Each iteration then reads it back into a new
    // TTxtRows.
    Rows(setup, static_cast<int>(state.range(0))).FillGrid(table, setup);
    for (auto _ : state) {
        qv::TTxtRows back(setup);
        back.LoadFromGrid(table);
        benchmark::DoNotOptimize(back.Count());
    }
}
BENCHMARK(BM_LoadFromGrid)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
