/*
 * Turns a time serie into a chart description. Each data serie and each forecast serie becomes one
 * chart series, whose look comes from a setup entry chosen by its kind and draw style, whose
 * points carry X labels where any exist, and whose visibility follows the context's forecast
 * switch. BuildChartDescription fills everything and then sets the left axis range through
 * SetLeftAxisRange. ApplyForecastVisibility redoes only the visibility and that range on a chart
 * that is already built. ResolveAxisRange and FormatAxisValue turn a finished description into an
 * axis's numeric span and tick texts.
 */
#include "project/view_models/chart_description.h"
#include "project/view_models/chart_look.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "base/number_text.h"
#include "series/seasonal_labels.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Marks a Y that cannot be drawn (null or infinite), so the point becomes a gap in the line.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// MinOfSeries and MaxOfSeries answer these when no serie has a number.
constexpr double kNoMinimum = 999999999999999999.0;
constexpr double kNoMaximum = -999999999999999999.0;

std::string OwnName(const TDataSerie& serie) {
    return serie.DisplayName();
}

using SettingMember = TGraphSerieSetting TSetup::*;

// Pairs a setup member with a legend title. The member is resolved against a concrete setup only
// in SerieAppearance, so the rules themselves hold no settings.
struct TKindRule {
    SettingMember setting;
    const char* title;  // nullptr: the serie's own name
};

