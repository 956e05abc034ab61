/*
 * Checks the exponential smoothing stages, which grow one child chart per model under a root
 * series: simple and Brown smoothing, double and Holt smoothing, and seasonal Holt-Winters. Each
 * test sets grid fields on the fixture's setup and builds a root with MakeRootFrom or
 * MakeSeasonalRoot. It then runs the stage functions and finds one family's charts through
 * SectionCharts. The charts are checked for fitted values, final level and trend, seasonal
 * factors, fit statistics, names, keys and order, and to the bit against the recursions of
 * stat/smoothing_recursions.h. Table-driven tests clear list and restore setup after each case,
 * because the next case counts on every family being off again.
 */
#include "series/exp_smoothing.h"

#include <cmath>
#include <functional>
#include <vector>

#include "series/tree_fixture.h"
#include "stat/smoothing_recursions.h"

namespace qv {
namespace {

// Fixture on TTreeTest whose setup starts with every smoothing family off, so a test sees only the
// charts of the families it turns on.
class ExpSmoothing : public TTreeTest {
  protected:
    // Alpha 1 stops a family even when only one model is asked, as the GridSettings cases with
    // first value 1 show, so changing the five first alphas is enough.
    ExpSmoothing() {
        // Every family off except the one a test turns on: a grid of one model
        // with a first value outside [0, 1) makes no model.
        for (double* first :
             {&setup.ExponentialSmoothing_FirstAlpha, &setup.ExponentialSmoothingBrown_FirstAlpha,
              &setup.ExponentialSmoothingDouble_FirstAlpha,
              &setup.ExponentialSmoothingDoubleHolt_FirstAlpha,
              &setup.ExponentialSmoothingTripleHoltWinters_FirstAlpha})
            *first = 1;
    }

    // periodLength reaches the root as a setting, not as a count of seasons: below, 2 gives
    // SeasonPeriod() 4 and four factors, 0 gives twelve factors and 1 a period of 3, while 200
    // leaves Holt-Winters without a valid period.
    TTimeSerie& MakeSeasonalRoot(const std::vector<double>& y, int periodLength) {
        TTimeSerie& root = MakeRootFrom(y);
        root.IsSeasonal = true;
        root.SeasonalPeriodLength = std::uint8_t(periodLength);
        return root;
    }

    // Runs the three stages in turn; a stage makes charts only for families whose grid yields a
    // value, and CalcDoubleExpSmoothing alone yields the Holt charts in
    // AGridBeyondTheModelLimitIsCutDown.
    static void RunAll(TTimeSerie& root) {
        CalcSimpleExpSmoothing(root);
        CalcDoubleExpSmoothing(root);
        CalcSeasonalSmoothing(root);
    }

