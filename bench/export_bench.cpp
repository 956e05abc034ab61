// Time of the text and XML forms of a large expanded tree list.

#include <sstream>

#include <benchmark/benchmark.h>

#include "base/number_text.h"
#include "project/report/export_advanced.h"

namespace {

// `groups` top-level rows, each expanded with ten children of four cells.
qv::TTreeList LargeTree(int groups) {
    // Each group adds one row and ten children, that is 11 rows per group. This is the 11 used in
    // the item counts.
    qv::TTreeList tree;
    tree.SetColumns({"Name", "Value", "Low", "High"});
    for (int g = 0; g < groups; ++g) {
        qv::TTreeRow& group = tree.AddRow({"group " + qv::FormatInt(g)});
        group.Expanded = true;
        for (int c = 0; c < 10; ++c) {
            // For g = 3 and c = 4, x is 34.25, so the cells read 34.2500, 33.2500 and 35.2500.
            const double x = g * 10 + c + 0.25;
            group.AddChild({"item", qv::FormatFixed(x, 4), qv::FormatFixed(x - 1, 4),
                            qv::FormatFixed(x + 1, 4)});
        }
    }
    return tree;
}

void BM_TextExport(benchmark::State& state) {
    const qv::TTreeList tree = LargeTree(static_cast<int>(state.range(0)));
    // The options start from All(tree), then have the header and the decimal change turned on.
    qv::TTextExportOptions options = qv::TTextExportOptions::All(tree);
    options.AddHeader = true;
    options.ChangeDecimal = true;
    for (auto _ : state) {
        // A new stream per iteration keeps the output from growing across iterations.
        std::ostringstream out;
        qv::WriteTextExport(tree, options, out);
        benchmark::DoNotOptimize(out.str().size());
    }
    // Items are counted as iterations × groups × 11 rows.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_TextExport)->Arg(100)->Arg(1000);

void BM_XmlExport(benchmark::State& state) {
    const qv::TTreeList tree = LargeTree(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const qv::TXmlDocument document = qv::XmlExportDocument(tree);
        benchmark::DoNotOptimize(document.SaveToString().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
}
BENCHMARK(BM_XmlExport)->Arg(100)->Arg(1000);

}  // namespace