// The appearance setting and legend title of a kind drawn as a line (or as
// the series type its draw style asks for).
std::optional<TKindRule> KindRule(const TDataSerie& serie, TChartSeriesType type) {
    using S = TSetup;
    // Some kinds also depend on the series type: a point-drawn original copy and a bar-drawn
    // residual series each take a setting of their own. Kinds that are not listed reach the
    // default and get no rule, so FallbackSetting picks their look and their own name becomes the
    // title.
    switch (serie.Kind) {
        case SerieKind::Original:
            return TKindRule{&S::Serie_Original, "Original"};
        case SerieKind::OriginalCopy:
            return TKindRule{type == TChartSeriesType::Point ? &S::Serie_OriginalCopyPoint
                                                             : &S::Serie_OriginalCopy,
                             "Original"};
        case SerieKind::Constant:
            return TKindRule{&S::Serie_Constant, "Constant"};
        case SerieKind::ConstantLinear:
            return TKindRule{&S::Serie_Constant, "Constant linear"};
        case SerieKind::Constant45:
            return TKindRule{&S::Serie_Constant, "Constant 45"};
        case SerieKind::NpPlot:
            return TKindRule{&S::Serie_NP, "N_P"};
        case SerieKind::Correlation:
            return TKindRule{&S::Serie_SampleCorrelation, nullptr};
        case SerieKind::Acf:
        case SerieKind::Pacf:
            return TKindRule{&S::Serie_ACF, nullptr};
        case SerieKind::MeanDifference:
            return TKindRule{&S::Serie_Other, "Mean difference"};
        case SerieKind::Variance:
            return TKindRule{&S::Serie_Other, "Variance"};
        case SerieKind::Cumulative:
            return TKindRule{&S::Serie_Other, "Cumulative"};
        case SerieKind::FirstDifference:
            return TKindRule{&S::Serie_Difference, "First_difference"};
        case SerieKind::SecondDifference:
            return TKindRule{&S::Serie_Difference, "Second_difference"};
        case SerieKind::ThirdDifference:
            return TKindRule{&S::Serie_Difference, "Third_difference"};
        case SerieKind::GrowthRate:
            return TKindRule{&S::Serie_Difference, "Growth_rate"};
        case SerieKind::RelativeIncrement:
            return TKindRule{&S::Serie_Difference, "Relative_increment"};
        case SerieKind::ExpSmoothing:
        case SerieKind::DoubleExpSmoothing:
        case SerieKind::Brown:
        case SerieKind::Holt:
        case SerieKind::HoltWinters:
        case SerieKind::Ets:
            return TKindRule{&S::Serie_ExponentialSmoothing, nullptr};
        case SerieKind::Sma:
        case SerieKind::Cma:
            return TKindRule{&S::Serie_MovingAverage, nullptr};
        case SerieKind::SmaVar:
        case SerieKind::CmaVar:
            return TKindRule{&S::Serie_MovingAverage, "Moving_average(var)"};
        case SerieKind::LinearRegression:
            return TKindRule{&S::Serie_Regression, "Linear regression"};
        case SerieKind::QuadraticRegression:
            return TKindRule{&S::Serie_Regression, "Quadratic regression"};
        case SerieKind::PowerRegression:
            return TKindRule{&S::Serie_Regression, "Power regression"};
        case SerieKind::Gompertz:
            return TKindRule{&S::Serie_Regression, "Gompertz curve"};
        case SerieKind::Logistic:
            return TKindRule{&S::Serie_Regression, "Logistic curve"};
        case SerieKind::ExponentialRegression:
        case SerieKind::ModifiedExponentialRegression:
        case SerieKind::PolynomialRegression:
        case SerieKind::SeasonalModel:
            return TKindRule{&S::Serie_Regression, nullptr};
        case SerieKind::ExpSmoothingPrediction:
        case SerieKind::DoubleExpPrediction:
        case SerieKind::BrownPrediction:
        case SerieKind::HoltPrediction:
        case SerieKind::HoltWintersPrediction:
        case SerieKind::EtsPrediction:
            return TKindRule{&S::Serie_PredictionExponential, "Prediction"};
        case SerieKind::RegressionPrediction:
        case SerieKind::ArPrediction:
        case SerieKind::ArmaPrediction:
        case SerieKind::MaPrediction:
        case SerieKind::ArimaPrediction:
            return TKindRule{&S::Serie_PredictionRegression, "Prediction"};
        case SerieKind::RegressionDifferences:
            return TKindRule{&S::Serie_RegressionResidue, nullptr};
        case SerieKind::Residuals:
            return TKindRule{type == TChartSeriesType::VerticalBar ? &S::Serie_RegressionResidue
                                                                   : &S::Serie_Residual,
                             nullptr};
        case SerieKind::PartialSums:
            return TKindRule{&S::Serie_PartialSum, nullptr};  // titled below
        case SerieKind::Info:
            return TKindRule{&S::Serie_Info, "Info serie"};
        case SerieKind::SeasonallyAdjustedConstant:
        case SerieKind::SeasonallyAdjusted:
        case SerieKind::SeasonalFactors:
            return TKindRule{&S::Serie_Seasonal, nullptr};
        // Every interpolation and approximation curve alike.
        case SerieKind::BSpline:
        case SerieKind::CatmullRom:
        case SerieKind::Lagrange:
        case SerieKind::Chaikin:
        case SerieKind::Ferguson:
            return TKindRule{&S::Serie_Curves, nullptr};
        case SerieKind::Histogram:
        case SerieKind::CumulativeHistogram:
            return TKindRule{&S::Serie_Histogram, "Histogram"};
        case SerieKind::NormalDensity:
        case SerieKind::NormalCumulative:
            return TKindRule{&S::Serie_Distribution, nullptr};
        case SerieKind::MedianSmoothing:
            return TKindRule{&S::Serie_MedianSmoothing, nullptr};
        case SerieKind::SeasonalFactorsByKey:
            return TKindRule{&S::Serie_SeasonalFactor_ByKey, nullptr};
        case SerieKind::Random:
            return TKindRule{&S::Serie_Random, nullptr};
        case SerieKind::Trend:
            return TKindRule{&S::Serie_DecompositionTrend, nullptr};
        case SerieKind::TrendSeasonal:
            return TKindRule{&S::Serie_DecompositionTrendAndSeasonal, nullptr};
        case SerieKind::TrendSeasonalRandom:
            return TKindRule{&S::Serie_DecompositionTrendAndSeasonalAndRandom, nullptr};
        case SerieKind::SignificanceTop:
        case SerieKind::SignificanceBottom:
            return TKindRule{&S::Serie_SignificanceLimit, nullptr};
        case SerieKind::Ar:
            return TKindRule{&S::Serie_AR, nullptr};
        case SerieKind::Ma:
            return TKindRule{&S::Serie_MA, nullptr};
        case SerieKind::Arma:
        case SerieKind::Arima:
            return TKindRule{&S::Serie_ARMA, nullptr};
        default:
            return std::nullopt;
    }
}

// Kinds without a rule of their own (the transformations, the periodogram,
// detrended data, untyped series) take the look of derived series.
SettingMember FallbackSetting(TChartSeriesType type) {
    switch (type) {
        case TChartSeriesType::VerticalBar:
            return &TSetup::Serie_ACF;
        case TChartSeriesType::Point:
            return &TSetup::Serie_SampleCorrelation;
        default:
            return &TSetup::Serie_Difference;
    }
}

