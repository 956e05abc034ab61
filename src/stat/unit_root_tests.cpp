/*
 * Runs the augmented Dickey–Fuller and KPSS unit-root tests on a variable.
 * CalcAugmentedDickeyFuller and CalcKpss make a test object, require at least 10 values and no
 * nulls, and pass the values to AugmentedDickeyFuller or Kpss. Those return the statistic, lag,
 * p-value and critical values, each read from a quantile table by linear interpolation. Decide
 * copies these into the test and writes the decision text. ADF rejects H0 when its statistic is
 * below the critical value, KPSS when above.
 */
#include "stat/unit_root_tests.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/number_text.h"
#include "stat/least_squares.h"
#include "stat/variable.h"

namespace qv {
namespace {

constexpr int kMinimumCount = 10;

// Linear interpolation in increasing xs, clamped to the ends.
template <size_t N>
double Interpolate(const std::array<double, N>& xs, const std::array<double, N>& ys, double x) {
    // Values outside the table return the end value, so p-values stay within the table's
    // probabilities.
    if (x <= xs.front()) return ys.front();
    if (x >= xs.back()) return ys.back();
    size_t i = 1;
    while (xs[i] < x) ++i;
    return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
}

// Dickey–Fuller t with constant and trend (Banerjee et al. 1993): one column
// per probability, one row per sample size.
constexpr std::array<double, 6> kDfSizes = {25, 50, 100, 250, 500, 100000};
// Row i of kDfTable holds the quantile for probability i, one column per entry of kDfSizes.
constexpr std::array<double, 8> kDfProbabilities = {0.01, 0.025, 0.05, 0.1, 0.9, 0.95, 0.975, 0.99};
constexpr std::array<std::array<double, 6>, 8> kDfTable = {{
    {-4.38, -4.15, -4.04, -3.99, -3.98, -3.96},
    {-3.95, -3.80, -3.73, -3.69, -3.68, -3.66},
    {-3.60, -3.50, -3.45, -3.43, -3.42, -3.41},
    {-3.24, -3.18, -3.15, -3.13, -3.13, -3.12},
    {-1.14, -1.19, -1.22, -1.23, -1.24, -1.25},
    {-0.80, -0.87, -0.90, -0.92, -0.93, -0.94},
    {-0.50, -0.58, -0.62, -0.64, -0.65, -0.66},
    {-0.15, -0.24, -0.28, -0.31, -0.32, -0.33},
}};

// KPSS upper quantiles (Kwiatkowski et al. 1992) at 1, 2.5, 5 and 10 %.
constexpr std::array<double, 4> kKpssProbabilities = {0.01, 0.025, 0.05, 0.1};
constexpr std::array<double, 4> kKpssLevel = {0.739, 0.574, 0.463, 0.347};
constexpr std::array<double, 4> kKpssTrend = {0.216, 0.176, 0.146, 0.119};

// The KPSS p-value: the table's statistics decrease with the probability.
double KpssPValue(const std::array<double, 4>& table, double statistic) {
    // Reversed so that xs increase, as Interpolate requires. A level statistic of 0.5 between
    // 0.463 (0.05) and 0.574 (0.025) gives p ≈ 0.05 − 0.025·0.037/0.111 ≈ 0.042.
    const std::array<double, 4> xs = {table[3], table[2], table[1], table[0]};
    const std::array<double, 4> ps = {kKpssProbabilities[3], kKpssProbabilities[2],
                                      kKpssProbabilities[1], kKpssProbabilities[0]};
    return Interpolate(xs, ps, statistic);
}

bool Finite(const std::vector<double>& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); });
}

// The values of x, or nothing when one is null.
std::optional<std::vector<double>> Present(const TVariable& x) {
    std::vector<double> out;
    for (int i = 0; i < x.Count(); ++i) {
        // A single null rejects the whole series, since the tests need consecutive values.
        if (!x.IsNumberAt(i)) return std::nullopt;
        out.push_back(x.GetNumber(i));
    }
    return out;
}

