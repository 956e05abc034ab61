#pragma once

// One serie of a chart: its Y values (keyed by X), optionally its own X axis
// and weights, its kind, formula text, statistics, the parameters of the
// method that made it, and for a regression serie the fitted curve.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "series/one_step_errors.h"
#include "series/serie_kind.h"
#include "series/statistic.h"
#include "stat/regression.h"
#include "stat/shared_variable.h"
#include "stat/variable.h"

namespace qv {

class TTimeSerie;

enum class TDrawStyle : std::uint8_t { Line = 0, Bars = 1, Points = 4 };

class TDataSerie {
  public:
    TSharedVariable XValues;  // own X values; empty: the time serie's are used
    TSharedVariable Weights;  // own weights, used only with own X values
    TVariable Values;         // Y values, one per X (null where undefined); keys are the X values
    std::string Name;         // empty: the kind's name
    TSerieKind Kind = SerieKind::Untyped;
    std::string Formula;
    TStatistics Statistics;
    TDrawStyle DrawStyle = TDrawStyle::Line;
    const TDataSerie* Source = nullptr;  // the serie this one derives from (residuals, forecasts)
    int ForecastFrom = 0;
    int Length = 0;
    TVariable Lower;  // a forecast's prediction limits, keyed like Values
    TVariable Upper;
    double IntervalLevel = 0;  // of Lower and Upper: 0 none, else e.g. 0.95
    double Alpha = 0;
    double Level = 0;
    double Trend = 0;
    double Beta = 0;
    double Gamma = 0;
    TVariable SeasonalFactors;
    int PartCount = 0;
    int Degree = 0;
    std::shared_ptr<const TRegression> Regression;  // the fitted curve of a regression serie
    int Lag = 0;
    int ArOrder = 0;
    int MaOrder = 0;
    // A smoothing model's one-step errors, taken while its fitted values were
    // at hand (they may be let go since): its information criteria and its
    // prediction limits are taken from them.
    std::optional<TOneStepSquarePair> OneStepSquares;

    explicit TDataSerie(TTimeSerie* owner) : fOwner(owner) {}
    TDataSerie(const TDataSerie&) = delete;
    TDataSerie& operator=(const TDataSerie&) = delete;

    // The time serie whose list holds this serie.
    TTimeSerie* GetTimeSerie() const { return fOwner; }
    std::string GetKey() const;
    std::string DisplayName() const;
    bool HasRegression() const { return Regression != nullptr; }

    // Own X values when there are any, else `fallback`, else the time serie's.
    const TVariable& EffectiveX(const TVariable* fallback = nullptr) const;
    const TVariable& EffectiveWeights(const TVariable* fallback = nullptr) const;

  private:
    TTimeSerie* fOwner;
};

// The data series of a chart (or its forecast series), owned, in drawing order.
class TDataSeries {
  public:
    explicit TDataSeries(TTimeSerie* owner) : fOwner(owner) {}

    int Count() const { return static_cast<int>(fItems.size()); }
    bool Empty() const { return fItems.empty(); }
    TDataSerie& operator[](int index) const { return *fItems[static_cast<size_t>(index)]; }
    TDataSerie& Add();
    void Clear() { fItems.clear(); }
    TTimeSerie* Owner() const { return fOwner; }

    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

  private:
    TTimeSerie* fOwner;
    std::vector<std::unique_ptr<TDataSerie>> fItems;
};

}  // namespace qv
