/*
 * Turns the root's X values and the forecast settings into the X positions of the forecast.
 * Compute picks a step, starts one step past the last X value and sizes the step count from the
 * data length; FillXValues then lays out StepCount + 1 points from those three numbers.
 * PreparePrediction computes the range once per root and refills its X values on every call.
 */
#include "series/forecast_range.h"

#include <cmath>

#include "series/time_serie.h"
#include "settings/setup.h"

namespace qv {
namespace {

// The average spacing of the X values, (x_n − x_1) / (n − 1); 1 with fewer than two.
double AverageStep(const TVariable& x) {
    const int n = x.Count();
    if (n < 2 || !x.IsNumberAt(0) || !x.IsNumberAt(n - 1)) return 1;
    return (x.GetNumber(n - 1) - x.GetNumber(0)) / (n - 1);
}

// Setting 0 gives a unit step, 1 the gap between the first two X values, 2 the average spacing, 3
// and 4 its floor and ceiling, 5 the fixed step size from the settings; any other value gives 1.
double StepBySetting(const TVariable& x, const TSetup& setup) {
    switch (setup.Forecast_XCalcType) {
        case 0:
            return 1;
        case 1:
            if (x.Count() < 2 || !x.IsNumberAt(0) || !x.IsNumberAt(1)) return 1;
            return x.GetNumber(1) - x.GetNumber(0);
        case 2:
            return AverageStep(x);
        case 3:
            return std::floor(AverageStep(x));
        case 4:
            return std::ceil(AverageStep(x));
        case 5:
            return setup.Forecast_XStepSize;
        default:
            return 1;
    }
}

}  // namespace

void TForecastRange::Compute(const TVariable& x, const TSetup& setup) {
    Step = x.Count() == 0 ? 1 : StepBySetting(x, setup);
    // A zero or non-finite step would put every forecast X on one point; for example, the floor of
    // an average spacing of 0.4 is 0, so the step becomes 1.
    if (!std::isfinite(Step) || Step == 0) Step = 1;
    const Value last = x.GetLast();
    Start = (last.IsNumber() ? last.AsNumber() : 0) + Step;
    // For example, 120 values with a coefficient of 0.25 give 30 steps; a count below 1 still
    // gives one step, and the cap is applied in double before the int cast.
    const double count = std::floor(x.Count() * setup.Forecast_LengthCoefficient);
    StepCount = count >= kMaxStepCount ? kMaxStepCount : std::max(1, static_cast<int>(count));
}

void TForecastRange::FillXValues() {
    XValues.Clear();
    XValues.Reserve(StepCount + 1);
    // A step count of 30 gives 31 values, from Start to Start + 30·Step.
    for (int a = 0; a <= StepCount; ++a) XValues.Add(Start + a * Step);
}

void PreparePrediction(TTimeSerie& root) {
    // Later calls keep the range first computed and only refill its X values.
    if (!root.ForecastRange) {
        root.ForecastRange = std::make_unique<TForecastRange>(&root);
        root.ForecastRange->Compute(*root.XValues, root.Setup());
    }
    root.ForecastRange->FillXValues();
}

}  // namespace qv