    // Every family makes one model at most, with its first parameter values.
    void OnlyOneModelEach() {
        // Chained assignment sets all five flags. With a flag set the step is not used, so a step
        // of 0 or below still gives the first value, but a first value outside [0, 1) still gives
        // nothing.
        setup.ExponentialSmoothing_OnlyOneModel = setup.ExponentialSmoothingBrown_OnlyOneModel =
            setup.ExponentialSmoothingDouble_OnlyOneModel =
                setup.ExponentialSmoothingDoubleHolt_OnlyOneModel =
                    setup.ExponentialSmoothingTripleHoltWinters_OnlyOneModel = true;
    }
};

// Compares a variable item by item with expected, where a NaN expected item means the variable
// must hold a null there. The tolerance is relative above magnitude 1: expected 22.5 allows
// 2.25e-11, while 0.5 or 0 allows 1e-12.
void ExpectValues(const TVariable& actual, const std::vector<double>& expected, const char* what) {
    // On a count mismatch ASSERT_EQ returns only from this helper; the calling test goes on to its
    // next checks.
    ASSERT_EQ(actual.Count(), int(expected.size())) << what;
    for (int i = 0; i < actual.Count(); ++i) {
        if (std::isnan(expected[size_t(i)])) {
            EXPECT_TRUE(actual.IsNull(i)) << what << " item " << i;
            continue;
        }
        EXPECT_NEAR(actual.GetNumber(i), expected[size_t(i)],
                    1e-12 * std::max(1.0, std::fabs(expected[size_t(i)])))
            << what << " item " << i;
    }
}

// Three values, 10, 20, 30, small enough to trace by hand. Simple, alpha 0.5: S1 = 10, S2 = 0.5·20
// + 0.5·10 = 15, S3 = 0.5·30 + 0.5·15 = 22.5. Brown shows the smoothed value of the step before:
// 10, 10, 15.
TEST_F(ExpSmoothing, WorkedExamples) {
    // Double, alpha 0.5: the first and second smoothings reach 22.5 and 17.5 at t = 3, and the
    // chart formula's weights give (2 + 1)·22.5 − (1 + 1)·17.5 = 32.5; the level 27.5 equals
    // 2·22.5 − 17.5 and the trend 5 equals 22.5 − 17.5 scaled by alpha/(1 − alpha) = 1.
    const struct {
        const char* what;
        std::function<void(TSetup&)> configure;
        int section;
        std::vector<double> fitted;
        double level, trend;
    } cases[] = {
        {"simple, alpha 0.5, first value y1",
         [](TSetup& s) { s.ExponentialSmoothing_FirstAlpha = 0.5; },
         Section::ExpSmoothing,
         {10, 15, 22.5},
         0,
         0},
        {"Brown, alpha 0.5",
         [](TSetup& s) { s.ExponentialSmoothingBrown_FirstAlpha = 0.5; },
         Section::Brown,
         {10, 10, 15},
         0,
         0},
        {"double, alpha 0.5",
         [](TSetup& s) { s.ExponentialSmoothingDouble_FirstAlpha = 0.5; },
         Section::DoubleExpSmoothing,
         {10, 20, 32.5},
         27.5,
         5},
        {"Holt, alpha 0.5, beta 0.5",
         [](TSetup& s) {
             // Holt with level starting at 10 and trend at 0: L2 = 0.5·20 + 0.5·10 = 15 and T2 =
             // 0.5·(15 − 10) = 2.5, so t = 3 shows 17.5; then L3 = 0.5·30 + 0.5·17.5 = 23.75 and
             // T3 = 0.5·8.75 + 0.5·2.5 = 5.625.
             s.ExponentialSmoothingDoubleHolt_FirstAlpha = 0.5;
             s.ExponentialSmoothingDoubleHolt_FirstBeta = 0.5;
         },
         Section::Holt,
         {10, 10, 17.5},
         23.75,
         5.625},
    };
    // Each case starts from an empty list; restoring setup at the end matters, because a family
    // left on would add a second child to the next case and break its count of one.
    for (const auto& c : cases) {
        list.Clear();
        const TSetup saved = setup;
        OnlyOneModelEach();
        c.configure(setup);
        TTimeSerie& root = MakeRootFrom({10, 20, 30});
        RunAll(root);
        // A single child shows that the other four families, still at alpha 1, made nothing.
        ASSERT_EQ(root.Children->Count(), 1) << c.what;
        // The model is the chart's first data series.
        const TDataSerie& model = (*root.Children)[0].DataSeries[0];
        EXPECT_EQ((*root.Children)[0].SectionSlots[0].Code, c.section) << c.what;
        ExpectValues(model.Values, c.fitted, c.what);
        EXPECT_DOUBLE_EQ(model.Level, c.level) << c.what;
        EXPECT_DOUBLE_EQ(model.Trend, c.trend) << c.what;
        setup = saved;
    }
}

// Expected values from R's HoltWinters() started as these methods start (fixed
// parameters, the methods' first level, trend 0, every first seasonal index 1);
// see reference/smoothing_reference.R, which prints these tables.
const std::vector<double> kTrend20 = {12.0, 13.5, 12.8, 14.9, 15.6, 15.1, 17.2, 18.0, 17.4, 19.3,
                                      20.1, 19.6, 21.8, 22.5, 21.9, 23.7, 24.8, 24.1, 26.0, 27.2};
const std::vector<double> kQuarters20 = {30, 42, 55, 36, 33, 46, 60, 39, 35, 50,
                                         66, 42, 38, 54, 71, 45, 41, 58, 77, 49};
const std::vector<double> kMonths30 = {112, 118, 132, 129, 121, 135, 148, 148, 136, 119,
                                       104, 118, 115, 126, 141, 135, 125, 149, 170, 170,
                                       158, 133, 114, 140, 145, 150, 178, 163, 172, 178};

TEST_F(ExpSmoothing, AgreesWithHoltWintersStartedAlike) {
    const struct {
        const char* what;
        std::function<void(TSetup&)> configure;
        const std::vector<double>& y;
        int periodLength;  // -1: not seasonal
        int section;
        std::vector<double> fitted;
        std::vector<double> levelTrend;
        std::vector<double> factors;
    } cases[] = {
        {"simple, first value y1",
         [](TSetup& s) {
             s.ExponentialSmoothing_FirstAlpha = 0.3;
             // For simple smoothing, 1 starts at y1, 2 at the mean of the series and 0 at a null
             // first value; Brown's setting below uses 0 for y1 and 1 for the mean.
             s.ExponentialSmoothing_FirstValueInitial = 1;
         },
         kTrend20,
         -1,
         Section::ExpSmoothing,
         {12,
          12.449999999999999,
          12.554999999999998,
          13.258499999999998,
          13.960949999999997,
          14.302664999999996,
          15.171865499999996,
          16.020305849999996,
          16.434214094999998,
          17.293949866499997,
          18.135764906549998,
          18.575035434584997,
          19.542524804209496,
          20.429767362946649,
          20.870837154062652,
          21.719586007843855,
          22.643710205490699,
          23.080597143843491,
          23.956418000690444,
          24.929492600483311},
         {},
         {}},
        {"simple, first value the mean",
         [](TSetup& s) {
             s.ExponentialSmoothing_FirstAlpha = 0.7;
             // With the mean start, S1 is the mean of kTrend20 itself, 387.5 / 20 = 19.375, and S2
             // = 0.7·13.5 + 0.3·19.375 = 15.2625.
             s.ExponentialSmoothing_FirstValueInitial = 2;
         },
         kTrend20,
         -1,
         Section::ExpSmoothing,
         {19.375,
          15.262499999999999,
          13.53875,
          14.491624999999999,
          15.267487500000001,
          15.150246249999999,
          16.585073874999999,
          17.5755221625,
          17.452656648750001,
          18.745796994625,
          19.6937390983875,
          19.628121729516252,
          21.148436518854876,
          22.094530955656463,
          21.95835928669694,
          23.177507786009084,
          24.313252335802726,
          24.163975700740821,
          25.449192710222245,
          26.674757813066673},
         {},
         {}},
        {"simple, first value null (0 in the recursion)",
         [](TSetup& s) {
             s.ExponentialSmoothing_FirstAlpha = 0.5;
             // The first fitted value is null, yet the recursion goes on from 0: S2 = 0.5·13.5 +
             // 0.5·0 = 6.75.
             s.ExponentialSmoothing_FirstValueInitial = 0;
         },
         kTrend20,
         -1,
         Section::ExpSmoothing,
         {NAN,
          6.75,
          9.7750000000000004,
          12.3375,
          13.96875,
          14.534375000000001,
          15.8671875,
          16.93359375,
          17.166796874999999,
          18.2333984375,
          19.166699218750001,
          19.383349609375003,
          20.5916748046875,
          21.54583740234375,
          21.722918701171874,
          22.711459350585937,
          23.755729675292969,
          23.927864837646485,
          24.963932418823241,
          26.081966209411618},
         {},
         {}},
        {"Brown, first value y1",
         [](TSetup& s) {
             s.ExponentialSmoothingBrown_FirstAlpha = 0.3;
             // Brown's values trail the simple ones by one step: the second item is 0.3·12 +
             // 0.7·12 and comes out as 11.999999999999998, which the relative tolerance of
             // ExpectValues absorbs.
             s.ExponentialSmoothingBrown_FirstValueInitial = 0;
         },
         kTrend20,
         -1,
         Section::Brown,
         {12,
          11.999999999999998,
          12.449999999999999,
          12.554999999999998,
          13.258499999999998,
          13.960949999999997,
          14.302664999999996,
          15.171865499999996,
          16.020305849999996,
          16.434214094999998,
          17.293949866499997,
          18.135764906549998,
          18.575035434584997,
          19.542524804209496,
          20.429767362946649,
          20.870837154062652,
          21.719586007843855,
          22.643710205490699,
          23.080597143843491,
          23.956418000690444},
         {},
         {}},
        {"Brown, first value the mean",
         [](TSetup& s) {
             s.ExponentialSmoothingBrown_FirstAlpha = 0.6;
             // Brown from the mean: the first item is the mean 19.375 and the second is 0.6·12 +
             // 0.4·19.375 = 14.95.
             s.ExponentialSmoothingBrown_FirstValueInitial = 1;
         },
         kTrend20,
         -1,
         Section::Brown,
         {19.375,
          14.949999999999999,
          14.08,
          13.312000000000001,
          14.264800000000001,
          15.06592,
          15.086368,
          16.354547199999999,
          17.341818879999998,
          17.376727551999998,
          18.530691020799999,
          19.472276408319999,
          19.548910563328,
          20.899564225331201,
          21.859825690132482,
          21.883930276052993,
          22.973572110421195,
          24.069428844168478,
          24.087771537667393,
          25.235108615066956},
         {},
         {}},
        {"double",
         [](TSetup& s) { s.ExponentialSmoothingDouble_FirstAlpha = 0.4; },
         kTrend20,
         -1,
         Section::DoubleExpSmoothing,
         {12,
          13.799999999999997,
          13.139999999999997,
          15.432000000000002,
          16.447200000000002,
          15.704639999999991,
          17.888159999999992,
          18.949785599999998,
          18.05772288,
          19.958212608000004,
          20.985334425600009,
          20.2309535232,
          22.523109310464008,
          23.469534884659197,
          22.551930418053118,
          24.33041875289701,
          25.708026135429108,
          24.761553907879772,
          26.651958944635155,
          28.159718530447364},
         {27.112313431141629, 1.047405099305738},
         {}},
        {"Holt",
         [](TSetup& s) {
             s.ExponentialSmoothingDoubleHolt_FirstAlpha = 0.5;
             s.ExponentialSmoothingDoubleHolt_FirstBeta = 0.3;
         },
         kTrend20,
         -1,
         Section::Holt,
         {12,
          12,
          12.975,
          13.08625,
          14.463937499999998,
          15.673190624999998,
          15.941838593749999,
          17.314886789062498,
          18.504177868359374,
          18.633196727753901,
          19.747726648288083,
          20.757832611311965,
          20.839210701127108,
          22.124018140865616,
          23.172819139605025,
          23.206296768033976,
          24.197091067043356,
          25.332924556491541,
          25.365902617741902,
          26.427506255705797},
         {26.813753127852898, 0.86042900847897696},
         {}},
        {"Holt-Winters, quarters",
         [](TSetup& s) {
             s.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0.3;
             s.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.1;
             // Period setting 2 makes the model end with four seasonal factors, one per quarter.
             s.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.5;
         },
         kQuarters20,
         2,
         Section::HoltWinters,
         {30,
          30,
          33.960000000000001,
          41.263199999999998,
          40.517543999999994,
          43.728815789999992,
          47.484653731770067,
          42.247428286956421,
          41.128826602713644,
          49.10079790191098,
          56.267674715769203,
          43.615593735591347,
          41.727233998695624,
          54.030757006301755,
          64.679447646449489,
          45.690472783065218,
          43.094417136472565,
          58.343923447694237,
          72.027441373497567,
          48.51848485344496},
         {53.458104433224662, 0.91354236466916938},
         {0.83740145341128036, 1.1498256101192232, 1.4362042456047655, 0.91345307164233391}},
        {"Holt-Winters, months",
         [](TSetup& s) {
             s.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0.5;
             s.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.3;
             // Period setting 0 gives twelve factors for the 30 monthly values.
             s.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.7;
         },
         kMonths30,
         0,
         Section::HoltWinters,
         {112,
          112,
          115.90000000000001,
          127.265,
          131.70775,
          128.32296250000002,
          134.63212437500002,
          146.29188665625,
          152.37798479843747,
          146.96433614976561,
          131.56286140296481,
          112.22769481911971,
          110.4259573043292,
          110.69635590256887,
          119.68279266821021,
          126.58170558188506,
          128.80466370363223,
          135.11762167056537,
          148.36169597659955,
          161.9021864489238,
          166.75307425786508,
          163.1474534638736,
          148.70040159734279,
          141.97630167286351,
          136.63780457281399,
          145.01862386754343,
          151.09332941008765,
          154.7510696720706,
          151.32551486003715,
          183.73846410185064},
         {171.83748061557972, 5.3745548312393678},
         {1.0822610400773969, 1.0212110270682417, 0.94212753491701151, 0.86038530829227844,
          0.83320356067218215, 1.0125582800451349, 1.0352825866695461, 1.0769259565454929,
          1.1685652662259072, 1.0460432785659264, 1.003134339031446, 1.0408716944320768}},
    };
    // A negative periodLength builds the root with MakeRootFrom, so it stays non-seasonal.
    for (const auto& c : cases) {
        list.Clear();
        const TSetup saved = setup;
        OnlyOneModelEach();
        c.configure(setup);
        TTimeSerie& root =
            c.periodLength < 0 ? MakeRootFrom(c.y) : MakeSeasonalRoot(c.y, c.periodLength);
        RunAll(root);
        const auto charts = SectionCharts(root, c.section);
        ASSERT_EQ(charts.size(), 1u) << c.what;
        // A chart with a calculation problem has no model values, so this is checked before any
        // value is read.
        ASSERT_FALSE(charts[0]->CalcProblem) << c.what;
        const TDataSerie& model = charts[0]->DataSeries[0];
        ExpectValues(model.Values, c.fitted, c.what);
        if (!c.levelTrend.empty()) {
            // The level is allowed 1e-10 absolute and the trend 1e-12, and both are checked only
            // for cases that list them.
            EXPECT_NEAR(model.Level, c.levelTrend[0], 1e-10) << c.what;
            EXPECT_NEAR(model.Trend, c.levelTrend[1], 1e-12) << c.what;
        }
        // An empty factors list makes this assert that non-seasonal models carry no seasonal
        // factors.
        ExpectValues(model.SeasonalFactors, c.factors, c.what);

        // Fit measures against the original copy; SSE over the points where both exist.
        double sse = 0;
        bool anyNull = false;
        // SSE is summed from the expected fit, not from the chart's values, so the statistic is
        // checked apart from them.
        for (size_t i = 0; i < c.y.size(); ++i) {
            if (std::isnan(c.fitted[i]))
                anyNull = true;
            else
                sse += (c.y[i] - c.fitted[i]) * (c.y[i] - c.fitted[i]);
        }
        const Value sseStat = model.Statistics.GetStatValue(StatisticCode::SSE);
        // A null in the expected fit, as in the null-start case, means the statistic itself must
        // be null.
        if (anyNull) {
            EXPECT_TRUE(sseStat.IsNull()) << c.what;
        } else {
            ASSERT_TRUE(sseStat.IsNumber()) << c.what;
            // The tolerance is relative: 1e-9 of the sum.
            EXPECT_NEAR(sseStat.AsNumber(), sse, 1e-9 * sse) << c.what;
        }
        setup = saved;
    }
}

// Default grids on a seasonal root: nine alphas from 0.1 to 0.9 for each one-parameter family, and
// five values per parameter for Holt (25) and Holt-Winters (125), so 9 + 9 + 9 + 25 + 125 = 177
// charts.
TEST_F(ExpSmoothing, DefaultGridsMakeEveryChartWithItsNameKeyAndPlace) {
    setup.SetDefaults();
    TTimeSerie& root = MakeSeasonalRoot(kQuarters20, 2);
    RunAll(root);
    EXPECT_EQ(SectionCharts(root, Section::ExpSmoothing).size(), 9u);
    EXPECT_EQ(SectionCharts(root, Section::Brown).size(), 9u);
    EXPECT_EQ(SectionCharts(root, Section::DoubleExpSmoothing).size(), 9u);
    EXPECT_EQ(SectionCharts(root, Section::Holt).size(), 25u);
    EXPECT_EQ(SectionCharts(root, Section::HoltWinters).size(), 125u);
    EXPECT_EQ(root.Children->Count(), 177);

    // Index is the place among the family's charts and order is the number in the chart's first
    // section slot. The one-parameter families count from 0, Holt and Holt-Winters from 1. With
    // alpha-major order over 0.1, 0.3, 0.5, 0.7 and 0.9, Holt's index 7 = 1·5 + 2 is (0.3, 0.5),
    // and Holt-Winters' 31 = 1·25 + 1·5 + 1 is (0.3, 0.3, 0.3).
    const struct {
        int section;
        size_t index;
        int order;
        TSerieKind kind;
        const char* name;
        const char* key;
        const char* formula;
    } cases[] = {
        {Section::ExpSmoothing, 0, 0, SerieKind::ExpSmoothing, "Exponential Smoothing(0.1)",
         "18-0.1_3", "alpha*Yt + (1-alpha)ExpSmoothValue_t-1"},
        {Section::ExpSmoothing, 2, 2, SerieKind::ExpSmoothing, "Exponential Smoothing(0.3)",
         "18-0.3_3", "alpha*Yt + (1-alpha)ExpSmoothValue_t-1"},
        {Section::Brown, 8, 8, SerieKind::Brown, "Brown's exponential Smoothing(0.9)", "65-0.9_3",
         "alpha*Yt + (1-alpha)ExpSmoothValue_t-1"},
        {Section::DoubleExpSmoothing, 6, 6, SerieKind::DoubleExpSmoothing,
         "Double Exponential Smoothing(0.7)", "36-0.7_3",
         "((2+(1-alpha)/alpha)*S1) - ((1+(1-alpha)/aplha)*S2)"},
        {Section::Holt, 0, 1, SerieKind::Holt, "Holt's double exponential smoothing(0.1,0.1)",
         "67-0.1-0.1_3", ""},
        {Section::Holt, 7, 8, SerieKind::Holt, "Holt's double exponential smoothing(0.3,0.5)",
         "67-0.3-0.5_3", ""},
        {Section::Holt, 24, 25, SerieKind::Holt, "Holt's double exponential smoothing(0.9,0.9)",
         "67-0.9-0.9_3", ""},
        {Section::HoltWinters, 0, 1, SerieKind::HoltWinters,
         "Holt-Winters triple exponential smoothing(0.1,0.1,0.1)", "69-0.1-0.1-0.1_3", ""},
        {Section::HoltWinters, 31, 32, SerieKind::HoltWinters,
         "Holt-Winters triple exponential smoothing(0.3,0.3,0.3)", "69-0.3-0.3-0.3_3", ""},
        {Section::HoltWinters, 124, 125, SerieKind::HoltWinters,
         "Holt-Winters triple exponential smoothing(0.9,0.9,0.9)", "69-0.9-0.9-0.9_3", ""},
    };
    for (const auto& c : cases) {
        const TTimeSerie& chart = *SectionCharts(root, c.section)[c.index];
        EXPECT_EQ(chart.SectionSlots[0].Order, c.order) << c.name;
        // Slots 1 and 2 are empty: each chart belongs to one section only.
        EXPECT_EQ(chart.SectionSlots[1].Code, 0) << c.name;
        EXPECT_EQ(chart.SectionSlots[2].Code, 0) << c.name;
        // The model comes first, then the original copy, which keeps every input value.
        ASSERT_EQ(chart.DataSeries.Count(), 2) << c.name;
        const TDataSerie& model = chart.DataSeries[0];
        EXPECT_EQ(model.Kind, c.kind);
        EXPECT_EQ(model.Name, c.name);
        EXPECT_EQ(model.Formula, c.formula) << c.name;
        EXPECT_EQ(chart.GetKey(), c.key);
        EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::OriginalCopy) << c.name;
        ExpectValues(chart.DataSeries[1].Values, kQuarters20, c.name);
        // Grid charts must share the root's x values and weights rather than hold copies of their
        // own.
        EXPECT_TRUE(chart.XValues.SharesWith(root.XValues)) << c.name;
        EXPECT_TRUE(chart.Weights.SharesWith(root.Weights)) << c.name;
        EXPECT_EQ(model.Values.Count(), 20) << c.name;
        EXPECT_FALSE(chart.CalcProblem) << c.name;
        EXPECT_FALSE(chart.Model) << c.name;
        EXPECT_TRUE(model.Statistics.GetStatValue(StatisticCode::R2).IsNumber()) << c.name;  // R²
        EXPECT_EQ(chart.ChartTitle, c.name) << "the model names the chart, not its original copy";
    }
    // The parameter kept is the one shown: 0.1 + 2·0.1 is 0.3, not 0.30000000000000004.
    EXPECT_EQ(SectionCharts(root, Section::ExpSmoothing)[2]->DataSeries[0].Alpha, 0.3);
    // Holt-Winters' 0.3 is reached by a step from 0.1, yet each parameter must equal the literal
    // 0.3 exactly, like the simple case above.
    const TDataSerie& hw = SectionCharts(root, Section::HoltWinters)[31]->DataSeries[0];
    EXPECT_EQ(hw.Alpha, 0.3);
    EXPECT_EQ(hw.Beta, 0.3);
    EXPECT_EQ(hw.Gamma, 0.3);
    // Period setting 2 gives four factors.
    EXPECT_EQ(hw.SeasonalFactors.Count(), 4);

