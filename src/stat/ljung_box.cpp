/*
 * Computes the Ljung–Box statistic from the residuals' standard autocorrelations, picks a default
 * lag count, and wraps the result as a hypothesis test for the reports. CalcLjungBox calls
 * LjungBox, copies its value into the test, adds the chi-square critical value and the decision
 * text, and leaves the test marked not calculated whenever LjungBox gives none.
 */
#include "stat/ljung_box.h"

#include <algorithm>

#include "base/number_text.h"
#include "stat/autocovariance.h"
#include "stat/probability.h"

namespace qv {

std::optional<TLjungBoxValue> LjungBox(const std::vector<double>& residuals, int lags, int fitted) {
    const int n = static_cast<int>(residuals.size());
    // Example: 10 lags with 2 fitted coefficients need at least 11 values and leave 8 degrees of
    // freedom.
    if (lags < 1 || lags <= fitted || n < lags + 1) return std::nullopt;
    const std::vector<double> r = StandardAutocorrelations(residuals, lags);
    // Fewer autocorrelations than lags, as for residuals without variance, give no value.
    if (static_cast<int>(r.size()) < lags) return std::nullopt;
    double sum = 0;
    for (int k = 1; k <= lags; ++k) sum += r[size_t(k - 1)] * r[size_t(k - 1)] / (n - k);
    TLjungBoxValue value;
    value.Q = n * (n + 2.0) * sum;
    value.Lags = lags;
    value.DegreesOfFreedom = lags - fitted;
    value.PValue = ChiSquareUpperTail(value.Q, value.DegreesOfFreedom);
    return value;
}

int LjungBoxLags(int count, int seasonPeriod) {
    // Example: 30 values of a serie with period 12 want 24 lags but get 30 / 5 = 6; 100 values
    // without a season get 10.
    const int wanted = seasonPeriod > 1 ? 2 * seasonPeriod : 10;
    return std::min(wanted, count / 5);
}

TLjungBox::TLjungBox(const std::string& modelName) : ModelName(modelName) {
    Name = "Ljung-Box test of residuals - " + modelName;
    ShortName = "Ljung-Box";
    H0Text = "Residuals are independent (not autocorrelated).";
    H1Text = "Residuals are autocorrelated.";
}

std::string TLjungBox::GetReportText() const {
    return ComposeReport("Q = " + Text(Q) + kCR + "Lags = " + FormatInt(Lags) + kCR +
                         "Degrees of freedom = " + FormatInt(DegreesOfFreedom) + kCR +
                         "p-value = " + Text(Probability) + kCR);
}

std::unique_ptr<TLjungBox> CalcLjungBox(const std::string& modelName,
                                        const std::vector<double>& residuals, int lags, int fitted,
                                        TAlpha alpha, const TValueFormat& format) {
    auto test = std::make_unique<TLjungBox>(modelName);
    test->Alpha = alpha;
    test->Format = format;
    // Only this case sets a reason; when LjungBox gives none the test comes back unset without
    // one.
    if (residuals.size() < 10) {
        test->Reason = kReasonAtLeast10;
        return test;
    }
    const auto value = LjungBox(residuals, lags, fitted);
    if (!value) return test;
    test->Q = value->Q;
    test->Lags = value->Lags;
    test->DegreesOfFreedom = value->DegreesOfFreedom;
    test->Probability = value->PValue;
    test->Critical = ChiSquareQuantile(1 - AlphaValue(alpha), value->DegreesOfFreedom);
    const std::string p = FormatValue(test->Probability, format), a = AlphaText(alpha);
    // A p-value equal to the level accepts H0.
    test->Accepted = !(value->PValue < AlphaValue(alpha));
    test->DecisionText =
        test->Accepted
            ? "Since p-value " + p + " >= " + a + " accept H0." + kCR + kCR + test->H0Text
            : "Since p-value " + p + " < " + a + " reject H0." + kCR + kCR + test->H1Text;
    test->NotCalculated = false;
    return test;
}

}  // namespace qv
