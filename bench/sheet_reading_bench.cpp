// The cost of reading a spreadsheet in a child process (what the programs do)
// against reading it in this process: the sample workbook and generated ones
// of 10,000 and 100,000 rows, and the sample again from a parent that holds
// 1 GiB (a desktop with large projects open: the fork copies its page tables).
// Beside them, what a pugixml pass over the largest sheet part would add.

#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "support/zip_builder.h"

#include "base/number_text.h"
#include "project/import/sheet_reader.h"

namespace {

const std::string kSample = std::string(QUORVANE_SAMPLE_DATA) + "/monthly_sales.xlsx";

// The first sheet of `rows` rows of four number cells.
std::string SheetXml(int rows) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>";
    for (int r = 1; r <= rows; ++r) {
        const std::string n = qv::FormatInt(r);
        xml += "<row r=\"" + n + "\">";
        const char* columns[] = {"A", "B", "C", "D"};
        for (int c = 0; c < 4; ++c)
            xml += std::string("<c r=\"") + columns[c] + n + "\"><v>" +
                   qv::FormatFloat(r * (c + 1) * 0.25) + "</v></c>";
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

// The sample workbook with its sheet replaced by one of `rows` rows (the
// part stored, not packed), written once per run.
std::string Workbook(int rows) {
    if (rows == 0) return kSample;
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qv_bench_sheet_" + std::to_string(rows) + ".xlsx"))
                                 .string();
    if (!std::filesystem::exists(path))
        std::ofstream(path, std::ios::binary)
            << qv::test::RezipWith(kSample, "xl/worksheets/sheet1.xml", SheetXml(rows));
    return path;
}

// Reads the first sheet; in a child when `contained`.
void ReadFirstSheet(benchmark::State& state, const std::string& path, bool contained) {
    std::size_t cells = 0;
    for (auto _ : state) {
        std::string error;
        auto reader = contained ? qv::OpenSheetReader(path, error)
                                : qv::OpenSheetReaderInProcess(path, error);
        qv::TSheetRows rows;
        if (!reader || !reader->ReadSheet(0, rows, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        cells = rows.size() * rows.front().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    rusage children{};
    if (contained && getrusage(RUSAGE_CHILDREN, &children) == 0)
        state.counters["childPeakMB"] = static_cast<double>(children.ru_maxrss) / 1024;
}

// range(0): rows of the generated sheet (0: the sample); range(1): 1 in a child.
void BM_ReadSheet(benchmark::State& state) {
    ReadFirstSheet(state, Workbook(static_cast<int>(state.range(0))), state.range(1) != 0);
}
BENCHMARK(BM_ReadSheet)
    ->ArgNames({"rows", "child"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// The sample read while this process holds (and has touched) 1 GiB.
void BM_ReadSheetFromALargeParent(benchmark::State& state) {
    std::vector<char> ballast(std::size_t{1} << 30);
    std::memset(ballast.data(), 1, ballast.size());
    benchmark::DoNotOptimize(ballast.data());
    ReadFirstSheet(state, kSample, state.range(0) != 0);
}
BENCHMARK(BM_ReadSheetFromALargeParent)
    ->ArgName("child")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A well-formedness pass of pugixml over the sheet part of 100,000 rows.
void BM_PugixmlPassOverTheSheetPart(benchmark::State& state) {
    const std::string xml = SheetXml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(xml.data(), xml.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_PugixmlPassOverTheSheetPart)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
