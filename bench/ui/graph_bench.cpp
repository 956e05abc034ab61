// Drawing charts and graph pages: a chart of 100,000 points drawn again, the
// first graph page of a calculated 1,000-value project, and switching graph
// pages. The calculation itself is outside the measured part.

#include <cmath>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "base/progress_sink.h"
#include "project/import/txt_rows.h"
#include "project/view_models/chart_description.h"
#include "project/view_models/chart_look.h"
#include "project/workspace.h"
#include "settings/setup.h"
#include "ui/charts/graph_box.h"
#include "ui/charts/kv_graph.h"
#include "ui/main_window/page_layout.h"
#include "ui/main_window/project_page.h"

namespace qv {
namespace {

// A line of n points with the look of the original data (markers on).
TChartDescription LongLine(int n, bool markers) {
    TSetup setup(TSetupEnvironment{"/tmp", 1024, nullptr});
    TChartDescription chart;
    TChartSeries s;
    ApplyToLine(setup.Serie_Original, s);
    s.Pointer.Visible = markers;
    s.X.resize(static_cast<size_t>(n));
    s.Y.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        s.X[static_cast<size_t>(i)] = i + 1;
        s.Y[static_cast<size_t>(i)] = 100 + 10 * std::sin(i / 50.0) + (i * 7919 % 13);
    }
    chart.Series.push_back(std::move(s));
    return chart;
}

void BM_ChartRedraw(benchmark::State& state) {
    TKVGraph graph;
    graph.resize(600, 400);
    graph.SetChart(LongLine(static_cast<int>(state.range(0)), state.range(1) != 0), {});
    graph.replot(QCustomPlot::rpImmediateRefresh);
    for (auto _ : state) graph.replot(QCustomPlot::rpImmediateRefresh);
}
BENCHMARK(BM_ChartRedraw)->Args({100'000, 1})->Args({100'000, 0})->Unit(benchmark::kMillisecond);

void BM_ChartBuild(benchmark::State& state) {
    const TChartDescription chart = LongLine(static_cast<int>(state.range(0)), true);
    TKVGraph graph;
    graph.resize(600, 400);
    for (auto _ : state) {
        graph.SetChart(chart, {});
        graph.replot(QCustomPlot::rpImmediateRefresh);
    }
}
BENCHMARK(BM_ChartBuild)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A calculated seasonal project of n monthly values, made once.
struct TCalculated {
    TRecordingMessageSink messages;
    TNullProgressSink progress;
    std::unique_ptr<TWorkspace> workspace;
    TProject* project = nullptr;

    explicit TCalculated(int n) {
        TPlatformValues platform;
        platform.homeFolder = "/tmp";
        workspace = std::make_unique<TWorkspace>(platform, messages, progress);
        TTxtRows rows(workspace->GlobalSetup);
        // Quarters, so that 1,000 values make whole years.
        for (int i = 0; i < n; ++i) {
            TTxtRow row;
            row.Columns = {{std::to_string(i + 1), TColumnType::Number},
                           {std::to_string(100 + i / 10.0 + (i * 7) % 12), TColumnType::Number},
                           {std::to_string(i % 4 + 1) + "/" + std::to_string(1700 + i / 4),
                            TColumnType::Text}};
            rows.Rows.push_back(row);
        }
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        rows.SeasonalSupport = true;
        rows.XSeasonalColumn = 2;
        rows.SeasonalMask = "q/y";
        rows.SeasonalPeriodLength = 2;
        project = workspace->CreateTimeSerieProject(rows, nullptr);
        for (const auto& e : messages.Entries()) fprintf(stderr, "%s\n", e.text.c_str());
    }
};

TCalculated& Project1000() {
    static TCalculated calculated(1000);
    return calculated;
}

// Until the queued layout of the shown box has run and its cells are made and painted.
void Settle(QWidget& page) {
    QApplication::processEvents();
    QApplication::processEvents();
    page.repaint();
}

void BM_FirstGraphPage1000(benchmark::State& state) {
    TProject* project = Project1000().project;
    if (!project) {
        state.SkipWithError("the project could not be made");
        return;
    }
    for (auto _ : state) {
        TProjectPage page(*project, TimeSeriePageLayout(project->Setup, true));
        page.resize(1300, 850);
        page.show();
        Settle(page);
        benchmark::DoNotOptimize(page.GraphBox(true)->MadeCellCount());
    }
}
BENCHMARK(BM_FirstGraphPage1000)->Unit(benchmark::kMillisecond);

void BM_SwitchGraphPage1000(benchmark::State& state) {
    TProject* project = Project1000().project;
    if (!project) {
        state.SkipWithError("the project could not be made");
        return;
    }
    TProjectPage page(*project, TimeSeriePageLayout(project->Setup, true));
    page.resize(1300, 850);
    page.show();
    Settle(page);
    const int graphPages = static_cast<int>(page.GraphBoxes().size());
    int next = 1;
    for (auto _ : state) {
        // Every switch lays its page out again, as a page shown for the first time.
        state.PauseTiming();
        for (TGraphBox* box : page.GraphBoxes()) box->Rebuild();
        page.InnerPages()->setCurrentIndex(0);
        Settle(page);
        state.ResumeTiming();
        page.InnerPages()->setCurrentIndex(next);
        Settle(page);
        next = next % (graphPages - 1) + 1;
    }
}
BENCHMARK(BM_SwitchGraphPage1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
