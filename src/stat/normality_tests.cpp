/*
 * Runs the normality tests of TNormalityTests, each following the same steps. It makes a result
 * that carries the calculator's level and format, checks that its tables and the item count allow
 * the test, computes the statistic, and fetches a critical value or range for that level and
 * count. Only then does it call Decide, which writes the decision text and clears NotCalculated.
 * Any earlier return leaves the result not calculated, sometimes with a Reason set. Shapiro–Wilk
 * hands counts above its table to Royston's approximation, which decides by p-value instead.
 */
#include "stat/normality_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "stat/critical_values.h"
#include "stat/distribution_normal.h"
#include "stat/shapiro_wilk_royston.h"
#include "stat/variable.h"

namespace qv {

namespace {

// Up to this count the table's coefficients and critical values decide;
// beyond it Royston's approximation with its p-value, up to its own limit.
constexpr int kShapiroWilkTableMax = 50;
constexpr int kShapiroWilkApproximationMax = 5000;

// Copies the calculator's level and number format into a new result.
template <class T>
std::unique_ptr<T> NewResult(TAlpha alpha, const TValueFormat& format) {
    auto result = std::make_unique<T>();
    result->Alpha = alpha;
    result->Format = format;
    return result;
}

void Decide(THypothesisTest& result, bool accepted, const std::string& reasoning) {
    result.Accepted = accepted;
    // The decision text is the reasoning, two kCR breaks, then the text of the hypothesis that was
    // kept. NotCalculated is cleared only here, so a result is calculated only if this call ran.
    result.DecisionText = reasoning + kCR + kCR + (accepted ? result.H0Text : result.H1Text);
    result.NotCalculated = false;
}

// The decision on a statistic that must lie strictly inside (low, high).
void DecideInsideRange(THypothesisTest& result, const std::string& statistic,
                       const std::string& low, const std::string& high, bool inside) {
    // A statistic equal to either bound counts as outside, so a value on the boundary rejects H0.
    if (inside)
        Decide(result, true, "Since " + low + " < " + statistic + " < " + high + " accept H0.");
    else
        Decide(result, false,
               "Since " + statistic + " <= " + low + " or " + statistic + " >= " + high +
                   " reject H0.");
}

}  // namespace

std::unique_ptr<TKolmogorovSmirnov> TNormalityTests::CalcKolmogorovSmirnov(const TVariable& x,
                                                                           int kind) const {
    auto result = NewResult<TKolmogorovSmirnov>(Alpha, Format);
    result->SetKind(kind);
    // Kind 0 takes the Kolmogorov–Smirnov table and kind 1 the Lilliefors table. Any other kind
    // gets no table and returns not calculated, after SetKind has recorded it.
    const TCriticalValues* table = kind == 1 ? LillieforsTable : (kind == 0 ? KSTable : nullptr);
    if (!Normal || !table) return result;

    const int n = x.Count();
    if (n < 4) {
        result->Reason = kReasonAtLeast4;
        return result;
    }
    // The sample's own mean and its unbiased standard deviation standardise the items. Both are
    // stored even when the test stops on a zero deviation.
    const double mean = x.GetMean(), stdDev = x.GetUnbiasedStdDev();
    result->Mean = mean;
    result->StdDev = stdDev;
    if (stdDev == 0) {
        result->Reason = kReasonStdDevZero;
        return result;
    }

    // The empirical CDF steps from i/n to (i + 1)/n at the i-th sorted item, so Φ(z) is compared
    // with both sides of each step. Example with n = 4: at i = 0 the gaps are |0.25 − Φ| and |0 −
    // Φ|. This relies on x being sorted.
    double dMax = 0;
    double previousF = 0;
    for (int i = 0; i < n; ++i) {
        const double f = static_cast<double>(i + 1) / n;
        const double z = (x.GetValueOrZero(i) - mean) / stdDev;
        const double phi = Normal->GetZProbability(z);
        dMax = std::max({dMax, std::fabs(f - phi), std::fabs(previousF - phi)});
        previousF = f;
    }
    result->DMax = dMax;
    // A null critical value, for a level or count the table lacks, leaves DMax set but makes no
    // decision.
    result->DCritical = table->GetValue(Alpha, n);
    if (result->DCritical.IsNull()) return result;

    const std::string d = FormatValue(result->DMax, Format);
    const std::string critical = FormatValue(result->DCritical, Format);
    // H0 is rejected only when D is strictly above the critical value.
    if (dMax > result->DCritical.AsNumber())
        Decide(*result, false, "Since " + d + " > " + critical + " reject H0.");
    else
        Decide(*result, true, "Since " + d + " <= " + critical + " accept H0.");
    return result;
}

std::unique_ptr<TWS> TNormalityTests::CalcWS(const TVariable& x) const {
    auto result = NewResult<TWS>(Alpha, Format);
    if (!WSTable) return result;

    const int n = x.Count();
    if (n <= 3) {
        result->Reason = kReasonAtLeast4;
        return result;
    }
    // Only counts from 4 to 1000 are tested.
    if (n > 1000) {
        result->Reason = kReasonMax1000;
        return result;
    }
    const Value max = x.GetMax(), min = x.GetMin();
    // If the maximum or minimum is not a number, the test stops without a reason.
    if (!max.IsNumber() || !min.IsNumber()) return result;
    const double range = max.AsNumber() - min.AsNumber();
    const double stdDev = x.GetUnbiasedStdDev();
    result->Range = range;
    result->StdDev = stdDev;
    if (stdDev == 0) {
        result->Reason = kReasonStdDevZero;
        return result;
    }

    // q is the range over the standard deviation. Example: range 6 and deviation 2 give q = 3,
    // which is accepted only if Low < 3 < High.
    const double q = range / stdDev;
    result->Q = q;
    // The table gives a lower and an upper bound. If either is null, the test stops before any
    // decision.
    const TRecCriticalValueRange limits = WSTable->GetValue2_WithApproximation(Alpha, n);
    if (limits.Low.IsNull() || limits.High.IsNull()) return result;
    result->Low = limits.Low;
    result->High = limits.High;

    const bool inside = limits.Low.AsNumber() < q && q < limits.High.AsNumber();
    DecideInsideRange(*result, FormatValue(result->Q, Format), FormatValue(result->Low, Format),
                      FormatValue(result->High, Format), inside);
    return result;
}

std::unique_ptr<TDAgostino> TNormalityTests::CalcDAgostino(const TVariable& x) const {
    auto result = NewResult<TDAgostino>(Alpha, Format);
    if (!DAgostinoTable) return result;

    const int n = x.Count();
    if (n <= 9) {
        result->Reason = kReasonAtLeast10;
        return result;
    }
    if (n > 2000) {
        result->Reason = kReasonMax2000;
        return result;
    }
    const double m = x.GetMean();
    // t = Σ (i − middle)·x(i) over the sorted items, and D = t / √(n³·SS). Example with n = 10:
    // middle is 5.5, so the weights run from −4.5 to 4.5.
    const double middle = (n + 1) / 2.0;
    double ss = 0, t = 0;
    for (int i = 1; i <= n; ++i) {
        const double v = x.GetValueOrZero(i - 1);
        ss += (v - m) * (v - m);
        t += (i - middle) * v;
    }
    const double nn = n;
    const double d = std::sqrt(ss * nn * nn * nn);
    // d is 0 only when SS is 0, that is, when every item equals the mean. The test then stays not
    // calculated, with no reason.
    if (d == 0) return result;

    result->D = t / d;
    const TRecCriticalValueRange limits = DAgostinoTable->GetValue2_WithApproximation(Alpha, n);
    if (limits.Low.IsNull() || limits.High.IsNull()) return result;
    result->Low = limits.Low;
    result->High = limits.High;

    const double dValue = result->D.AsNumber();
    const bool inside = limits.Low.AsNumber() < dValue && dValue < limits.High.AsNumber();
    DecideInsideRange(*result, FormatValue(result->D, Format), FormatValue(result->Low, Format),
                      FormatValue(result->High, Format), inside);
    return result;
}

std::unique_ptr<TShapiroWilk> TNormalityTests::CalcShapiroWilk(const TVariable& x) const {
    auto result = NewResult<TShapiroWilk>(Alpha, Format);
    if (!ShapiroWilkTable || !ShapiroWilkCoefficients) return result;

    const int n = x.Count();
    if (n <= 2) {
        result->Reason = kReasonAtLeast3;
        return result;
    }
    // Above the table's count, the result, already carrying level and format, is passed to the
    // approximation.
    if (n > kShapiroWilkTableMax) return ShapiroWilkByApproximation(x, std::move(result));
    // b = Σ a(n, c)·(x(n−c+1) − x(c)) for c = 1 … n/2, pairing the c-th largest item with the c-th
    // smallest. With odd n the middle item is left out. Example n = 5: k = 2, so the pairs are x5
    // − x1 and x4 − x2.
    const int k = n / 2;
    double b = 0;
    for (int c = 1; c <= k; ++c) {
        const Value a = ShapiroWilkCoefficients->GetCoefficient(n, c);
        if (a.IsNull()) {
            // A missing coefficient or index is reported through fMessages, and the test ends not
            // calculated.
            fMessages.ShowError("CalcShapiroWilk() - unexpected situation, coefficient is null (" +
                                FormatInt(c) + ").");
            return result;
        }
        if (!x.IndexExists(n - c)) {
            fMessages.ShowError("CalcShapiroWilk() - unexpected situation, index not exist (" +
                                FormatInt(n - c) + ").");
            return result;
        }
        b += a.AsNumber() * (x.GetValueOrZero(n - c) - x.GetValueOrZero(c - 1));
    }
    const double ss = x.GetVariance() * n;
    // ss is 0 when all items are equal, which leaves the test not calculated.
    if (ss == 0) return result;

    const double w = b * b / ss;
    result->W = w;
    result->WCritical = ShapiroWilkTable->GetValue(Alpha, n);
    if (result->WCritical.IsNull()) return result;

    const std::string wText = FormatValue(result->W, Format);
    const std::string critical = FormatValue(result->WCritical, Format);
    // A small W points away from normality, so H0 is rejected only when W is strictly below the
    // critical value.
    if (w < result->WCritical.AsNumber())
        Decide(*result, false, "Since " + wText + " < " + critical + " reject H0.");
    else
        Decide(*result, true, "Since " + wText + " >= " + critical + " accept H0.");
    return result;
}

std::unique_ptr<TShapiroWilk> TNormalityTests::ShapiroWilkByApproximation(
    const TVariable& x, std::unique_ptr<TShapiroWilk> result) const {
    if (x.Count() > kShapiroWilkApproximationMax) {
        result->Reason = kReasonMax5000;
        return result;
    }
    // The items are copied in their order, nulls read as 0, for the Royston routine. If it returns
    // nothing, the result stays not calculated.
    std::vector<double> sorted(static_cast<size_t>(x.Count()));
    for (int i = 0; i < x.Count(); ++i) sorted[static_cast<size_t>(i)] = x.GetValueOrZero(i);
    const auto value = ShapiroWilkRoyston(sorted);
    if (!value) return result;
    result->W = value->W;
    result->RoystonPValue = value->PValue;
    const std::string p = FormatValue(result->RoystonPValue, Format), alpha = AlphaText(Alpha);
    // The decision compares the p-value with the level's numeric alpha; a p-value equal to alpha
    // accepts H0.
    if (value->PValue < AlphaValue(Alpha))
        Decide(*result, false, "Since p-value " + p + " < " + alpha + " reject H0.");
    else
        Decide(*result, true, "Since p-value " + p + " >= " + alpha + " accept H0.");
    return result;
}

std::unique_ptr<TJarqueBera> TNormalityTests::CalcJarqueBera(const TVariable& x, int kind,
                                                             const Value& skewness,
                                                             const Value& kurtosis) const {
    auto result = NewResult<TJarqueBera>(Alpha, Format);
    result->SetKind(kind);
    // Kinds outside 0 to 2 stop not calculated. Kind 0 needs no table, because its critical values
    // come from the fixed array below.
    if (kind < 0 || kind > 2) return result;
    const TCriticalValues* table = kind == 1 ? LMTable : (kind == 2 ? ALMTable : nullptr);
    if (kind != 0 && !table) return result;

    const int n = x.Count();
    if (n <= 9) {
        result->Reason = kReasonAtLeast10;
        return result;
    }
    // The 10000-item limit applies only to the tabled LM and ALM kinds; the chi-square kind has no
    // upper limit.
    if (kind != 0 && n > 10000) {
        result->Reason = kReasonMax10000;
        return result;
    }
    if (!skewness.IsNumber() || !kurtosis.IsNumber()) return result;
    const double s = skewness.AsNumber(), k = kurtosis.AsNumber();
    // JB = n/6·(S² + K²/4). Example: n = 60, S = 0.5, K = 1 give 10·(0.25 + 0.25) = 5.
    const double jb = n / 6.0 * (s * s + k * k / 4);
    result->JB = jb;

    if (kind == 0) {
        static constexpr double kChiSquare2[] = {9.21, 5.991, 4.605};
        // The array is indexed by the level's enum value as an int; a level outside 0 to 2 leaves
        // the test not calculated.
        const int level = static_cast<int>(Alpha);
        if (level < 0 || level > 2) return result;
        result->JBCritical = kChiSquare2[level];
    } else {
        result->JBCritical = table->GetValue_WithApproximation(Alpha, n);
        if (result->JBCritical.IsNull()) return result;
    }

    const std::string jbText = FormatValue(result->JB, Format);
    const std::string critical = FormatValue(result->JBCritical, Format);
    // H0 is rejected only when JB is strictly above the critical value.
    if (jb > result->JBCritical.AsNumber())
        Decide(*result, false, "Since " + jbText + " > " + critical + " reject H0.");
    else
        Decide(*result, true, "Since " + jbText + " <= " + critical + " accept H0.");
    return result;
}

}  // namespace qv
