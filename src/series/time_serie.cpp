/*
 * Implements a chart of the series tree: its data and forecast series, children, section slots, X
 * axis, labels and weights. A chart's key is built from the kinds and parameters of its series and
 * cached until ResetKey is called. Stages add children through the building helpers, fill them,
 * then call EndAction, which computes base statistics and captions. Section lookups search the
 * charts reached from this one for the next order in a section. Constant lines are cached per
 * chart under a mutex, so parallel fills can share them.
 */
#include "series/time_serie.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "base/seasonal_key.h"
#include "base/text.h"
#include "series/base_statistics.h"
#include "series/model.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/regression_calc.h"

namespace qv {

// The list must not be null: its setup and messages go to the new children list, which has this
// chart as owner. The season length is narrowed to 8 bits, so it must stay within 0 to 255.
TTimeSerie::TTimeSerie(TTimeSeries* list, int seasonalPeriodLength)
    : SeasonalPeriodLength(static_cast<std::uint8_t>(seasonalPeriodLength)),
      DataSeries(this),
      ForecastSeries(this),
      Children(std::make_unique<TTimeSeries>(list->Setup(), list->Messages(), this)),
      fList(list) {}

TTimeSerie::~TTimeSerie() {
    // A model shared with another chart must not reach this chart or its series any more.
    if (Model && Model->Owner == this) {
        // Only a model this chart owns is detached; a model owned by another chart keeps its
        // links.
        Model->Owner = nullptr;
        Model->Fitted = nullptr;
    }
}

const TSetup& TTimeSerie::Setup() const {
    return fList->Setup();
}

IMessageSink& TTimeSerie::Messages() const {
    return fList->Messages();
}

// --- keys and names ---------------------------------------------------------

namespace {

// Appends the parameters that tell series of one kind apart ("-3", "-0.3-0.1").
void AppendKeyParameters(const TDataSerie& s, std::string& key) {
    // Each parameter gets a '-' prefix, so Holt with alpha 0.3 and beta 0.1 adds "-0.3-0.1".
    const auto part = [&key](const std::string& text) { key.append(1, '-').append(text); };
    const auto integer = [&part](int x) { part(FormatInt(x)); };
    switch (s.Kind) {
        case SerieKind::Correlation:
            integer(s.Lag);
            break;
        case SerieKind::ExpSmoothing:
        case SerieKind::DoubleExpSmoothing:
        case SerieKind::Brown:
            part(FormatGeneral(s.Alpha));
            break;
        case SerieKind::Sma:
        case SerieKind::SmaVar:
        case SerieKind::MedianSmoothing:
        case SerieKind::Cma:
        case SerieKind::CmaVar:
            integer(s.Length);
            break;
        case SerieKind::PartialSums:
            integer(s.PartCount);
            break;
        case SerieKind::PolynomialRegression:
            integer(s.Degree);
            break;
        case SerieKind::Holt:
            part(FormatGeneral(s.Alpha));
            part(FormatGeneral(s.Beta));
            break;
        case SerieKind::HoltWinters:
            part(FormatGeneral(s.Alpha));
            part(FormatGeneral(s.Beta));
            part(FormatGeneral(s.Gamma));
            break;
        case SerieKind::Ar:
            integer(s.ArOrder);
            break;
        case SerieKind::Ma:
            integer(s.MaOrder);
            break;
        case SerieKind::Arma:
            integer(s.ArOrder);
            // ARMA joins its two orders with '_', so orders 2 and 1 give "-2_1".
            key.append(1, '_').append(FormatInt(s.MaOrder));
            break;
        case SerieKind::Residuals:
            // The key embeds the source chart's key, so residuals of different sources get
            // different keys.
            key.append(" - ").append(s.Source ? s.Source->GetKey() : "");
            break;
        default:
            break;
    }
}

void DropTrailing(std::string& text, char c) {
    if (!text.empty() && text.back() == c) text.pop_back();
}

}  // namespace

const std::string& TTimeSerie::GetKey() const {
    // The cache is not cleared when the series change, so ResetKey must be called after editing
    // them.
    if (!fCachedKey) {
        std::string key;
        for (const auto& serie : DataSeries) {
            key.append(FormatInt(serie->Kind));
            AppendKeyParameters(*serie, key);
            key.append(1, '_');
        }
        // Decimal commas in the formatted parameters become dots. For Original and an SMA of
        // length 3, the loop builds "2_19-3_" and the trailing '_' is dropped, giving "2_19-3".
        std::replace(key.begin(), key.end(), ',', '.');
        key = std::string(TrimBlanks(key));
        DropTrailing(key, ',');
        DropTrailing(key, '_');
        fCachedKey = key;
    }
    return *fCachedKey;
}

void TTimeSerie::ResetKey() {
    fCachedKey.reset();
    GetKey();
}

std::string TTimeSerie::DisplayName() const {
    std::string name;
    for (const auto& serie : DataSeries)
        if (serie->Kind != SerieKind::Constant) name += serie->DisplayName() + ", ";
    name = std::string(TrimBlanks(name));
    DropTrailing(name, ',');
    return name;
}

std::string TTimeSerie::TitleName() const {
    std::string name;
    for (const auto& serie : DataSeries)
        if (serie->Kind != SerieKind::Constant && serie->Kind != SerieKind::OriginalCopy)
            name += serie->DisplayName() + ", ";
    name = std::string(TrimBlanks(name));
    DropTrailing(name, ',');
    // A chart holding only constant lines and original copies falls back to the display name.
    return name.empty() ? DisplayName() : name;
}

void TTimeSerie::RefreshCaptions() {
    ChartTitle = TitleName();
    // Empty captions get defaults; captions already set are kept.
    if (XCaption.empty()) XCaption = "x";
    if (YCaption.empty()) YCaption = "y";
}

int TTimeSerie::SeasonPeriod() const {
    // Zero for a non-seasonal chart, which also makes HasSeasonalCycles false.
    return IsSeasonal ? SeasonalPeriod(SeasonalPeriodLength, SeasonalFrequency) : 0;
}

bool TTimeSerie::HasSeasonalCycles() const {
    const int period = SeasonPeriod();
    // Two full periods are needed: with period 12, at least 24 X values.
    return period > 0 && XValues->Count() >= 2 * period;
}

bool TTimeSerie::IsEmpty() const {
    return XValues->Count() == 0 || DataSeries.Empty();
}

TDataSerie* TTimeSerie::OriginalSerie() const {
    if (DataSeries.Empty() || DataSeries[0].Kind != SerieKind::Original) return nullptr;
    return &DataSeries[0];
}

TDataSerie* TTimeSerie::ObservedSerie() const {
    // Unlike OriginalSerie, this takes the first Original or OriginalCopy in any position.
    for (const auto& serie : DataSeries)
        if (serie->Kind == SerieKind::Original || serie->Kind == SerieKind::OriginalCopy)
            return serie.get();
    return nullptr;
}

bool TTimeSerie::HasKind(int kind) const {
    return std::any_of(DataSeries.begin(), DataSeries.end(),
                       [kind](const auto& s) { return s->Kind == kind; });
}

bool TTimeSerie::IsOriginalDataChart() const {
    // The first serie must be the original, and either slot 0 must hold Original or slot 1
    // OriginalSecond.
    return OriginalSerie() && (SectionSlots[0].Code == Section::Original ||
                               SectionSlots[1].Code == Section::OriginalSecond);
}

TDataSerie* TTimeSerie::FirstRegressionSerie() const {
    for (const auto& serie : DataSeries)
        if (serie->HasRegression()) return serie.get();
    return nullptr;
}

int TTimeSerie::RealSerieCount() const {
    return static_cast<int>(std::count_if(DataSeries.begin(), DataSeries.end(), [](const auto& s) {
        return !IsHelperLineKind(s->Kind);
    }));
}

// --- sections ---------------------------------------------------------------

bool TTimeSerie::HoldsSection(int code) const {
    return std::any_of(SectionSlots.begin(), SectionSlots.end(),
                       [code](const TSectionSlot& s) { return s.Code == code; });
}

std::optional<int> TTimeSerie::SectionOrder(int code) const {
    // Slots are searched from last to first, so a code held by two slots gives the later slot's
    // order.
    for (int slot = 2; slot >= 0; --slot)
        if (SectionSlots[static_cast<size_t>(slot)].Code == code)
            return SectionSlots[static_cast<size_t>(slot)].Order;
    return std::nullopt;
}

TTimeSerie* TTimeSerie::NextInSection(int code, bool skipProblems, int lastOrder) const {
    // bestOrder starts here and only strictly smaller orders replace it, so a chart with order 999
    // or more is never returned.
    constexpr int kHidden = 999;
    TTimeSerie* best = nullptr;
    int bestOrder = kHidden;
    TTimeSeries::ForEachTimeSerie(const_cast<TTimeSerie&>(*this), [&](TTimeSerie& t) {
        if (skipProblems && t.CalcProblem) return false;
        const auto order = t.SectionOrder(code);
        // Takes the smallest order strictly above lastOrder: with orders 1, 3 and 5 and lastOrder
        // 3, the chart with 5 is returned. On equal orders the first chart visited is kept.
        if (order && *order > lastOrder && *order < bestOrder) {
            best = &t;
            bestOrder = *order;
        }
        return false;
    });
    return best;
}

TTimeSerie* TTimeSerie::FirstInSection(int code, bool skipProblems) const {
    return NextInSection(code, skipProblems, std::numeric_limits<int>::min());
}

void TTimeSerie::DeleteSectionChildren(int code) {
    // Removing from the end keeps the indices still to be visited valid.
    for (int i = Children->Count() - 1; i >= 0; --i)
        if ((*Children)[i].HoldsSection(code)) Children->Remove((*Children)[i]);
}

// --- errors and completion --------------------------------------------------

void TTimeSerie::ClearForecast() {
    ForecastX.Clear();
    ForecastWeights.Clear();
    ForecastSeries.Clear();
}

void TTimeSerie::AppendError(const std::string& message, const std::string& detail) {
    // Message and detail each end with "\r", and one more "\r" leaves a blank line after each
    // entry.
    ErrorLog += message + "\r";
    if (!detail.empty()) ErrorLog += detail + "\r";
    ErrorLog += "\r";
}

bool TTimeSerie::InModelsOnlyRoot() const {
    // A chart with no list, or in a list without an owner, is not under such a root.
    const TTimeSerie* root = fList ? fList->Owner() : nullptr;
    return root && root->ModelsOnly;
}

void TTimeSerie::EndAction() {
    try {
        // Base statistics are skipped under a root that holds only models; captions are refreshed
        // either way.
        if (!InModelsOnlyRoot()) CalcBaseStatistics(*this);
        RefreshCaptions();
    } catch (const std::exception& e) {
        AppendError(std::string("End action error: ") + e.what(), DisplayName());
        CalcProblem = true;
        // A problem text set earlier, for example by MarkProblem, is kept; only an empty one gets
        // the general text.
        if (ProblemText.empty()) ProblemText = "Calc problem.";
    }
}

// --- building children ------------------------------------------------------

TTimeSerie& TTimeSerie::AddChild() {
    return Children->Add();
}

void TTimeSerie::CopyAxisFromRoot(TTimeSerie& child) const {
    child.XValues.ShareFrom(XValues);
    child.XLabels.ShareFrom(XLabels);
}

void TTimeSerie::CopyWeightsFromRoot(TTimeSerie& child) const {
    child.Weights.ShareFrom(Weights);
}

TDataSerie* TTimeSerie::AddOriginalCopy(TTimeSerie& child) const {
    const TDataSerie* original = OriginalSerie();
    // Nothing is added when the first serie is not an original.
    if (!original) return nullptr;
    TDataSerie& copy = child.DataSeries.Add();
    copy.Kind = SerieKind::OriginalCopy;
    copy.Values = original->Values;
    return &copy;
}

TDataSerie& TTimeSerie::AddConstantLine(TTimeSerie& child, double value) const {
    TDataSerie& line = child.DataSeries.Add();
    line.Kind = SerieKind::Constant;
    // The line has one point per X value of the child, so the child's axis must be set first.
    line.Values = ConstantLine(child.XValues->Count(), value);
    return line;
}

TVariable TTimeSerie::ConstantLine(int count, double value) const {
    const std::lock_guard<std::mutex> hold(fConstantLines.lock);
    // Keyed by the value's bit pattern, so 0.0 and -0.0 get separate lines. The lock is held
    // because fills running on several cores can ask at the same time.
    TVariable& line = fConstantLines.lines[std::bit_cast<std::uint64_t>(value)];
    // A shorter cached line is rebuilt at the new length. After a line of 10, a request for 24
    // rebuilds it with 24 points, and a later request for 10 gets a window of its first 10.
    if (line.Count() < count) {
        // Charts that hold the shorter line keep it; later ones share the longer.
        line.Clear();
        line.Reserve(count);
        for (int i = 0; i < count; ++i) line.Add(value);
    }
    return line.Count() == count ? line : line.Window(0, count);
}

namespace {

// The line's value at every x (null at a null x); nothing when one cannot be evaluated.
std::optional<TVariable> LineValues(const TVariable& x, const TLinearRegression& line) {
    std::vector<double> ys;
    // The whole-vector path is taken only when x has no kind marks and GetYs succeeds. Otherwise
    // each x is evaluated alone, with null wherever x is null.
    if (x.Kinds().empty() && line.GetYs(x.Numbers(), ys))
        return TVariable::OfNumbers(std::move(ys));  // every x a number: the line is numbers
    TVariable values;
    values.Reserve(x.Count());
    try {
        for (int i = 0; i < x.Count(); ++i)
            values.Add(x.IsNull(i) ? kNull : line.GetY(x.GetNumber(i)));
    } catch (const ERegressionError&) {
        // A single point that cannot be evaluated makes the whole line unavailable.
        return std::nullopt;
    }
    return values;
}

}  // namespace

TDataSerie* TTimeSerie::AddLinearFit(TTimeSerie& child, const TDataSerie& serie) const {
    const TVariable& x = *child.XValues;
    // At least two X values and two values are needed to fit a line.
    if (x.Count() <= 1 || serie.Values.Count() <= 1) return nullptr;
    std::shared_ptr<const TLinearRegression> line =
        TRegressionCalc::CalcLinearRegression(x, serie.Values, true);
    // Nothing is added when the regression is missing or not calculated, or when the line cannot
    // be evaluated at the X values.
    if (!line || !line->Calculated()) return nullptr;
    std::optional<TVariable> values = LineValues(x, *line);
    if (!values) return nullptr;
    TDataSerie& fit = child.DataSeries.Add();
    fit.Kind = SerieKind::ConstantLinear;
    fit.Values = std::move(*values);
    // Made again from the line when read: the lagged charts' lines are mostly never drawn.
    fit.Values.Defer([x = TVariable(x), line] { return LineValues(x, *line).value(); });
    return &fit;
}

void TTimeSerie::CopyOwnAxisFromRoot(TDataSerie& serie) const {
    // The serie's own X values and weights are set from this chart's, not from the child's.
    serie.XValues.ShareFrom(XValues);
    serie.Weights.ShareFrom(Weights);
}

// --- extremes ---------------------------------------------------------------

double MinOfSeries(const TDataSeries& series) {
    // Series without a numeric minimum are skipped. When no serie has one, this starting value is
    // returned unchanged.
    double result = 999999999999999999.0;
    for (const auto& s : series) {
        const Value m = s->Values.GetMin();
        if (m.IsNumber()) result = std::min(result, m.AsNumber());
    }
    return result;
}

double MaxOfSeries(const TDataSeries& series) {
    double result = -999999999999999999.0;
    for (const auto& s : series) {
        const Value m = s->Values.GetMax();
        if (m.IsNumber()) result = std::max(result, m.AsNumber());
    }
    return result;
}

}  // namespace qv
