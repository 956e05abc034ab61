#include "series/base_statistics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "series/model.h"
#include "series/one_step_errors.h"
#include "series/time_serie.h"
#include "series/time_series.h"
#include "stat/correlation.h"
#include "stat/fit_measures.h"
#include "stat/partial_sum.h"

namespace qv {
namespace {

// A number, or null when it is not finite.
Value Number(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

struct TMoments {
    double absDeviation = 0, third = 0, fourth = 0;
};

TMoments CentralMoments(const TVariable& v, double mean, double sigma) {
    TMoments m;
    for (int i = 0; i < v.Count(); ++i) {
        if (!v.IsNumberAt(i)) continue;
        const double d = v.Numbers()[static_cast<size_t>(i)] - mean;
        m.absDeviation += std::fabs(d);
        m.third += d * d * d;
        if (sigma != 0) {
            const double z = d / sigma, z2 = z * z;
            m.fourth += z2 * z2;
        }
    }
    return m;
}

// Σ (y[i-1] + y[i])·m[i] / 2 over Σ m[i], for the pairs where both values and the weight are
// present.
Value ChronologicalMean(const TVariable& y, const TVariable& weights) {
    double numerator = 0, denominator = 0;
    for (int i = 1; i < y.Count() && i < weights.Count(); ++i) {
        if (!y.IsNumberAt(i - 1) || !y.IsNumberAt(i) || !weights.IsNumberAt(i)) continue;
        const double m = weights.Numbers()[static_cast<size_t>(i)];
        numerator +=
            (y.Numbers()[static_cast<size_t>(i - 1)] + y.Numbers()[static_cast<size_t>(i)]) * m / 2;
        denominator += m;
    }
    return denominator != 0 ? Number(numerator / denominator) : kNull;
}

// Order statistics of the present values, found by selection: each request
// is O(n) on the partly ordered copy, instead of sorting it all.
class TOrderStatistics {
  public:
    explicit TOrderStatistics(const TVariable& v) {
        fValues.reserve(static_cast<size_t>(v.GetNotNullCount()));
        for (int i = 0; i < v.Count(); ++i)
            if (v.IsNumberAt(i)) fValues.push_back(v.Numbers()[static_cast<size_t>(i)]);
    }
    int Count() const { return static_cast<int>(fValues.size()); }
    // The k-th smallest value (from 0). Each value found stays in its place
    // with the smaller ones before it, so a later request selects only
    // between the two found values around it.
    double At(int k) {
        const auto above = fFound.lower_bound(k);
        if (above != fFound.end() && *above == k) return fValues[size_t(k)];
        const int from = above == fFound.begin() ? 0 : *std::prev(above) + 1;
        const int to = above == fFound.end() ? Count() : *above;
        std::nth_element(fValues.begin() + from, fValues.begin() + k, fValues.begin() + to);
        fFound.insert(k);
        return fValues[size_t(k)];
    }
    // The item at ceil(p·q/4) − 1 of the sorted values, or the mean of items k−1
    // and k when p·q/4 = k is whole; null without values.
    Value Quartile(int numerator) {
        const long long scaled = static_cast<long long>(Count()) * numerator;
        if (Count() == 0) return kNull;
        if (scaled % 4 != 0) return At(static_cast<int>((scaled + 3) / 4) - 1);
        const int k = static_cast<int>(scaled / 4);
        return (At(k - 1) + At(k)) / 2;
    }
    Value Median() {
        const int p = Count();
        if (p <= 2) return kNull;
        if (p % 2 == 1) return At(p / 2);
        return (At(p / 2 - 1) + At(p / 2)) / 2;
    }

  private:
    std::vector<double> fValues;
    std::set<int> fFound;  // the places that hold their sorted value
};

void AddDescriptive(TDataSerie& serie, const TVariable& weights) {
    const TVariable& v = serie.Values;
    TStatistics& st = serie.Statistics;
    const int n = v.Count();
    const int p = v.GetNotNullCount();
    const double mean = v.GetMean();
    const double sigma = v.GetStdDev();
    const TMoments moments = CentralMoments(v, mean, sigma);

    st.Add(StatisticCode::Count, double(n), "n");
    st.Add(StatisticCode::CountNotNull, double(p), "n(not null)");
    st.Add(StatisticCode::CountNotZero, double(v.GetNotNullNotZeroCount()),
           "n(not null, not zero)");
    st.Add(StatisticCode::CountPositive, double(v.GetPositiveCount()), "n(value>0)");
    st.Add(StatisticCode::CountNegative, double(v.GetNegativeCount()), "n(value<0)");
    st.Add(StatisticCode::Mean, p > 0 ? Number(v.GetSum() / p) : kNull, "sum(y)/n(not null)");
    st.Add(StatisticCode::AbsMeanDifference, p > 0 ? Number(moments.absDeviation / p) : kNull,
           "abs(Yt-E(not null))/n(not null)");
    st.Add(StatisticCode::UnbiasedVariance, Number(v.GetUnbiasedVariance()),
           "(Yt-E(not null))^2/ (n(not null)-1)");
    st.Add(StatisticCode::Variance, Number(v.GetVariance()), "(Yt-E(not null))^2/ (n(not null))");
    st.Add(StatisticCode::UnbiasedStdDev, Number(v.GetUnbiasedStdDev()),
           "sqrt((Yt-E(not null))^2/( n(not null))-1)");
    st.Add(StatisticCode::StdDev, Number(sigma), "sqrt((Yt-E(not null))^2/( n(not null)) )");
    st.Add(StatisticCode::ChronologicalMean, ChronologicalMean(v, weights),
           "(((y1+y2)*m2)/2) + (((y2+y3)*m3)/2) +..+(((yn-1+yn)*mn)/2) / (m2+m3+m4+..mn)");

    const bool endsPresent = n >= 2 && v.IsNumberAt(0) && v.IsNumberAt(n - 1);
    const double first = endsPresent ? v.GetNumber(0) : 0,
                 last = endsPresent ? v.GetNumber(n - 1) : 0;
    st.Add(StatisticCode::AverageGrowthRate,
           endsPresent && first > 0 ? Number(std::pow(last / first, 1.0 / (n - 1))) : kNull,
           "SquereRoot(n-1)((Yn / Y1))");
    st.Add(StatisticCode::AverageIncrement, endsPresent ? Number((last - first) / (n - 1)) : kNull,
           "(Yn - Y1) / n-1");

    const Value min = v.GetMin(), max = v.GetMax();
    st.Add(StatisticCode::Min, min, "min(Y)");
    st.Add(StatisticCode::Max, max, "max(Y)");
    st.Add(StatisticCode::Range,
           min.IsNumber() && max.IsNumber() ? Number(max.AsNumber() - min.AsNumber()) : kNull,
           "max(Y) - min(Y)");
    st.Add(StatisticCode::Sum, Number(v.GetSum()), "sum(Y)");
    TOrderStatistics order(v);
    st.Add(StatisticCode::Median, order.Median(), "median");
    st.Add(StatisticCode::Q1, order.Quartile(1), "Q1");
    st.Add(StatisticCode::Q3, order.Quartile(3), "Q3");
    st.Add(StatisticCode::Kurtosis, p > 0 && sigma != 0 ? Number(moments.fourth / p - 3) : kNull,
           "sum( ((y-avg)/std)^4 ) / nNotNull");
    const double skewDivisor = sigma * sigma * sigma * (p - 1);
    st.Add(StatisticCode::Skewness, skewDivisor != 0 ? Number(moments.third / skewDivisor) : kNull,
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
    if (serie.Kind != SerieKind::OriginalCopy || !t.List()) return nullptr;
    const TTimeSerie* root = t.List()->Owner();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    if (!original || original->Statistics.Count() < kDescriptiveCount) return nullptr;
    for (int i = 0; i < kDescriptiveCount; ++i)
        if (original->Statistics[i].Kind != kDescriptiveCodes[i]) return nullptr;
    const TVariable& originalWeights = original->EffectiveWeights(&*root->Weights);
    if (!SameItems(original->Values, serie.Values) || !SameItems(originalWeights, weights))
        return nullptr;
    return &original->Statistics;
}

void AddPartialSums(TDataSerie& serie) {
    TPartialSum partial(3);
    serie.Values.CopyTo(partial.Input(), true);
    if (!partial.Calc()) return;
    for (int part = 0; part < partial.Sums().Count() && part < 3; ++part)
        serie.Statistics.Add(static_cast<TStatisticCode>(StatisticCode::PartialSum1 + part),
                             partial.Sums().GetValue(part));
    serie.Statistics.Add(StatisticCode::PartialSumLength, double(partial.PartLength()));
}

void FillOriginalDistribution(TTimeSerie& t, const TDataSerie& serie) {
    t.Frequencies.Clear();
    const TVariable& v = serie.Values;
    for (int i = 0; i < v.Count(); ++i)
        if (v.IsNumberAt(i)) t.Frequencies.AddOccurrence(v.GetValue(i));
    t.NormalDistribution.Init(v.GetMean(), v.GetUnbiasedStdDev());
}

void AddCorrelation(const TTimeSerie& t, TDataSerie& serie) {
    const TSampleCorrelation r = TCorrelationCalc::CalcCorrelation(serie.Values, *t.XValues);
    if (!r.Calculated) return;
    serie.Statistics.Add(StatisticCode::Correlation, Number(r.R));
    serie.Statistics.Add(StatisticCode::Dependence, Value::Text(r.GetDependenceText()));
}

void AddRegression(TDataSerie& serie) {
    const TRegression& r = *serie.Regression;
    std::string formula = r.GetFormulaText();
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
    const TOneStepErrors errors = OneStepErrors(serie, observed.Values);
    if (errors.Errors.empty()) return;
    const size_t start = StartUpErrorCount(serie, errors.Errors.size());
    double sse = 0;
    for (size_t i = start; i < errors.Errors.size(); ++i)
        sse += errors.Errors[i] * errors.Errors[i];
    const int n = observed.Values.Count() - static_cast<int>(start);
    const TInformationCriteria c = InformationCriteria(sse, n, SmoothingParamCount(serie));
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
        serie.Statistics.Clear();
        const TVariable& weights = serie.EffectiveWeights(&*t.Weights);
        if (const TStatistics* known = KnownDescriptive(t, serie, weights))
            for (int i = 0; i < kDescriptiveCount; ++i)
                serie.Statistics.Add((*known)[i].Kind, (*known)[i].Value, (*known)[i].Formula);
        else
            AddDescriptive(serie, weights);
        if (serie.Kind == SerieKind::Original) {
            AddPartialSums(serie);
            // The distribution serves the statistics charts and tests, which
            // a root calculated for its models alone never makes.
            if (!t.ModelsOnly) FillOriginalDistribution(t, serie);
        }
        if (serie.Kind == SerieKind::Correlation) AddCorrelation(t, serie);
        if (serie.HasRegression() && observed && serie.Regression->Calculated())
            AddRegression(serie);
        if (IsSmoothingKind(serie.Kind) && observed &&
            observed->Values.Count() == serie.Values.Count())
            AddFitMeasures(serie, observed->Values);
        if (IsForecastModelKind(serie.Kind) && observed) AddSmoothingCriteria(serie, *observed);
    }
    if (t.Model && t.Model->Calculated && t.Model->Fitted) AddModelCriteria(*t.Model);
}

}  // namespace qv
