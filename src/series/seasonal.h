#pragma once

// A seasonal model of a seasonal root: per point its season, value, trend,
// detrended value (or seasonal index), seasonal factor, seasonally adjusted
// value, model value and irregular part. The constant model has no trend;
// the additive model subtracts the trend and the factors, the multiplicative
// one divides by them.

#include <cstdint>
#include <memory>

#include "stat/variable.h"

namespace qv {

class IMessageSink;
class TDataSerie;
class TTimeSerie;

inline constexpr const char* kSeasonalNoFactors = "Seasonal - no factors.";

class TSeasonal {
  public:
    enum : std::uint8_t { kConstant = 0, kAdditive = 1, kMultiplicative = 2 };

    std::uint8_t ModelType = kConstant;
    int Period = 0;
    TVariable SeasonIndexes;  // season number 1 … Period of each point
    TVariable Values;         // the original values
    TVariable TrendValues;    // empty for the constant model
    TVariable PointIndexes;   // seasonal index (constant model) or detrended value
    TVariable Factors;        // the factor of each point's season
    TVariable Adjusted;
    TVariable ModelValues;  // trend combined with the factor; empty without a trend
    TVariable Random;       // the irregular part; empty without a trend

    bool IsAdditive() const { return ModelType == kAdditive; }

    // The factor of each season is the mean of the present point indexes of
    // its points (additive), scaled so that the factors of the seasons that
    // have one average 1 (constant and multiplicative). A season without a
    // present point index has no factor (null). Then the adjusted values and,
    // with one trend value per point, the model values and the irregular part;
    // nulls and divisions by 0 give null. Fails when the vectors differ in
    // length, a season number is not a whole number in 1 … Period, or no
    // season gets a factor (also when the scaling would divide by 0); the last
    // case is reported with "Seasonal - no factors.".
    bool Calculate(IMessageSink& messages);
};

// The constant model (no trend) of the root's original data: the index of a
// point is the mean of its season's values over the mean of all values (a
// null as 0); with whole cycles that is the season's sum times Period over
// the sum of all values. None when the root has not one season number per X
// value, the sum is 0 or the calculation fails.
std::shared_ptr<TSeasonal> BuildConstantSeasonal(const TTimeSerie& root,
                                                 const TDataSerie& original);

// The additive (modelType 1) or multiplicative (2) model around a copy of the
// trend serie's values: the detrended value is y − trend or y / trend, null
// where either is missing or the quotient has no finite value. None when the
// root has not one season number per X value, the trend has not one value per
// X value or the calculation fails. Its message goes to `messages`, or to the
// root's when none is given.
std::shared_ptr<TSeasonal> BuildTrendSeasonal(const TTimeSerie& root, const TDataSerie& original,
                                              const TDataSerie& trendSerie, int modelType,
                                              IMessageSink* messages = nullptr);

}  // namespace qv
