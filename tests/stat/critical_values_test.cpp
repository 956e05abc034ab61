/*
 * Tests the critical-value tables built from table_data. It checks which sample sizes each table
 * holds at each level and the single values or low/high ranges at tabulated n. It also checks the
 * formulas or linear interpolation used between or beyond rows, and the nulls and error messages
 * for sizes or levels a table cannot serve. Each test gets fresh tables that all write to one
 * recording sink, so it can assert exactly which errors its own calls logged, in call order. A
 * last test checks the raw tables' headers and row counts, and that each range's low lies below
 * its high.
 */
#include "stat/critical_values.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "stat/table_data.h"

namespace qv {
namespace {

constexpr TAlpha k001 = TAlpha::a001, k005 = TAlpha::a005, k010 = TAlpha::a010;
// A level that no table serves: Table gives nullptr for it and lookups give null.
const TAlpha kBadAlpha = static_cast<TAlpha>(3);

class CriticalValues : public ::testing::Test {
  protected:
    // The value at a tabulated n; fails the test when it is null.
    static double At(const TCriticalValues& table, TAlpha alpha, int n) {
        const Value v = table.GetValue(alpha, n);
        EXPECT_TRUE(v.IsNumber()) << "n = " << n;
        // NaN makes the caller's EXPECT_EQ fail as well, after the EXPECT_TRUE has already
        // reported n.
        return v.IsNumber() ? v.AsNumber() : NAN;
    }
    static void ExpectRow(const TCriticalValues& table, int n, double v001, double v005,
                          double v010) {
        EXPECT_EQ(At(table, k001, n), v001) << "n = " << n;
        EXPECT_EQ(At(table, k005, n), v005) << "n = " << n;
        EXPECT_EQ(At(table, k010, n), v010) << "n = " << n;
    }
    static void ExpectRange(const TCriticalValues& table, TAlpha alpha, int n, double low,
                            double high) {
        const TRecCriticalValueRange r = table.GetValue2_WithApproximation(alpha, n);
        ASSERT_TRUE(r.Low.IsNumber() && r.High.IsNumber()) << "n = " << n;
        EXPECT_EQ(r.Low.AsNumber(), low) << "n = " << n;
        EXPECT_EQ(r.High.AsNumber(), high) << "n = " << n;
    }
    // Keys are read in stored order, so comparing them with an ascending list also checks the
    // order.
    static std::vector<int> Keys(const TCriticalValues& table, TAlpha alpha) {
        std::vector<int> keys;
        const TVariable& t = *table.Table(alpha);
        for (int i = 0; i < t.Count(); ++i)
            keys.push_back(static_cast<int>(t.GetItemKey(i).AsNumber()));
        return keys;
    }
    // Inclusive of both ends: Span(25, 100, 5) gives the 16 values 25, 30, …, 100.
    static std::vector<int> Span(int from, int to, int by) {
        std::vector<int> v;
        for (int n = from; n <= to; n += by) v.push_back(n);
        return v;
    }
    static std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }

