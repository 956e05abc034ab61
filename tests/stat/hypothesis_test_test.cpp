/*
 * Tests the shared behaviour of the normality test results. It covers reason codes 0 to 9 and
 * their texts, the defaults of a new result, and the names each test kind sets. It also checks how
 * the header, report, decision and result texts are built from the fields. The column values a
 * result exposes (statistic, critical text and p-value) stay null or empty until NotCalculated is
 * cleared.
 */
#include "stat/hypothesis_test.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(HypothesisTest, ReasonTexts) {
    const char* const texts[] = {
        "Not calculated.",
        "Not calculated - stddev is zero.",
        "Not calculated - a little values (at least 4).",
        "Not calculated - max. 1000 values.",
        "Not calculated - a little values (at least 10).",
        "Not calculated - max. 2000 values.",
        "Not calculated - a little values (at least 3).",
        "Not calculated - max. 50 values.",
        "Not calculated - max. 10000 values.",
        "Not calculated - max. 5000 values.",
    };
    // Each reason code indexes the same table through ReasonText and through GetResultText. A
    // result that is not calculated is neither accepted nor rejected and has an empty report.
    for (int reason = 0; reason <= 9; ++reason) {
        EXPECT_EQ(ReasonText(reason), texts[reason]);
        TShapiroWilk result;
        result.Reason = reason;
        EXPECT_EQ(result.GetResultText(), texts[reason]);
        EXPECT_EQ(result.GetReportText(), "");
        EXPECT_FALSE(result.IsAccepted());
        EXPECT_FALSE(result.IsRejected());
    }
}

TEST(HypothesisTest, NewResults) {
    TKolmogorovSmirnov ks;
    EXPECT_TRUE(ks.NotCalculated);
    EXPECT_EQ(ks.Reason, 0);
    EXPECT_EQ(ks.Alpha, TAlpha::a005);
    // A new result is marked not calculated, with alpha 0.05, null measures and Accepted false.
    EXPECT_TRUE(ks.Mean.IsNull() && ks.StdDev.IsNull() && ks.Range.IsNull());
    EXPECT_TRUE(ks.DMax.IsNull() && ks.DCritical.IsNull());
    EXPECT_FALSE(ks.Accepted);
    EXPECT_EQ(ks.H0Text, "Data are not significantly different than normal.");
    EXPECT_EQ(ks.H1Text, "Data are significantly different than normal.");
    EXPECT_TRUE(ks.HasHypotheses());

    struct Case {
        // The result is held by reference, so the names checked are those of the objects whose
        // kind was set above.
        const THypothesisTest& result;
        const char *name, *shortName;
    };
    TKolmogorovSmirnov lilliefors;
    // SetKind changes the name and short name. Kind 1 of Kolmogorov-Smirnov selects the Lilliefors
    // variant, and kinds 0 to 2 of Jarque-Bera select the chi-square, LM and advanced LM forms. A
    // Jarque-Bera left at its default kind has no short name.
    lilliefors.SetKind(1);
    TWS ws;
    TDAgostino dagostino;
    TShapiroWilk shapiroWilk;
    TJarqueBera jb, chi, lm, alm;
    chi.SetKind(0);
    lm.SetKind(1);
    alm.SetKind(2);
    for (const Case& c : {
             Case{ks, "Kolmogorov-Smirnov Normality test (K-S test)", "K-S"},
             Case{lilliefors,
                  "Kolmogorov-Smirnov Normality test (K-S test - Lilliefors/Van Soest variant)",
                  "K-S(Lilliefors)"},
             Case{ws, "W/S normality test", "W/S"},
             Case{dagostino, "D'Agostino normality test", "D'Agostino"},
             Case{shapiroWilk, "Shapiro-Wilk normality test", "Shapiro-Wilk"},
             Case{jb, "Jarque-Bera normality test", ""},
             Case{chi, "Jarque-Bera (chi-square)", "Jarque-Bera(chi)"},
             Case{lm, "Jarque-Bera (Lagrange multiplier)", "Jarque-Bera(LM)"},
             Case{alm, "Jarque-Bera (advanced Lagrange multiplier)", "Jarque-Bera(ALM)"},
         }) {
        EXPECT_EQ(c.result.Name, c.name);
        EXPECT_EQ(c.result.ShortName, c.shortName);
    }
}

