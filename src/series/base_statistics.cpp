/*
 * Fills the statistics table of every data serie of a chart. CalcBaseStatistics clears each table
 * and adds the descriptive statistics first, in the order of kDescriptiveCodes. It then adds the
 * entries that depend on the serie's kind: partial sums, correlation with the chart's X values,
 * regression coefficients, fit measures and information criteria. Model criteria come last, on the
 * model's fitted serie. Quantiles work in two steps: QuantileRanks tells DescriptiveSums which
 * sorted ranks to pick, and ReadQuantiles reads the picked values back in the same order. A copy
 * of the original data takes the root's descriptive entries instead of recomputing them.
 */
#include "series/base_statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "series/model.h"
#include "series/one_step_errors.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "stat/correlation.h"
#include "stat/descriptive_sums.h"
#include "stat/fit_measures.h"
#include "stat/partial_sum.h"

namespace qv {
namespace {

// A number, or null when it is not finite.
Value Number(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

// Where a statistic reads the sorted numbers: the value at one rank, or the
// mean of the values at two; nothing when it is null.
struct TRankRead {
    int lower = -1, upper = -1;
};

TRankRead MedianRead(int p) {
    // Fewer than 3 numbers give no median. With p = 5 the median reads rank 2; with p = 6 it is
    // the mean of ranks 2 and 3.
    if (p <= 2) return {};
    if (p % 2 == 1) return {p / 2, p / 2};
    return {p / 2 - 1, p / 2};
}

// The item at ceil(p·q/4) − 1 of the sorted values, or the mean of items k−1
// and k when p·q/4 = k is whole.
TRankRead QuartileRead(int p, int numerator) {
    // Zero numbers give no quartile. With p = 5, Q1 has p·1 = 5, which is not a multiple of 4, so
    // k = (5 + 3) / 4 − 1 = 1; Q3 has 15, giving k = 18 / 4 − 1 = 3. With p = 8, Q1 is the mean of
    // ranks 1 and 2, and Q3 the mean of ranks 5 and 6.
    if (p == 0) return {};
    const long long scaled = static_cast<long long>(p) * numerator;
    if (scaled % 4 != 0) {
        const int k = static_cast<int>((scaled + 3) / 4) - 1;
        return {k, k};
    }
    const int k = static_cast<int>(scaled / 4);
    return {k - 1, k};
}

struct TQuantiles {
    Value median, q1, q3;
};

// What the median and the quartiles of p numbers read.
struct TQuantileReads {
    TRankRead median, q1, q3;
    explicit TQuantileReads(int p)
        : median(MedianRead(p)), q1(QuartileRead(p, 1)), q3(QuartileRead(p, 3)) {}
};

// Every rank the median and the quartiles of p numbers read, in their order.
std::vector<int> QuantileRanks(int p) {
    const TQuantileReads reads(p);
    std::vector<int> ranks;
    // The ranks are listed median, Q1, Q3, lower before upper, and repeats are not removed;
    // ReadQuantiles consumes them in exactly this order. With p = 8 the list is 3, 4, 1, 2, 5, 6.
    for (const TRankRead& r : {reads.median, reads.q1, reads.q3}) {
        if (r.lower < 0) continue;
        ranks.push_back(r.lower);
        if (r.upper != r.lower) ranks.push_back(r.upper);
    }
    return ranks;
}

// The median and quartiles of p numbers from the values at QuantileRanks(p).
TQuantiles ReadQuantiles(int p, const std::vector<double>& values) {
    // p must be the count whose ranks produced `values`; otherwise the reads and the values no
    // longer line up.
    const TQuantileReads reads(p);
    size_t next = 0;
    const auto read = [&](const TRankRead& r) -> Value {
        if (r.lower < 0) return kNull;
        const double lower = values[next++];
        if (r.upper == r.lower) return lower;
        return (lower + values[next++]) / 2;
    };
    TQuantiles q;
    q.median = read(reads.median);
    q.q1 = read(reads.q1);
    q.q3 = read(reads.q3);
    return q;
}

void AddDescriptive(TDataSerie& serie, const TVariable& weights) {
    const TVariable& v = serie.Values;
    TStatistics& st = serie.Statistics;
    const int n = v.Count();
    // The Add calls below must stay in the order of kDescriptiveCodes, since KnownDescriptive
    // compares a root's entries by position against that list.
    const TDescriptiveSums sums = DescriptiveSums(v, &weights, QuantileRanks);
    const int p = sums.notNull;
    const double sigma = sums.StdDev();

    st.Add(StatisticCode::Count, double(n), "n");
    st.Add(StatisticCode::CountNotNull, double(p), "n(not null)");
    st.Add(StatisticCode::CountNotZero, double(sums.notZero), "n(not null, not zero)");
    // A text among the values: the variable raises its conversion error here.
    st.Add(StatisticCode::CountPositive,
           double(sums.HasText() ? v.GetPositiveCount() : sums.positive), "n(value>0)");
    st.Add(StatisticCode::CountNegative,
           double(sums.HasText() ? v.GetNegativeCount() : sums.negative), "n(value<0)");
    st.Add(StatisticCode::Mean, p > 0 ? Number(sums.sum / p) : kNull, "sum(y)/n(not null)");
    st.Add(StatisticCode::AbsMeanDifference, p > 0 ? Number(sums.absDeviations / p) : kNull,
           "abs(Yt-E(not null))/n(not null)");
    st.Add(StatisticCode::UnbiasedVariance, Number(sums.UnbiasedVariance()),
           "(Yt-E(not null))^2/ (n(not null)-1)");
    st.Add(StatisticCode::Variance, Number(sums.Variance()), "(Yt-E(not null))^2/ (n(not null))");
    st.Add(StatisticCode::UnbiasedStdDev, Number(sums.UnbiasedStdDev()),
           "sqrt((Yt-E(not null))^2/( n(not null))-1)");
    st.Add(StatisticCode::StdDev, Number(sigma), "sqrt((Yt-E(not null))^2/( n(not null)) )");
    // Σ (y[i-1] + y[i])·m[i] / 2 over Σ m[i], for the pairs where both values and the weight are
    // present.
    st.Add(StatisticCode::ChronologicalMean,
           sums.chronologicalWeight != 0 ? Number(sums.chronologicalSum / sums.chronologicalWeight)
                                         : kNull,
           "(((y1+y2)*m2)/2) + (((y2+y3)*m3)/2) +..+(((yn-1+yn)*mn)/2) / (m2+m3+m4+..mn)");

    // Growth rate and increment need both end values and at least two items. The step count is n −
    // 1 whatever nulls lie between the ends.
    const bool endsPresent = n >= 2 && v.IsNumberAt(0) && v.IsNumberAt(n - 1);
    const double first = endsPresent ? v.GetNumber(0) : 0,
                 last = endsPresent ? v.GetNumber(n - 1) : 0;
    // This is the geometric mean growth per step: with first 2, last 8 and n = 3 it is (8 /
    // 2)^(1/2) = 2. A first value of 0 or below gives null. The increment for the same values is
    // (8 − 2) / 2 = 3.
    st.Add(StatisticCode::AverageGrowthRate,
           endsPresent && first > 0 ? Number(std::pow(last / first, 1.0 / (n - 1))) : kNull,
           "SquereRoot(n-1)((Yn / Y1))");
    st.Add(StatisticCode::AverageIncrement, endsPresent ? Number((last - first) / (n - 1)) : kNull,
           "(Yn - Y1) / n-1");

    st.Add(StatisticCode::Min, sums.min ? Value(*sums.min) : kNull, "min(Y)");
    st.Add(StatisticCode::Max, sums.max ? Value(*sums.max) : kNull, "max(Y)");
    // Range is null when sums.min is empty.
    st.Add(StatisticCode::Range, sums.min ? Number(*sums.max - *sums.min) : kNull,
           "max(Y) - min(Y)");
    st.Add(StatisticCode::Sum, Number(sums.sum), "sum(Y)");
    const TQuantiles q = ReadQuantiles(sums.numbers, sums.rankValues);
    st.Add(StatisticCode::Median, q.median, "median");
    st.Add(StatisticCode::Q1, q.q1, "Q1");
    st.Add(StatisticCode::Q3, q.q3, "Q3");
    // Excess kurtosis is the standardized fourth moment minus 3. It is null without present values
    // or with zero spread.
    st.Add(StatisticCode::Kurtosis,
           p > 0 && sigma != 0 ? Number(sums.fourthStandardized / p - 3) : kNull,
           "sum( ((y-avg)/std)^4 ) / nNotNull");
    // The divisor is zero, and the skewness null, for a single present value (p − 1 = 0) or a zero
    // standard deviation.
    const double skewDivisor = sigma * sigma * sigma * (p - 1);
    st.Add(StatisticCode::Skewness,
           skewDivisor != 0 ? Number(sums.cubedDeviations / skewDivisor) : kNull,
           "( sum(y-avg)^3 ) / ((nNotNull-1) * std^3)");
}

// The codes AddDescriptive adds, in its order.
constexpr TStatisticCode kDescriptiveCodes[] = {StatisticCode::Count,
                                                StatisticCode::CountNotNull,
                                                StatisticCode::CountNotZero,
                                                StatisticCode::CountPositive,
                                                StatisticCode::CountNegative,
                                                StatisticCode::Mean,
                                                StatisticCode::AbsMeanDifference,
                                                StatisticCode::UnbiasedVariance,
                                                StatisticCode::Variance,
                                                StatisticCode::UnbiasedStdDev,
                                                StatisticCode::StdDev,
                                                StatisticCode::ChronologicalMean,
                                                StatisticCode::AverageGrowthRate,
                                                StatisticCode::AverageIncrement,
                                                StatisticCode::Min,
                                                StatisticCode::Max,
                                                StatisticCode::Range,
                                                StatisticCode::Sum,
                                                StatisticCode::Median,
                                                StatisticCode::Q1,
                                                StatisticCode::Q3,
                                                StatisticCode::Kurtosis,
                                                StatisticCode::Skewness};
constexpr int kDescriptiveCount = static_cast<int>(std::size(kDescriptiveCodes));

// Whether two variables hold the same items: numbers and nulls at the same places.
bool SameItems(const TVariable& a, const TVariable& b) {
    // Variables that share their items are equal without a scan. Otherwise, items that are neither
    // numbers nor nulls never match, so a serie holding them never takes over the root's
    // descriptive entries.
    if (&a == &b || a.SharesItemsWith(b)) return true;
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const bool number = a.IsNumberAt(i);
        if (number != b.IsNumberAt(i)) return false;
        if (number ? a.Numbers()[static_cast<size_t>(i)] != b.Numbers()[static_cast<size_t>(i)]
                   : !(a.IsNull(i) && b.IsNull(i)))
            return false;
    }
    return true;
}

// A copy of the original data in a chart has the descriptive items
// of the root's original serie, which the pipeline computes first: when the
// root holds them for the same values and weights, they are taken over
// instead of being computed again for every chart that holds a copy.
const TStatistics* KnownDescriptive(const TTimeSerie& t, const TDataSerie& serie,
                                    const TVariable& weights) {
    // Only an OriginalCopy serie in a chart that belongs to a list qualifies; the root is the
    // owner of that list.
    if (serie.Kind != SerieKind::OriginalCopy || !t.List()) return nullptr;
    const TTimeSerie* root = t.List()->Owner();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    // The root's first kDescriptiveCount entries must be exactly the descriptive codes in order,
    // which CalcBaseStatistics produces on the root. Otherwise the copy computes its own entries.
    if (!original || original->Statistics.Count() < kDescriptiveCount) return nullptr;
    for (int i = 0; i < kDescriptiveCount; ++i)
        if (original->Statistics[i].Kind != kDescriptiveCodes[i]) return nullptr;
    // Values and weights are both compared, since DescriptiveSums takes the weights as well as the
    // values. The root's weights are resolved the same way as the copy's.
    const TVariable& originalWeights = original->EffectiveWeights(&*root->Weights);
    if (!SameItems(original->Values, serie.Values) || !SameItems(originalWeights, weights))
        return nullptr;
    return &original->Statistics;
}

void AddPartialSums(TDataSerie& serie) {
    // The values are split into 3 parts, and when Calc fails no partial-sum entry is added. Parts
    // 2 and 3 are stored under the codes following PartialSum1.
    TPartialSum partial(3);
    serie.Values.CopyTo(partial.Input(), true);
    if (!partial.Calc()) return;
    for (int part = 0; part < partial.Sums().Count() && part < 3; ++part)
        serie.Statistics.Add(static_cast<TStatisticCode>(StatisticCode::PartialSum1 + part),
                             partial.Sums().GetValue(part));
    serie.Statistics.Add(StatisticCode::PartialSumLength, double(partial.PartLength()));
}

void AddCorrelation(const TTimeSerie& t, TDataSerie& serie) {
    // The serie is correlated with the chart's X values; a result that was not calculated adds
    // nothing.
    const TSampleCorrelation r = TCorrelationCalc::CalcCorrelation(serie.Values, *t.XValues);
    if (!r.Calculated) return;
    serie.Statistics.Add(StatisticCode::Correlation, Number(r.R));
    serie.Statistics.Add(StatisticCode::Dependence, Value::Text(r.GetDependenceText()));
}

void AddRegression(TDataSerie& serie) {
    const TRegression& r = *serie.Regression;
    std::string formula = r.GetFormulaText();
    // Spaces are removed from the formula text before it is stored.
    formula.erase(std::remove(formula.begin(), formula.end(), ' '), formula.end());
    TStatistics& st = serie.Statistics;
    st.Add(StatisticCode::Formula, Value::Text(formula));
    st.Add(StatisticCode::CoefGamma, r.Gamma());
    st.Add(StatisticCode::CoefA, r.A());
    st.Add(StatisticCode::CoefB, r.B());
    st.Add(StatisticCode::CoefC, r.C());
    st.Add(StatisticCode::CoefK, r.K());
    st.Add(StatisticCode::CoefT, r.T());
    st.Add(StatisticCode::FilledFormula, Value::Text(r.GetEquationText()));
}

void AddFitMeasures(TDataSerie& serie, const TVariable& observed) {
    const TFitMeasures m = TFitMeasureCalc::CalcFitMeasures(observed, serie.Values);
    TStatistics& st = serie.Statistics;
    st.Add(StatisticCode::R2, m.R2);
    st.Add(StatisticCode::Theil, m.TheilU);
    st.Add(StatisticCode::SSE, m.SSE);
    st.Add(StatisticCode::ME, m.ME);
    st.Add(StatisticCode::MSE, m.MSE);
    st.Add(StatisticCode::RMSE, m.RMSE);
    st.Add(StatisticCode::MAE, m.MAE);
    st.Add(StatisticCode::MPE, m.MPE);
    st.Add(StatisticCode::MAPE, m.MAPE);
    st.Add(StatisticCode::DurbinWatson, m.DurbinWatson);
}

// Information criteria of a smoothing model from its one-step errors.
void AddSmoothingCriteria(TDataSerie& serie, const TDataSerie& observed) {
    // The squared one-step errors stored on the serie are reused when present; otherwise they are
    // computed from the observed values.
    const TOneStepSquares squares = serie.OneStepSquares
                                        ? serie.OneStepSquares->absolute
                                        : OneStepSquaredErrors(serie, observed.Values, false);
    if (squares.errors == 0) return;
    // n counts the observations from the first one-step error on: 100 observations with start 2
    // give n = 98.
    const int n = observed.Values.Count() - static_cast<int>(squares.start);
    const TInformationCriteria c = InformationCriteria(squares.sse, n, SmoothingParamCount(serie));
    serie.Statistics.Add(StatisticCode::AIC, c.AIC);
    serie.Statistics.Add(StatisticCode::AICc, c.AICc);
    serie.Statistics.Add(StatisticCode::BIC, c.BIC);
}

void AddModelCriteria(const TModel& m) {
    TStatistics& st = m.Fitted->Statistics;
    st.Add(StatisticCode::SSE, m.SSE);
    st.Add(StatisticCode::ME, m.ME);
    st.Add(StatisticCode::MSE, m.MSE);
    st.Add(StatisticCode::RMSE, m.RMSE);
    st.Add(StatisticCode::MAE, m.MAE);
    st.Add(StatisticCode::MPE, m.MPE);
    st.Add(StatisticCode::MAPE, m.MAPE);
    // SEE is left out when null; every other criterion here is added whether null or not.
    if (!m.SEE.IsNull()) st.Add(StatisticCode::SEE, m.SEE);
    st.Add(StatisticCode::R2, m.R2);
    st.Add(StatisticCode::Theil, m.Theil);
    st.Add(StatisticCode::AIC, m.AIC);
    st.Add(StatisticCode::AICc, m.AICc);
    st.Add(StatisticCode::BIC, m.BIC);
    st.Add(StatisticCode::DurbinWatson, m.DurbinWatson);
    st.Add(StatisticCode::LjungBoxQ, m.LjungBoxQ);
    st.Add(StatisticCode::LjungBoxDf, m.LjungBoxDf);
    st.Add(StatisticCode::LjungBoxP, m.LjungBoxP);
}

}  // namespace

void CalcBaseStatistics(TTimeSerie& t) {
    const TDataSerie* observed = t.ObservedSerie();
    for (const auto& item : t.DataSeries) {
        TDataSerie& serie = *item;
        // Clearing first keeps the descriptive entries at the start of the table, in
        // kDescriptiveCodes order, which KnownDescriptive relies on for the root's original serie.
        serie.Statistics.Clear();
        const TVariable& weights = serie.EffectiveWeights(&*t.Weights);
        if (const TStatistics* known = KnownDescriptive(t, serie, weights))
            for (int i = 0; i < kDescriptiveCount; ++i)
                serie.Statistics.Add((*known)[i].Kind, (*known)[i].Value, (*known)[i].Formula);
        else
            AddDescriptive(serie, weights);
        if (serie.Kind == SerieKind::Original) AddPartialSums(serie);
        if (serie.Kind == SerieKind::Correlation) AddCorrelation(t, serie);
        // Without an observed serie, no regression, fit measures or information criteria are
        // added. A regression must also be calculated.
        if (serie.HasRegression() && observed && serie.Regression->Calculated())
            AddRegression(serie);
        // Fit measures are only added when the serie has as many items as the observed one.
        if (IsSmoothingKind(serie.Kind) && observed &&
            observed->Values.Count() == serie.Values.Count())
            AddFitMeasures(serie, observed->Values);
        if (IsForecastModelKind(serie.Kind) && observed) AddSmoothingCriteria(serie, *observed);
    }
    // Model criteria go to the model's fitted serie after the loop, so they follow that serie's
    // own entries.
    if (t.Model && t.Model->Calculated && t.Model->Fitted) AddModelCriteria(*t.Model);
}

}  // namespace qv
