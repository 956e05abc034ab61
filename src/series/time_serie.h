#pragma once

// One chart of a time serie project. The root holds the imported data (X
// axis, weights, labels, seasonal keys and the original data serie); every
// analysis adds child time series to it, one chart each, placed in up to
// three sections of the graph box.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "series/data_serie.h"
#include "series/forecast_range.h"
#include "series/import_remark.h"
#include "series/section_code.h"
#include "settings/graph_setting.h"
#include "stat/shared_variable.h"
#include "stat/variable.h"

namespace qv {

class TModel;
class TSeasonal;
class TTimeSeries;
class TSetup;
class IMessageSink;

struct TSectionSlot {
    TSectionCode Code = 0;  // 0: empty slot
    int Order = 0;
};

class TTimeSerie {
  public:
    TTimeSerie(TTimeSeries* list, int seasonalPeriodLength);
    ~TTimeSerie();
    TTimeSerie(const TTimeSerie&) = delete;
    TTimeSerie& operator=(const TTimeSerie&) = delete;

    TSharedVariable XValues;
    TSharedVariable Weights;
    TSharedVariable XLabels;  // texts, each keyed by the X value it labels
    TVariable ForecastX;      // the first entry repeats the last observed X
    TVariable ForecastWeights;
    TVariable ForecastLabels;
    bool IsSeasonal = false;
    std::string SeasonalMask;
    std::uint8_t SeasonalPeriodLength = 0;
    int SeasonalFrequency = 0;  // the period of period length Frequency
    TSharedVariable SeasonalKeys;
    TSharedVariable SeasonIndexes;
    TSharedVariable SeasonCycles;
    std::shared_ptr<TSeasonal> Seasonal;            // the decomposition behind a seasonal chart
    std::shared_ptr<TModel> Model;                  // the model behind a model chart
    std::unique_ptr<TForecastRange> ForecastRange;  // root only
    // A root calculated for its models' forecast values alone (the
    // out-of-sample refits): its charts get no statistics, its models no
    // residual charts nor Ljung-Box test, its forecasts no prediction limits.
    bool ModelsOnly = false;
    TRecTxtImportRemark ImportRemark;
    std::string ChartTitle;
    std::string XCaption, YCaption;
    bool ForceXCaption = false, ForceYCaption = false;
    Value YAxisMin = kNull, YAxisMax = kNull;
    bool KeepAxis = false;
    bool AxisLikeOriginal = false;
    bool NoLegend = false;
    std::array<TSectionSlot, 3> SectionSlots{};
    TDataSeries DataSeries;
    TDataSeries ForecastSeries;
    std::unique_ptr<TTimeSeries> Children;
    bool CalcProblem = false;
    std::string ProblemText;
    std::string ErrorLog;
    bool Selected = false;
    std::uint8_t StartPage = 0;
    TKVGraph_Setting GraphSetting;

    // The list holding this time serie, its settings and its message sink.
    TTimeSeries* List() const { return fList; }
    const TSetup& Setup() const;
    IMessageSink& Messages() const;

    // Keys identify charts across recalculations and in project files.
    const std::string& GetKey() const;
    void ResetKey();
    std::string DisplayName() const;
    // The name a chart is titled with: its model series first, without the
    // original copy every model chart carries; DisplayName when that is all.
    std::string TitleName() const;
    void RefreshCaptions();
    bool IsEmpty() const;
    // The number of seasons s of a seasonal serie (0 when it has none).
    int SeasonPeriod() const;
    // Seasonal with a period and at least two cycles (2·s values): what the
    // seasonal stages need.
    bool HasSeasonalCycles() const;
    TDataSerie* OriginalSerie() const;
    TDataSerie* ObservedSerie() const;
    bool HasKind(int kind) const;
    bool IsOriginalDataChart() const;
    // A child of a root calculated for its models alone.
    bool InModelsOnlyRoot() const;
    TDataSerie* FirstRegressionSerie() const;
    int RealSerieCount() const;
    bool HoldsSection(int code) const;

    // Sections: the chart with the smallest order below 999 in the section
    // among this time serie and its children, then the next after `lastOrder`.
    TTimeSerie* FirstInSection(int code, bool skipProblems) const;
    TTimeSerie* NextInSection(int code, bool skipProblems, int lastOrder) const;
    // The order of the slot holding the code (slot 3 first); nothing when none does.
    std::optional<int> SectionOrder(int code) const;
    void DeleteSectionChildren(int code);

    void ClearForecast();
    void AppendError(const std::string& message, const std::string& detail);
    // Completes a child after a stage filled it: its statistics and captions.
    // An error is recorded in the child (error log and problem flag).
    void EndAction();

    // Child building: the child is a child of this root.
    TTimeSerie& AddChild();
    void CopyAxisFromRoot(TTimeSerie& child) const;
    void CopyWeightsFromRoot(TTimeSerie& child) const;
    TDataSerie* AddOriginalCopy(TTimeSerie& child) const;
    TDataSerie& AddConstantLine(TTimeSerie& child, double value) const;
    TDataSerie* AddLinearFit(TTimeSerie& child, const TDataSerie& serie) const;
    void CopyOwnAxisFromRoot(TDataSerie& serie) const;
    // The line of `count` times `value`: a window over the longest such line
    // made so far, shared by every chart of this serie that draws it (the
    // zero line of each residual chart, the weights of the curves).
    TVariable ConstantLine(int count, double value) const;

  private:
    TTimeSeries* fList;
    mutable std::optional<std::string> fCachedKey;
    // The longest line made by ConstantLine for each value's bits; the
    // models of a stage may add their charts from several threads.
    struct TConstantLines {
        std::mutex lock;
        std::map<std::uint64_t, TVariable> lines;
    };
    mutable TConstantLines fConstantLines;
};

// The smallest minimum (largest maximum) over the series; the program's
// sentinels when no serie has a number.
double MinOfSeries(const TDataSeries& series);
double MaxOfSeries(const TDataSeries& series);

}  // namespace qv