TChartSeriesType TypeOfDrawStyle(TDrawStyle style) {
    switch (style) {
        case TDrawStyle::Points:
            return TChartSeriesType::Point;
        case TDrawStyle::Bars:
            return TChartSeriesType::VerticalBar;
        default:
            return TChartSeriesType::Line;
    }
}

// Neither text nor number gives an empty label. Such an entry still makes the label map non-empty,
// so BuildChartDescription keeps text labels on the bottom axis.
std::string LabelText(const Value& v) {
    if (v.IsText()) return v.AsText();
    if (v.IsNumber()) return FormatGeneral(v.AsNumber());
    return {};
}

// The labels of a time serie by the X value they label.
std::unordered_map<double, std::string> LabelsByX(const TTimeSerie& t) {
    std::unordered_map<double, std::string> labels;
    // XLabels is dereferenced without a check, so every serie must carry a label variable, even an
    // empty one.
    const TVariable& l = *t.XLabels;
    labels.reserve(static_cast<size_t>(l.Count()));
    // Only items whose key is a number are kept. When two items have the same X, emplace keeps the
    // first and ignores the later one.
    for (int i = 0; i < l.Count(); ++i) {
        const Value key = l.GetItemKey(i);
        if (key.IsNumber()) labels.emplace(key.AsNumber(), LabelText(l.GetValue(i)));
    }
    return labels;
}

// Without a label column, a chart on the root's X axis is labelled with the
// root's seasonal keys (continued over the forecast).
std::unordered_map<double, std::string> SeasonalKeyLabelsOf(const TTimeSerie& t) {
    // Labels come only from a serie that shares its X values with the root of its list. A serie on
    // any other X axis, or one without a list, gets an empty map.
    const TTimeSerie* root = t.List() ? t.List()->Root() : nullptr;
    if (!root || !t.XValues.SharesWith(root->XValues)) return {};
    return SeasonalKeyLabels(*root);
}

void FillPoints(TChartSeries& series, const TVariable& x, const TVariable& y,
                const std::unordered_map<double, std::string>* labels) {
    // Only the first min(x, y) points are drawn: 10 X values and 8 Y values give 8 points, and the
    // last 2 X values go unused.
    const int n = std::min(x.Count(), y.Count());
    series.X.resize(static_cast<size_t>(n));
    series.Y.resize(static_cast<size_t>(n));
    if (labels) series.Labels.resize(static_cast<size_t>(n));
    const std::span<const double> xs = x.Numbers();
    const std::span<const double> ys = y.Numbers();
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        // A null X cannot be placed: the point becomes a gap at the previous X.
        series.X[k] = x.IsNumberAt(i) ? xs[k] : (k > 0 ? series.X[k - 1] : 0.0);
        // Infinite Y values are dropped just like nulls. A null X at index 0 is placed at 0.
        series.Y[k] = y.IsNumberAt(i) && std::isfinite(ys[k]) ? ys[k] : kNaN;
        if (labels) {
            // Labels are matched by exact equality with the point's X. A null X was given the
            // previous X, so it repeats that point's label.
            const auto found = labels->find(series.X[k]);
            if (found != labels->end()) series.Labels[k] = found->second;
        }
    }
}

// Normal density and cumulative curves are drawn without X labels (see MakeSeries).
bool IsNormalDistributionKind(int kind) {
    return kind == SerieKind::NormalDensity || kind == SerieKind::NormalCumulative;
}

struct TValueBounds {
    double minimum = kNoMinimum, maximum = kNoMaximum;
    bool Valid() const { return minimum != kNoMinimum && maximum != kNoMaximum; }
};

// The bounds of the data series and, when asked, of the forecast series together with their lower
// and upper interval limits. Limits that are not numbers are skipped. When nothing has a number,
// the sentinels survive, and SetLeftAxisRange checks for them.
TValueBounds BoundsOf(const TTimeSerie& t, bool withForecast) {
    TValueBounds b{MinOfSeries(t.DataSeries), MaxOfSeries(t.DataSeries)};
    if (withForecast && !t.ForecastSeries.Empty()) {
        b.minimum = std::min(b.minimum, MinOfSeries(t.ForecastSeries));
        b.maximum = std::max(b.maximum, MaxOfSeries(t.ForecastSeries));
        for (const auto& serie : t.ForecastSeries) {
            const Value low = serie->Lower.GetMin(), high = serie->Upper.GetMax();
            if (low.IsNumber()) b.minimum = std::min(b.minimum, low.AsNumber());
            if (high.IsNumber()) b.maximum = std::max(b.maximum, high.AsNumber());
        }
    }
    return b;
}