template <class TTest>
void Decide(TTest& test, const TUnitRootValue& value, TAlpha alpha, bool rejectBelow) {
    const double critical = value.Critical(alpha);
    test.StatisticValue = value.Statistic;
    test.Lags = value.Lags;
    test.Probability = value.PValue;
    test.Critical = critical;
    const std::string s = FormatValue(test.StatisticValue, test.Format),
                      c = FormatValue(test.Critical, test.Format);
    // rejectBelow picks the tail. The text quotes H1 after a rejection and H0 after an acceptance.
    const bool reject = rejectBelow ? value.Statistic < critical : value.Statistic > critical;
    test.Accepted = !reject;
    if (reject)
        test.DecisionText = "Since " + s + (rejectBelow ? " < " : " > ") + c + " reject H0." + kCR +
                            kCR + test.H1Text;
    else
        test.DecisionText = "Since " + s + (rejectBelow ? " >= " : " <= ") + c + " accept H0." +
                            kCR + kCR + test.H0Text;
    // Cleared only once a decision is made, so early returns in the Calc functions never reach it.
    test.NotCalculated = false;
}

}  // namespace

double TUnitRootValue::Critical(TAlpha alpha) const {
    // Every alpha other than a001 and a010 uses the 5 % value.
    switch (alpha) {
        case TAlpha::a001:
            return Critical01;
        case TAlpha::a010:
            return Critical10;
        default:
            return Critical05;
    }
}

std::optional<TUnitRootValue> AugmentedDickeyFuller(const std::vector<double>& x) {
    const int count = static_cast<int>(x.size());
    if (count < 3 || !Finite(x)) return std::nullopt;
    // The lag order is trunc((count−1)^(1/3)); count = 101 gives 100^(1/3) ≈ 4.64, so k = 4.
    const int k = static_cast<int>(std::trunc(std::pow(count - 1.0, 1.0 / 3.0)));
    const int n = count - 1;  // differences d_1 … d_n, d_t = x_(t+1) − x_t (1-based)
    std::vector<double> d(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t) d[size_t(t)] = x[size_t(t + 1)] - x[size_t(t)];
    // Rows t = k + 1 … n: d_t on 1, x_t, t, d_(t−1) … d_(t−k).
    const auto row = [&](int i, double* values, double& y) {
        // Row i uses t = k+1+i, which gives n−k rows. For n = 100 and k = 4 that is 96 rows of 7
        // regressors.
        const int t = k + 1 + i;
        y = d[size_t(t - 1)];
        values[0] = 1;
        values[1] = x[size_t(t - 1)];
        values[2] = t;
        for (int j = 1; j <= k; ++j) values[2 + j] = d[size_t(t - 1 - j)];
    };
    const auto fit = TLeastSquares::FitRows(n - k, 3 + k, row);
    // No fit, no standard errors, or a zero standard error on the lagged level leaves no
    // statistic.
    if (!fit || fit->standardErrors.empty() || fit->standardErrors[1] == 0) return std::nullopt;

    TUnitRootValue value;
    // The t-ratio of the coefficient of x_t, the lagged level.
    value.Statistic = fit->coefficients[1] / fit->standardErrors[1];
    value.Lags = k;
    std::array<double, 8> quantiles{};  // the table at this sample size
    for (size_t i = 0; i < quantiles.size(); ++i)
        quantiles[i] = Interpolate(kDfSizes, kDfTable[i], double(n));
    // The rows increase with probability, so the interpolated quantiles are increasing, as
    // Interpolate requires.
    value.PValue = Interpolate(quantiles, kDfProbabilities, value.Statistic);
    // Quantile indexes 0, 2 and 3 are the lower-tail probabilities 0.01, 0.05 and 0.10.
    value.Critical01 = quantiles[0];
    value.Critical05 = quantiles[2];
    value.Critical10 = quantiles[3];
    return value;
}

