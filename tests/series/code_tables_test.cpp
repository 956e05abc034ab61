/*
 * Checks the number-to-text tables for serie kinds, section codes and statistic codes, and the
 * helpers that group kinds or compute section codes. Each table test walks pairs of code and
 * expected text and streams the code into the failure message, so a wrong entry names itself. The
 * last test ties the named enumerators to the same numbers.
 */
#include <gtest/gtest.h>

#include "series/section_code.h"
#include "series/serie_kind.h"
#include "series/statistic_code.h"

namespace qv {
namespace {

TEST(CodeTables, SerieKindNames) {
    // The cases cover the edges. Code 0 and codes past the table (85, -1) give an empty name.
    // Several forecast kinds (79, 80, 84) share the text Prediction, so a name alone cannot tell
    // kinds apart.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, "UnTyped"},
        {2, "Original data"},
        {18, "Exponencial smoothing"},
        {34, "Seasonally adjusted (constant) - Relative increment(%)"},
        {39, "B-Spline curve (Coons.)"},
        {64, "Exponential regression (modif.)"},
        {69, "Triple exponential smoothing (Holt-Winters)"},
        {75, "Residuals"},
        {79, "Prediction"},
        {80, "Prediction"},
        {81, "Exponential smoothing (state space)"},
        {83, "ARIMA"},
        {84, "Prediction"},
        {85, ""},
        {-1, ""},
    };
    for (const auto& [kind, name] : cases) EXPECT_EQ(SerieKindName(kind), name) << kind;
}

TEST(CodeTables, SerieKindGroups) {
    int forecasts = 0, smoothing = 0, helpers = 0;
    // Sweeps every code from 0 to 85 and adds up the bool results, so each group's size is checked
    // exactly: 11 forecast kinds, 11 smoothing kinds and 5 helper lines. Every forecast kind must
    // also be named Prediction.
    for (int k = 0; k <= 85; ++k) {
        forecasts += IsForecastKind(k);
        smoothing += IsSmoothingKind(k);
        helpers += IsHelperLineKind(k);
        if (IsForecastKind(k)) {
            EXPECT_EQ(SerieKindName(k), "Prediction") << k;
        }
    }
    EXPECT_EQ(forecasts, 11);
    EXPECT_EQ(smoothing, 11);
    EXPECT_EQ(helpers, 5);
    // Model kinds are a group of their own, apart from forecast kinds: 74 is one, 19 is not, and
    // both estimated families belong to it.
    EXPECT_TRUE(IsForecastModelKind(74));
    EXPECT_FALSE(IsForecastModelKind(19));
    EXPECT_TRUE(IsForecastModelKind(SerieKind::Ets));
    EXPECT_TRUE(IsForecastModelKind(SerieKind::Arima));
}

TEST(CodeTables, SectionNames) {
    // Codes 2 and 13 share one text, 14 is a gap with an empty name, and 84 lies past the end. The
    // AR, MA and ARMA runs are sampled at their first and last entries.
    const std::pair<int, const char*> cases[] = {
        {0, "Initial"},
        {2, "Original data"},
        {13, "Original data"},
        {14, ""},
        {10, "Regression - residuals (Yt-Fit(Yt))"},
        {45, "Box-Jenkins (base)"},
        {46, "AR(1) - ARMA(1,0) - Autoregressive model"},
        {50, "AR(5) - ARMA(5,0) - Autoregressive model"},
        {51, "MA(1) - ARMA(0,1) - Moving average model"},
        {55, "MA(5) - ARMA(0,5) - Moving average model"},
        {56, "ARMA(1,1)"},
        {57, "ARMA(1,2)"},
        {60, "ARMA(1,5)"},
        {61, "ARMA(2,1)"},
        {80, "ARMA(5,5)"},
        {81, "Residuals"},
        {82, "Exponential smoothing (estimated state space)"},
        {83, "ARIMA (automatic order)"},
        {84, ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(SectionCodeName(code), name) << code;
    // Checks all 25 ARMA codes from the helper against their names. The table puts ARMA(p,q) at 55
    // + 5(p-1) + q, e.g. ARMA(2,1) = 61 and ARMA(5,5) = 80.
    for (int p = 1; p <= 5; ++p)
        for (int q = 1; q <= 5; ++q)
            EXPECT_EQ(SectionCodeName(ArmaSectionCode(p, q)),
                      "ARMA(" + std::to_string(p) + "," + std::to_string(q) + ")");
    // AR(p) sits at 45 + p and MA(q) at 50 + q, as the names at 46 and 51 show: AR(3) is 48 and
    // MA(2) is 52.
    EXPECT_EQ(ArSectionCode(3), 48);
    EXPECT_EQ(MaSectionCode(2), 52);
}

TEST(CodeTables, StatisticNames) {
    // Codes 31 and 32 differ only by a space in their text, so the exact strings matter. Code 56
    // is past the end and gives an empty name.
    const std::pair<int, const char*> cases[] = {
        {0, "Untyped"},
        {7, "Chronological mean"},
        {17, "Minimum value"},
        {31, "R2(R-Squared)"},
        {32, "R2 (R-Squared)"},
        {33, "Theil inequality coeff."},
        {44, "Coefficient - t"},
        {49, "AIC (Akaike's information criteria)"},
        {51, "AICc (Akaike's information criteria-corrected)"},
        {52, "SEE (Standard error of estimation)"},
        {53, "Ljung-Box Q (residuals)"},
        {55, "Ljung-Box p-value"},
        {56, ""},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(StatisticCodeName(code), name) << code;
}

// The enumerators carry the numbers of the name tables: a shifted value names
// another entry.
TEST(CodeTables, EnumeratorsNameTheirEntries) {
    EXPECT_EQ(SerieKindName(SerieKind::Original), "Original data");
    EXPECT_EQ(SerieKindName(SerieKind::PolynomialRegression), "Polynomial regression");
    EXPECT_EQ(SerieKindName(SerieKind::HoltWinters), "Triple exponential smoothing (Holt-Winters)");
    EXPECT_EQ(SerieKindName(SerieKind::Residuals), "Residuals");
    EXPECT_EQ(SerieKindName(SerieKind::Arma), "ARMA");
    EXPECT_EQ(SectionCodeName(Section::Regression), "Regression");
    EXPECT_EQ(SectionCodeName(Section::DecompositionCma12Mul),
              "Decomposition - moving average centered (length=12) (multiplicative model)");
    EXPECT_EQ(SectionCodeName(Section::BoxJenkins), "Box-Jenkins (base)");
    EXPECT_EQ(SectionCodeName(Section::Ma3), "MA(3) - ARMA(0,3) - Moving average model");
    EXPECT_EQ(SectionCodeName(Section::Arma55), "ARMA(5,5)");
    EXPECT_EQ(StatisticCodeName(StatisticCode::R2), "R2(R-Squared)");
    EXPECT_EQ(StatisticCodeName(StatisticCode::Q3), "Q3");
    EXPECT_EQ(StatisticCodeName(StatisticCode::DurbinWatson), "Durbin-Watson");
    EXPECT_EQ(StatisticCodeName(StatisticCode::SEE), "SEE (Standard error of estimation)");
}

}  // namespace
}  // namespace qv
