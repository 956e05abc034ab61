/*
 * Runs each normality test of TNormalityTests on fixed samples and checks its statistic, critical
 * value or limits, decision sentence and report text against values worked out in R. The fixture
 * builds the standard normal distribution and one instance of every critical-value table, then
 * points the tests object at them. Single tests then repoint a table at a one-row table, so that a
 * boundary case falls exactly on a statistic, or at null, so that the not-calculated paths run.
 * Every object reports into one recording sink, which the tests read to require either silence or
 * one specific error text.
 */
#include "stat/normality_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "stat/inference_reference.h"

#include "base/message_sink.h"
#include "stat/critical_values.h"
#include "stat/distribution_normal.h"
#include "stat/variable.h"

namespace qv {
namespace {

// These are the hypothesis lines of every report; Decision() appends one of them after the
// decision sentence.
const std::string kH0 = "Data are not significantly different than normal.";
const std::string kH1 = "Data are significantly different than normal.";

// Sorts a copy and then adds the values in that order. Every sample handed to the Calc methods
// here comes from this or from Ramp, so all of them are in ascending order.
TVariable Sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    TVariable v;
    for (double x : values) v.Add(x);
    return v;
}

// Gives the evenly spaced values 0, 0.5, …, (n − 1)/2, for example 0, 0.5, 1 for n = 3. It is used
// where only the count matters: size limits and which table row is looked up.
TVariable Ramp(int n) {
    TVariable v;
    for (int i = 0; i < n; ++i) v.Add(i * 0.5);
    return v;
}

// Expected statistics of these samples come from R 4.2: the Kolmogorov–Smirnov
// distance written out in R with the same tabulated normal distribution (grid of
// 300 trapezoids over ±3.5, lookups of the running totals), W with the published
// coefficients of data/tables/sw_coefficients.csv (R's shapiro.test gives
// 0.953087 and 0.662135 with its own approximation of them), and the D and W/S
// ratios and the moments by their formulas.
const std::vector<double> kSampleA = {2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 4.9, 3.9, 3.1,
                                      4.2, 2.6, 3.7, 5.1, 2.2, 3.0, 4.0, 3.5, 2.9, 6.8};
// Strongly skewed to the right: half of the 16 values are at most 0.7, while the largest is 21.
const std::vector<double> kSampleB = {0.1, 0.1, 0.2, 0.2, 0.3, 0.4, 0.5,  0.7,
                                      1.0, 1.5, 2.2, 3.5, 5.0, 8.0, 13.0, 21.0};
// One value 4.24 deviations above the mean, beyond the tabulated ±3.5.
const std::vector<double> kSampleC = {1.0, 1.2, 0.9, 1.1,  1.0,  1.3, 0.8,  1.1,  1.0, 0.9,
                                      1.2, 1.0, 1.1, 0.95, 1.05, 1.0, 0.85, 1.15, 1.0, 9.0};

// A table with a single row at n, the same at every level.
class TOneRowTable : public TCriticalValues {
  public:
    // Puts one row keyed by n into levels 0 to 2 alike, so the same value is found whichever alpha
    // a test sets. In the two-sided tests, value becomes the low limit and key2 the high limit, as
    // the WS and D'Agostino boundary tests show.
    TOneRowTable(IMessageSink& messages, int n, double value, double key2 = 0)
        : TCriticalValues(messages) {
        for (int level = 0; level < 3; ++level) MutableTable(level).AddWithKeys(value, n, key2);
    }
};

class TNoCoefficients : public TShapiroWilk_Coefficients {
  public:
    // Emptying table 0 leaves CalcShapiroWilk without the coefficient it needs, which it reports
    // as an error and answers with not calculated.
    explicit TNoCoefficients(IMessageSink& messages) : TShapiroWilk_Coefficients(messages) {
        MutableTable(0).Clear();
    }
};

class NormalityTests : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so the pointers a test replaces are back in place
    // for the next one. The ASSERT stops the test if the N(0, 1) distribution cannot be set up.
    void SetUp() override {
        ASSERT_TRUE(normal.Init(0, 1));
        tests.Normal = &normal;
        tests.KSTable = &ks;
        tests.LillieforsTable = &lilliefors;
        tests.WSTable = &ws;
        tests.DAgostinoTable = &dagostino;
        tests.ShapiroWilkTable = &shapiroWilk;
        tests.ShapiroWilkCoefficients = &coefficients;
        tests.LMTable = &lm;
        tests.ALMTable = &alm;
    }

