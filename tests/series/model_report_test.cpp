/*
 * Pins the text that ModelReport builds from a TModel for three sources: a hand-set Gompertz
 * curve, the straight line and parabola from CalcRegressions, and the AR, MA and ARMA models
 * computed on kAr48. Each report line ends in \r, and an empty line is written as \n\r. Label
 * columns are 35 characters wide and table columns 15, so longer texts are cut. Statistics that
 * are null are left out of the report, while CriteriaRows shows them as <null>. A null model, a
 * model without a fitted serie, or a fitted serie of another kind gives an empty string.
 */
#include "series/model_report.h"

#include "series/box_jenkins.h"
#include "series/model.h"
#include "series/model_reference.h"
#include "series/reference_series.h"
#include "series/regressions.h"
#include "series/stage_child.h"
#include "series/stage_fixture.h"
#include "stat/regression.h"

namespace qv {
namespace {

using ModelReport = TStageTest;

// A Gompertz curve chart whose statistics were set by hand: nulls are left
// out, there is no SEE line, and too long texts are cut to their column.
TEST_F(ModelReport, RegressionReportLayout) {
    TTimeSerie& root = Root({1, 2, 3, 4, 5, 6});
    // The fitted serie has no values of its own, so the 6 observations in the report come from the
    // six root values.
    TTimeSerie& child = AddAxisChild(root, Section::Regression, 40);
    TDataSerie& fitted = AddKindSerie(child, SerieKind::Gompertz);
    auto curve = std::make_unique<TGompertzRegression>();
    curve->SetK(123456789012.5);
    curve->SetA(0.5);
    curve->SetB(0.9);
    // The coefficients are set by hand and marked calculated, so the equation and table show
    // exactly these K, A and B and no fit is run.
    curve->SetCalculated(true);
    fitted.Regression = std::move(curve);
    TModel model;
    model.Observed = root.OriginalSerie();
    model.Fitted = &fitted;
    TStatistics& st = fitted.Statistics;
    // Codes are added in an order unlike the report's, so the report places each line by its own
    // layout; the three kNull entries drop out of it.
    const std::vector<std::pair<TStatisticCode, Value>> items = {
        {30, 1.5}, {24, -0.5},  {25, kNull}, {26, 2.0},   {27, 1.0},  {28, kNull}, {29, 0.1234567},
        {31, 0.9}, {33, kNull}, {49, 10.5},  {51, 12.25}, {50, 11.0}, {48, 1.75}};
    for (const auto& [code, value] : items) st.Add(code, value);

    // K shows as 123456789012.5000 in the equation but as 123456789012.50 in the table, where the
    // 15-character column cuts it. The AICc label is likewise cut to 35 characters, and 0.1234567
    // is rounded to 0.1235.
    const std::string expected =
        "Regression model\r"
        "================\r"
        "\n\r"
        "Type: Gompertz curve\r"
        "\n\r"
        "The regression equation is\r"
        " y = K * ( A^( (B^x) ) )\r"
        " y = 123456789012.5000 * (0.5000^((0.9000^x)))\r"
        "\n\r"
        "Predictor      Coef           \r"
        "------------------------------\r"
        "K              123456789012.50\r"
        "A              0.5000         \r"
        "B              0.9000         \r"
        "\n\r"
        "Number of observations: 6\r"
        "\n\r"
        "SSE (Sum of squared errors)        : 1.5000\r"
        "MAPE (Mean absolute percent error) : 0.1235\r"
        "RMSE (Root mean squared error)     : 2.0000\r"
        "ME (Mean error)                    : -0.5000\r"
        "MAE (Mean absolute error)          : 1.0000\r"
        "\n\r"
        "R2(R-Squared)                      : 0.9000\r"
        "AIC (Akaike's information criteria): 10.5000\r"
        "AICc (Akaike's information criteria: 12.2500\r"
        "BIC (Bayesian information criteria): 11.0000\r"
        "\n\r"
        "Durbin-Watson                      : 1.7500\r";
    EXPECT_EQ(qv::ModelReport(&model, TValueFormat{}), expected);

    // Rows of the statistics trees: every code of the list, the null ones as the null text.
    const std::vector<TCriteriaRow> rows = CriteriaRows(st, TValueFormat{});
    // Name and value are joined so the whole list, nulls included as <null>, is compared in one
    // assertion. Durbin-Watson is not among these rows and gets its own row from DurbinWatsonRow.
    std::vector<std::string> texts;
    for (const TCriteriaRow& row : rows) texts.push_back(row.Name + "=" + row.Value);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "R2(R-Squared)=0.9000", "Theil inequality coeff.=<null>",
                  "AIC (Akaike's information criteria)=10.5000",
                  "AICc (Akaike's information criteria-corrected)=12.2500",
                  "BIC (Bayesian information criteria)=11.0000", "ME (Mean error)=-0.5000",
                  "SSE (Sum of squared errors)=1.5000", "MSE (Mean squared error)=<null>",
                  "RMSE (Root mean squared error)=2.0000", "MAE (Mean absolute error)=1.0000",
                  "MPE (Mean percent error)=<null>", "MAPE (Mean absolute percent error)=0.1235"}));
    const TCriteriaRow dw = DurbinWatsonRow(st, TValueFormat{});
    EXPECT_EQ(dw.Name + "=" + dw.Value, "Durbin-Watson=1.7500");
}

