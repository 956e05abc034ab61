/*
 * Tests the statistics tree built for one data serie: which groups it shows and in what order, the
 * rows of each group with numbers formatted to the setup's decimal count, and which series get a
 * statistics tab. The helpers below flatten a tree into strings, so whole groups compare as lists.
 * The fixture supplies setup, the chart list and the MakeRoot and AddSerie builders. Each test
 * stores the statistics and regression a serie carries before building its tree.
 */
#include "project/view_models/statistics_tree.h"

#include <memory>

#include <gtest/gtest.h>

#include "series/base_statistics.h"
#include "series/model.h"
#include "series/tree_fixture.h"
#include "stat/regression.h"

namespace qv {
namespace {

// The visited rows: a group as its caption, a value row as "  caption=value".
std::vector<std::string> Lines(const TTreeList& tree) {
    // Visits rows depth-first; the callback returns true so the walk runs to the end. A row with a
    // single value prints nothing after the equals sign.
    std::vector<std::string> lines;
    tree.VisitRows([&](const TTreeRow& row, int level) {
        const std::string value = row.Values.size() > 1 ? row.Values[1] : "";
        lines.push_back(level == 0 ? row.Values[0] : "  " + row.Values[0] + "=" + value);
        return true;
    });
    return lines;
}

std::vector<std::string> Groups(const TTreeList& tree) {
    std::vector<std::string> groups;
    // Collects only the top-level captions, in tree order.
    for (const auto& row : tree.Rows()) groups.push_back(row->Values[0]);
    return groups;
}

// Collects the children of every group with that caption; each child is assumed to carry two
// values.
std::vector<std::string> GroupLines(const TTreeList& tree, const std::string& group) {
    std::vector<std::string> lines;
    for (const auto& row : tree.Rows())
        if (row->Values[0] == group)
            for (const auto& child : row->Children)
                lines.push_back(child->Values[0] + "=" + child->Values[1]);
    return lines;
}

class StatisticsTree : public TTreeTest {};

TEST_F(StatisticsTree, OriginalDataShowsTheDescriptiveGroupsInOrderWithFormattedValues) {
    // For the six values 4, 1, 3, 2, 5, 6, the mean and median are both 3.5, the sum is 21 and the
    // range is 6 − 1 = 5. The values are symmetric about 3.5, so the skewness is 0.
    // CalcBaseStatistics runs before the tree is built.
    TTimeSerie& root = MakeRoot({4, 1, 3, 2, 5, 6});
    CalcBaseStatistics(root);
    const TTreeList tree = BuildStatisticsTree(root.DataSeries[0], root, setup);

    ASSERT_EQ(tree.Columns.size(), 2u);
    EXPECT_EQ(Groups(tree), (std::vector<std::string>{"Base characteristics", "Means", "Quartiles",
                                                      "Increments", "Partial sum"}));
    const std::vector<std::string> lines = Lines(tree);
    ASSERT_GE(lines.size(), 14u);
    // Captions from the statistic names, the spelling of the table included; every statistic
    // is a formatted number, counts too. Kurtosis by hand: m4 / m2² − 3 = 14.7292 / 2.9167² − 3.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 14),
              (std::vector<std::string>{
                  "Base characteristics", "  Count of values=6", "  Count (not null)=6",
                  "  Count (not null,not zero)=6", "  Count (positive)=6", "  Count (negative)=0",
                  "  Arithmetic mean=3.5000", "  Median=3.5000", "  Kurtosis=-1.2686",
                  "  Skewness=0.0000", "  Sum=21.0000", "  Minimum value=1.0000",
                  "  Maximum value=6.0000", "  Range (max-min)=5.0000"}));
    // Only Q2 is pinned to a number; Q1 and Q3 are checked by caption alone.
    const std::vector<std::string> quartiles = GroupLines(tree, "Quartiles");
    ASSERT_EQ(quartiles.size(), 3u);
    EXPECT_EQ(quartiles[0].substr(0, 3), "Q1=");
    EXPECT_EQ(quartiles[1], "Q2 (median)=3.5000");
    EXPECT_EQ(quartiles[2].substr(0, 3), "Q3=");
    EXPECT_EQ(GroupLines(tree, "Means").front(), "Arithmetic mean=3.5000");
    EXPECT_EQ(GroupLines(tree, "Partial sum").size(), 4u);
    // Every group starts expanded with the group image, and value rows carry no image (-1).
    for (const auto& group : tree.Rows()) {
        EXPECT_TRUE(group->Expanded);
        EXPECT_EQ(group->ImageIndex, kStatisticsGroupImage);
        for (const auto& child : group->Children) EXPECT_EQ(child->ImageIndex, -1);
    }
}

TEST_F(StatisticsTree, KindGroupsComeFirstAndOnlyForTheirKinds) {
    struct TCase {
        int kind;
        std::vector<std::string> kindLines;  // the rows before "Base characteristics"
    };
    // Every parameter is set on each serie, so a kind that showed another kind's parameter would
    // fail. Moving averages and median smoothing show only Length, Brown and simple exponential
    // smoothing only alpha, Holt adds beta, and Holt-Winters adds gamma. Correlation shows the lag
    // plus its two stored statistics. FirstDifference has no kind group.
    const std::vector<TCase> cases = {
        {SerieKind::Sma, {"Moving average", "  Length=3"}},
        {SerieKind::CmaVar, {"Moving average", "  Length=3"}},
        {SerieKind::MedianSmoothing, {"Median smoothing", "  Length=3"}},
        {SerieKind::ExpSmoothing, {"Exponential smoothing", "  Smoothing factor (alpha)=0.2500"}},
        {SerieKind::Brown, {"Exponential smoothing", "  Smoothing factor (alpha)=0.2500"}},
        {SerieKind::Holt,
         {"Exponential smoothing", "  Smoothing factor (alpha)=0.2500",
          "  Smoothing factor (beta)=0.5000"}},
        {SerieKind::HoltWinters,
         {"Exponential smoothing", "  Smoothing factor (alpha)=0.2500",
          "  Smoothing factor (beta)=0.5000", "  Smoothing factor (gamma)=0.7500"}},
        {SerieKind::Correlation,
         {"Correlation", "  Lag=2", "  Sample correlation=0.1250", "  Dependence=weak"}},
        {SerieKind::FirstDifference, {}},
    };
    for (const TCase& c : cases) {
        TTimeSerie& chart = list.Add();
        TDataSerie& serie = AddSerie(chart, c.kind);
        serie.Length = 3;
        serie.Alpha = 0.25;
        serie.Beta = 0.5;
        serie.Gamma = 0.75;
        serie.Lag = 2;
        serie.Statistics.Add(StatisticCode::Correlation, 0.125);
        serie.Statistics.Add(StatisticCode::Dependence, Value::Text("weak"));
        const std::vector<std::string> lines = Lines(BuildStatisticsTree(serie, chart, setup));
        std::vector<std::string> before;
        for (const std::string& line : lines) {
            if (line == "Base characteristics") break;
            before.push_back(line);
        }
        EXPECT_EQ(before, c.kindLines) << "kind " << c.kind;
        EXPECT_EQ(Groups(BuildStatisticsTree(serie, chart, setup)).back(), "Increments")
            << "no partial sums outside the original data, kind " << c.kind;
    }
}

TEST_F(StatisticsTree, ModelGroupsFollowTheChartsModel) {
    TTimeSerie& chart = list.Add();
    TDataSerie& serie = AddSerie(chart, SerieKind::Ar);
    serie.Statistics.Add(StatisticCode::R2, 0.9);
    serie.Statistics.Add(StatisticCode::DurbinWatson, 1.5);
    // A model on the chart, even an empty one, puts Model and Model (test) ahead of the other
    // groups. Statistics never stored still get a row with an empty value, which keeps the Model
    // group at 12 rows.
    chart.Model = std::make_shared<TModel>();
    const TTreeList tree = BuildStatisticsTree(serie, chart, setup);
    EXPECT_EQ(Groups(tree).front(), "Model");
    const std::vector<std::string> model = GroupLines(tree, "Model");
    ASSERT_EQ(model.size(), 12u);
    EXPECT_EQ(model[0], "R2(R-Squared)=0.9000");
    EXPECT_EQ(model[1], "Theil inequality coeff.=") << "absent statistics show an empty value";
    EXPECT_EQ(model[2], "AIC (Akaike's information criteria)=");
    EXPECT_EQ(model[3], "AICc (Akaike's information criteria-corrected)=");
    EXPECT_EQ(model[4], "BIC (Bayesian information criteria)=");
    EXPECT_EQ(model[11], "MAPE (Mean absolute percent error)=");
    EXPECT_EQ(GroupLines(tree, "Model (test)"),
              (std::vector<std::string>{"Durbin-Watson=1.5000", "Ljung-Box Q (residuals)=",
                                        "Ljung-Box degrees of freedom=", "Ljung-Box p-value="}));

    // Once the model is gone, a serie kind with no kind group starts at Base characteristics
    // again.
    chart.Model.reset();
    TDataSerie& plain = AddSerie(chart, SerieKind::FirstDifference);
    EXPECT_EQ(Groups(BuildStatisticsTree(plain, chart, setup)).front(), "Base characteristics");
}

TEST_F(StatisticsTree, PolynomialRegressionNamesItsDegreeAndListsItsCoefficients) {
    struct TCase {
        int degree;
        std::vector<double> coefficients;
        std::vector<std::string> head;  // the rows before "Formula"
    };
    // Degrees 0 to 2 get a Name row; degree 3 gets none. Coefficients are lettered from A in the
    // regression's order, e.g. degree 2 gives A=0.5, B=−1 and C=3. The formula rows after them
    // come from the stored statistics, where the null CoefGamma and CoefC entries are left out.
    const std::vector<TCase> cases = {
        {0, {4}, {"Name=Constant", "A=4.0000"}},
        {1, {2, 1}, {"Name=Linear", "A=2.0000", "B=1.0000"}},
        {2, {0.5, -1, 3}, {"Name=Quadratic", "A=0.5000", "B=-1.0000", "C=3.0000"}},
        {3, {1, 0, 0, 2}, {"A=1.0000", "B=0.0000", "C=0.0000", "D=2.0000"}},
    };
    for (const TCase& c : cases) {
        TTimeSerie& chart = list.Add();
        TDataSerie& serie = AddSerie(chart, SerieKind::PolynomialRegression);
        auto regression = std::make_unique<TPolynomialRegression>();
        regression->SetDegree(c.degree);
        regression->SetCoefficients(c.coefficients);
        serie.Regression = std::move(regression);
        serie.Statistics.Add(StatisticCode::Formula, Value::Text("y=A+Bx"));
        serie.Statistics.Add(StatisticCode::CoefGamma, kNull);
        serie.Statistics.Add(StatisticCode::CoefA, 1.0);
        serie.Statistics.Add(StatisticCode::CoefB, 2.0);
        serie.Statistics.Add(StatisticCode::CoefC, kNull);
        serie.Statistics.Add(StatisticCode::FilledFormula, Value::Text("y = 1.0000 + 2.0000x"));
        std::vector<std::string> expected = c.head;
        for (const char* line : {"Formula=y=A+Bx", "Coefficient - A=1.0000",
                                 "Coefficient - B=2.0000", "Formula (filled)=y = 1.0000 + 2.0000x"})
            expected.push_back(line);
        const TTreeList tree = BuildStatisticsTree(serie, chart, setup);
        EXPECT_EQ(Groups(tree).front(), "Regression");
        EXPECT_EQ(GroupLines(tree, "Regression"), expected) << "degree " << c.degree;
    }
}

TEST_F(StatisticsTree, OtherRegressionsShowTheirFormulaRowsOnly) {
    TTimeSerie& chart = list.Add();
    TDataSerie& serie = AddSerie(chart, SerieKind::ExponentialRegression);
    // A non-polynomial regression lists no name or coefficient rows, only its two formula
    // statistics.
    serie.Regression = std::make_unique<TExponentialRegression>();
    serie.Statistics.Add(StatisticCode::Formula, Value::Text("y=A*B^x"));
    serie.Statistics.Add(StatisticCode::FilledFormula, Value::Text("y = 1 * 2^x"));
    EXPECT_EQ(GroupLines(BuildStatisticsTree(serie, chart, setup), "Regression"),
              (std::vector<std::string>{"Formula=y=A*B^x", "Formula (filled)=y = 1 * 2^x"}));
}

TEST_F(StatisticsTree, DecimalsFollowTheSettings) {
    // With two decimals, the mean of 1 and 2 prints as 1.50.
    setup.DecimalNumberCount = 2;
    TTimeSerie& root = MakeRoot({1, 2});
    CalcBaseStatistics(root);
    EXPECT_EQ(GroupLines(BuildStatisticsTree(root.DataSeries[0], root, setup), "Means").front(),
              "Arithmetic mean=1.50");
}

TEST_F(StatisticsTree, TabsStopAfterTheOriginalData) {
    TTimeSerie& chart = list.Add();
    AddSerie(chart, SerieKind::OriginalCopy);
    AddSerie(chart, SerieKind::Sma);
    // A chart holding an original copy and a moving average lists both series.
    const auto all = StatisticsTabSeries(chart);
    EXPECT_EQ(all.size(), 2u);

    TTimeSerie& root = MakeRoot({1, 2, 3});
    AddSerie(root, SerieKind::Constant);
    // A root from MakeRoot lists only its first serie, so the Constant serie added after it gets
    // no tab.
    const auto original = StatisticsTabSeries(root);
    ASSERT_EQ(original.size(), 1u);
    EXPECT_EQ(original.front()->Kind, 2);
}

}  // namespace
}  // namespace qv