    // The sink is declared before the tables, and members initialise in declaration order, so it
    // exists before any table receives it.
    TRecordingMessageSink messages;
    TCriticalValues_KolmogorovSmirnov ks{messages};
    TCriticalValues_KolmogorovSmirnov_Lilliefors lilliefors{messages};
    TCriticalValues_WS ws{messages};
    TCriticalValues_DAgostino dagostino{messages};
    TCriticalValues_ShapiroWilk shapiroWilk{messages};
    TShapiroWilk_Coefficients coefficients{messages};
    TCriticalValues_LM lm{messages};
    TCriticalValues_ALM alm{messages};
};

TEST_F(CriticalValues, TabulatedSampleSizes) {
    const std::vector<int> jb = {10,  20,  35,  50,   75,   100,  150,  200,
                                 300, 500, 800, 1000, 1600, 2400, 10000};
    struct Case {
        const TCriticalValues* table;
        std::vector<int> n;
    };
    const Case cases[] = {
        {&ks, Span(1, 40, 1)},
        {&lilliefors, Span(4, 30, 1)},
        {&ws, Join({Span(3, 20, 1), Span(25, 100, 5), {150, 200, 500, 1000}})},
        {&dagostino, Join({Span(10, 50, 2), Span(60, 100, 10), Span(120, 200, 20),
                           Span(250, 500, 50), Span(600, 1000, 100), Span(1250, 2000, 250)})},
        {&shapiroWilk, Span(3, 50, 1)},
        {&lm, jb},
        {&alm, jb},
    };
    // Expected row counts per table. ws has 18 + 16 + 4 = 38; dagostino has 21 + 5 + 5 + 6 + 5 + 4
    // = 46.
    const size_t rows[] = {40, 27, 38, 46, 48, 15, 15};
    for (size_t c = 0; c < std::size(cases); ++c) {
        EXPECT_EQ(cases[c].n.size(), rows[c]);
        for (TAlpha alpha : {k001, k005, k010})
            EXPECT_EQ(Keys(*cases[c].table, alpha), cases[c].n) << c;
    }
    // Only the table lookup is checked here; the null values from bad levels are tested below.
    EXPECT_EQ(ks.Table(kBadAlpha), nullptr);
}

TEST_F(CriticalValues, KolmogorovSmirnov) {
    ExpectRow(ks, 1, 0.995, 0.975, 0.950);
    ExpectRow(ks, 2, 0.929, 0.842, 0.776);
    ExpectRow(ks, 40, 0.252, 0.210, 0.189);
    // Beyond the table: √(ln(2/α) / (2n)).
    EXPECT_NEAR(At(ks, k005, 100), 0.1358, 5e-5);
    // For n = 100 at 0.05: ln(2/0.05) = ln 40 ≈ 3.689, and √(3.689/200) ≈ 0.1358.
    EXPECT_DOUBLE_EQ(At(ks, k005, 100), std::sqrt(std::log(40.0) / 200));
    // n = 41 is the first size past the table, so it already takes the formula.
    EXPECT_DOUBLE_EQ(At(ks, k001, 41), std::sqrt(std::log(200.0) / 82));
    EXPECT_DOUBLE_EQ(At(ks, k010, 1000), std::sqrt(std::log(20.0) / 2000));
    // Using the formula beyond the table is not an error.
    EXPECT_TRUE(messages.Entries().empty());
    // No sample or no level: null.
    EXPECT_TRUE(ks.GetValue(k005, 0).IsNull());
    EXPECT_TRUE(ks.GetValue(k005, -5).IsNull());
    EXPECT_TRUE(ks.GetValue(kBadAlpha, 100).IsNull());
    EXPECT_TRUE(ks.GetValue(kBadAlpha, 10).IsNull());
    // Only two of the four null lookups above log the error.
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>(2, "TCriticalValues.GetValue() - unexpected situation.")));
}

TEST_F(CriticalValues, Lilliefors) {
    ExpectRow(lilliefors, 4, 0.4129, 0.3754, 0.3456);
    ExpectRow(lilliefors, 30, 0.1848, 0.159, 0.146);
    // Beyond the table: c / (√n − 0.01 + 0.83/√n).
    EXPECT_NEAR(At(lilliefors, k005, 100), 0.0889, 5e-5);
    // √100 = 10 and 0.83/10 = 0.083. The numerators 1.035, 0.895 and 0.819 serve the levels 0.01,
    // 0.05 and 0.10.
    EXPECT_DOUBLE_EQ(At(lilliefors, k005, 100), 0.895 / (10 - 0.01 + 0.083));
    EXPECT_DOUBLE_EQ(At(lilliefors, k001, 100), 1.035 / (10 - 0.01 + 0.083));
    EXPECT_DOUBLE_EQ(At(lilliefors, k010, 100), 0.819 / (10 - 0.01 + 0.083));
    EXPECT_TRUE(messages.Entries().empty());
    // n = 3 lies just below the first row, 4; it and n = 0 each log "small N".
    for (int n : {3, 0}) EXPECT_TRUE(lilliefors.GetValue(k005, n).IsNull());
    EXPECT_EQ(
        messages.Texts(TMessageKind::Error),
        (std::vector<std::string>(
            2, "TCriticalValues_KolmogorovSmirnov_Lilliefors() - unexpected situation, small N.")));
}