    // Builds the full decision text, for example "Since 0.0967 <= 0.2940 accept H0." followed by
    // "\r\r" and kH0.
    static std::string Decision(const std::string& sentence, bool accepted) {
        return sentence + "\r\r" + (accepted ? kH0 : kH1);
    }

    // Declared first because every member below takes a reference to it, and members are
    // constructed in declaration order.
    TRecordingMessageSink messages;
    TDistribution_Normal normal{messages};
    TCriticalValues_KolmogorovSmirnov ks{messages};
    TCriticalValues_KolmogorovSmirnov_Lilliefors lilliefors{messages};
    TCriticalValues_WS ws{messages};
    TCriticalValues_DAgostino dagostino{messages};
    TCriticalValues_ShapiroWilk shapiroWilk{messages};
    TShapiroWilk_Coefficients coefficients{messages};
    TCriticalValues_LM lm{messages};
    TCriticalValues_ALM alm{messages};
    TNormalityTests tests{messages};
};

// --- Kolmogorov–Smirnov -------------------------------------------------------

TEST_F(NormalityTests, KolmogorovSmirnovAccepts) {
    // Kind 0 uses the plain K-S table: at n = 20 and the default alpha 0.05 the critical value is
    // 0.294.
    const auto r = tests.CalcKolmogorovSmirnov(Sorted(kSampleA), 0);
    ASSERT_FALSE(r->NotCalculated);
    EXPECT_NEAR(r->DMax.AsNumber(), 0.0966685672314445, 1e-13);
    EXPECT_EQ(r->DCritical.AsNumber(), 0.294);
    EXPECT_DOUBLE_EQ(r->Mean.AsNumber(), 3.67);
    EXPECT_NEAR(r->StdDev.AsNumber(), 1.24228143264509, 1e-13);
    EXPECT_TRUE(r->IsAccepted());
    // The report is a title, the H0 and H1 lines, alpha, D(max) and D(critical) with four
    // decimals, and then the decision text.
    EXPECT_EQ(r->GetResultText(), "Accepted.");
    EXPECT_EQ(r->DecisionText, Decision("Since 0.0967 <= 0.2940 accept H0.", true));
    EXPECT_EQ(r->GetReportText(),
              "Kolmogorov-Smirnov Normality test (K-S test)\r\r"
              "H0: " +
                  kH0 +
                  "\r"
                  "H1: " +
                  kH1 +
                  "\r"
                  "Alpha = 0.05\r\r"
                  "D(max) = 0.0967\r"
                  "D(critical) = 0.2940\r"
                  "\rSince 0.0967 <= 0.2940 accept H0.\r\r" +
                  kH0);
    // A successful calculation writes nothing to the sink.
    EXPECT_TRUE(messages.Entries().empty());
}

// For n = 16, D(max) = 0.2800 lies between the Lilliefors value 0.2128 and the K-S value 0.327.
// The test expects Lilliefors to reject and plain K-S to accept the same sample.
TEST_F(NormalityTests, LillieforsRejectsWhereKolmogorovSmirnovAccepts) {
    const TVariable b = Sorted(kSampleB);
    const auto lf = tests.CalcKolmogorovSmirnov(b, 1);
    ASSERT_FALSE(lf->NotCalculated);
    EXPECT_EQ(lf->Kind, 1);
    EXPECT_EQ(lf->ShortName, "K-S(Lilliefors)");
    EXPECT_NEAR(lf->DMax.AsNumber(), 0.279977369287758, 1e-13);
    EXPECT_EQ(lf->DCritical.AsNumber(), 0.2128);
    EXPECT_TRUE(lf->IsRejected());
    EXPECT_EQ(lf->DecisionText, Decision("Since 0.2800 > 0.2128 reject H0.", false));

    const auto k = tests.CalcKolmogorovSmirnov(b, 0);
    EXPECT_EQ(k->DCritical.AsNumber(), 0.327);
    EXPECT_TRUE(k->IsAccepted());
}

// The 9.0 lies beyond the ±3.5 grid of the tabulated normal, yet D(max) is still computed,
// reaching 0.478, and the test is rejected.
TEST_F(NormalityTests, KolmogorovSmirnovValueBeyondTheTabulatedRange) {
    const auto r = tests.CalcKolmogorovSmirnov(Sorted(kSampleC), 0);
    ASSERT_FALSE(r->NotCalculated);
    EXPECT_NEAR(r->DMax.AsNumber(), 0.478134673881596, 1e-13);
    EXPECT_TRUE(r->IsRejected());
}