// A range without extent around its value.
void Widen(double& minimum, double& maximum) {
    // A range with maximum above minimum is left alone. Otherwise both ends are set 10% of the
    // centre's magnitude away from the centre: 5 and 5 become 4.5 and 5.5, and 0 and 0 become -1
    // and 1. An inverted range such as 6 and 4 is recentred the same way and becomes 4.5 and 5.5.
    if (maximum > minimum) return;
    const double centre = (minimum + maximum) / 2;
    const double half = centre != 0 ? std::abs(centre) * 0.1 : 1.0;
    minimum = centre - half;
    maximum = centre + half;
}

// Puts a comma before each digit whose count of remaining digits is a multiple of three: "1234567"
// gives "1,234,567", and three or fewer digits stay as they are. Expects bare digits; the caller
// removes the sign first.
std::string GroupThousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    out.reserve(n + n / 3);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

// Sets the look every built chart starts from. Only the left and bottom axes are touched; fonts,
// margins, series and equation are left as they are.
void ResetLook(TChartDescription& chart) {
    chart.Background = kChartFaceColor;
    chart.AllowPan = false;
    chart.AllowZoom = false;
    chart.View3D = false;
    chart.Legend.Visible = false;
    chart.Title.clear();
    chart.TitleVisible = false;
    for (TChartAxis* axis : {&chart.Left, &chart.Bottom}) {
        axis->Automatic = true;
        axis->TitleBold = true;
        axis->AxisWidth = 1;
    }
}

// Copies the look and the series of one description into another. The target's series are
// replaced, not added to, and only line, point and vertical bar series are taken.
void CopyChart(const TChartDescription& source, TChartDescription& target) {
    target.Background = source.Background;
    target.FontName = source.FontName;
    target.FontSize = source.FontSize;
    target.AllowPan = source.AllowPan;
    target.AllowZoom = source.AllowZoom;
    target.Series.clear();
    for (const TChartSeries& s : source.Series)
        if (s.Type == TChartSeriesType::Line || s.Type == TChartSeriesType::Point ||
            s.Type == TChartSeriesType::VerticalBar)
            target.Series.push_back(s);
    target.Left = source.Left;
    target.Bottom = source.Bottom;
    target.MarginLeft = source.MarginLeft;
    target.MarginTop = source.MarginTop;
    target.MarginRight = source.MarginRight;
    target.MarginBottom = source.MarginBottom;
    target.Legend = source.Legend;
    target.Title = source.Title;
    target.TitleVisible = source.TitleVisible;
    target.Equation = source.Equation;
    target.View3D = source.View3D;
}

int BarWidthPercentOf(std::uint8_t code) {
    // Codes 1 to 5 give 5% to 25% in steps of five, so 3 gives 15. Any other code, 0 included,
    // gives 70.
    return code >= 1 && code <= 5 ? code * 5 : 70;
}

// The setting pointer points into the given setup, so it is valid only while that setup lives.
// Partial sums are titled with their part count, so 3 parts give "Partial sum(3)". Other series
// take the rule's title, or the serie's own name when the rule has no title or the kind has no
// rule. Seasonal factors are drawn with pen width 1.
TSerieAppearance SerieAppearance(const TDataSerie& serie, const TSetup& setup) {
    TSerieAppearance a;
    a.Type = TypeOfDrawStyle(serie.DrawStyle);
    const auto rule = KindRule(serie, a.Type);
    a.Setting = &(setup.*(rule ? rule->setting : FallbackSetting(a.Type)));
    if (serie.Kind == SerieKind::PartialSums)
        a.Title = "Partial sum(" + FormatInt(serie.PartCount) + ")";
    else
        a.Title = rule && rule->title ? rule->title : OwnName(serie);
    if (serie.Kind == SerieKind::SeasonalFactors) a.PenWidth = 1;
    return a;
}