TEST_F(CriticalValues, RangeOverStandardDeviation) {
    ExpectRange(ws, k001, 3, 1.737, 2.000);
    ExpectRange(ws, k005, 3, 1.758, 1.999);
    ExpectRange(ws, k010, 3, 1.782, 1.997);
    ExpectRange(ws, k001, 10, 2.51, 3.875);
    ExpectRange(ws, k005, 10, 2.67, 3.685);
    ExpectRange(ws, k010, 10, 2.76, 3.57);
    ExpectRange(ws, k001, 1000, 5.57, 7.80);
    ExpectRange(ws, k005, 1000, 5.79, 7.33);
    ExpectRange(ws, k010, 1000, 5.92, 7.11);
    // n = 22 lies between 20 and 25: weight 0.4 on both limits.
    const TRecCriticalValueRange r = ws.GetValue2_WithApproximation(k005, 22);
    EXPECT_NEAR(r.Low.AsNumber(), 3.18 + 0.4 * (3.34 - 3.18), 1e-12);
    EXPECT_NEAR(r.High.AsNumber(), 4.485 + 0.4 * (4.720 - 4.485), 1e-12);
    // The plain lookup gives the lower limit.
    EXPECT_EQ(At(ws, k005, 10), 2.67);
    // The plain lookup does not interpolate: an untabulated n gives null, and no message is
    // logged.
    EXPECT_TRUE(ws.GetValue(k005, 22).IsNull());
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(CriticalValues, DAgostino) {
    ExpectRange(dagostino, k001, 10, 0.2379, 0.2857);
    ExpectRange(dagostino, k005, 10, 0.2513, 0.2849);
    ExpectRange(dagostino, k010, 10, 0.2573, 0.2843);
    ExpectRange(dagostino, k001, 2000, 0.2802, 0.2837);
    ExpectRange(dagostino, k005, 2000, 0.2807, 0.2833);
    ExpectRange(dagostino, k010, 2000, 0.2809, 0.2831);
    // n = 11 lies midway between the rows 10 and 12, so the weight is 0.5.
    const TRecCriticalValueRange r = dagostino.GetValue2_WithApproximation(k005, 11);
    EXPECT_NEAR(r.Low.AsNumber(), (0.2513 + 0.2543) / 2, 1e-12);
    EXPECT_NEAR(r.High.AsNumber(), (0.2849 + 0.2855) / 2, 1e-12);
}

TEST_F(CriticalValues, RangeLookupOutsideTheTable) {
    const std::string where =
        "TCriticalValues.GetValue2_WithApproximation() - unexpected situation";
    // The range lookup does not extrapolate: 9 lies below the first row (10) and logs "small N",
    // and 2001 lies above the last (2000) and logs "high N".
    for (int n : {9, 2001}) {
        const TRecCriticalValueRange r = dagostino.GetValue2_WithApproximation(k005, n);
        EXPECT_TRUE(r.Low.IsNull() && r.High.IsNull());
    }
    const TRecCriticalValueRange r = ws.GetValue2_WithApproximation(kBadAlpha, 10);
    EXPECT_TRUE(r.Low.IsNull() && r.High.IsNull());
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{where + ", small N.", where + ", high N.", where + "."}));
}

