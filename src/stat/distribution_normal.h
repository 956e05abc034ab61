#pragma once

// The normal distribution tabulated on a grid of about 300 intervals over
// mean ± 3.5 standard deviations and integrated with the trapezoid rule;
// probabilities and quantiles are read from the running totals. The total
// area is that of mean ± 3.5σ (about 0.99953), not 1.

#include "stat/integral.h"

namespace qv {

class IMessageSink;

class TDistribution {
  public:
    virtual ~TDistribution() = default;
};

class TDistribution_Normal : public TDistribution {
  public:
    // Messages (a bad deviation, a lookup before Init) go to `messages`.
    explicit TDistribution_Normal(IMessageSink& messages);

    // Tabulates the distribution. A deviation that is not a positive number, a
    // mean that is not finite, or a deviation too small beside the mean for
    // the grid to advance shows "Distribution_Normal() - standard deviation
    // can`t be 0." and returns false, leaving the tables as they were.
    bool Init(double mean, double standardDeviation);

    // The running total at the first grid point above x: 0 below the grid,
    // the total area at or beyond its last point.
    double GetZProbability(double x) const;
    // The grid point at which the largest running total ≤ p is reached; the
    // first grid point when p is below every running total.
    double GetQuantile(double p) const;

    const TIntegral& Integral() const { return fIntegral; }

  private:
    IMessageSink& fMessages;
    TIntegral fIntegral;
};

}  // namespace qv