    // Running a stage again replaces its charts.
    CalcSimpleExpSmoothing(root);
    CalcDoubleExpSmoothing(root);
    CalcSeasonalSmoothing(root);
    // The total stays at 177 after the rerun, so the old charts were removed, not added to.
    EXPECT_EQ(root.Children->Count(), 177);
    EXPECT_EQ(SectionCharts(root, Section::ExpSmoothing).size(), 9u);
    EXPECT_EQ(SectionCharts(root, Section::HoltWinters).size(), 125u);
}

// Once fitted and measured, every model's values are let go; read, they are
// made again to the bit as its one-model recursion gives them (the grids fit
// Holt's and Holt-Winters models side by side), its last value read alone.
TEST_F(ExpSmoothing, FittedValuesAreLetGoAndMadeAgainToTheBit) {
    // Defaults give every family its full grid on the quarterly data.
    setup.SetDefaults();
    setup.ExponentialSmoothing_FirstValueInitial = 0;  // S_1 = 0, the first value null
    // For Brown, 0 means starting at y1, which is why BrownSmoothing below gets y[0].
    setup.ExponentialSmoothingBrown_FirstValueInitial = 0;
    const int n = int(kQuarters20.size());
    TTimeSerie& root = MakeSeasonalRoot(kQuarters20, 2);
    // SeasonPeriod() turns setting 2 into 4, the period the Holt-Winters recursion is given.
    const int period = root.SeasonPeriod();
    ASSERT_EQ(period, 4);
    RunAll(root);
    ASSERT_EQ(root.Children->Count(), 177);
    const double* y = kQuarters20.data();
    // Each of the 177 models is refit alone with its stored parameters and compared with
    // EXPECT_EQ, with no tolerance.
    for (int i = 0; i < root.Children->Count(); ++i) {
        const TDataSerie& model = (*root.Children)[i].DataSeries[0];
        std::vector<double> expected(static_cast<size_t>(n));
        TFinalState state;
        std::vector<double> ring;
        const double a = model.Alpha, b = model.Beta, g = model.Gamma;
        switch (model.Kind) {
            case SerieKind::ExpSmoothing:
                // Start 0 matches FirstValueInitial 0; the first item is then set to NaN because
                // the chart shows it as null while the recursion carries 0 forward.
                ASSERT_TRUE(SimpleSmoothing(y, n, a, 0, expected.data()));
                expected[0] = NAN;
                break;
            case SerieKind::Brown:
                ASSERT_TRUE(BrownSmoothing(y, n, a, y[0], expected.data()));
                break;
            case SerieKind::DoubleExpSmoothing:
                ASSERT_TRUE(DoubleSmoothing(y, n, a, expected.data(), state));
                break;
            case SerieKind::Holt:
                ASSERT_TRUE(HoltSmoothing(y, n, a, b, expected.data(), state));
                break;
            // Any kind not matched above must be Holt-Winters, or the test stops.
            default:
                ASSERT_EQ(model.Kind, SerieKind::HoltWinters);
                ASSERT_TRUE(
                    HoltWintersSmoothing(y, n, period, a, b, g, expected.data(), state, ring));
        }
        const TVariable& values = model.Values;
        // Once fitted and measured, the values are held deferred.
        ASSERT_TRUE(values.IsDeferred()) << model.Name;
        EXPECT_EQ(values.Count(), n) << model.Name;
        // GetLast gives the last value without rebuilding the rest, so the values stay deferred.
        EXPECT_EQ(values.GetLast(), Value(expected.back())) << model.Name;
        EXPECT_TRUE(values.IsDeferred()) << model.Name;
        for (int t = 0; t < n; ++t) {
            if (std::isnan(expected[size_t(t)]))
                EXPECT_TRUE(values.IsNull(t)) << model.Name;
            else
                EXPECT_EQ(values.GetNumber(t), expected[size_t(t)]) << model.Name << " at " << t;
        }
        // Reading every item by index has rebuilt the values, so they are no longer deferred.
        EXPECT_FALSE(values.IsDeferred()) << model.Name;
    }
}

// The table shows the grid rules. The first value must lie in [0, 1), and the step must be above 0
// unless only one model is asked, which takes the first value alone whatever the step. Values rise
// by the step while below 1, so first 0 and step 0.45 give 0, 0.45 and 0.9, then stop before 1.35.
TEST_F(ExpSmoothing, GridSettings) {
    const struct {
        const char* what;
        double first, step;
        bool onlyOne;
        std::vector<double> alphas;
    } cases[] = {
        {"defaults", 0.1, 0.1, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}},
        {"only one model", 0.25, 0.1, true, {0.25}},
        {"first value 1", 1, 0.1, false, {}},
        {"first value 1, only one model", 1, 0.1, true, {}},
        {"negative step", 0.1, -0.1, false, {}},
        {"negative step, only one model", 0.1, -0.1, true, {0.1}},
        {"step 0", 0.1, 0, false, {}},
        {"step 0, only one model", 0.1, 0, true, {0.1}},
        {"negative first value", -0.1, 0.3, false, {}},
        {"first 0", 0, 0.45, false, {0, 0.45, 0.9}},
        {"step 0.3 from 0.05", 0.05, 0.3, false, {0.05, 0.35, 0.65, 0.95}},
    };
    for (const auto& c : cases) {
        list.Clear();
        setup.ExponentialSmoothing_FirstAlpha = c.first;
        setup.ExponentialSmoothing_AlphaStep = c.step;
        setup.ExponentialSmoothing_OnlyOneModel = c.onlyOne;
        TTimeSerie& root = MakeRootFrom({10, 20, 30});
        CalcSimpleExpSmoothing(root);
        const auto charts = SectionCharts(root, Section::ExpSmoothing);
        ASSERT_EQ(charts.size(), c.alphas.size()) << c.what;
        for (size_t k = 0; k < charts.size(); ++k) {
            // Exact comparison: 0.35, 0.65 and 0.95 must come out equal to their literals, not as
            // sums carrying rounding.
            EXPECT_EQ(charts[k]->DataSeries[0].Alpha, c.alphas[k]) << c.what;
            // Simple smoothing numbers its charts from 0.
            EXPECT_EQ(charts[k]->SectionSlots[0].Order, int(k)) << c.what;
        }
    }
}

