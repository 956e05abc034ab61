#pragma once

// The X values of the forecast: Start + a·Step for a = 0 … StepCount.

#include "stat/variable.h"

namespace qv {

class TTimeSerie;
class TSetup;

class TForecastRange {
  public:
    // No forecast is longer than this many steps, whatever the settings say.
    static constexpr int kMaxStepCount = 1'000'000;

    explicit TForecastRange(TTimeSerie* owner) : Owner(owner) {}

    TTimeSerie* Owner;
    TVariable XValues;
    double Start = 0;
    double Step = 1;
    int StepCount = 1;

    // Start, step and step count from the settings and the root's X values.
    void Compute(const TVariable& x, const TSetup& setup);
    // Refills XValues from Start, Step and StepCount.
    void FillXValues();
};

// Creates the root's forecast range when it has none and refills its X values.
void PreparePrediction(TTimeSerie& root);

}  // namespace qv