TEST_F(CriticalValues, ShapiroWilk) {
    ExpectRow(shapiroWilk, 3, 0.753, 0.767, 0.789);
    ExpectRow(shapiroWilk, 10, 0.781, 0.842, 0.869);
    ExpectRow(shapiroWilk, 50, 0.930, 0.947, 0.955);
    // Exact lookup only.
    EXPECT_TRUE(shapiroWilk.GetValue(k005, 2).IsNull());
    EXPECT_TRUE(shapiroWilk.GetValue(k005, 51).IsNull());
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(CriticalValues, ShapiroWilkCoefficients) {
    struct Case {
        int n, i;
        double a;
    };
    // For odd n the middle coefficient is 0, as with n = 3, i = 2.
    for (const Case& c : {Case{2, 1, 0.7071}, Case{3, 1, 0.7071}, Case{3, 2, 0}, Case{4, 1, 0.6872},
                          Case{4, 2, 0.1677}, Case{50, 1, 0.3751}, Case{50, 25, 0.0035}}) {
        const Value a = coefficients.GetCoefficient(c.n, c.i);
        ASSERT_TRUE(a.IsNumber()) << c.n << "," << c.i;
        EXPECT_EQ(a.AsNumber(), c.a) << c.n << "," << c.i;
    }
    // n beyond 50, i beyond ⌈n/2⌉ (4, 3), and n = 1 all give null.
    EXPECT_TRUE(coefficients.GetCoefficient(51, 1).IsNull());
    EXPECT_TRUE(coefficients.GetCoefficient(4, 3).IsNull());
    EXPECT_TRUE(coefficients.GetCoefficient(1, 1).IsNull());

    // 649 rows in the 0.01 slot: i = 1 … ⌈n/2⌉ for n = 2 … 50, every n normalised
    // (2·Σa² = 1 within the rounding of the published numbers) and decreasing.
    EXPECT_EQ(coefficients.Table(k001)->Count(), 649);
    EXPECT_EQ(coefficients.Table(k005)->Count(), 0);
    for (int n = 2; n <= 50; ++n) {
        double sum = 0, previous = 1;
        // i stops at ⌊n/2⌋, which skips the zero middle coefficient of odd n. Each a² counts twice
        // because a coefficient pairs with its mirror.
        for (int i = 1; i <= n / 2; ++i) {
            const double a = coefficients.GetCoefficient(n, i).AsNumber();
            // previous starts at 1, above every coefficient, so the first one always passes.
            EXPECT_LT(a, previous) << n << "," << i;
            previous = a;
            sum += 2 * a * a;
        }
        EXPECT_NEAR(sum, 1, 1e-3) << n;
        if (n % 2 == 1) {
            EXPECT_EQ(coefficients.GetCoefficient(n, n / 2 + 1).AsNumber(), 0) << n;
        }
    }
}

TEST_F(CriticalValues, JarqueBeraLagrangeMultiplier) {
    ExpectRow(lm, 10, 5.7029, 2.5247, 1.6232);
    ExpectRow(lm, 100, 12.491, 5.43, 3.6734);
    ExpectRow(lm, 10000, 9.3128, 5.9857, 4.5888);
    ExpectRow(alm, 10, 18.374, 7.4161, 4.1769);
    ExpectRow(alm, 100, 14.719, 6.3192, 4.1256);
    ExpectRow(alm, 10000, 9.3386, 5.9961, 4.5941);
    // At a tabulated n the value is returned as stored.
    EXPECT_EQ(lm.GetValue_WithApproximation(k005, 100).AsNumber(), 5.43);
    // n = 125 lies halfway between 100 and 150.
    EXPECT_NEAR(lm.GetValue_WithApproximation(k005, 125).AsNumber(), (5.43 + 5.5984) / 2, 1e-12);
    // n = 5000 between 2400 and 10000: weight 2600/7600.
    EXPECT_NEAR(alm.GetValue_WithApproximation(k001, 5000).AsNumber(),
                9.7158 + (2600.0 / 7600) * (9.3386 - 9.7158), 1e-12);
    EXPECT_TRUE(messages.Entries().empty());

    const std::string where = "TCriticalValues.GetValue_WithApproximation() - unexpected situation";
    // There is no extrapolation: 12000 lies above the last row and logs "high N", and 9 lies below
    // the first and logs "small N".
    EXPECT_TRUE(lm.GetValue_WithApproximation(k005, 12000).IsNull());
    EXPECT_TRUE(lm.GetValue_WithApproximation(k005, 9).IsNull());
    EXPECT_TRUE(alm.GetValue_WithApproximation(kBadAlpha, 100).IsNull());
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{where + ", high N.", where + ", small N.", where + "."}));
}

TEST_F(CriticalValues, BuiltInDataMatchesItsColumns) {
    using namespace table_data;
    struct Case {
        const TTableData* data;
        const char* header;
        int rows;
    };
    const char* values = "n,alpha_0.01,alpha_0.05,alpha_0.10";
    const char* ranges = "n,low_0.01,high_0.01,low_0.05,high_0.05,low_0.10,high_0.10";
    for (const Case& c :
         {Case{&kTable_ks, values, 40}, Case{&kTable_lilliefors, values, 27},
          Case{&kTable_ws, ranges, 38}, Case{&kTable_dagostino, ranges, 46},
          Case{&kTable_sw_w, values, 48}, Case{&kTable_sw_coefficients, "n,i,a", 649},
          Case{&kTable_jb_lm, values, 15}, Case{&kTable_jb_alm, values, 15}}) {
        EXPECT_STREQ(c.data->header, c.header) << c.data->name;
        EXPECT_EQ(c.data->rows, c.rows) << c.data->name;
        // Ranges: the lower limit below the upper one at every level.
        if (c.header != ranges) continue;
        for (int row = 0; row < c.data->rows; ++row) {
            for (int level = 0; level < 3; ++level) {
                // Following the header, column 1 + 2·level holds the low limit and 2 + 2·level
                // holds the high limit.
                EXPECT_LT(c.data->Cell(row, 1 + 2 * level), c.data->Cell(row, 2 + 2 * level))
                    << c.data->name << " row " << row;
            }
        }
    }
}

}  // namespace
}  // namespace qv