TEST(HypothesisTest, Texts) {
    TWS ws;
    ws.NotCalculated = false;
    ws.Accepted = true;
    ws.Alpha = TAlpha::a010;
    ws.Q = 3.5;
    ws.Low = 2.76;
    ws.High = 3.57;
    EXPECT_TRUE(ws.IsAccepted());
    EXPECT_EQ(ws.GetResultText(), "Accepted.");
    // With no DecisionText the decision section is empty. Once the text is set, the section is
    // that text prefixed with a \r.
    EXPECT_EQ(ws.GetDecisionSection(), "");
    const std::string header =
        "W/S normality test\r\r"
        "H0: Data are not significantly different than normal.\r"
        "H1: Data are significantly different than normal.\r"
        "Alpha = 0.10\r\r";
    // The header has the name, both hypotheses and alpha with two decimals, on \r line endings,
    // with a blank line after the name and after alpha.
    EXPECT_EQ(ws.GetHeaderText(), header);
    // The report appends the statistic and the critical range to the header, here with four
    // decimals.
    EXPECT_EQ(ws.GetReportText(),
              header + "Q(max) = 3.5000\rQ(critical range) = 2.7600 - 3.5700\r");

    ws.DecisionText = "Since x";
    EXPECT_EQ(ws.GetDecisionSection(), "\rSince x");
    ws.Name.clear();
    ws.Accepted = false;
    EXPECT_TRUE(ws.IsRejected());
    EXPECT_EQ(ws.GetResultText(), "Rejected.");
    // Clearing the name removes only its line and the blank line after it.
    EXPECT_EQ(ws.GetHeaderText(), header.substr(std::string("W/S normality test\r\r").size()));

    // Without hypotheses there is no header and no report.
    ws.H1Text.clear();
    EXPECT_FALSE(ws.HasHypotheses());
    EXPECT_EQ(ws.GetHeaderText(), "");
    EXPECT_EQ(ws.GetReportText(), "");

    TJarqueBera jb;
    jb.NotCalculated = false;
    jb.Format.DecimalNumberCount = 2;
    jb.JB = 8.0 + 1.0 / 3;
    // JB follows the chosen two decimals, and a critical value that was never set prints as
    // <null>.
    EXPECT_NE(jb.GetReportText().find("JB = 8.33\rJB(critical) = <null>\r"), std::string::npos);
}

TEST(HypothesisTest, StatisticCriticalValueAndPValueColumns) {
    TJarqueBera jb;
    jb.Format.DecimalNumberCount = 3;
    jb.JB = 5.991;  // the 5 % point of chi-square with two degrees of freedom
    jb.JBCritical = 5.991;
    // While NotCalculated is true the columns stay empty, even though JB and its critical value
    // are set.
    EXPECT_TRUE(jb.Statistic().IsNull()) << "nothing shown while not calculated";
    EXPECT_EQ(jb.CriticalText(), "");
    EXPECT_TRUE(jb.PValue().IsNull());
    jb.NotCalculated = false;
    EXPECT_EQ(jb.Statistic(), Value(5.991));
    EXPECT_EQ(jb.CriticalText(), "5.991");
    EXPECT_NEAR(jb.PValue().AsNumber(), 0.05, 1e-4);
    jb.SetKind(1);
    // This check comes after the p-value near 0.05 seen for the default kind.
    EXPECT_TRUE(jb.PValue().IsNull()) << "the LM form reads a table: no p-value";

    TDAgostino d;
    d.NotCalculated = false;
    d.Format.DecimalNumberCount = 2;
    d.D = 0.28;
    d.Low = 0.27;
    d.High = 0.29;
    EXPECT_EQ(d.Statistic(), Value(0.28));
    // A range test shows its critical value as "low - high" in the format's decimals and gives no
    // p-value.
    EXPECT_EQ(d.CriticalText(), "0.27 - 0.29");
    EXPECT_TRUE(d.PValue().IsNull());
}

}  // namespace
}  // namespace qv
