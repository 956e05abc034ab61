/*
 * Builds the texts and summary columns of the normality test results. Each test's constructor or
 * SetKind sets its names, and its GetReportText passes its own statistic lines to ComposeReport,
 * which wraps them in the shared header and decision section. Statistic, CriticalText and PValue
 * give null or empty through Shown and CriticalShown while NotCalculated is set, and GetResultText
 * then shows the ReasonText of Reason. Numbers are written through Text with the result's Format.
 */
#include "stat/hypothesis_test.h"

#include <cmath>

namespace qv {

// Codes outside the list, kReasonNone included, fall to the default text, so a result not
// calculated without a reason still gets a line.
std::string ReasonText(int reason) {
    switch (reason) {
        case kReasonStdDevZero:
            return "Not calculated - stddev is zero.";
        case kReasonAtLeast4:
            return "Not calculated - a little values (at least 4).";
        case kReasonMax1000:
            return "Not calculated - max. 1000 values.";
        case kReasonAtLeast10:
            return "Not calculated - a little values (at least 10).";
        case kReasonMax2000:
            return "Not calculated - max. 2000 values.";
        case kReasonAtLeast3:
            return "Not calculated - a little values (at least 3).";
        case kReasonMax50:
            return "Not calculated - max. 50 values.";
        case kReasonMax10000:
            return "Not calculated - max. 10000 values.";
        case kReasonMax5000:
            return "Not calculated - max. 5000 values.";
        default:
            return "Not calculated.";
    }
}

namespace {

const char* const kH0 = "Data are not significantly different than normal.";
const char* const kH1 = "Data are significantly different than normal.";

}  // namespace

// Every test starts with the same pair of hypotheses, so HasHypotheses holds unless a caller
// empties one; an empty one suppresses the header and with it the whole report.
THypothesisTest::THypothesisTest() : H0Text(kH0), H1Text(kH1) {}

std::string THypothesisTest::GetResultText() const {
    if (NotCalculated) return ReasonText(Reason);
    return Accepted ? "Accepted." : "Rejected.";
}

std::string THypothesisTest::GetHeaderText() const {
    if (NotCalculated || !HasHypotheses()) return "";
    std::string text;
    // The name, when present, is followed by a blank line (two CRs), and the header ends with a
    // blank line before the test's own lines.
    if (!Name.empty()) text += Name + kCR + kCR;
    text += "H0: " + H0Text + kCR;
    text += "H1: " + H1Text + kCR;
    text += "Alpha = " + AlphaText(Alpha) + kCR;
    text += kCR;
    return text;
}

std::string THypothesisTest::GetDecisionSection() const {
    return DecisionText.empty() ? "" : kCR + DecisionText;
}

std::string THypothesisTest::ComposeReport(const std::string& lines) const {
    const std::string header = GetHeaderText();
    // An empty header means not calculated or no hypotheses, and then the report is empty too,
    // whatever the lines hold.
    if (header.empty()) return "";
    return header + lines + GetDecisionSection();
}

// Kind 0 fills Name and ShortName, which the base constructor leaves empty.
TKolmogorovSmirnov::TKolmogorovSmirnov() {
    SetKind(0);
}

void TKolmogorovSmirnov::SetKind(int kind) {
    Kind = kind;
    if (kind == 1) {
        Name = "Kolmogorov-Smirnov Normality test (K-S test - Lilliefors/Van Soest variant)";
        ShortName = "K-S(Lilliefors)";
    } else {
        Name = "Kolmogorov-Smirnov Normality test (K-S test)";
        ShortName = "K-S";
    }
}

std::string TKolmogorovSmirnov::GetReportText() const {
    return ComposeReport("D(max) = " + Text(DMax) + kCR + "D(critical) = " + Text(DCritical) + kCR);
}

TWS::TWS() {
    Name = "W/S normality test";
    ShortName = "W/S";
}

std::string TWS::GetReportText() const {
    return ComposeReport("Q(max) = " + Text(Q) + kCR + "Q(critical range) = " + Text(Low) + " - " +
                         Text(High) + kCR);
}

TDAgostino::TDAgostino() {
    Name = "D'Agostino normality test";
    ShortName = "D'Agostino";
}

std::string TDAgostino::GetReportText() const {
    return ComposeReport("D = " + Text(D) + kCR + "D(critical range) = " + Text(Low) + " - " +
                         Text(High) + kCR);
}

TShapiroWilk::TShapiroWilk() {
    Name = "Shapiro-Wilk normality test";
    ShortName = "Shapiro-Wilk";
}

std::string TShapiroWilk::GetReportText() const {
    // A Royston p-value, when set, replaces the table's critical value in the report; CriticalText
    // still shows WCritical, empty when that is null.
    if (!RoystonPValue.IsNull())
        return ComposeReport("SW = " + Text(W) + kCR + "p-value = " + Text(RoystonPValue) + kCR);
    return ComposeReport("SW = " + Text(W) + kCR + "SW(critical) = " + Text(WCritical) + kCR);
}

// Only Name is set here; ShortName stays empty until SetKind gets kind 0, 1 or 2, and any other
// kind keeps both names as they were.
TJarqueBera::TJarqueBera() {
    Name = "Jarque-Bera normality test";
}

void TJarqueBera::SetKind(int kind) {
    Kind = kind;
    switch (kind) {
        case 0:
            Name = "Jarque-Bera (chi-square)";
            ShortName = "Jarque-Bera(chi)";
            break;
        case 1:
            Name = "Jarque-Bera (Lagrange multiplier)";
            ShortName = "Jarque-Bera(LM)";
            break;
        case 2:
            Name = "Jarque-Bera (advanced Lagrange multiplier)";
            ShortName = "Jarque-Bera(ALM)";
            break;
        default:
            break;
    }
}

std::string TJarqueBera::GetReportText() const {
    return ComposeReport("JB = " + Text(JB) + kCR + "JB(critical) = " + Text(JBCritical) + kCR);
}

// --- the columns of the summary ------------------------------------------------

Value TKolmogorovSmirnov::Statistic() const {
    return Shown(DMax);
}
std::string TKolmogorovSmirnov::CriticalText() const {
    return CriticalShown(Text(DCritical));
}
Value TWS::Statistic() const {
    return Shown(Q);
}
std::string TWS::CriticalText() const {
    return CriticalShown(RangeText(Low, High));
}
Value TDAgostino::Statistic() const {
    return Shown(D);
}
std::string TDAgostino::CriticalText() const {
    return CriticalShown(RangeText(Low, High));
}
Value TShapiroWilk::Statistic() const {
    return Shown(W);
}
std::string TShapiroWilk::CriticalText() const {
    return CriticalShown(WCritical.IsNull() ? "" : Text(WCritical));
}
Value TShapiroWilk::PValue() const {
    return Shown(RoystonPValue);
}
Value TJarqueBera::Statistic() const {
    return Shown(JB);
}
std::string TJarqueBera::CriticalText() const {
    return CriticalShown(Text(JBCritical));
}
Value TJarqueBera::PValue() const {
    // Only the chi-square kind has a p-value; for example JB = 4 gives exp(−2) ≈ 0.135, and a
    // statistic that is not a number gives null.
    if (NotCalculated || Kind != 0 || !JB.IsNumber()) return kNull;
    return std::exp(-JB.AsNumber() / 2);
}

}  // namespace qv
