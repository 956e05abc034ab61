#include "series/one_step_errors.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "series/data_serie.h"
#include "series/serie_kind.h"
#include "stat/variable.h"
#include "support/variable_of.h"

namespace qv {
namespace {

// y: 10 … 16 with a null; the model's values beside them.
TEST(OneStepErrors, SquaresAfterTheStartUpErrors) {
    const TVariable y = VariableOf({10, 12, NAN, 13, 15, 14, 16});
    const std::vector<double> fitted = {9, 11, 12, 0, 14, 15, 15};
    TDataSerie model(nullptr);
    model.Values = VariableOf(fitted);

    // Simple smoothing forecasts t by the value at t − 1: pairs t = 1, 3 … 6
    // (t = 2 has no value), errors 3, 1, 15, 0, 1 (a forecast of 0 counts
    // like any other).
    model.Kind = SerieKind::ExpSmoothing;
    TOneStepSquares s = OneStepSquaredErrors(model, y, false);
    EXPECT_EQ(s.errors, 5u);
    EXPECT_EQ(s.start, 0u);
    EXPECT_EQ(s.count, 5);
    EXPECT_EQ(s.sse, 9 + 1 + 225 + 0 + 1);

    // Holt-Winters forecasts t by the value at t; its first season (one
    // factor here) only starts the model: t = 1 is left out. Relative errors
    // leave out the zero forecast at t = 3 as well.
    model.Kind = SerieKind::HoltWinters;
    model.SeasonalFactors = VariableOf({1});
    s = OneStepSquaredErrors(model, y, true);
    EXPECT_EQ(s.errors, 5u);  // t = 1, 3, 4, 5, 6
    EXPECT_EQ(s.start, 1u);
    EXPECT_EQ(s.count, 3);
    const double e4 = (15.0 - 14) / 14, e5 = (14.0 - 15) / 15, e6 = (16.0 - 15) / 15;
    EXPECT_DOUBLE_EQ(s.sse, e4 * e4 + e5 * e5 + e6 * e6);

    // Another kind of serie, or values not beside y: nothing.
    model.Kind = SerieKind::Sma;
    EXPECT_EQ(OneStepSquaredErrors(model, y, false).errors, 0u);
    model.Kind = SerieKind::Holt;
    model.Values = VariableOf({1, 2});
    EXPECT_EQ(OneStepSquaredErrors(model, y, false).errors, 0u);
}

// Both sums in one pass are each sum alone, to the bit, whether the values
// are numbers alone or hold nulls, and with the start-up errors left out.
TEST(OneStepErrors, BothSumsInOnePassAreEachAlone) {
    const std::vector<std::vector<double>> ys = {{10, 12, 11, 13, 15, 14, 16, 17.5},
                                                 {10, 12, NAN, 13, 15, 14, 16, 17.5}};
    const std::vector<std::vector<double>> fits = {{9.5, 11, 12, 0, 14, 15.25, 15, 16},
                                                   {NAN, 11, 12, 0, 14, 15.25, 15, 16}};
    for (const auto& yv : ys)
        for (const auto& fv : fits)
            for (const TSerieKind kind : {SerieKind::ExpSmoothing, SerieKind::HoltWinters}) {
                const TVariable y = VariableOf(yv);
                TDataSerie model(nullptr);
                model.Kind = kind;
                model.Values = VariableOf(fv);
                model.SeasonalFactors = VariableOf({1, 1});
                const TOneStepSquarePair both = OneStepSquaredErrorPair(model, y);
                for (const bool relative : {false, true}) {
                    const TOneStepSquares alone = OneStepSquaredErrors(model, y, relative);
                    const TOneStepSquares& s = both.Of(relative);
                    EXPECT_EQ(s.errors, alone.errors);
                    EXPECT_EQ(s.start, alone.start);
                    EXPECT_EQ(s.count, alone.count);
                    EXPECT_EQ(s.sse, alone.sse);
                    EXPECT_GT(s.count, 3);
                }
            }
    // Numbers alone, simple smoothing: y_t against the value at t − 1, every pair.
    TDataSerie simple(nullptr);
    simple.Kind = SerieKind::ExpSmoothing;
    simple.Values = VariableOf(fits[0]);
    double sse = 0;
    for (size_t t = 1; t < ys[0].size(); ++t)
        sse += (ys[0][t] - fits[0][t - 1]) * (ys[0][t] - fits[0][t - 1]);
    const TOneStepSquares s = OneStepSquaredErrors(simple, VariableOf(ys[0]), false);
    EXPECT_EQ(s.errors, 7u);
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.sse, sse);
}

}  // namespace
}  // namespace qv