namespace {

TChartSeries MakeSeries(const TDataSerie& serie, const TSetup& setup, const TVariable& x,
                        const std::unordered_map<double, std::string>* labels, bool forecast) {
    const TSerieAppearance a = SerieAppearance(serie, setup);
    TChartSeries s;
    s.Type = a.Type;
    s.Title = a.Title;
    s.SerieKind = serie.Kind;
    s.Forecast = forecast;
    // The same setting is applied by the series type, so bars, points and lines each read it in
    // their own way.
    switch (a.Type) {
        case TChartSeriesType::VerticalBar:
            ApplyToBar(*a.Setting, s);
            break;
        case TChartSeriesType::Point:
            ApplyToPoint(*a.Setting, s);
            break;
        default:
            ApplyToLine(*a.Setting, s);
            break;
    }
    // This runs after the setting is applied, so a positive width overrides the setup. Zero or
    // less keeps the setting's width.
    if (a.PenWidth > 0) s.Pen.Width = a.PenWidth;
    s.MarksVisible = false;
    FillPoints(s, x, serie.Values, IsNormalDistributionKind(serie.Kind) ? nullptr : labels);
    // Interval limits are attached only to forecast series that have a positive interval level and
    // whose lower, upper and value counts match each other and the drawn point count. Otherwise
    // Lower and Upper stay empty. A null limit becomes NaN.
    if (forecast && serie.IntervalLevel > 0 && serie.Lower.Count() == serie.Values.Count() &&
        serie.Upper.Count() == serie.Values.Count() && s.PointCount() == serie.Values.Count()) {
        for (int i = 0; i < serie.Values.Count(); ++i) {
            s.Lower.push_back(serie.Lower.IsNumberAt(i) ? serie.Lower.GetNumber(i) : kNaN);
            s.Upper.push_back(serie.Upper.IsNumberAt(i) ? serie.Upper.GetNumber(i) : kNaN);
        }
    }
    return s;
}

}  // namespace

// Precedence: a serie that keeps its axis leaves the axis automatic. An axis like the original
// copies the context's original range when there is one. Otherwise the range comes from the
// values' bounds (including the forecast when it is shown), and the serie's own Y minimum or
// maximum, where it is a number, replaces that bound.
void SetLeftAxisRange(TChartDescription& chart, const TTimeSerie& t,
                      const TChartBuildContext& context) {
    TChartAxis& left = chart.Left;
    left.Automatic = true;
    if (t.KeepAxis) return;
    if (t.AxisLikeOriginal && context.OriginalLeftRange) {
        left.Automatic = false;
        left.Minimum = context.OriginalLeftRange->first;
        left.Maximum = context.OriginalLeftRange->second;
        return;
    }
    const TValueBounds bounds = BoundsOf(t, context.ShowForecast);
    double maximum = t.YAxisMax.IsNumber() ? t.YAxisMax.AsNumber() : bounds.maximum;
    double minimum = t.YAxisMin.IsNumber() ? t.YAxisMin.AsNumber() : bounds.minimum;
    if (maximum == kNoMaximum || minimum == kNoMinimum || !std::isfinite(maximum) ||
        !std::isfinite(minimum))
        return;  // no numbers: the axis follows whatever the chart draws
    // A fixed bound beyond every value would turn the range over.
    if (maximum < minimum) maximum = minimum;
    Widen(minimum, maximum);
    const TSetup& setup = *context.Setup;
    // For values 10 to 20 with both gaps at 10%, the bottom gap makes the range 9 to 20 first. The
    // top gap is then taken of that wider extent of 11, which gives 9 to 21.1.
    if (setup.BottomGapPercent > 0) minimum -= (maximum - minimum) * setup.BottomGapPercent / 100.0;
    if (setup.TopGapPercent > 0) maximum += (maximum - minimum) * setup.TopGapPercent / 100.0;
    left.Automatic = false;
    left.Minimum = minimum;
    left.Maximum = maximum;
}

