#include "series/model_report.h"

#include "series/model.h"
#include "series/stage_child.h"
#include "stage_fixture.h"
#include "stat/regression.h"

namespace qv {
namespace {

using ModelReport = TStageTest;

// A Gompertz curve chart whose statistics were set by hand: nulls are left
// out, there is no SEE line, and too long texts are cut to their column.
TEST_F(ModelReport, RegressionReportLayout) {
    TTimeSerie& root = Root({1, 2, 3, 4, 5, 6});
    TTimeSerie& child = AddAxisChild(root, 8, 40);
    TDataSerie& fitted = AddKindSerie(child, 31);
    auto curve = std::make_unique<TGompertzRegression>();
    curve->SetK(123456789012.5);
    curve->SetA(0.5);
    curve->SetB(0.9);
    curve->SetCalculated(true);
    fitted.Regression = std::move(curve);
    TModel model;
    model.Observed = root.OriginalSerie();
    model.Fitted = &fitted;
    TStatistics& st = fitted.Statistics;
    const std::vector<std::pair<TStatisticCode, Value>> items = {
        {30, 1.5}, {24, -0.5},  {25, kNull}, {26, 2.0},   {27, 1.0},  {28, kNull}, {29, 0.1234567},
        {31, 0.9}, {33, kNull}, {49, 10.5},  {51, 12.25}, {50, 11.0}, {48, 1.75}};
    for (const auto& [code, value] : items) st.Add(code, value);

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
        "AIC (Akaike`s information criteria): 10.5000\r"
        "AICc (Akaike`s information criteria: 12.2500\r"
        "BIC (Bayesian information criteria): 11.0000\r"
        "\n\r"
        "Durbin-Watson                      : 1.7500\r";
    EXPECT_EQ(qv::ModelReport(&model, TValueFormat{}), expected);

    // Rows of the statistics trees: every code of the list, the null ones as the null text.
    const std::vector<TCriteriaRow> rows = CriteriaRows(st, TValueFormat{});
    std::vector<std::string> texts;
    for (const TCriteriaRow& row : rows) texts.push_back(row.Name + "=" + row.Value);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "R2(R-Squared)=0.9000", "Thiel inequality coeff.=<null>",
                  "AIC (Akaike`s information criteria)=10.5000",
                  "AICc (Akaike`s information criteria-corrected)=12.2500",
                  "BIC (Bayesian information criteria)=11.0000", "ME (Mean error)=-0.5000",
                  "SSE (Sum of squared errors)=1.5000", "MSE (Mean squared error)=<null>",
                  "RMSE (Root mean squared error)=2.0000", "MAE (Mean absolute error)=1.0000",
                  "MPE (Mean percent error)=<null>", "MAPE (Mean absolute percent error)=0.1235"}));
    const TCriteriaRow dw = DurbinWatsonRow(st, TValueFormat{});
    EXPECT_EQ(dw.Name + "=" + dw.Value, "Durbin-Watson=1.7500");
}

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