// Steps of 1e-6 from 0 ask for about a million values per parameter and a trillion pairs; the
// stage must stop at kMaxSmoothingModels yet still make at least 900.
TEST_F(ExpSmoothing, AGridBeyondTheModelLimitIsCutDown) {
    setup.ExponentialSmoothingDoubleHolt_FirstAlpha = 0;
    setup.ExponentialSmoothingDoubleHolt_AlphaStep = 1e-6;
    setup.ExponentialSmoothingDoubleHolt_FirstBeta = 0;
    setup.ExponentialSmoothingDoubleHolt_BetaStep = 1e-6;
    TTimeSerie& root = MakeRootFrom({10, 20, 30});
    CalcDoubleExpSmoothing(root);
    const auto charts = SectionCharts(root, Section::Holt);
    EXPECT_LE(charts.size(), size_t(kMaxSmoothingModels));
    EXPECT_GE(charts.size(), size_t(900));
    // Orders stay contiguous from 1 through the cut, so the last one equals the count.
    EXPECT_EQ(charts.back()->SectionSlots[0].Order, int(charts.size()));
}

// Each case makes one chart that fails. It keeps its place with CalcProblem set, the text "Calc
// problem.", an empty model and the original copy.
TEST_F(ExpSmoothing, FailedModelsKeepTheirPlaceWithoutValues) {
    // 1e308 is close to the largest double, so alternating signs make differences such as big −
    // (−big) overflow to infinity.
    const double big = 1e308;
    const struct {
        const char* what;
        std::vector<double> y;
        int periodLength;
        std::function<void(TSetup&)> configure;
        int section;
    } cases[] = {
        {"first value null",
         {NAN, 20, 30},
         -1,
         [](TSetup& s) { s.ExponentialSmoothing_FirstAlpha = 0.5; },
         Section::ExpSmoothing},
        {"first value null, Brown",
         {NAN, 20, 30},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingBrown_FirstAlpha = 0.5; },
         Section::Brown},
        {"first value null, Holt",
         {NAN, 20, 30},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingDoubleHolt_FirstAlpha = 0.5; },
         Section::Holt},
        {"one value",
         {10},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingDouble_FirstAlpha = 0.5; },
         Section::DoubleExpSmoothing},
        {"double with alpha 0",
         {10, 20, 30},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingDouble_FirstAlpha = 0; },
         Section::DoubleExpSmoothing},
        {"double overflowing",
         {big, -big, big, -big},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingDouble_FirstAlpha = 0.1; },
         Section::DoubleExpSmoothing},
        {"Holt overflowing",
         {big, -big, big, -big},
         -1,
         [](TSetup& s) { s.ExponentialSmoothingDoubleHolt_FirstAlpha = 0.9; },
         Section::Holt},
        // Level 0.5·(−10) + 0.5·10 = 0 at t = 2: the index y/L is not a number.
        {"Holt-Winters level reaching 0",
         {10, -10, 30, 40, 50, 60, 70, 80},
         2,
         [](TSetup& s) {
             s.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0.5;
             s.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.5;
             s.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.5;
         },
         Section::HoltWinters},
        // Alpha 0 keeps the level at 10; the index of t = 2 is 0.5·(−10/10) + 0.5·1 = 0,
        // and one period (3) later it is the factor.
        {"Holt-Winters index 0",
         {10, -10, 30, 40, 50, 60, 70},
         1,
         [](TSetup& s) {
             s.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0;
             s.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0;
             s.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.5;
         },
         Section::HoltWinters},
        {"Holt-Winters without a valid period",
         {10, 20, 30, 40},
         200,
         [](TSetup& s) {
             s.ExponentialSmoothingTripleHoltWinters_FirstAlpha = 0.5;
             s.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.5;
             s.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.5;
         },
         Section::HoltWinters},
    };
    for (const auto& c : cases) {
        list.Clear();
        const TSetup saved = setup;
        OnlyOneModelEach();
        c.configure(setup);
        TTimeSerie& root =
            c.periodLength < 0 ? MakeRootFrom(c.y) : MakeSeasonalRoot(c.y, c.periodLength);
        RunAll(root);
        const auto charts = SectionCharts(root, c.section);
        ASSERT_EQ(charts.size(), 1u) << c.what;
        const TTimeSerie& chart = *charts[0];
        EXPECT_TRUE(chart.CalcProblem) << c.what;
        EXPECT_EQ(chart.ProblemText, "Calc problem.") << c.what;
        ASSERT_EQ(chart.DataSeries.Count(), 2) << c.what;
        // A failed model holds no values at all, rather than nulls.
        EXPECT_EQ(chart.DataSeries[0].Values.Count(), 0) << c.what;
        EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::OriginalCopy) << c.what;
        // Every statistic of both series must be either not a number or finite, so an overflow
        // cannot reach the fit measures.
        for (const auto& serie : chart.DataSeries)
            for (const TStatistic& s : serie->Statistics.Items())
                EXPECT_TRUE(!s.Value.IsNumber() || std::isfinite(s.Value.AsNumber())) << c.what;
        setup = saved;
    }
}

