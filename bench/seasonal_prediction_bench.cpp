// The seasonal stage and the prediction on a long monthly serie, with the
// trend and model charts they read made outside the timing.
//
// The serie: y_t = 100 + 0.0005·t + 10·sin(2πt/12) + 6·(u_t − 0.5), t = 1 … n,
// u_t from the minimal standard generator (x ← 48271·x mod 2^31 − 1, x_0 = 1).

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#include <benchmark/benchmark.h>

#include "base/message_sink.h"
#include "series/base_statistics.h"
#include "series/box_jenkins.h"
#include "series/exp_smoothing.h"
#include "series/forecast_range.h"
#include "series/moving_smoothing.h"
#include "series/prediction.h"
#include "series/regressions.h"
#include "series/seasonal_adjustment.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace {

class TBenchTree {
  public:
    explicit TBenchTree(int n)
        : fSetup(qv::TSetupEnvironment{"/tmp", 1024, nullptr}),
          fMessages(std::cerr, qv::TMessageAnswer::Yes) {
        double x = 1;
        for (int t = 1; t <= n; ++t) {
            x = std::fmod(48271 * x, 2147483647.0);
            fY.push_back(100 + 0.0005 * t + 10 * std::sin(2 * std::numbers::pi * t / 12) +
                         6 * (x / 2147483647.0 - 0.5));
        }
    }

    qv::TSetup& Setup() { return fSetup; }

    // A new seasonal root with its statistics (the previous tree is freed).
    qv::TTimeSerie& NewRoot() {
        fList = std::make_unique<qv::TTimeSeries>(fSetup, fMessages);
        qv::TTimeSerie& root = fList->Add();
        root.SectionSlots[0] = {2, 1};
        root.IsSeasonal = true;
        root.SeasonalPeriodLength = 0;
        qv::TDataSerie& original = root.DataSeries.Add();
        original.Kind = 2;
        qv::TVariable& xs = root.XValues.Edit();
        qv::TVariable& weights = root.Weights.Edit();
        qv::TVariable& seasons = root.SeasonIndexes.Edit();
        for (size_t i = 0; i < fY.size(); ++i) {
            xs.Add(double(i + 1));
            weights.Add(1.0);
            seasons.Add(double(i % 12 + 1));
            original.Values.Add(fY[i]);
        }
        qv::CalcBaseStatistics(root);
        return root;
    }

  private:
    qv::TSetup fSetup;
    qv::TStreamMessageSink fMessages;
    std::vector<double> fY;
    std::unique_ptr<qv::TTimeSeries> fList;
};

// The constant model and the six trend models (linear, quadratic, centred
// moving average of 12, each additive and multiplicative): 76 charts.
void BM_SeasonalAdjustment(benchmark::State& state) {
    TBenchTree tree(int(state.range(0)));
    int charts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qv::TTimeSerie& root = tree.NewRoot();
        qv::CalcMovingSmoothing(root);
        qv::CalcRegressions(root);
        const int before = root.Children->Count();
        state.ResumeTiming();
        qv::CalcSeasonalAdjustment(root);
        state.PauseTiming();
        charts = root.Children->Count() - before;
        tree.NewRoot();
        state.ResumeTiming();
    }
    state.counters["charts"] = charts;
}
BENCHMARK(BM_SeasonalAdjustment)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The forecasts of the 11 regression charts, the smoothing charts of the
// first grid values and AR(1 … 5), over a range as long as the data.
void BM_Prediction(benchmark::State& state) {
    TBenchTree tree(int(state.range(0)));
    qv::TSetup& setup = tree.Setup();
    setup.ExponentialSmoothing_OnlyOneModel = setup.ExponentialSmoothingBrown_OnlyOneModel =
        setup.ExponentialSmoothingDouble_OnlyOneModel =
            setup.ExponentialSmoothingDoubleHolt_OnlyOneModel =
                setup.ExponentialSmoothingTripleHoltWinters_OnlyOneModel = true;
    for (auto _ : state) {
        state.PauseTiming();
        qv::TTimeSerie& root = tree.NewRoot();
        qv::CalcSimpleExpSmoothing(root);
        qv::CalcDoubleExpSmoothing(root);
        qv::CalcSeasonalSmoothing(root);
        setup.ClearCoefficients();
        for (int p = 1; p <= 5; ++p) qv::CalcAR(root, p, setup);
        qv::CalcRegressions(root);
        qv::PreparePrediction(root);
        state.ResumeTiming();
        qv::CalcPrediction(root);
        state.PauseTiming();
        tree.NewRoot();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Prediction)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