// Data series are added first, in their order, and then forecast series. Forecast series stay
// inactive while the context hides the forecast. The left range is computed last.
TChartDescription BuildChartDescription(const TTimeSerie& t, const TChartBuildContext& context) {
    const TSetup& setup = *context.Setup;
    TChartDescription chart;
    ResetLook(chart);
    chart.Bottom.LabelStyle = TAxisLabelStyle::Text;
    chart.Left.Grid = setup.HorizontalGridVisible;
    chart.Bottom.Grid = setup.VerticalGridVisible;
    if (!t.ChartTitle.empty() && setup.ShowTitle) {
        chart.Title = t.ChartTitle;
        chart.TitleVisible = true;
    }
    if (!t.XCaption.empty() && (setup.ShowXTitle || t.ForceXCaption))
        chart.Bottom.Title = t.XCaption;
    if (!t.YCaption.empty() && (setup.ShowYTitle || t.ForceYCaption)) chart.Left.Title = t.YCaption;

    std::unordered_map<double, std::string> labels;
    // Points either at the local map or at the context's shared root labels, which are used in
    // place.
    const std::unordered_map<double, std::string>* labelMap = &labels;
    const TTimeSerie* root = t.List() ? t.List()->Root() : nullptr;
    // Label source, in order: the serie's own X labels. Otherwise, for the context's labels root,
    // its precomputed key labels, but only when the X values are shared with the root (if not, no
    // labels). Otherwise the seasonal keys of the root.
    if (t.XLabels->Count() > 0)
        labels = LabelsByX(t);
    else if (root && root == context.LabelsRoot && context.RootKeyLabels)
        labelMap = t.XValues.SharesWith(root->XValues) ? context.RootKeyLabels : &labels;
    else
        labels = SeasonalKeyLabelsOf(t);
    const bool hasLabels = !labelMap->empty();
    // An empty map is passed on as null, so FillPoints leaves every series' Labels empty.
    if (!hasLabels) labelMap = nullptr;

    bool periodogram = false, histogram = false;
    for (const auto& serie : t.DataSeries) {
        const TVariable& x = serie->EffectiveX(&*t.XValues);
        TChartSeries s = MakeSeries(*serie, setup, x, labelMap, IsForecastKind(serie->Kind));
        s.Active = !s.Forecast || context.ShowForecast;
        // When several series carry a regression, the equation of the last one is the one that
        // stays on the chart.
        if (serie->HasRegression()) {
            chart.Equation = serie->Regression->GetReadableEquationText();
            // The title bar names the model: its legend entry is the equation.
            s.Title = chart.Equation;
        }
        chart.Series.push_back(std::move(s));
        periodogram |= serie->Kind == SerieKind::Periodogram;
        histogram |=
            serie->Kind == SerieKind::Histogram || serie->Kind == SerieKind::CumulativeHistogram;
    }
    for (const auto& serie : t.ForecastSeries) {
        TChartSeries s = MakeSeries(*serie, setup, t.ForecastX, labelMap, true);
        s.Active = context.ShowForecast;
        chart.Series.push_back(std::move(s));
    }

    // Bottom labels: the point labels where the chart has them; else values.
    if (histogram) {
        chart.Bottom.Ticks = false;
        chart.Bottom.MinorTicks = false;
    }
    // A periodogram takes precedence over labels: its bottom axis shows integer values even when
    // labels exist. Without labels, values are shown with up to three decimals.
    if (periodogram) {
        chart.Bottom.LabelStyle = TAxisLabelStyle::Value;
        chart.Bottom.ValueFormat = TAxisValueFormat::Integer;
    } else if (!hasLabels) {
        chart.Bottom.LabelStyle = TAxisLabelStyle::Value;
        chart.Bottom.ValueFormat = TAxisValueFormat::UpToThreeDecimals;
    }

    // Reads the serie's own values through BoundsOf, not the chart series built above.
    SetLeftAxisRange(chart, t, context);

    // A Legend setting of 1 always shows the legend, 2 shows it only when the serie has more than
    // one real serie, and any other value never does. A serie flagged NoLegend never shows it.
    const bool legend =
        !t.NoLegend && (setup.Legend == 1 || (setup.Legend == 2 && t.RealSerieCount() > 1));
    chart.Legend.Visible = legend;
    // LegendPos 0 is left, 1 is right and 3 is top; 2 and any other value put the legend at the
    // bottom.
    switch (setup.LegendPos) {
        case 0:
            chart.Legend.Alignment = TLegendAlignment::Left;
            break;
        case 1:
            chart.Legend.Alignment = TLegendAlignment::Right;
            break;
        case 3:
            chart.Legend.Alignment = TLegendAlignment::Top;
            break;
        default:
            chart.Legend.Alignment = TLegendAlignment::Bottom;
            break;
    }
    // Only selection type 0 colours the background of a selected chart.
    if (context.Selected && context.SelectionType == 0) chart.Background = kChartSelectionColor;
    return chart;
}

// For a forecast switch on a chart that is already built: forecast series are shown or hidden, and
// the left range is recomputed because it may include the forecast.
void ApplyForecastVisibility(TChartDescription& chart, const TTimeSerie& t,
                             const TChartBuildContext& context) {
    for (TChartSeries& s : chart.Series)
        if (s.Forecast) s.Active = context.ShowForecast;
    SetLeftAxisRange(chart, t, context);
}