// The straight line of the regression stage (its numbers agree with R's
// lm(), see model_reference.h): the SEE line is followed by an empty line.
TEST_F(ModelReport, RegressionReportOfTheStage) {
    // kY12 has 12 values, so the line's two coefficients leave 12 − 2 = 10 degrees of freedom for
    // the t inference, and the parabola's three leave 9.
    TTimeSerie& root = Root(reference::kY12);
    // CalcRegressions adds the regression children: the child of order 1 holds the straight line
    // and order 2 the parabola.
    CalcRegressions(root);
    const std::string expected =
        "Regression model\r"
        "================\r"
        "\n\r"
        "Type: Polynomial (1st)\r"
        "\n\r"
        "The regression equation is\r"
        " y = Ax + B\r"
        " y = 1.3031x + 19.0712\r"
        "\n\r"
        "Predictor      Coef           \r"
        "------------------------------\r"
        "A              1.3031         \r"
        "B              19.0712        \r"
        "\n\r"
        "Coefficient inference (Student's t, 10 degrees of freedom)\r"
        "Predictor      Coef           SE Coef        T              P              \r"
        "---------------------------------------------------------------------------\r"
        "A              1.3031         0.0719         18.1303        0.0000         \r"
        "B              19.0712        0.5290         36.0516        0.0000         \r"
        "\n\r"
        "Number of observations: 12\r"
        "\n\r"
        "SSE (Sum of squared errors)        : 7.3878\r"
        "MSE (Mean squared error)           : 0.6156\r"
        "MAPE (Mean absolute percent error) : 0.0261\r"
        "RMSE (Root mean squared error)     : 0.7846\r"
        "ME (Mean error)                    : 0.0000\r"
        "MAE (Mean absolute error)          : 0.7132\r"
        "MPE (Mean percent error)           : -0.0009\r"
        "\n\r"
        "SEE (Standard error of estimation) : 0.8595\r"
        "\n\r"
        "R2(R-Squared)                      : 0.9705\r"
        "Theil inequality coeff.            : 0.0141\r"
        "AIC (Akaike's information criteria): -1.8210\r"
        "AICc (Akaike's information criteria: -0.4877\r"
        "BIC (Bayesian information criteria): -0.8512\r"
        "\n\r"
        "Durbin-Watson                      : 2.8405\r"
        "Ljung-Box Q (residuals)            : 6.2899\r"
        "Ljung-Box degrees of freedom       : 2\r"
        "Ljung-Box p-value                  : 0.0431\r";
    EXPECT_EQ(qv::ModelReport(Child(root, Section::Regression, 1)->Model.get(), TValueFormat{}),
              expected);
    // The parabola has no SEE: no line and no extra empty line.
    const std::string parabola =
        qv::ModelReport(Child(root, Section::Regression, 2)->Model.get(), TValueFormat{});
    EXPECT_EQ(parabola.find("SEE"), std::string::npos);
    // The MPE line is followed directly by the empty line and the R2 line, which shows that
    // neither a SEE line nor a second empty line sits between them.
    EXPECT_NE(parabola.find("MPE (Mean percent error)           : -0.0008\r\n\r"
                            "R2(R-Squared)                      : 0.9707\r"),
              std::string::npos);
    // Its inference rows as R's summary(lm(y ~ x + I(x^2))), 9 degrees of freedom.
    EXPECT_NE(parabola.find("Coefficient inference (Student's t, 9 degrees of freedom)\r"),
              std::string::npos);
    // Inference rows are matched as substrings without their trailing padding, so only the four
    // leading columns are pinned.
    EXPECT_NE(parabola.find("A              -0.0062        0.0247         -0.2496        0.8085"),
              std::string::npos);
    EXPECT_NE(parabola.find("C              18.8841        0.9332         20.2366        0.0000"),
              std::string::npos);
}

