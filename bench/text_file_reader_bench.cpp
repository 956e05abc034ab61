/*
 * Times reading a delimited text file into lines. MakeFile writes a file of the asked size to the
 * temp folder once per run, and ReadTextFile reads it again on each iteration, reporting bytes per
 * second and the number of lines read. Files of 16 and 256 MB are read, each in UTF-8 and in
 * Windows-1252.
 */
#include "project/import/text_file_reader.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

namespace {

// A delimited file of `megabytes` MB written once per run: UTF-8 as it is, or
// Windows-1252 (one byte "ü" per line), which goes through detection and iconv.
std::string MakeFile(int megabytes, bool utf8) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("qv_bench_" + std::to_string(megabytes) + (utf8 ? "u" : "w")))
                                 .string();
    if (std::filesystem::exists(path)) return path;
    const std::string line = utf8 ? "2024-01-31;1234.5678;Z\xC3\xBCrich;-0.25\r\n"
                                  : "2024-01-31;1234.5678;Z\xFCrich;-0.25\r\n";
    std::ofstream out(path, std::ios::binary);
    // Whole lines only, so the file is slightly short of the size. The UTF-8 line is 36 bytes, and
    // 16 MB gives 16,777,216 / 36 = 466,033 lines.
    const std::size_t lines = static_cast<std::size_t>(megabytes) * 1024 * 1024 / line.size();
    for (std::size_t i = 0; i < lines; ++i) out << line;
    return path;
}

void ReadTextFile(benchmark::State& state) {
    const bool utf8 = state.range(1) != 0;
    const std::string path = MakeFile(static_cast<int>(state.range(0)), utf8);
    std::size_t lines = 0;
    for (auto _ : state) {
        qv::TTextFileLines result;
        std::string error;
        if (!qv::ReadTextFileLines(path, result, error)) state.SkipWithError(error.c_str());
        lines = result.lines.size();
        benchmark::DoNotOptimize(result);
    }
    // Uses the file's real size rather than the asked megabytes, so the rate matches the bytes
    // actually read.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ReadTextFile)
    ->ArgsProduct({{16, 256}, {1, 0}})
    ->ArgNames({"MB", "utf8"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