// Monthly values between 100 and 299: ten times the range beyond it is
// -1890 … 2289. Gamma 0.9 lets the indices chase the noise; with alpha 0.2 the
// fit reaches 527497, with alpha 0.1 it stays at 1550 at most.
TEST_F(ExpSmoothing, AFitLeavingTheDataFarBehindIsACalculationProblem) {
    // (17·t) mod 200 jumps about between 0 and 199, giving 48 values, four years of months, with
    // no steady season.
    std::vector<double> y;
    for (int t = 0; t < 48; ++t) y.push_back(100 + (17 * t) % 200);
    const struct {
        double alpha;
        bool diverged;
    } cases[] = {{0.2, true}, {0.1, false}};
    for (const auto& c : cases) {
        list.Clear();
        // setup is not restored here: both cases set the same three fields, and OnlyOneModelEach
        // gives the same result when repeated.
        OnlyOneModelEach();
        setup.ExponentialSmoothingTripleHoltWinters_FirstAlpha = c.alpha;
        setup.ExponentialSmoothingTripleHoltWinters_FirstBeta = 0.9;
        setup.ExponentialSmoothingTripleHoltWinters_FirstGama = 0.9;
        // Period setting 0, twelve seasons as in the months case.
        TTimeSerie& root = MakeSeasonalRoot(y, 0);
        RunAll(root);
        const auto charts = SectionCharts(root, Section::HoltWinters);
        ASSERT_EQ(charts.size(), 1u) << c.alpha;
        const TTimeSerie& chart = *charts[0];
        EXPECT_EQ(chart.CalcProblem, c.diverged) << c.alpha;
        // A diverged fit keeps no values, like the failed models above.
        EXPECT_EQ(chart.DataSeries[0].Values.Count(), c.diverged ? 0 : 48) << c.alpha;
        if (c.diverged) {
            // The problem text names the data's range, unlike the plain "Calc problem." of failed
            // recursions.
            EXPECT_NE(chart.ProblemText.find("range of the data"), std::string::npos);
        }
    }
}

// A plain root gets 9 + 9 + 9 + 25 = 52 charts and no Holt-Winters ones, since those need seasonal
// data.
TEST_F(ExpSmoothing, StagesNeedAnOriginalSerieAndHoltWintersSeasonalData) {
    setup.SetDefaults();
    TTimeSerie& plain = MakeRootFrom(kTrend20);
    RunAll(plain);
    EXPECT_EQ(plain.Children->Count(), 52);
    EXPECT_TRUE(SectionCharts(plain, Section::HoltWinters).empty());

    list.Clear();
    TTimeSerie& info = MakeRootFrom(kTrend20);
    // With the root's first series marked Info, the stages find no original serie and make
    // nothing.
    info.DataSeries[0].Kind = SerieKind::Info;
    RunAll(info);
    EXPECT_EQ(info.Children->Count(), 0);

    list.Clear();
    // An empty seasonal root makes no charts at all, not failed ones.
    TTimeSerie& empty = MakeSeasonalRoot({}, 2);
    RunAll(empty);
    EXPECT_EQ(empty.Children->Count(), 0);
}

}  // namespace
}  // namespace qv