// Only finite values of active series count. On the bottom axis, vertical bars add half the
// smallest positive gap between neighbouring X values on each side: bars at 1, 2 and 4 give a
// padding of 0.5 and a range of 0.5 to 4.5. On the left axis, bars pull the range to include zero.
TAxisRange ResolveAxisRange(const TChartDescription& chart, TChartAxisId id) {
    const TChartAxis& axis = id == TChartAxisId::Left ? chart.Left : chart.Bottom;
    const bool left = id == TChartAxisId::Left;
    // The smallest positive value and the extent of the active points.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo, positive = lo;
    double barPadding = 0;
    for (const TChartSeries& s : chart.Series) {
        if (!s.Active) continue;
        const std::vector<double>& v = left ? s.Y : s.X;
        for (size_t i = 0; i < v.size(); ++i) {
            const double a = v[i];
            if (!std::isfinite(a)) continue;
            lo = std::min(lo, a);
            hi = std::max(hi, a);
            if (a > 0) positive = std::min(positive, a);
        }
        if (!left && s.Type == TChartSeriesType::VerticalBar && s.X.size() > 1) {
            // Half a bar on each side, so the outer bars are drawn whole.
            double step = std::numeric_limits<double>::infinity();
            for (size_t i = 1; i < s.X.size(); ++i) {
                const double d = std::abs(s.X[i] - s.X[i - 1]);
                if (d > 0) step = std::min(step, d);
            }
            if (std::isfinite(step)) barPadding = std::max(barPadding, step / 2);
        } else if (left && s.Type == TChartSeriesType::VerticalBar && s.PointCount() > 0) {
            // Bars stand on zero.
            lo = std::min(lo, 0.0);
            hi = std::max(hi, 0.0);
        }
    }
    TAxisRange r;
    // With no finite value, lo stays above hi, and an automatic axis then shows 0 to 1. An axis
    // that is not automatic takes its two bounds in either order.
    const bool hasPoints = lo <= hi;
    if (axis.Automatic) {
        r.Minimum = hasPoints ? lo - barPadding : 0.0;
        r.Maximum = hasPoints ? hi + barPadding : 1.0;
    } else {
        r.Minimum = std::min(axis.Minimum, axis.Maximum);
        r.Maximum = std::max(axis.Minimum, axis.Maximum);
    }
    if (!std::isfinite(r.Minimum) || !std::isfinite(r.Maximum)) {
        r.Minimum = 0;
        r.Maximum = 1;
    }
    if (axis.Logarithmic) {
        // Values at or below zero have no place on a logarithmic axis.
        const double smallest = std::isfinite(positive) ? positive : 0.0;
        // The axis is logarithmic only when the maximum is positive and either the minimum or the
        // smallest positive value is positive. A minimum at or below zero is raised to that
        // smallest positive value, capped by the maximum. A range with no extent is spread by a
        // factor of ten each way, so 5 to 5 gives 0.5 to 50. This path skips Widen.
        if (r.Maximum > 0 && (r.Minimum > 0 || smallest > 0)) {
            r.Logarithmic = true;
            if (r.Minimum <= 0) r.Minimum = std::min(smallest, r.Maximum);
            if (r.Maximum <= r.Minimum) {
                r.Minimum /= 10;
                r.Maximum *= 10;
            }
            return r;
        }
    }
    Widen(r.Minimum, r.Maximum);
    return r;
}

// Trailing fraction zeros are dropped and the whole part is grouped by thousands, so a fixed text
// "1234567.500" becomes "1,234,567.5". A value shown as "-0.000" becomes "0" with no sign. The
// integer format has no fraction at all.
std::string FormatAxisValue(double value, TAxisValueFormat format) {
    if (!std::isfinite(value)) return {};
    const int decimals = format == TAxisValueFormat::Integer ? 0 : 3;
    std::string text = FormatFixed(value, decimals);
    if (text.find('E') != std::string::npos) return text;  // beyond 15 integer digits
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    std::string whole = text, fraction;
    if (const auto point = text.find('.'); point != std::string::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    if (negative && whole.find_first_not_of('0') == std::string::npos && fraction.empty())
        negative = false;  // no "-0"
    std::string out = negative ? "-" : "";
    out += GroupThousands(whole);
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace qv
