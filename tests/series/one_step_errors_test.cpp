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

}  // namespace
}  // namespace qv
