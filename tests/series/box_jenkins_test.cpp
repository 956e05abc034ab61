/*
 * Tests the fitting of AR, MA and ARMA models on a tree of time series built by the TTreeTest
 * fixture, together with the residual, ACF and PACF charts each fit adds. It also covers the
 * helpers that compute a single fitted value, format the process equation and look up a model's
 * serie. Most tests build a root from kAr48, run CalcAR, CalcMA, CalcARMA or CalcBoxJenkins with
 * the fixture's setup, fetch the new charts through SectionCharts and compare them with reference
 * numbers. Call order matters: ARMA(p,q) is only built once AR(p) and MA(q) charts exist. Each fit
 * also writes its coefficients back into setup, where a list of the right length is reused on the
 * next run.
 */
#include "series/box_jenkins.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/task_pool.h"
#include "series/model.h"
#include "series/reference_series.h"
#include "series/tree_fixture.h"
#include "stat/value_format.h"

namespace qv {
namespace {

// Fixture for every test below; it inherits the tree helpers (MakeRootFrom, SectionCharts, setup,
// messages) from TTreeTest.
class BoxJenkins : public TTreeTest {
  protected:
    // Sets LagMaxDepth to 10, which matches the ten lags in the expected ACF and PACF lists below.
    BoxJenkins() { setup.LagMaxDepth = 10; }
};

// Builds a TVariable from literals, with NAN marking a null item, so expected lists with gaps can
// be written inline.
TVariable List(std::initializer_list<double> values) {
    TVariable v;
    for (double x : values) v.Add(std::isnan(x) ? kNull : Value(x));
    return v;
}

// Inverse of List: nulls come back as NAN, which lets whole coefficient lists be compared as
// std::vector<double>.
std::vector<double> Numbers(const TVariable& v) {
    std::vector<double> out;
    for (int i = 0; i < v.Count(); ++i) out.push_back(v.IsNull(i) ? NAN : v.GetNumber(i));
    return out;
}

// Compares a variable item by item: NAN in expected demands a null, anything else must lie within
// tolerance; what labels each failure.
void ExpectValues(const TVariable& actual, const std::vector<double>& expected, double tolerance,
                  const std::string& what) {
    // ASSERT rather than EXPECT so a length mismatch stops the check before the loop could index
    // past the shorter list.
    ASSERT_EQ(actual.Count(), int(expected.size())) << what;
    for (int i = 0; i < actual.Count(); ++i) {
        if (std::isnan(expected[size_t(i)]))
            EXPECT_TRUE(actual.IsNull(i)) << what << " item " << i;
        else
            EXPECT_NEAR(actual.GetNumber(i), expected[size_t(i)], tolerance)
                << what << " item " << i;
    }
}

// Expected values from R (reference/smoothing_reference.R): ar.ols() without
// demeaning, with an intercept (checked there against lm()), the fitted values
// and criteria written out from the coefficients, cor() and acf2AR() for the
// residual correlograms.
const std::vector<std::vector<double>> kArCoefficients = {
    {37.022365109358695, 0.25998148929159015},
    {49.311926127817131, 0.3242587494614213, -0.31063516481526676},
    {38.106236381411364, 0.41824203266196491, -0.3673861436758159, 0.18716509015655447},
    {40.972554781707515, 0.43504764106691596, -0.40008241894025787, 0.21194901094668239,
     -0.066159499429090829},
    {43.245119270618524, 0.43425938440895351, -0.40650096817066128, 0.22449377139690796,
     -0.049706662456458162, -0.066403814957311624}};
// Each MA(q) list starts with the same value, 50.0567, the serie's mean, followed by q
// coefficients.
const std::vector<std::vector<double>> kMaCoefficients = {
    {50.056666666666665, 0.20582051894557463},
    {50.056666666666665, 0.30768654224322628, 0.5245677800098465},
    {50.056666666666665, 0.35047056194777143, 0.56543283762796359, 0.16293417299970889},
    {50.056666666666665, 0.37285645171150361, 0.63023600697625626, 0.2129234047045756,
     0.11849265509144691},
    {50.056666666666665, 0.39945079853524196, 0.71674985029209015, 0.34142256468182286,
     0.22967494728272628, 0.21407087444382172}};
// AR(2) fitted values for all 48 points; the first two are null because each fitted value needs
// the two earlier observations.
const std::vector<double> kAr2Fitted = {NAN,
                                        NAN,
                                        50.880456502312853,
                                        48.537180959810634,
                                        49.916918962155805,
                                        50.09591538077143,
                                        51.051034243012467,
                                        48.965612088383246,
                                        49.446362140717824,
                                        50.779284798800404,
                                        49.879887269506284,
                                        50.264229514233833,
                                        51.355591196889598,
                                        49.132998771996732,
                                        48.646694481498429,
                                        50.920487127072818,
                                        50.837594612830088,
                                        48.716422777298725,
                                        50.103926222892198,
                                        51.701213644913317,
                                        49.636417248740706,
                                        49.060981539627058,
                                        49.220878738661753,
                                        50.368483983550561,
                                        50.145425753910338,
                                        48.842232198409278,
                                        51.225945329722542,
                                        49.652115802624984,
                                        50.12406292709219,
                                        50.499712278722512,
                                        49.717075843799122,
                                        49.078995231157037,
                                        51.112453895666903,
                                        50.340579220869813,
                                        50.354611513055353,
                                        49.499630356684285,
                                        49.726830679103429,
                                        50.243383686236925,
                                        49.066814351692734,
                                        50.697102280098747,
                                        49.248999212162055,
                                        49.171996270858372,
                                        50.639800262635219,
                                        50.756913303671951,
                                        50.332950013467965,
                                        49.724405506687582,
                                        49.011881617515833,
                                        49.547510258386389};
// MA(3) fitted values; the first three are null, one per lag of the order.
const std::vector<double> kMa3Fitted = {NAN,
                                        NAN,
                                        NAN,
                                        49.957151920824508,
                                        47.80639116040205,
                                        49.322893972719378,
                                        51.391472178146714,
                                        50.836841937279623,
                                        48.16710763130844,
                                        49.477598260599343,
                                        51.095705663734172,
                                        50.568888608841746,
                                        51.945224567042224,
                                        51.559828873450158,
                                        47.643757445526674,
                                        48.237916233816613,
                                        51.945350364081918,
                                        50.571353352698523,
                                        48.308903997400257,
                                        51.462378333560181,
                                        52.654109632926378,
                                        49.125104655836502,
                                        47.296115723455941,
                                        48.642150150715672,
                                        50.541996651099929,
                                        49.300755670705172,
                                        49.524364933276701,
                                        51.347494935589793,
                                        50.256734231116887,
                                        50.686490379720752,
                                        50.706318080485723,
                                        48.813381415828843,
                                        49.557526181013856,
                                        51.969488537839247,
                                        51.580092824108632,
                                        50.228608260399341,
                                        48.983110588256189,
                                        49.553097305565366,
                                        49.317489887379878,
                                        49.318511797682078,
                                        50.036006075805318,
                                        48.247677448497619,
                                        49.048215724169211,
                                        51.737986029892625,
                                        52.150874624694467,
                                        50.724703071409238,
                                        48.652318425426778,
                                        47.741987484257969};
// ARMA(2,3) fitted values; nulls cover the first three points, the larger of the two orders.
const std::vector<double> kArma23Fitted = {NAN,
                                           NAN,
                                           NAN,
                                           47.853603373390364,
                                           48.88514891037201,
                                           49.609998566901375,
                                           51.438840453982479,
                                           49.472835602318227,
                                           48.225685491739831,
                                           49.834595667365519,
                                           49.575041649966245,
                                           49.954809341280075,
                                           53.091398527998564,
                                           51.918701034257474,
                                           49.118726519856232,
                                           50.823110699039624,
                                           52.469113169557424,
                                           49.68523796573966,
                                           49.74477865252009,
                                           53.474384862470131,
                                           53.008300580521471,
                                           51.095722727869138,
                                           49.603993240293008,
                                           49.942838847131007,
                                           49.806255761253638,
                                           47.150380144896268,
                                           49.397662856778396,
                                           49.052452556192975,
                                           49.1405532481769,
                                           50.482129306670032,
                                           50.207066456846817,
                                           48.310690831245225,
                                           50.449959704766933,
                                           51.36654945201937,
                                           52.128708086731272,
                                           51.545874000597877,
                                           51.116994413943253,
                                           51.531499116745287,
                                           49.445555504856635,
                                           50.420946750878898,
                                           48.961921966145297,
                                           46.853332324642182,
                                           47.892848049546878,
                                           49.456343831382,
                                           50.268145660310083,
                                           50.170849222192821,
                                           48.487895076784064,
                                           47.371732338448517};
// Residual autocorrelations of the AR(2) fit for lags 1 to 10.
const std::vector<double> kAr2ResidualR = {
    0.094999757718341155, -0.050450774847263742, 0.15298725823772732,  0.012803132889555884,
    -0.11340566390973679, -0.012913098788063543, 0.067333028792389879, -0.13242334686368978,
    -0.22821660268405269, -0.014885492329980312};
// Residual partial autocorrelations for lags 1 to 10; lag 1 equals the ACF at lag 1, as it must
// for any serie.
const std::vector<double> kAr2ResidualPacf = {
    0.094999757718341155,  -0.060017382931960628, 0.16585826561917336,  -0.02473628728672252,
    -0.095859172452506622, -0.016400817703707316, 0.061680881375487724, -0.12137894752460104,
    -0.20228696312905983,  -0.015190241862003549};

// Least-squares estimation for p = 1 to 5 against the reference lists, then the rejected cases.
TEST_F(BoxJenkins, EstimatedCoefficients) {
    TVariable values;
    for (double y : kAr48) values.Add(y);
    for (int p = 1; p <= 5; ++p) {
        // The returned list holds p + 1 numbers, intercept first, which is the layout of
        // kArCoefficients.
        const auto c = EstimateARCoefficients(values, p, messages);
        ASSERT_TRUE(c) << p;
        ExpectValues(*c, kArCoefficients[size_t(p - 1)], 1e-9, "AR(" + std::to_string(p) + ")");
    }
    // n must exceed 3p.
    const TVariable twelve = List({1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 8, 11});
    // With 12 values, p = 3 passes because 12 > 9, while p = 4 fails because 12 is not more than
    // 12.
    EXPECT_TRUE(EstimateARCoefficients(twelve, 3, messages));
    EXPECT_FALSE(EstimateARCoefficients(twelve, 4, messages));
    // Order 0 is rejected as well.
    EXPECT_FALSE(EstimateARCoefficients(twelve, 0, messages));
    // A constant serie leaves the system without a solution.
    EXPECT_FALSE(EstimateARCoefficients(List({2, 2, 2, 2, 2, 2, 2}), 1, messages));
}

// Runs AR(2) once and checks all four charts of its section, the model record, the stored settings
// and a second run.
TEST_F(BoxJenkins, ARModelWithItsResidualCharts) {
    TTimeSerie& root = MakeRootFrom(kAr48);
    CalcAR(root, 2, setup);
    const auto charts = SectionCharts(root, Section::Ar2);
    // One fit adds exactly four children to the root: the model chart, residuals, ACF and PACF.
    ASSERT_EQ(charts.size(), 4u);
    EXPECT_EQ(root.Children->Count(), 4);

    const TTimeSerie& chart = *charts[0];
    // Slot orders 10, 110, 120 and 130 sort the four charts, in the order the charts vector holds
    // them.
    EXPECT_EQ(chart.SectionSlots[0].Order, 10);
    EXPECT_FALSE(chart.CalcProblem);
    // The model chart reuses the root's X values rather than holding its own.
    EXPECT_TRUE(chart.XValues.SharesWith(root.XValues));
    ASSERT_EQ(chart.DataSeries.Count(), 2);
    const TDataSerie& serie = chart.DataSeries[0];
    EXPECT_EQ(serie.Kind, SerieKind::Ar);
    EXPECT_EQ(serie.ArOrder, 2);
    EXPECT_EQ(serie.Name, "AR(2)");
    EXPECT_EQ(chart.GetKey(), "74-2_3");
    // The second serie is a copy of the original, drawn with the fit.
    EXPECT_EQ(chart.DataSeries[1].Kind, SerieKind::OriginalCopy);
    ExpectValues(serie.Values, kAr2Fitted, 1e-9, "AR(2) fitted");

    ASSERT_TRUE(chart.Model);
    // The model ties together its owning chart, the root's observed serie and the fitted serie.
    const TModel& model = *chart.Model;
    EXPECT_TRUE(model.Calculated);
    EXPECT_EQ(model.Owner, &chart);
    EXPECT_EQ(model.Observed, &root.DataSeries[0]);
    EXPECT_EQ(model.Fitted, &serie);
    ExpectValues(model.ArCoefficients, kArCoefficients[1], 1e-9, "coefficients");
    EXPECT_EQ(model.MaCoefficients.Count(), 0);
    // Three parameters: the intercept plus two lag coefficients; 46 pairs are the 48 points minus
    // the two with no fitted value.
    EXPECT_EQ(model.ParamCount.AsNumber(), 3);
    EXPECT_EQ(model.PairCount, 46);
    EXPECT_NEAR(model.SSE.AsNumber(), 161.17266737458201, 1e-8);
    EXPECT_NEAR(model.AIC.AsNumber(), 64.14121188281014, 1e-8);
    EXPECT_NEAR(model.BIC.AsNumber(), 69.754814915533814, 1e-8);
    // The serie's statistics carry the same AIC as the model.
    EXPECT_NEAR(serie.Statistics.GetStatValue(StatisticCode::AIC).AsNumber(), 64.14121188281014,
                1e-8);
    // The forecast continues the serie with ARValue: both give the same numbers.
    for (int t = 0; t < 48; ++t) {
        // Exact equality, not tolerance: the fitted values must come from ARValue itself,
        // including the null at t = 0 and t = 1.
        const Value single = ARValue(root.DataSeries[0].Values, model.ArCoefficients, t);
        EXPECT_EQ(single.IsNull(), serie.Values.IsNull(t)) << t;
        if (single.IsNumber()) {
            EXPECT_EQ(single.AsNumber(), serie.Values.GetNumber(t)) << t;
        }
    }
    // The estimate is written into the settings for the next calculation.
    ExpectValues(setup.AR2_Coefficients, kArCoefficients[1], 1e-9, "settings");

    const TTimeSerie& residuals = *charts[1];
    EXPECT_EQ(residuals.SectionSlots[0].Order, 110);
    ASSERT_EQ(residuals.DataSeries.Count(), 2);
    EXPECT_EQ(residuals.DataSeries[0].Kind, SerieKind::Residuals);
    // The residual serie points back to the fitted serie it was made from.
    EXPECT_EQ(residuals.DataSeries[0].Source, &serie);
    EXPECT_EQ(residuals.DataSeries[0].Name, "AR(2) - residuals");
    EXPECT_EQ(residuals.DataSeries[1].Kind, SerieKind::Constant);
    EXPECT_EQ(residuals.ChartTitle, "AR(2) - residuals");
    EXPECT_EQ(residuals.GetKey(), "75 - 74-2_3 + 74_4");
    // Residual at index 1 is null because the fitted value there is null; at index 2 it is the
    // observed 48.93 minus the fitted 50.88.
    EXPECT_TRUE(residuals.DataSeries[0].Values.IsNull(1));
    EXPECT_NEAR(residuals.DataSeries[0].Values.GetNumber(2), 48.93 - kAr2Fitted[2], 1e-9);

    // Table that drives the same checks over the ACF chart (index 2) and the PACF chart (index 3).
    const struct {
        size_t index;
        int order;
        TSerieKind kind;
        const char* name;
        const std::vector<double>& values;
    } correlograms[] = {
        {2, 120, SerieKind::Acf, "AR(2) - ACF", kAr2ResidualR},
        {3, 130, SerieKind::Pacf, "AR(2) - PACF", kAr2ResidualPacf},
    };
    for (const auto& c : correlograms) {
        const TTimeSerie& t = *charts[c.index];
        EXPECT_EQ(t.SectionSlots[0].Order, c.order) << c.name;
        EXPECT_EQ(t.SectionSlots[2].Code, 0) << c.name;
        EXPECT_EQ(t.SectionSlots[1].Code, 0) << c.name;
        // Each correlogram chart holds four data series; the third is checked below as the
        // confidence limit.
        ASSERT_EQ(t.DataSeries.Count(), 4) << c.name;
        EXPECT_EQ(t.DataSeries[0].Kind, c.kind);
        EXPECT_EQ(t.DataSeries[0].Name, c.name);
        // rfind at position 0 is a prefix test: the title begins with the serie's name.
        EXPECT_EQ(t.ChartTitle.rfind(c.name, 0), 0u) << t.ChartTitle;
        ExpectValues(t.DataSeries[0].Values, c.values, 1e-10, c.name);
    }
    // Limits with N = 46 present residuals.
    EXPECT_DOUBLE_EQ(charts[3]->DataSeries[2].Values.GetNumber(0), 1.96 / std::sqrt(46.0));
    EXPECT_DOUBLE_EQ(charts[2]->DataSeries[2].Values.GetNumber(0), 1.96 / std::sqrt(46.0));

    // Running the model again replaces its section; the estimate, now in the
    // settings, is taken as the user's list and stays.
    CalcAR(root, 2, setup);
    EXPECT_EQ(SectionCharts(root, Section::Ar2).size(), 4u);
    EXPECT_EQ(root.Children->Count(), 4);
    ExpectValues(SectionCharts(root, Section::Ar2)[0]->DataSeries[0].Values, kAr2Fitted, 1e-9,
                 "again");
}

// Tries orders 0 to 6 on 12 values; only orders with 12 > 3p, that is 1 to 3, yield charts.
TEST_F(BoxJenkins, ARNeedsMoreThanThreeValuesPerOrder) {
    TTimeSerie& root = MakeRootFrom({1, 3, 2, 5, 4, 6, 5, 8, 7, 9, 8, 11});
    for (int p = 0; p <= 6; ++p) CalcAR(root, p, setup);
    // Section codes 46 to 48 are AR(1) to AR(3) under the 45 + p layout used in TheWholeStage.
    for (int section = 46; section <= 48; ++section)
        EXPECT_FALSE(SectionCharts(root, section).empty()) << section;
    EXPECT_TRUE(SectionCharts(root, Section::Ar4).empty());
    EXPECT_TRUE(SectionCharts(root, Section::Ar5).empty());
    // A failed estimate writes nothing into the settings list.
    EXPECT_EQ(setup.AR4_Coefficients.Count(), 0);
}

// Checks when a user-entered coefficient list is used and when it is replaced by an estimate.
TEST_F(BoxJenkins, UserCoefficients) {
    const struct {
        const char* what;
        std::function<void(TTimeSerie&)> run;
        // Pointer to the TSetup member under test, so one loop can set and later read whichever
        // list a case targets.
        TVariable TSetup::*list;
        TVariable user;
        int section;
        std::vector<double> expectedList;  // the list afterwards
        std::vector<double> fittedHead;    // the first fitted values
    } cases[] = {
        {"AR(1) from the user's list",
         [&](TTimeSerie& r) { CalcAR(r, 1, setup); },
         &TSetup::AR1_Coefficients,
         List({10, 0.8}),
         Section::Ar1,
         {10, 0.8},
         {NAN, 10 + 0.8 * 50.87, 10 + 0.8 * 53.57}},
        {"AR(1) list of the wrong length",
         [&](TTimeSerie& r) { CalcAR(r, 1, setup); },
         &TSetup::AR1_Coefficients,
         List({10, 0.8, 0.1}),
         Section::Ar1,
         kArCoefficients[0],
         {NAN, kArCoefficients[0][0] + kArCoefficients[0][1] * 50.87}},
        // The mean, not d_0, starts every MA value.
        {"MA(1) from the user's list",
         [&](TTimeSerie& r) { CalcMA(r, 1, setup); },
         &TSetup::MA1_Coefficients,
         List({7, 0.5}),
         Section::Ma1,
         {7, 0.5},
         {NAN, 50.056666666666665 + 0.5 * 0, 50.056666666666665 + 0.5 * (53.57 - 50.87)}},
        {"MA(1) list of the wrong length",
         [&](TTimeSerie& r) { CalcMA(r, 1, setup); },
         &TSetup::MA1_Coefficients,
         List({7}),
         Section::Ma1,
         kMaCoefficients[0],
         {NAN}},
    };
    for (const auto& c : cases) {
        list.Clear();
        // Starts each case from empty coefficient lists, so an earlier case's estimate is not
        // picked up as a user list.
        setup.ClearCoefficients();
        setup.*c.list = c.user;
        TTimeSerie& root = MakeRootFrom(kAr48);
        c.run(root);
        ExpectValues(setup.*c.list, c.expectedList, 1e-9, c.what);
        const auto charts = SectionCharts(root, c.section);
        ASSERT_FALSE(charts.empty()) << c.what;
        const TVariable& fitted = charts[0]->DataSeries[0].Values;
        TVariable head;
        // Copies only as many fitted items as the case lists, keeping nulls, so ExpectValues can
        // compare a prefix.
        for (size_t i = 0; i < c.fittedHead.size(); ++i) head.Add(fitted.GetValue(int(i)));
        ExpectValues(head, c.fittedHead, 1e-9, c.what);
    }
}

// Runs MA(1) to MA(5) on one root; each order gets its own four-chart section.
TEST_F(BoxJenkins, MAModels) {
    TTimeSerie& root = MakeRootFrom(kAr48);
    for (int q = 1; q <= 5; ++q) CalcMA(root, q, setup);
    for (int q = 1; q <= 5; ++q) {
        const auto charts = SectionCharts(root, MaSectionCode(q));
        ASSERT_EQ(charts.size(), 4u) << q;
        const TDataSerie& serie = charts[0]->DataSeries[0];
        EXPECT_EQ(serie.Kind, SerieKind::Ma);
        EXPECT_EQ(serie.MaOrder, q);
        EXPECT_EQ(serie.Name, "MA(" + std::to_string(q) + ")");
        ExpectValues(charts[0]->Model->MaCoefficients, kMaCoefficients[size_t(q - 1)], 1e-9,
                     serie.Name);
        // q + 1 parameters: the mean plus q coefficients.
        EXPECT_EQ(charts[0]->Model->ParamCount.AsNumber(), q + 1);
        EXPECT_EQ(charts[1]->DataSeries[0].Name, serie.Name + " - residuals");
    }
    ExpectValues(SectionCharts(root, Section::Ma3)[0]->DataSeries[0].Values, kMa3Fitted, 1e-9,
                 "MA(3) fitted");
    // The MA(3) estimate is written back into the settings, as for AR.
    ExpectValues(setup.MA3_Coefficients, kMaCoefficients[2], 1e-9, "MA(3) settings");

    // A constant serie: every shock is 0, so the values are the mean from q on.
    list.Clear();
    // The user list {1, 0.5, 0.25} has the right length for MA(2), so it is kept, yet the result
    // does not depend on it.
    setup.ClearCoefficients();
    setup.MA2_Coefficients = List({1, 0.5, 0.25});
    TTimeSerie& constant = MakeRootFrom({4, 4, 4, 4, 4, 4, 4, 4});
    CalcMA(constant, 2, setup);
    // Zero tolerance: with all shocks 0, the values from t = 2 on must equal the mean 4 exactly.
    ExpectValues(SectionCharts(constant, Section::Ma2)[0]->DataSeries[0].Values,
                 {NAN, NAN, 4, 4, 4, 4, 4, 4}, 0, "constant");
}

// Builds ARMA(2,3) and checks that it reuses the AR(2) and MA(3) estimates and handles each of its
// two lists on its own.
TEST_F(BoxJenkins, ARMAModel) {
    TTimeSerie& root = MakeRootFrom(kAr48);
    CalcARMA(root, 2, 3, setup);
    // Without the AR(2) and MA(3) charts, CalcARMA adds nothing.
    EXPECT_EQ(root.Children->Count(), 0) << "AR(2) and MA(3) are needed";

    CalcAR(root, 2, setup);
    CalcMA(root, 3, setup);
    CalcARMA(root, 2, 3, setup);
    auto charts = SectionCharts(root, ArmaSectionCode(2, 3));
    ASSERT_EQ(charts.size(), 4u);
    const TDataSerie& serie = charts[0]->DataSeries[0];
    EXPECT_EQ(serie.Kind, SerieKind::Arma);
    EXPECT_EQ(serie.ArOrder, 2);
    EXPECT_EQ(serie.MaOrder, 3);
    EXPECT_EQ(serie.Name, "ARMA(2,3)");
    EXPECT_EQ(charts[0]->GetKey(), "78-2_3_3");
    ExpectValues(serie.Values, kArma23Fitted, 1e-9, "ARMA(2,3) fitted");
    const TModel& model = *charts[0]->Model;
    // Seven parameters: the three AR numbers plus the four MA numbers.
    EXPECT_EQ(model.ParamCount.AsNumber(), 7);
    ExpectValues(model.ArCoefficients, kArCoefficients[1], 1e-9, "AR part");
    ExpectValues(model.MaCoefficients, kMaCoefficients[2], 1e-9, "MA part");
    ExpectValues(setup.ARMA2_3_AR_Coefficients, kArCoefficients[1], 1e-9, "AR list");
    ExpectValues(setup.ARMA2_3_MA_Coefficients, kMaCoefficients[2], 1e-9, "MA list");
    EXPECT_EQ(charts[1]->DataSeries[0].Name, "ARMA(2,3) - residuals");

    // Each list on its own: the user's AR list of the right length is kept
    // while the MA list of the wrong length is replaced.
    setup.ARMA2_3_AR_Coefficients = List({1, 0.5, 0.25});
    // Two numbers cannot serve MA(3), which needs four, so the estimate replaces this list while
    // the AR list is kept.
    setup.ARMA2_3_MA_Coefficients = List({0, 1});
    CalcARMA(root, 2, 3, setup);
    charts = SectionCharts(root, ArmaSectionCode(2, 3));
    ASSERT_EQ(charts.size(), 4u) << "the old charts are replaced";
    EXPECT_EQ(Numbers(setup.ARMA2_3_AR_Coefficients), (std::vector<double>{1, 0.5, 0.25}));
    ExpectValues(setup.ARMA2_3_MA_Coefficients, kMaCoefficients[2], 1e-9, "MA list replaced");
    // The MA terms use the residuals of the AR(2) model, taken from its section's model record.
    const TVariable& e = SectionCharts(root, Section::Ar2)[0]->Model->Residuals;
    const std::vector<double>& d = kMaCoefficients[2];
    // t = 3 uses AR lags y_2 and y_1 and the shock e_2; e_1 and e_0 are null and count as 0, so
    // d_2 and d_3 drop out.
    const double t3 =
        1 + 0.5 * kAr48[2] + 0.25 * kAr48[1] + d[1] * e.GetNumber(2);  // e_1, e_0 null
    EXPECT_TRUE(charts[0]->DataSeries[0].Values.IsNull(2));
    EXPECT_NEAR(charts[0]->DataSeries[0].Values.GetNumber(3), t3, 1e-9);
    EXPECT_EQ(charts[0]->SectionSlots[0].Order, 10);
}

// CalcBoxJenkins does nothing while Section_BoxJenkins is false, and otherwise fits every model
// the stage covers.
TEST_F(BoxJenkins, TheWholeStage) {
    TTimeSerie& root = MakeRootFrom(kAr48);
    setup.Section_BoxJenkins = false;
    CalcBoxJenkins(root, setup);
    EXPECT_EQ(root.Children->Count(), 0);

    setup.Section_BoxJenkins = true;
    CalcBoxJenkins(root, setup);
    std::vector<int> sections;
    // AR(1) to AR(5) take codes 46 to 50.
    for (int p = 1; p <= 5; ++p) sections.push_back(45 + p);
    // MA(1) to MA(5) take codes 51 to 55.
    for (int q = 1; q <= 5; ++q) sections.push_back(50 + q);
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q) sections.push_back(50 + 5 * p + q);
    int charts = 0;
    for (int code : sections) {
        const auto section = SectionCharts(root, code);
        // At least three charts per section: the model, residuals and ACF are checked by position.
        ASSERT_GE(section.size(), 3u) << code;
        EXPECT_EQ(section[0]->SectionSlots[0].Order, 10) << code;
        EXPECT_TRUE(section[0]->Model && section[0]->Model->Calculated) << code;
        EXPECT_EQ(section[1]->DataSeries[0].Kind, SerieKind::Residuals) << code;
        EXPECT_EQ(section[2]->DataSeries[0].Kind, SerieKind::Acf) << code;
        charts += int(section.size());
    }
    // Every child of the root belongs to one of the 19 sections, so the stage adds no other
    // charts.
    EXPECT_EQ(root.Children->Count(), charts);
    EXPECT_EQ(sections.size(), 19u);
}

// A run on four threads must give the same chart lines and coefficient lists as a run on one
// thread, with no messages.
TEST_F(BoxJenkins, ManyThreadsMakeTheChartsOfOneThread) {
    // An AR(1) process long enough for the models to be built at the same time.
    std::vector<double> y;
    unsigned seed = 3;
    double level = 0;
    for (int i = 0; i < 6000; ++i) {
        // A fixed-seed linear congruential step, so both runs see the same 6000 values; level
        // follows AR(1) with coefficient 0.6 plus noise in [-0.5, 0.5].
        seed = seed * 1103515245u + 12345u;
        level = 0.6 * level + double(seed >> 16 & 0x7fff) / 0x7fff - 0.5;
        y.push_back(50 + level);
    }
    // Snapshot of the settings, restored before each run so the second run does not reuse the
    // first run's estimates as user lists.
    const TSetup fresh = setup;
    const auto run = [&](int threads, std::vector<TVariable>& lists) {
        SetTaskThreadCount(threads);
        setup = fresh;
        TTimeSerie& root = MakeRootFrom(y);
        CalcBoxJenkins(root, setup);
        // The thread count is set back to 0 before the results are read.
        SetTaskThreadCount(0);
        // Collects every coefficient list named by CoefficientLists, in that order, so the two
        // runs can be compared index by index.
        for (const TCoefficientListInfo& info : CoefficientLists())
            lists.push_back(setup.*info.member);
        return ChartLines(root);
    };
    std::vector<TVariable> serialLists, parallelLists;
    const auto serial = run(1, serialLists);
    const auto parallel = run(4, parallelLists);
    // 19 models with four charts each give 76 lines.
    EXPECT_EQ(serial.size(), 19u * 4) << "each model: its chart, residuals, ACF and PACF";
    EXPECT_EQ(serial, parallel);
    ASSERT_EQ(serialLists.size(), parallelLists.size());
    for (size_t i = 0; i < serialLists.size(); ++i)
        EXPECT_EQ(Numbers(serialLists[i]), Numbers(parallelLists[i])) << CoefficientLists()[i].key;
    EXPECT_TRUE(messages.Entries().empty());
}

// A coefficient of 1e308 times a value near 50 overflows, and the chart must report it instead of
// holding values.
TEST_F(BoxJenkins, AModelThatOverflowsIsAProblem) {
    setup.AR1_Coefficients = List({0, 1e308});
    TTimeSerie& root = MakeRootFrom(kAr48);
    CalcAR(root, 1, setup);
    const auto charts = SectionCharts(root, Section::Ar1);
    // Only the model chart is made; no residual, ACF or PACF charts follow a failed fit.
    ASSERT_EQ(charts.size(), 1u) << "no residual charts";
    EXPECT_TRUE(charts[0]->CalcProblem);
    EXPECT_EQ(charts[0]->ProblemText, "Calc problem.");
    EXPECT_EQ(charts[0]->DataSeries[0].Values.Count(), 0);
    EXPECT_FALSE(charts[0]->Model->Calculated);
    // ARMA(1, q) finds no usable AR(1) serie.
    CalcMA(root, 1, setup);
    // The failed AR(1) serie cannot feed ARMA(1,1), so that section stays empty.
    CalcARMA(root, 1, 1, setup);
    EXPECT_TRUE(SectionCharts(root, Section::Arma11).empty());
}

// Direct checks of ARValue and MAValue on a short list with a null at index 1, using the list {1,
// 0.5, 0.25}.
TEST_F(BoxJenkins, FittedValueHelpers) {
    const TVariable values = List({2, NAN, 4, 5});
    const TVariable c = List({1, 0.5, 0.25});
    const struct {
        Value actual;
        double expected;  // NAN: null
    } cases[] = {
        {ARValue(values, c, 0), NAN},
        {ARValue(values, c, 1), NAN},
        {ARValue(values, c, 2), 1 + 0.5 * 0 + 0.25 * 2},  // a null value counts as 0
        {ARValue(values, c, 3), 1 + 0.5 * 4 + 0.25 * 0},
        {ARValue(values, c, 4), 1 + 0.5 * 5 + 0.25 * 4},  // one step beyond: the forecast
        {ARValue(values, c, 5), NAN},
        {ARValue(values, List({1}), 3), NAN},
        {MAValue(values, c, 1, 10), NAN},
        {MAValue(values, c, 3, 10), 10 + 0.5 * 4},
        {MAValue(values, List({1}), 3, 10), NAN},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (std::isnan(cases[i].expected))
            EXPECT_TRUE(cases[i].actual.IsNull()) << i;
        else
            EXPECT_DOUBLE_EQ(cases[i].actual.AsNumber(), cases[i].expected) << i;
    }
}

// The equation lists the constant, then lag terms; a negative coefficient is printed with " - "
// and its absolute value.
TEST_F(BoxJenkins, ProcessEquation) {
    const struct {
        TSerieKind kind;
        TVariable ar, ma;
        const char* expected;
    } cases[] = {
        {SerieKind::Ar, List({-1.5, 0.25}), {}, "Yt = -1.5000 + 0.2500Yt-1 + E"},
        {SerieKind::Ar, List({1.2, 0.5, -0.1}), {}, "Yt = 1.2000 + 0.5000Yt-1 - 0.1000Yt-2 + E"},
        {SerieKind::Ma, {}, List({50, 0.3, -0.2}), "Yt = 50.0000 + 0.3000Ut-1 - 0.2000Ut-2 + E"},
        {SerieKind::Arma, List({2, -0.5}), List({0, 0.4, -0.3}),
         "Yt = 2.0000 - 0.5000Yt-1 + 0.4000Ut-1 - 0.3000Ut-2 + E"},
        {SerieKind::Ar, {}, List({1, 2}), ""},
        {SerieKind::Ma, List({1, 2}), {}, ""},
        {SerieKind::Arma, {}, {}, "Yt =  + E"},
    };
    for (const auto& c : cases) {
        TTimeSerie& root = MakeRootFrom({1, 2, 3});
        TTimeSerie& child = root.AddChild();
        // Each case gets a fresh child and fitted serie, since ProcessEquation picks the form from
        // the fitted serie's kind.
        TDataSerie& fitted = child.DataSeries.Add();
        fitted.Kind = c.kind;
        TModel model;
        model.Fitted = &fitted;
        model.ArCoefficients = c.ar;
        model.MaCoefficients = c.ma;
        EXPECT_EQ(ProcessEquation(model, TValueFormat{4, "<null>"}), c.expected);
    }
    // A model whose Fitted is not set still formats the AR form; with 2 decimals 0.125 prints as
    // 0.13.
    TModel model;
    model.ArCoefficients = List({3, 0.125});
    EXPECT_EQ(ProcessEquation(model, TValueFormat{2, "<null>"}), "Yt = 3.00 + 0.13Yt-1 + E");
}

// FindModelSerie matches a kind and one number, the order, degree or length that the serie's kind
// uses, and returns the serie with its chart.
TEST_F(BoxJenkins, FindModelSerie) {
    TTimeSerie& root = MakeRootFrom({1, 2, 3});
    // Each child gets an original copy first, so the match must skip it and find the second serie.
    const auto add = [&](int kind, std::function<void(TDataSerie&)> set) {
        TTimeSerie& child = root.AddChild();
        child.DataSeries.Add().Kind = SerieKind::OriginalCopy;
        TDataSerie& s = child.DataSeries.Add();
        s.Kind = TSerieKind(kind);
        set(s);
        return &s;
    };
    TDataSerie* ar1 = add(74, [](TDataSerie& s) { s.ArOrder = 1; });
    TDataSerie* ar2 = add(74, [](TDataSerie& s) { s.ArOrder = 2; });
    TDataSerie* ma2 = add(76, [](TDataSerie& s) { s.MaOrder = 2; });
    TDataSerie* poly = add(38, [](TDataSerie& s) { s.Degree = 3; });
    TDataSerie* cma = add(57, [](TDataSerie& s) { s.Length = 12; });
    TDataSerie* sma = add(19, [](TDataSerie& s) { s.Length = 3; });
    // This serie sets only Alpha, and the lookup below by 2 must not find it.
    add(18, [](TDataSerie& s) { s.Alpha = 2; });
    EXPECT_EQ(FindModelSerie(root, 74, 2)->Serie, ar2);
    EXPECT_EQ(FindModelSerie(root, 74, 2)->Child, ar2->GetTimeSerie());
    EXPECT_EQ(FindModelSerie(root, 74, 1)->Serie, ar1);
    EXPECT_EQ(FindModelSerie(root, 76, 2)->Serie, ma2);
    EXPECT_EQ(FindModelSerie(root, 38, 3)->Serie, poly);
    EXPECT_EQ(FindModelSerie(root, 57, 12)->Serie, cma);
    EXPECT_EQ(FindModelSerie(root, 19, 3)->Serie, sma);
    // A kind that exists with another order, degree or length gives no result.
    EXPECT_FALSE(FindModelSerie(root, 19, 5));
    EXPECT_FALSE(FindModelSerie(root, 76, 1));
    EXPECT_FALSE(FindModelSerie(root, 18, 2));
}

}  // namespace
}  // namespace qv