// The Box-Jenkins reports of the AR(2), MA(2) and ARMA(2,2) models of kAr48
// (coefficients as in R's ar.ols(), see box_jenkins_test.cpp). The AR(2)
// inference and Ljung-Box lines are R's summary(lm(x[3:n] ~ x[2:(n-1)] +
// x[1:(n-2)])) and Box.test(residuals, 9, "Ljung-Box", fitdf = 2).
TEST_F(ModelReport, BoxJenkinsReports) {
    // kAr48 has 48 values. For AR(2), dropping the first 2 and fitting 3 coefficients leaves 48 −
    // 2 − 3 = 43 degrees of freedom.
    TTimeSerie& root = Root(kAr48);
    CalcAR(root, 2, setup);
    CalcMA(root, 2, setup);
    // The expected ARMA(2,2) text carries the same constant and coefficients as the AR(2) and
    // MA(2) texts, listed as one AR table followed by one MA table.
    CalcARMA(root, 2, 2, setup);
    // The MA and ARMA expected texts stop before the statistics, so this label is searched for
    // separately to prove each report still has an R2 line.
    const std::string r2Line = "R2(R-Squared)                      : ";
    struct TCase {
        int section;
        std::string expected;
    };
    const std::vector<TCase> cases = {
        {Section::Ar2,
         "AR(2) process\r"
         "=============\r"
         "\n\r"
         "The process equation is\r"
         " Yt = 49.3119 + 0.3243Yt-1 - 0.3106Yt-2 + E\r"
         "\n\r"
         "Estimates of parameters\r"
         "-----------------------\r"
         "\n\r"
         "Type           Coef           \r"
         "------------------------------\r"
         "Constant       49.3119        \r"
         "AR 1           0.3243         \r"
         "AR 2           -0.3106        \r"
         "\n\r"
         "Coefficient inference (Student's t, 43 degrees of freedom)\r"
         "Predictor      Coef           SE Coef        T              P              \r"
         "---------------------------------------------------------------------------\r"
         "Constant       49.3119        8.7480         5.6369         0.0000         \r"
         "AR 1           0.3243         0.1407         2.3041         0.0261         \r"
         "AR 2           -0.3106        0.1459         -2.1284        0.0391         \r"
         "\n\r"
         "Number of observations: 48\r"
         "\n\r"
         "SSE (Sum of squared errors)        : 161.1727\r"
         "MSE (Mean squared error)           : 3.5038\r"
         "MAPE (Mean absolute percent error) : 0.0291\r"
         "RMSE (Root mean squared error)     : 1.8718\r"
         "ME (Mean error)                    : 0.0000\r"
         "MAE (Mean absolute error)          : 1.5160\r"
         "MPE (Mean percent error)           : -0.0013\r"
         "\n\r"
         "R2(R-Squared)                      : 0.1557\r"
         "Theil inequality coeff.            : 0.0189\r"
         "AIC (Akaike's information criteria): 64.1412\r"
         "AICc (Akaike's information criteria: 64.6867\r"
         "BIC (Bayesian information criteria): 69.7548\r"
         "\n\r"
         "Durbin-Watson                      : 1.8122\r"
         "Ljung-Box Q (residuals)            : 5.1271\r"
         "Ljung-Box degrees of freedom       : 7\r"
         "Ljung-Box p-value                  : 0.6445\r"},
        {Section::Ma2,
         "MA(2) process\r"
         "=============\r"
         "\n\r"
         "The process equation is\r"
         " Yt = 50.0567 + 0.3077Ut-1 + 0.5246Ut-2 + E\r"
         "\n\r"
         "Estimates of parameters\r"
         "-----------------------\r"
         "\n\r"
         "Type           Coef           \r"
         "------------------------------\r"
         "Constant       50.0567        \r"
         "MA 1           0.3077         \r"
         "MA 2           0.5246         \r"
         "\n\r"
         "Number of observations: 48\r"
         "\n\r"},
        {ArmaSectionCode(2, 2),
         "ARMA(2,2) process\r"
         "=================\r"
         "\n\r"
         "The process equation is\r"
         " Yt = 49.3119 + 0.3243Yt-1 - 0.3106Yt-2 + 0.3077Ut-1 + 0.5246Ut-2 + E\r"
         "\n\r"
         "Estimates of parameters\r"
         "-----------------------\r"
         "\n\r"
         "Type           Coef           \r"
         "------------------------------\r"
         "Constant       49.3119        \r"
         "AR 1           0.3243         \r"
         "AR 2           -0.3106        \r"
         "\n\r"
         "Type           Coef           \r"
         "------------------------------\r"
         "MA 1           0.3077         \r"
         "MA 2           0.5246         \r"
         "\n\r"
         "Number of observations: 48\r"
         "\n\r"},
    };
    for (const TCase& c : cases) {
        const std::string report =
            qv::ModelReport(Child(root, c.section, 10)->Model.get(), TValueFormat{});
        // Only the AR(2) report is compared whole; the others are compared up to the length of
        // their expected prefix.
        if (c.section == Section::Ar2)
            EXPECT_EQ(report, c.expected);
        else
            EXPECT_EQ(report.substr(0, c.expected.size()), c.expected) << c.section;
        EXPECT_NE(report.find(r2Line), std::string::npos) << c.section;
    }

    // A model without coefficients has no equation and an empty table.
    TModel& ar = *Child(root, Section::Ar2, 10)->Model;
    // With the AR coefficients cleared, the report drops the equation and the inference block and
    // keeps the table header with no rows.
    ar.ArCoefficients.Clear();
    const std::string noCoefficients =
        "AR(2) process\r"
        "=============\r"
        "\n\r"
        "Estimates of parameters\r"
        "-----------------------\r"
        "\n\r"
        "Type           Coef           \r"
        "------------------------------\r"
        "\n\r"
        "Number of observations: 48\r";
    EXPECT_EQ(qv::ModelReport(&ar, TValueFormat{}).substr(0, noCoefficients.size()),
              noCoefficients);
}

// Each missing piece here, whether the model, its fitted serie or a fitted kind the report knows,
// yields an empty string rather than a partial report.
TEST_F(ModelReport, NoReportWithoutAFittedModel) {
    TTimeSerie& root = Root({1, 2, 3});
    TModel model;
    EXPECT_EQ(qv::ModelReport(nullptr, TValueFormat{}), "");
    EXPECT_EQ(qv::ModelReport(&model, TValueFormat{}), "");
    model.Fitted = root.OriginalSerie();  // neither a regression nor a Box-Jenkins kind
    EXPECT_EQ(qv::ModelReport(&model, TValueFormat{}), "");
}

}  // namespace
}  // namespace qv
