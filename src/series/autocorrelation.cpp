#include "series/autocorrelation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "base/task_pool.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "settings/setup.h"
#include "stat/autocovariance.h"
#include "stat/lag_sums.h"
#include "stat/partial_autocorrelation.h"
#include "stat/value_format.h"

namespace qv {
namespace {

constexpr double kZ = 1.96;
constexpr int kStandardEstimator = 1;

// The sample correlation of the pairs (x_i, y_i) = (v[i − k], v[i]) for the
// i ≥ k with v[i − k] present, done as the correlation of a lagged chart's X
// values with its serie does it (same sums in the same order): means of the
// present values, a null y counting as 0 in the sums, both sides scaled by
// their largest magnitude, a zero denominator giving 0. False when it is not
// a finite number.
bool LagCorrelation(const std::vector<double>& v, const std::vector<unsigned char>& present, int k,
                    double& r) {
    const size_t n = v.size();
    const size_t lag = size_t(k);
    double largestX = 0, largestY = 0, sumX = 0, sumY = 0;
    double pairs = 0, presentY = 0;
    bool seenX = false, equalX = true, seenY = false, equalY = true;
    double firstX = 0, firstY = 0;
    for (size_t i = lag; i < n; ++i) {
        if (!present[i - lag]) continue;
        const double x = v[i - lag];
        pairs += 1;
        sumX += x;
        largestX = std::max(largestX, std::fabs(x));
        if (!seenX) {
            firstX = x;
            seenX = true;
        } else if (x != firstX) {
            equalX = false;
        }
        if (present[i]) {
            const double y = v[i];
            presentY += 1;
            sumY += y;
            largestY = std::max(largestY, std::fabs(y));
            if (!seenY) {
                firstY = y;
                seenY = true;
            } else if (y != firstY) {
                equalY = false;
            }
        }
    }
    if (pairs == 0) return false;
    const double sx = largestX > 0 && std::isfinite(largestX) ? largestX : 1.0;
    const double sy = largestY > 0 && std::isfinite(largestY) ? largestY : 1.0;
    const double mx = sumX / pairs / sx;
    const double my = (presentY == 0 ? 0.0 : sumY / presentY) / sy;
    double sxx = 0, syy = 0, sxy = 0;
    for (size_t i = lag; i < n; ++i) {
        if (!present[i - lag]) continue;
        const double dx = v[i - lag] / sx - mx;
        const double dy = (present[i] ? v[i] : 0.0) / sy - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double vx = equalX ? 0.0 : sxx;
    const double vy = equalY ? 0.0 : syy - 2 * (pairs - presentY) * my * my;
    const double cxy = sxy + mx * my * (pairs + presentY - 2.0 * pairs);
    const double q = std::sqrt(std::max(vx, 0.0)) * std::sqrt(std::max(vy, 0.0));
    const double result = q != 0 ? cxy / q : 0.0;
    if (!std::isfinite(result)) return false;
    r = std::clamp(result, -1.0, 1.0);
    return true;
}

// The lagged correlations of m values that are all present: Pearson's r of
// (w_j, w_(j+k)), j = 0 … m−k−1. Correlation does not change when the values
// are shifted and scaled, so they are centred on their mean and scaled by
// their largest deviation once; the means of each lag come from prefix sums
// and the products from passes over several lags at once. The result
// agrees with the chart's computation to rounding.
void PresentLagCorrelations(const double* w, int m, int maxLag,
                            std::vector<TLagCorrelation>& result) {
    if (m <= 3) return;
    double centre = 0;
    for (int j = 0; j < m; ++j) centre += w[j];
    centre /= m;
    double largest = 0;
    for (int j = 0; j < m; ++j) largest = std::max(largest, std::fabs(w[j] - centre));
    if (!(largest > 0) || !std::isfinite(largest)) largest = 1;
    std::vector<double> z(static_cast<size_t>(m)), prefix(static_cast<size_t>(m) + 1, 0.0);
    for (int j = 0; j < m; ++j) {
        z[size_t(j)] = (w[j] - centre) / largest;
        prefix[size_t(j) + 1] = prefix[size_t(j)] + z[size_t(j)];
    }
    // w_0 … w_(firstOther−1) are all equal, as are w_(lastOther+1) … w_(m−1).
    int firstOther = 1;
    while (firstOther < m && w[firstOther] == w[0]) ++firstOther;
    int lastOther = m - 2;
    while (lastOther >= 0 && w[lastOther] == w[m - 1]) --lastOther;

    const int lags = std::min(maxLag, m - 3);  // a lag needs more than 2 pairs
    if (lags < 1) return;
    std::vector<double> mx(static_cast<size_t>(lags)), my(static_cast<size_t>(lags));
    for (int k = 1; k <= lags; ++k) {
        const int pairs = m - k;
        mx[size_t(k - 1)] = prefix[size_t(pairs)] / pairs;
        my[size_t(k - 1)] = (prefix[size_t(m)] - prefix[size_t(k)]) / pairs;
    }
    std::vector<TLagSums> sums(static_cast<size_t>(lags));
    LagSums(z.data(), m, 1, lags, mx.data(), my.data(), sums.data());
    for (int k = 1; k <= lags; ++k) {
        const TLagSums& s = sums[size_t(k - 1)];
        const double vx = m - k <= firstOther ? 0.0 : s.xx;
        const double vy = k > lastOther ? 0.0 : s.yy;
        const double q = std::sqrt(vx) * std::sqrt(vy);
        const double r = q != 0 ? s.xy / q : 0.0;
        if (std::isfinite(r)) result.push_back({k, std::clamp(r, -1.0, 1.0)});
    }
}

TValueFormat Format(const TSetup& setup) {
    return {setup.DecimalNumberCount, setup.NullValue};
}

// The chart of lag k: the present values k places earlier on X, the values on Y.
// Without nulls its X values, values and weights are windows of `values` and
// of `ones` (at least n − 1 ones), so the charts of every lag hold no copies.
TTimeSerie& AddLaggedChart(TTimeSerie& root, const TVariable& values, int k,
                           const TVariable& ones) {
    TTimeSerie& chart = root.AddChild();
    chart.SectionSlots[0] = {Section::Autocorrelation, k + 5};
    chart.XCaption = "Lagged(" + FormatInt(k) + ")";
    chart.YCaption = "Original";
    chart.ForceXCaption = chart.ForceYCaption = true;
    chart.NoLegend = true;
    TDataSerie& serie = chart.DataSeries.Add();
    serie.Kind = SerieKind::Correlation;
    serie.Lag = k;
    serie.DrawStyle = TDrawStyle::Points;
    serie.Formula = "lag autocorelation";
    serie.Name = "Sample correlation (lag=" + FormatInt(k) + ")";
    TVariable& x = chart.XValues.Edit();
    TVariable& weights = chart.Weights.Edit();
    const int n = values.Count();
    if (values.GetNullCount() == 0) {
        x = values.Window(0, n - k);
        serie.Values = values.Window(k, n - k);
        weights = ones.Window(0, n - k);
        return chart;
    }
    x.Reserve(n - k);
    weights.Reserve(n - k);
    serie.Values.Reserve(n - k);
    for (int i = k; i < n; ++i) {
        if (!values.IsNumberAt(i - k)) continue;
        x.Add(values.Numbers()[size_t(i - k)]);
        weights.Add(1.0);
        serie.Values.Add(values.IsNumberAt(i) ? Value(values.Numbers()[size_t(i)]) : kNull);
    }
    return chart;
}

// The correlations read from lagged charts kept in Section::Autocorrelation.
std::vector<TLagCorrelation> ChartCorrelations(TTimeSerie& root, const TVariable& values,
                                               int maxLag) {
    std::vector<std::pair<int, TTimeSerie*>> charts;
    TVariable ones;
    if (values.Count() > 1 && values.GetNullCount() == 0) {
        const std::vector<double> numbers(static_cast<size_t>(values.Count() - 1), 1.0);
        ones.AddNumbers(numbers.data(), values.Count() - 1);
    }
    // A lag needs more than 2 pairs, which a lag of n − 2 or more cannot have.
    for (int k = 1; k <= maxLag && values.Count() - k > 2; ++k) {
        TTimeSerie& chart = AddLaggedChart(root, values, k, ones);
        if (chart.XValues->Count() <= 2)
            root.Children->Remove(chart);
        else
            charts.emplace_back(k, &chart);
    }
    // The charts in their order first, then their statistics and lines on every core.
    std::vector<Value> correlations(charts.size());
    RunTasks(static_cast<int>(charts.size()), [&](int i) {
        TTimeSerie& chart = *charts[size_t(i)].second;
        chart.EndAction();
        TDataSerie& serie = chart.DataSeries[0];
        if (serie.Values.Count() > 1) root.AddLinearFit(chart, serie);
        correlations[size_t(i)] = serie.Statistics.GetStatValue(StatisticCode::Correlation);
    });
    std::vector<TLagCorrelation> result;
    const TValueFormat format = Format(root.Setup());
    for (size_t i = 0; i < charts.size(); ++i) {
        const Value& r = correlations[i];
        if (!r.IsNumber()) continue;
        result.push_back({charts[i].first, r.AsNumber()});
        charts[i].second->XCaption += ";r=" + FormatValue(r, format);
    }
    return result;
}

// A correlogram chart: the lags on X, the values as bars, a line at 0 and
// the limits ±limit[i].
TTimeSerie& AddCorrelogram(TTimeSerie& root, TSectionSlot slot1, TSectionSlot slot3,
                           const std::vector<TLagCorrelation>& lags, const TVariable& values,
                           TSerieKind kind, const std::vector<double>& limits, TDataSerie*& serie) {
    TTimeSerie& chart = root.AddChild();
    chart.SectionSlots[0] = slot1;
    chart.SectionSlots[2] = slot3;
    chart.XCaption = "Lag";
    chart.YCaption = "Value";
    chart.ForceXCaption = chart.ForceYCaption = true;
    chart.YAxisMin = -1.0;
    chart.YAxisMax = 1.0;
    TVariable& x = chart.XValues.Edit();
    TVariable& weights = chart.Weights.Edit();
    for (int i = 0; i < values.Count(); ++i) {
        x.Add(double(lags[size_t(i)].Lag));
        weights.Add(1.0);
    }
    serie = &chart.DataSeries.Add();
    serie->Kind = kind;
    serie->DrawStyle = TDrawStyle::Bars;
    serie->Values = values;
    root.AddConstantLine(chart, 0.0);
    TDataSerie& top = chart.DataSeries.Add();
    top.Kind = SerieKind::SignificanceTop;
    TDataSerie& bottom = chart.DataSeries.Add();
    bottom.Kind = SerieKind::SignificanceBottom;
    for (double limit : limits) {
        top.Values.Add(limit);
        bottom.Values.Add(-limit);
    }
    chart.EndAction();
    return chart;
}

}  // namespace

std::vector<TLagCorrelation> LaggedCorrelations(const TVariable& values, int maxLag) {
    const int n = values.Count();
    std::vector<TLagCorrelation> result;
    // Leading nulls pair with nothing: a lag k then starts k places after them.
    int first = 0;
    while (first < n && values.IsNull(first)) ++first;
    bool allPresent = true;
    for (int i = first; i < n && allPresent; ++i) allPresent = values.IsNumberAt(i);
    if (allPresent) {
        PresentLagCorrelations(values.Numbers().data() + first, n - first, maxLag, result);
        return result;
    }

    std::vector<double> v(size_t(n), 0.0);
    std::vector<unsigned char> present(size_t(n), 0);
    std::vector<int> presentBefore(size_t(n) + 1, 0);  // present values among the first i
    for (int i = 0; i < n; ++i) {
        present[size_t(i)] = values.IsNumberAt(i);
        if (present[size_t(i)]) v[size_t(i)] = values.Numbers()[size_t(i)];
        presentBefore[size_t(i) + 1] = presentBefore[size_t(i)] + present[size_t(i)];
    }
    for (int k = 1; k <= maxLag && n - k > 2; ++k) {
        if (presentBefore[size_t(n - k)] <= 2) continue;  // the pairs of lag k
        double r = 0;
        if (LagCorrelation(v, present, k, r)) result.push_back({k, r});
    }
    return result;
}

std::vector<TLagCorrelation> StandardLagCorrelations(const TVariable& values, int maxLag) {
    std::vector<double> present;
    for (int i = 0; i < values.Count(); ++i)
        if (values.IsNumberAt(i)) present.push_back(values.Numbers()[size_t(i)]);
    const int m = static_cast<int>(present.size());
    std::vector<TLagCorrelation> result;
    const std::vector<double> r = StandardAutocorrelations(present, std::min(maxLag, m - 3));
    for (size_t k = 0; k < r.size(); ++k) result.push_back({int(k) + 1, r[k]});
    return result;
}

TLaggedCorrelations CalcLaggedCorrelations(TTimeSerie& root, const TVariable& values,
                                           bool temporary) {
    TLaggedCorrelations result;
    const int maxLag = root.Setup().LagMaxDepth;
    const bool standard = root.Setup().AutocorrelationEstimator == kStandardEstimator;
    std::vector<TLagCorrelation> lags;
    if (!temporary) lags = ChartCorrelations(root, values, maxLag);  // the scatter charts stay
    if (standard)
        lags = StandardLagCorrelations(values, maxLag);
    else if (temporary)
        lags = LaggedCorrelations(values, maxLag);
    if (lags.empty()) return result;

    const double n = values.GetNotNullCount();
    TVariable acf;
    std::vector<double> acfLimits;
    double sumOfSquares = 0;
    for (const TLagCorrelation& lag : lags) {
        acf.Add(lag.R);
        acfLimits.push_back(std::min(1.0, kZ * std::sqrt((1 + 2 * sumOfSquares) / n)));
        sumOfSquares += lag.R * lag.R;
    }
    result.AcfChart =
        &AddCorrelogram(root, {Section::Autocorrelation, 0}, {Section::BoxJenkins, 10}, lags, acf,
                        SerieKind::Acf, acfLimits, result.AcfSerie);
    if (standard) result.AcfSerie->Name = kStandardAcfName;

    auto pacf = TPartialAutocorrelationCalc::CalcPartialAutocorrelation(acf);
    if (!pacf && !standard) {
        lags = StandardLagCorrelations(values, maxLag);
        TVariable standardAcf;
        for (const TLagCorrelation& lag : lags) standardAcf.Add(lag.R);
        pacf = TPartialAutocorrelationCalc::CalcPartialAutocorrelation(standardAcf);
        result.PacfFromStandardEstimator = pacf != nullptr;
    }
    if (!pacf) return result;
    const std::vector<double> pacfLimits(size_t(pacf->Count()), kZ * std::sqrt(1 / n));
    result.PacfChart =
        &AddCorrelogram(root, {Section::Autocorrelation, 3}, {Section::BoxJenkins, 20}, lags, *pacf,
                        SerieKind::Pacf, pacfLimits, result.PacfSerie);
    if (standard || result.PacfFromStandardEstimator) result.PacfSerie->Name = kStandardPacfName;
    return result;
}

void CalcAutocorrelation(TTimeSerie& root) {
    if (root.IsEmpty() || !root.OriginalSerie()) return;
    CalcLaggedCorrelations(root, root.OriginalSerie()->Values, false);
}

}  // namespace qv