// Ramp(45) is past both tables, so the critical values come from formulas. Kind 0 gives sqrt(ln 40
// / 90) ≈ 0.2025. Kind 1 gives 0.895 / (6.708 − 0.01 + 0.1237) ≈ 0.1312.
TEST_F(NormalityTests, KolmogorovSmirnovBeyondTheTables) {
    // n = 45: the asymptotic value (kind 0) and the Lilliefors formula (kind 1).
    const TVariable x = Ramp(45);
    EXPECT_DOUBLE_EQ(tests.CalcKolmogorovSmirnov(x, 0)->DCritical.AsNumber(),
                     std::sqrt(std::log(40.0) / 90));
    const double root = std::sqrt(45.0);
    EXPECT_DOUBLE_EQ(tests.CalcKolmogorovSmirnov(x, 1)->DCritical.AsNumber(),
                     0.895 / (root - 0.01 + 0.83 / root));
}

TEST_F(NormalityTests, KolmogorovSmirnovNotCalculated) {
    auto r = tests.CalcKolmogorovSmirnov(Sorted({1, 2, 3}), 0);
    // Reason 2 marks too few values; when a result is not calculated its report is empty.
    EXPECT_EQ(r->Reason, 2);
    EXPECT_EQ(r->GetResultText(), "Not calculated - a little values (at least 4).");
    EXPECT_EQ(r->GetReportText(), "");
    // Five equal values give a zero standard deviation, checked here through the Lilliefors kind.
    r = tests.CalcKolmogorovSmirnov(Sorted({4, 4, 4, 4, 4}), 1);
    EXPECT_EQ(r->GetResultText(), "Not calculated - stddev is zero.");

    // Without the normal distribution neither kind can be calculated, and the text gives no
    // reason. A missing Lilliefors table, in contrast, stops only kind 1.
    tests.Normal = nullptr;
    r = tests.CalcKolmogorovSmirnov(Sorted(kSampleA), 0);
    EXPECT_TRUE(r->NotCalculated);
    EXPECT_EQ(r->GetResultText(), "Not calculated.");
    tests.Normal = &normal;
    tests.LillieforsTable = nullptr;
    EXPECT_TRUE(tests.CalcKolmogorovSmirnov(Sorted(kSampleA), 1)->NotCalculated);
    EXPECT_FALSE(tests.CalcKolmogorovSmirnov(Sorted(kSampleA), 0)->NotCalculated);
}

// The acceptance rule is D(max) <= critical. A critical value equal to D is accepted, and the next
// double below it is rejected.
TEST_F(NormalityTests, KolmogorovSmirnovEqualToTheCriticalValueIsAccepted) {
    const TVariable a = Sorted(kSampleA);
    const double d = tests.CalcKolmogorovSmirnov(a, 0)->DMax.AsNumber();
    // std::nextafter(d, 0.0) is the largest double below d, the smallest step that turns the
    // comparison around.
    TOneRowTable at(messages, 20, d), below(messages, 20, std::nextafter(d, 0.0));
    tests.KSTable = &at;
    EXPECT_TRUE(tests.CalcKolmogorovSmirnov(a, 0)->IsAccepted());
    tests.KSTable = &below;
    EXPECT_TRUE(tests.CalcKolmogorovSmirnov(a, 0)->IsRejected());
}

// The alpha and the decimal count set on the tests object are copied into the result. At alpha
// 0.10 the critical value at n = 20 is 0.265, and all numbers are printed with two decimals.
TEST_F(NormalityTests, LevelAndNumberFormatAreCopiedIn) {
    tests.Alpha = TAlpha::a010;
    tests.Format.DecimalNumberCount = 2;
    const auto r = tests.CalcKolmogorovSmirnov(Sorted(kSampleA), 0);
    EXPECT_EQ(r->Alpha, TAlpha::a010);
    EXPECT_EQ(r->DCritical.AsNumber(), 0.265);
    EXPECT_EQ(r->DecisionText, Decision("Since 0.10 <= 0.27 accept H0.", true));
    EXPECT_NE(r->GetReportText().find("Alpha = 0.10\r\rD(max) = 0.10\rD(critical) = 0.27\r"),
              std::string::npos);
}