std::optional<TUnitRootValue> Kpss(const std::vector<double>& x, bool trend) {
    const size_t n = x.size();
    if (n < 3 || !Finite(x)) return std::nullopt;
    std::vector<double> e(n);
    // With a trend, residuals come from regressing x on a constant and t = 1…n; otherwise they are
    // deviations from the mean.
    if (trend) {
        std::vector<double> one(n, 1.0), t(n);
        for (size_t i = 0; i < n; ++i) t[i] = double(i + 1);
        const auto fit = TLeastSquares::Fit({one, t}, x);
        if (!fit) return std::nullopt;
        for (size_t i = 0; i < n; ++i)
            e[i] = x[i] - fit->coefficients[0] - fit->coefficients[1] * t[i];
    } else {
        double mean = 0;
        for (double v : x) mean += v;
        mean /= double(n);
        for (size_t i = 0; i < n; ++i) e[i] = x[i] - mean;
    }
    double sum = 0, eta = 0, variance = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += e[i];
        eta += sum * sum;
        variance += e[i] * e[i];
    }
    const double nn = double(n);
    eta /= nn * nn;
    variance /= nn;
    // The truncation lag is trunc(4·(n/100)^0.25): n = 100 gives 4 and n = 10 gives 2.
    const int lags = static_cast<int>(std::trunc(4 * std::pow(nn / 100, 0.25)));
    double longRun = 0;  // Bartlett-weighted autocovariances
    for (int l = 1; l <= lags; ++l) {
        double c = 0;
        for (size_t t = size_t(l); t < n; ++t) c += e[t] * e[t - size_t(l)];
        longRun += (1 - l / (lags + 1.0)) * c;
    }
    variance += 2 * longRun / nn;
    // A zero, negative or NaN long-run variance leaves no statistic.
    if (!(variance > 0)) return std::nullopt;

    const auto& table = trend ? kKpssTrend : kKpssLevel;
    TUnitRootValue value;
    value.Statistic = eta / variance;
    value.Lags = lags;
    value.PValue = KpssPValue(table, value.Statistic);
    // Table indexes 0, 2 and 3 are the upper 1 %, 5 % and 10 % quantiles.
    value.Critical01 = table[0];
    value.Critical05 = table[2];
    value.Critical10 = table[3];
    return value;
}

std::string TUnitRootTest::GetReportText() const {
    return ComposeReport(fStatisticName + " = " + Text(StatisticValue) + kCR + fLagName + " = " +
                         FormatInt(Lags) + kCR + "p-value = " + Text(Probability) + kCR +
                         "Critical value = " + Text(Critical) + kCR);
}

// H1 names a linear trend because the regression includes the time term t.
TAugmentedDickeyFuller::TAugmentedDickeyFuller() : TUnitRootTest("Dickey-Fuller", "Lag order") {
    Name = "Augmented Dickey-Fuller unit-root test";
    ShortName = "ADF";
    H0Text = "Data have a unit root (not stationary).";
    H1Text = "Data are stationary around a linear trend.";
}

TKpss::TKpss(bool trend)
    : TUnitRootTest(trend ? "KPSS Trend" : "KPSS Level", "Truncation lag"), Trend(trend) {
    Name = trend ? "KPSS trend stationarity test" : "KPSS level stationarity test";
    ShortName = trend ? "KPSS(trend)" : "KPSS(level)";
    H0Text = trend ? "Data are stationary around a linear trend."
                   : "Data are stationary around a level.";
    H1Text = "Data have a unit root (not stationary).";
}

std::unique_ptr<TAugmentedDickeyFuller> CalcAugmentedDickeyFuller(const TVariable& x, TAlpha alpha,
                                                                  const TValueFormat& format) {
    auto test = std::make_unique<TAugmentedDickeyFuller>();
    test->Alpha = alpha;
    test->Format = format;
    // Below 10 values the test only records the reason and is returned without a statistic.
    if (x.Count() < kMinimumCount) {
        test->Reason = kReasonAtLeast10;
        return test;
    }
    const auto values = Present(x);
    // A null anywhere or a failed computation leaves the test without a decision.
    const auto value = values ? AugmentedDickeyFuller(*values) : std::nullopt;
    if (value) Decide(*test, *value, alpha, true);
    return test;
}

std::unique_ptr<TKpss> CalcKpss(const TVariable& x, bool trend, TAlpha alpha,
                                const TValueFormat& format) {
    auto test = std::make_unique<TKpss>(trend);
    test->Alpha = alpha;
    test->Format = format;
    if (x.Count() < kMinimumCount) {
        test->Reason = kReasonAtLeast10;
        return test;
    }
    const auto values = Present(x);
    const auto value = values ? Kpss(*values, trend) : std::nullopt;
    if (value) Decide(*test, *value, alpha, false);
    return test;
}

}  // namespace qv