// --- W/S ------------------------------------------------------------------------

TEST_F(NormalityTests, WSAccepts) {
    // Q is range over standard deviation: 4.9 / 1.24228 ≈ 3.9444, which lies inside the limits for
    // n = 20 at 0.05.
    const auto r = tests.CalcWS(Sorted(kSampleA));
    ASSERT_FALSE(r->NotCalculated);
    EXPECT_NEAR(r->Q.AsNumber(), 3.94435582086003, 1e-13);
    EXPECT_DOUBLE_EQ(r->Range.AsNumber(), 4.9);
    EXPECT_NEAR(r->StdDev.AsNumber(), 1.24228143264509, 1e-13);
    EXPECT_EQ(r->DecisionText, Decision("Since 3.1800 < 3.9444 < 4.4850 accept H0.", true));
    EXPECT_NE(r->GetReportText().find("\rQ(max) = 3.9444\rQ(critical range) = 3.1800 - 4.4850\r\r"),
              std::string::npos);
}

TEST_F(NormalityTests, WSRejectsSayingWhatHappened) {
    // Five 0s and five 1s give range 1 and standard deviation sqrt(2.5 / 9) ≈ 0.527, so Q ≈
    // 1.8974. That is below the low limit 2.67, and the rejection sentence names both ways to
    // fail.
    const auto r = tests.CalcWS(Sorted({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    ASSERT_FALSE(r->NotCalculated);
    EXPECT_NEAR(r->Q.AsNumber(), 1.89736659610103, 1e-13);
    EXPECT_TRUE(r->IsRejected());
    EXPECT_EQ(r->DecisionText,
              Decision("Since 1.8974 <= 2.6700 or 1.8974 >= 3.6850 reject H0.", false));
}

// Acceptance needs low < Q < high with both comparisons strict, so Q equal to either limit is
// rejected.
TEST_F(NormalityTests, WSLimitsAreStrict) {
    const TVariable a = Sorted(kSampleA);
    const double q = tests.CalcWS(a)->Q.AsNumber();
    TOneRowTable lowAtQ(messages, 20, q, 5), highAtQ(messages, 20, 3, q);
    tests.WSTable = &lowAtQ;
    EXPECT_TRUE(tests.CalcWS(a)->IsRejected());
    tests.WSTable = &highAtQ;
    EXPECT_TRUE(tests.CalcWS(a)->IsRejected());
}

// Row 20 gives the limits 3.18 and 4.485 (see WSAccepts); with 22 values both limits move up,
// toward row 25.
TEST_F(NormalityTests, WSInterpolatedLimits) {
    // 22 values: limits between the rows of 20 and 25.
    const auto r = tests.CalcWS(Ramp(22));
    ASSERT_FALSE(r->NotCalculated);
    EXPECT_NEAR(r->Low.AsNumber(), 3.244, 1e-12);
    EXPECT_NEAR(r->High.AsNumber(), 4.579, 1e-12);
}

// WS takes 4 to 1000 values inclusive and a nonzero standard deviation.
TEST_F(NormalityTests, WSNotCalculated) {
    EXPECT_EQ(tests.CalcWS(Ramp(3))->GetResultText(),
              "Not calculated - a little values (at least 4).");
    EXPECT_EQ(tests.CalcWS(Ramp(1001))->GetResultText(), "Not calculated - max. 1000 values.");
    EXPECT_FALSE(tests.CalcWS(Ramp(1000))->NotCalculated);
    EXPECT_EQ(tests.CalcWS(Sorted({2, 2, 2, 2}))->GetResultText(),
              "Not calculated - stddev is zero.");
    // A table that does not reach n: the lookup's message, not calculated.
    TOneRowTable short20(messages, 20, 3, 5);
    tests.WSTable = &short20;
    const auto r = tests.CalcWS(Ramp(30));
    EXPECT_TRUE(r->NotCalculated);
    EXPECT_EQ(r->Reason, 0);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{
                  "TCriticalValues.GetValue2_WithApproximation() - unexpected situation, high N."});
    // A null WS table also gives not calculated, here with the plain text.
    tests.WSTable = nullptr;
    EXPECT_EQ(tests.CalcWS(Ramp(30))->GetResultText(), "Not calculated.");
}

// --- D'Agostino -----------------------------------------------------------------

TEST_F(NormalityTests, DAgostino) {
    // For sample A, D = 0.2763 lies strictly inside the limits 0.2617 and 0.2863, so the test is
    // accepted.
    const auto a = tests.CalcDAgostino(Sorted(kSampleA));
    ASSERT_FALSE(a->NotCalculated);
    EXPECT_NEAR(a->D.AsNumber(), 0.27625765768853, 1e-13);
    EXPECT_EQ(a->DecisionText, Decision("Since 0.2617 < 0.2763 < 0.2863 accept H0.", true));

    // For sample B, D = 0.2226 falls below the low limit 0.2587 for n = 16, so the test is
    // rejected.
    const auto b = tests.CalcDAgostino(Sorted(kSampleB));
    ASSERT_FALSE(b->NotCalculated);
    EXPECT_NEAR(b->D.AsNumber(), 0.222586746690283, 1e-13);
    EXPECT_EQ(b->DecisionText,
              Decision("Since 0.2226 <= 0.2587 or 0.2226 >= 0.2860 reject H0.", false));
    EXPECT_NE(b->GetReportText().find("\rD = 0.2226\rD(critical range) = 0.2587 - 0.2860\r\r"),
              std::string::npos);
}

TEST_F(NormalityTests, DAgostinoLimitsAreStrict) {
    const TVariable a = Sorted(kSampleA);
    const double d = tests.CalcDAgostino(a)->D.AsNumber();
    // The same scheme as in WS: D equal to the low limit or to the high limit is rejected.
    TOneRowTable lowAtD(messages, 20, d, 0.3), highAtD(messages, 20, 0.2, d);
    tests.DAgostinoTable = &lowAtD;
    EXPECT_TRUE(tests.CalcDAgostino(a)->IsRejected());
    tests.DAgostinoTable = &highAtD;
    EXPECT_TRUE(tests.CalcDAgostino(a)->IsRejected());
}

TEST_F(NormalityTests, DAgostinoNotCalculated) {
    // D'Agostino takes 10 to 2000 values inclusive.
    EXPECT_EQ(tests.CalcDAgostino(Ramp(9))->GetResultText(),
              "Not calculated - a little values (at least 10).");
    EXPECT_EQ(tests.CalcDAgostino(Ramp(2001))->GetResultText(),
              "Not calculated - max. 2000 values.");
    EXPECT_FALSE(tests.CalcDAgostino(Ramp(2000))->NotCalculated);
    // Constant data: a zero denominator.
    const auto r = tests.CalcDAgostino(Sorted(std::vector<double>(12, 3.0)));
    EXPECT_TRUE(r->NotCalculated);
    EXPECT_EQ(r->Reason, 0);
    EXPECT_TRUE(messages.Entries().empty());
}

// --- Shapiro–Wilk ---------------------------------------------------------------

TEST_F(NormalityTests, ShapiroWilk) {
    // W must be at least the critical value: for sample A, 0.9531 >= 0.905 is accepted, and for
    // sample B, 0.6620 < 0.887 is rejected.
    const auto a = tests.CalcShapiroWilk(Sorted(kSampleA));
    ASSERT_FALSE(a->NotCalculated);
    EXPECT_NEAR(a->W.AsNumber(), 0.953127716475684, 1e-13);
    EXPECT_EQ(a->WCritical.AsNumber(), 0.905);
    EXPECT_EQ(a->DecisionText, Decision("Since 0.9531 >= 0.9050 accept H0.", true));

    const auto b = tests.CalcShapiroWilk(Sorted(kSampleB));
    ASSERT_FALSE(b->NotCalculated);
    EXPECT_NEAR(b->W.AsNumber(), 0.662046575873349, 1e-13);
    EXPECT_EQ(b->DecisionText, Decision("Since 0.6620 < 0.8870 reject H0.", false));
    EXPECT_NE(b->GetReportText().find("\rSW = 0.6620\rSW(critical) = 0.8870\r\r"),
              std::string::npos);
    EXPECT_TRUE(messages.Entries().empty());
}

// Equality accepts, and the next double above W as the critical value rejects.
TEST_F(NormalityTests, ShapiroWilkEqualToTheCriticalValueIsAccepted) {
    const TVariable a = Sorted(kSampleA);
    const double w = tests.CalcShapiroWilk(a)->W.AsNumber();
    TOneRowTable at(messages, 20, w), above(messages, 20, std::nextafter(w, 1.0));
    tests.ShapiroWilkTable = &at;
    EXPECT_TRUE(tests.CalcShapiroWilk(a)->IsAccepted());
    tests.ShapiroWilkTable = &above;
    EXPECT_TRUE(tests.CalcShapiroWilk(a)->IsRejected());
}

// With 100 values the table has no row, so Royston's p-value decides, the critical value stays
// null and the decision compares p with alpha. At alpha 0.01 the same p = 0.0407 is accepted.
TEST_F(NormalityTests, ShapiroWilkBeyondTheTableByApproximation) {
    // The 100 Nile flows are beyond the table: W and p as R's shapiro.test.
    const auto nile = tests.CalcShapiroWilk(Sorted(reference::kNile));
    ASSERT_FALSE(nile->NotCalculated);
    EXPECT_NEAR(nile->W.AsNumber(), reference::kShapiroNile[0], 1e-6);
    EXPECT_NEAR(nile->RoystonPValue.AsNumber(), reference::kShapiroNile[1], 1e-6);
    EXPECT_TRUE(nile->WCritical.IsNull());
    EXPECT_EQ(nile->DecisionText, Decision("Since p-value 0.0407 < 0.05 reject H0.", false));
    EXPECT_NE(nile->GetReportText().find("\rSW = 0.9734\rp-value = 0.0407\r\r"), std::string::npos);
    tests.Alpha = TAlpha::a001;
    EXPECT_TRUE(tests.CalcShapiroWilk(Sorted(reference::kNile))->IsAccepted());
}

TEST_F(NormalityTests, ShapiroWilkNotCalculated) {
    // Shapiro–Wilk takes 3 to 5000 values inclusive, and a zero sum of squares gives not
    // calculated without a message.
    EXPECT_EQ(tests.CalcShapiroWilk(Ramp(2))->GetResultText(),
              "Not calculated - a little values (at least 3).");
    EXPECT_EQ(tests.CalcShapiroWilk(Ramp(5001))->GetResultText(),
              "Not calculated - max. 5000 values.");
    EXPECT_FALSE(tests.CalcShapiroWilk(Ramp(3))->NotCalculated);
    EXPECT_FALSE(tests.CalcShapiroWilk(Ramp(50))->NotCalculated);
    EXPECT_TRUE(tests.CalcShapiroWilk(Sorted({1, 1, 1, 1}))->NotCalculated);  // SS = 0
    EXPECT_TRUE(messages.Entries().empty());

    // Without coefficients the calculation stops with the single error checked below.
    TNoCoefficients none(messages);
    tests.ShapiroWilkCoefficients = &none;
    const auto r = tests.CalcShapiroWilk(Sorted(kSampleA));
    EXPECT_TRUE(r->NotCalculated);
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              std::vector<std::string>{
                  "CalcShapiroWilk() - unexpected situation, coefficient is null (1)."});
}

// --- Jarque–Bera ----------------------------------------------------------------

TEST_F(NormalityTests, JarqueBeraWorkedExample) {
    // n = 100, S = 0.5, K = 1: JB = 100/6 · (0.25 + 0.25) = 8.333…
    const TVariable x = Ramp(100);
    // JB = n/6 · (S² + K²/4) = 100/6 · (0.25 + 0.25) = 8.3333. Kind 0 compares it with the
    // chi-square critical value for 2 degrees of freedom, 5.991 at alpha 0.05.
    const auto chi = tests.CalcJarqueBera(x, 0, 0.5, 1.0);
    ASSERT_FALSE(chi->NotCalculated);
    EXPECT_DOUBLE_EQ(chi->JB.AsNumber(), 100.0 / 6 * 0.5);
    EXPECT_EQ(chi->JBCritical.AsNumber(), 5.991);
    EXPECT_EQ(chi->GetResultText(), "Rejected.");
    EXPECT_EQ(chi->DecisionText, Decision("Since 8.3333 > 5.9910 reject H0.", false));
    EXPECT_EQ(chi->GetReportText(),
              "Jarque-Bera (chi-square)\r\r"
              "H0: " +
                  kH0 +
                  "\r"
                  "H1: " +
                  kH1 +
                  "\r"
                  "Alpha = 0.05\r\r"
                  "JB = 8.3333\r"
                  "JB(critical) = 5.9910\r"
                  "\rSince 8.3333 > 5.9910 reject H0.\r\r" +
                  kH1);

    // Kinds 1 and 2 take their critical values from the LM and ALM tables, 5.43 and 6.3192 at n =
    // 100, and both reject the same JB.
    const auto lmResult = tests.CalcJarqueBera(x, 1, 0.5, 1.0);
    EXPECT_EQ(lmResult->ShortName, "Jarque-Bera(LM)");
    EXPECT_EQ(lmResult->DecisionText, Decision("Since 8.3333 > 5.4300 reject H0.", false));
    const auto almResult = tests.CalcJarqueBera(x, 2, 0.5, 1.0);
    EXPECT_EQ(almResult->DecisionText, Decision("Since 8.3333 > 6.3192 reject H0.", false));

    // At alpha 0.01 the chi-square value is 9.21, so JB = 8.3333 is accepted; at alpha 0.10 it is
    // 4.605.
    tests.Alpha = TAlpha::a001;
    EXPECT_EQ(tests.CalcJarqueBera(x, 0, 0.5, 1.0)->DecisionText,
              Decision("Since 8.3333 <= 9.2100 accept H0.", true));
    tests.Alpha = TAlpha::a010;
    EXPECT_EQ(tests.CalcJarqueBera(x, 0, 0.5, 1.0)->JBCritical.AsNumber(), 4.605);
}

TEST_F(NormalityTests, JarqueBeraAcceptsAndInterpolates) {
    // Sample A: skewness 0.781085, excess kurtosis 0.252685 (moments in R): JB = 2.086854.
    const auto r = tests.CalcJarqueBera(Sorted(kSampleA), 0, 0.781084982930383, 0.252685077401758);
    EXPECT_NEAR(r->JB.AsNumber(), 2.0868539588158, 1e-12);
    EXPECT_EQ(r->DecisionText, Decision("Since 2.0869 <= 5.9910 accept H0.", true));
    // 20 values lie on a row of the LM table; 30 lie between 20 and 35.
    EXPECT_EQ(tests.CalcJarqueBera(Ramp(20), 1, 0, 0)->JBCritical.AsNumber(), 3.7954);
    // Between rows the critical value is interpolated linearly: 30 lies 10/15 of the way from row
    // 20 to row 35, giving 3.7954 + 0.5317 ≈ 4.3271. JB is 0 here, so the test is accepted.
    EXPECT_NEAR(tests.CalcJarqueBera(Ramp(30), 1, 0, 0)->JBCritical.AsNumber(),
                3.7954 + (10.0 / 15) * (4.5929 - 3.7954), 1e-12);
    EXPECT_TRUE(tests.CalcJarqueBera(Ramp(30), 1, 0, 0)->IsAccepted());
}

TEST_F(NormalityTests, JarqueBeraNotCalculated) {
    // All kinds need at least 10 values. The LM and ALM kinds stop above 10000 values, while the
    // chi-square kind has no upper limit.
    EXPECT_EQ(tests.CalcJarqueBera(Ramp(9), 0, 0.5, 1.0)->GetResultText(),
              "Not calculated - a little values (at least 10).");
    const TVariable big = Ramp(10001);
    EXPECT_EQ(tests.CalcJarqueBera(big, 1, 0.5, 1.0)->GetResultText(),
              "Not calculated - max. 10000 values.");
    EXPECT_EQ(tests.CalcJarqueBera(big, 2, 0.5, 1.0)->GetResultText(),
              "Not calculated - max. 10000 values.");
    EXPECT_FALSE(tests.CalcJarqueBera(big, 0, 0.5, 1.0)->NotCalculated);  // no table needed
    EXPECT_FALSE(tests.CalcJarqueBera(Ramp(10000), 1, 0.5, 1.0)->NotCalculated);
    // A null skewness gives not calculated.
    EXPECT_TRUE(tests.CalcJarqueBera(Ramp(50), 0, kNull, 1.0)->NotCalculated);

    // A missing LM table gives not calculated without a message, yet the long name is already set.
    tests.LMTable = nullptr;
    const auto r = tests.CalcJarqueBera(Ramp(50), 1, 0.5, 1.0);
    EXPECT_TRUE(r->NotCalculated);
    EXPECT_EQ(r->Name, "Jarque-Bera (Lagrange multiplier)");  // named before the checks
    EXPECT_TRUE(messages.Entries().empty());
}

}  // namespace
}  // namespace qv
