/*
 * Tests TProject through the fixture: the defaults of new projects, input checks, the stages and
 * progress that Calculate reports, the normality and unit-root tests on a 20-value sample,
 * forecast range overrides, and the summary and hypothesis trees filled after a calculation. Most
 * tests build a project from kSample with MakeProject, call Calculate, then inspect the project's
 * fields, the recorded progress calls or the recorded messages. The expected statistics of the
 * sample were worked out outside the code, as the comment before the normality test notes.
 */
#include "project/project.h"

#include <cmath>

#include "project/calculation_pipeline.h"
#include "project/project_fixture.h"
#include "project/report/order_trees.h"
#include "series/model.h"
#include "stat/value_format.h"

namespace qv {
namespace {

using Project = TProjectTest;

// Twenty values whose minimum, 3.9, is the fourth; the normality sample holds them sorted, so its
// first value is 3.9.
const std::vector<double> kSample = {4.2, 5.1, 3.9, 6.0, 5.5, 4.8, 5.2, 4.4, 5.9, 5.0,
                                     4.6, 5.3, 4.9, 5.7, 4.1, 5.4, 4.7, 5.8, 5.0, 4.5};

TEST_F(Project, NewProjectDefaults) {
    TProject project(context);
    EXPECT_EQ(project.Title, "Project");
    EXPECT_EQ(project.FileExtension, ".tsp");
    EXPECT_EQ(project.IdentString, "This is time serie project.");
    // A new time serie project starts modified, while a new data project does not.
    EXPECT_TRUE(project.Modified);
    EXPECT_FALSE(project.ForecastStart);
    TDataProject data(context);
    EXPECT_EQ(data.Title, "Data project");
    EXPECT_FALSE(data.Modified);
}

// Each failing check records one error: a project with no time serie, and one with only two
// values; three values pass, so exactly two errors are recorded, in this order.
TEST_F(Project, InputChecks) {
    TProject none(context);
    EXPECT_FALSE(none.CheckInput());
    auto few = MakeProject({{"1", "5"}, {"2", "6"}});
    EXPECT_FALSE(few->CheckInput());
    auto ok = MakeProject(Series({1, 2, 3}));
    EXPECT_TRUE(ok->CheckInput());
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{"Time serie is null.", "A few of values."}));
}

TEST_F(Project, PipelineRangesAndTexts) {
    // The range is one step per stage plus one each for the Box-Jenkins and curves sections: 22
    // with both, 20 with neither.
    const struct {
        bool boxJenkins, curves;
        int range;
    } cases[] = {{true, true, 22}, {true, false, 21}, {false, true, 21}, {false, false, 20}};
    for (const auto& c : cases) {
        auto project = MakeProject(Series(kSample));
        project->Setup.Section_BoxJenkins = c.boxJenkins;
        project->Setup.Section_Curves = c.curves;
        // A fresh recorder for each case, so the counts below see only that case's calls.
        progress = TRecordingProgressSink();
        ASSERT_TRUE(project->Calculate());
        const auto& calls = progress.Calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0], "steps: " + std::to_string(c.range));
        EXPECT_EQ(calls[1], "percent");
        // After the "steps" and "percent" calls, each remaining call is one stage, so a range of
        // 22 gives 21 step calls.
        EXPECT_EQ(static_cast<int>(calls.size()) - 2, c.range - 1) << "one step per stage shown";
        // True when the given stage text was reported anywhere among the calls.
        const auto has = [&](const std::string& text) {
            return std::find(calls.begin(), calls.end(), "step: " + text) != calls.end();
        };
        EXPECT_EQ(has("Box-Jenkins modelling.."), c.boxJenkins);
        EXPECT_EQ(has("Curves making.."), c.curves);
        EXPECT_EQ(calls[2], "step: Calc preparing..");
        EXPECT_EQ(calls.back(), "step: View updating..");
    }
}

// Expected statistics from R for the sample: shapiro.test W = 0.9770740107 (the
// tabulated coefficients give a few 1e-4 more) and D'Agostino's
// D = sum((i-(n+1)/2) x(i)) / (n^2 sd) = 0.2869703521, just above the upper
// limit 0.2863 at 0.05, so that test alone rejects.
TEST_F(Project, NormalityTestsOnRealData) {
    auto project = MakeProject(Series(kSample));
    ASSERT_TRUE(project->Calculate());
    EXPECT_EQ(project->NormalitySample.Count(), 20);
    EXPECT_EQ(project->NormalitySample.GetFirst().AsNumber(), 3.9);
    // All eight normality tests must be calculated; at the default level only D'Agostino rejects
    // this sample.
    for (const THypothesisTest* test : std::initializer_list<const THypothesisTest*>{
             project->TestKolmogorovSmirnov.get(), project->TestLilliefors.get(),
             project->TestWS.get(), project->TestDAgostino.get(), project->TestShapiroWilk.get(),
             project->TestJarqueBera.get(), project->TestJarqueBeraLM.get(),
             project->TestJarqueBeraALM.get()}) {
        ASSERT_NE(test, nullptr);
        EXPECT_FALSE(test->NotCalculated) << test->Name;
        const bool dAgostino = test == project->TestDAgostino.get();
        EXPECT_EQ(test->GetResultText(), dAgostino ? "Rejected." : "Accepted.") << test->Name;
    }
    // The wider tolerance on W covers the gap from the tabulated coefficients; D must match to
    // 1e-9.
    EXPECT_NEAR(project->TestShapiroWilk->W.AsNumber(), 0.9770740107, 5e-4);
    EXPECT_NEAR(project->TestDAgostino->D.AsNumber(), 0.2869703521, 1e-9);
    // No message of any kind was recorded.
    EXPECT_TRUE(messages.Entries().empty());
}

TEST_F(Project, NullsEnterTheNormalitySampleAsZero) {
    auto xy = Series(kSample);
    // xy[3] holds 3.9, the minimum; as a missing value it enters as 0, so the count stays 20 and 0
    // becomes the first sorted value.
    xy[3].second = "";
    auto project = MakeProject(xy);
    project->Calculate();
    EXPECT_EQ(project->NormalitySample.Count(), 20);
    EXPECT_EQ(project->NormalitySample.GetFirst().AsNumber(), 0);
}

TEST_F(Project, StoredForecastOverridesTheRange) {
    auto project = MakeProject(Series(kSample));
    project->Calculate();
    // By default the forecast starts right after the last X, 20, and takes 20 steps.
    const TForecastRange& range = *project->RootTimeSerie()->ForecastRange;
    EXPECT_EQ(range.Start, 21);
    EXPECT_EQ(range.StepCount, 20);

    // Start -1, step 0.5 and 4 steps give X values -1, -0.5, 0, 0.5 and 1: five values, the last
    // one 1.
    project->ForecastStart = -1;  // a real start of -1 is a value, not "none"
    project->ForecastStep = 0.5;
    project->ForecastStepCount = 4;
    project->PreparePredictionStage(true);
    EXPECT_EQ(range.XValues.Count(), 5);
    EXPECT_EQ(range.XValues.GetNumber(4), 1);
    // With the step count gone, only two of the three stored values remain, and the default start
    // 21 is kept.
    project->ForecastStepCount.reset();
    // The range is dropped, so the check below reads the one that PreparePredictionStage builds.
    project->RootTimeSerie()->ForecastRange.reset();
    project->PreparePredictionStage(true);
    EXPECT_EQ(project->RootTimeSerie()->ForecastRange->Start, 21)
        << "one missing value: no override";
}

// The stage table has 21 entries, the same 21 that make up the full progress range above.
TEST_F(Project, StageTableOrder) {
    std::vector<std::string> texts;
    for (const auto& stage : CalculationStages()) texts.push_back(stage.text);
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[3], "Other base axis calculation..");
    EXPECT_EQ(texts[5], "Differences..");
    EXPECT_EQ(texts[17], "Prediction preparing..");
    EXPECT_EQ(texts[19], "Hypothesis checking..");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The summary and hypothesis trees over the calculated sample: D'Agostino
// alone rejects (see above); each group's best model must be the one the
// charts' own statistics make best.
TEST_F(Project, SummaryTreesOfACalculatedProject) {
    auto project = MakeProject(Series(kSample));
    ASSERT_TRUE(project->Calculate());
    // Settings are restored before the trees are filled.
    project->RestoreGraphSettings();
    project->FillSummaryTrees();

    // One top-level node per group, the recommendation first and out-of-sample accuracy last.
    const TTreeList& summary = project->Summary.SummaryTree;
    std::vector<std::string> nodes;
    for (const auto& row : summary.Rows()) nodes.push_back(row->Values[0]);
    EXPECT_EQ(nodes, (std::vector<std::string>{
                         "Recommended model", "Original data", "Prediction",
                         "Hypothesis testing - tests for normality", "Regressions - best model",
                         "AR process - best model", "MA process - best model",
                         "ARMA process - best model", "Simple exponential smoothing - best model",
                         "Simple exponential smoothing (Brown) - best model",
                         "Double exponential smoothing - best model",
                         "Double exponential smoothing (Holt) - best model",
                         "Triple exponential smoothing (Holt-Winters) - best model",
                         "Other forecasting models - best model",
                         "Out-of-sample accuracy - last 2 values held out"}));
    // The first child of the recommendation node names the evaluation's recommended model by
    // OrderModelName.
    const TEvaluatedModel* recommended = project->Evaluation.RecommendedModel();
    ASSERT_TRUE(recommended);
    EXPECT_EQ(summary.Rows()[0]->Children.at(0)->Values,
              (std::vector<std::string>{"Model",
                                        OrderModelName(recommended->Model, project->TimeSeries)}));
    // The first node is the recommendation; the others follow as before.
    const auto child = [&](size_t node, size_t row) {
        return summary.Rows()[node + 1]->Children.at(row)->Values;
    };
    EXPECT_EQ(child(0, 0),
              (std::vector<std::string>{"Original data interval range", "1.0000 - 20.0000"}));
    // Starting at 21 with 20 steps of 1 ends at 21 + 20 = 41.
    EXPECT_EQ(child(1, 0),
              (std::vector<std::string>{"Prediction interval range", "21.0000 - 41.0000"}));
    EXPECT_EQ(child(1, 1), (std::vector<std::string>{"Prediction step", "1.0000"}));
    EXPECT_EQ(child(2, 0), (std::vector<std::string>{"Alpha", "0.05"}));
    // The accepted tests, joined by ";" in table order; D'Agostino is left out because it
    // rejected.
    EXPECT_EQ(
        child(2, 1)[1],
        "K-S;K-S(Lilliefors);W/S;Shapiro-Wilk;Jarque-Bera(chi);Jarque-Bera(LM);Jarque-Bera(ALM)");
    EXPECT_EQ(child(2, 2), (std::vector<std::string>{"Normality tests - rejected", "D'Agostino"}));
    // 7 accepted plus 1 rejected make the eight normality tests.
    EXPECT_EQ(child(2, 3), (std::vector<std::string>{"Normality accepted (test count)", "7"}));
    EXPECT_EQ(child(2, 4), (std::vector<std::string>{"Normality rejected (test count)", "1"}));
    // A maximum visited level of 1 means the top-level nodes are expanded and their children
    // visited.
    EXPECT_EQ(summary.MaxVisitedLevel(), 1) << "expanded";

    // Best AR model by R²: the AR chart with the largest R² statistic.
    std::string bestName;
    // The best model is worked out again from the charts: among charts without a calculation
    // problem, the series of Kind 74 with the largest numeric R² statistic; -1 lets the first R²
    // above it win.
    double bestR2 = -1;
    for (const auto& chart : *project->RootTimeSerie()->Children)
        for (const auto& serie : chart->DataSeries)
            if (serie->Kind == 74 && !chart->CalcProblem) {
                const Value r2 = serie->Statistics.GetStatValue(StatisticCode::R2);
                if (r2.IsNumber() && r2.AsNumber() > bestR2) {
                    bestR2 = r2.AsNumber();
                    bestName = serie->DisplayName();
                }
            }
    ASSERT_FALSE(bestName.empty());
    EXPECT_EQ(child(4, 0), (std::vector<std::string>{"Best model by \"R2(R-Squared)\"", bestName}));
    // Rows()[5] is the AR node; its last child names the top row of the AR multiple-criteria tree.
    EXPECT_EQ(summary.Rows()[5]->Children.back()->Values[0], "Best model (multiple criteria)");
    EXPECT_EQ(summary.Rows()[5]->Children.back()->Values[1],
              project->Summary.MultipleTree(TModelGroup::AR).Rows().front()->Values[0]);

    const TTreeList& hypothesis = project->Summary.HypothesisTree;
    // Three groups: normality, unit-root and residual autocorrelation tests.
    ASSERT_EQ(hypothesis.TopLevelCount(), 3);
    const TTreeRow& tests = *hypothesis.Rows()[0];
    EXPECT_EQ(tests.Values[0], "Normality tests");
    ASSERT_EQ(tests.Children.size(), 8u);
    EXPECT_EQ(tests.Children[3]->Values[0], project->TestDAgostino->Name);
    // Row columns: 0 name, 1 null hypothesis text, 2 level, 3 result, 4 statistic, 5 low-high
    // range, 6 p-value.
    EXPECT_EQ(tests.Children[3]->Values[2], "0.05");
    EXPECT_EQ(tests.Children[3]->Values[3], "Rejected.");
    EXPECT_EQ(tests.Children[0]->Values[1], project->TestKolmogorovSmirnov->H0Text);

    const TValueFormat format = project->Setup.ValueFormat();
    EXPECT_EQ(tests.Children[3]->Values[4], FormatValue(project->TestDAgostino->D, format));
    EXPECT_EQ(tests.Children[3]->Values[5], FormatValue(project->TestDAgostino->Low, format) +
                                                " - " +
                                                FormatValue(project->TestDAgostino->High, format));
    EXPECT_EQ(tests.Children[3]->Values[6], "") << "a table test has no p-value";
    const TJarqueBera& jb = *project->TestJarqueBera;
    ASSERT_EQ(jb.Kind, 0);
    EXPECT_EQ(tests.Children[5]->Values[0], jb.Name);
    // The p-value shown is exp(-JB/2), the upper tail of a chi-square with 2 degrees of freedom.
    EXPECT_EQ(tests.Children[5]->Values[6],
              FormatValue(Value(std::exp(-jb.JB.AsNumber() / 2)), format));

    // The unit-root tests of the data, then one Ljung-Box test per calculated model.
    const TTreeRow& unitRoot = *hypothesis.Rows()[1];
    EXPECT_EQ(unitRoot.Values[0], "Unit-root tests");
    // Three unit-root tests, ADF first and KPSS trend last, each linked by its test's Name.
    ASSERT_EQ(unitRoot.Children.size(), 3u);
    EXPECT_EQ(unitRoot.Children[0]->Values[0], "Augmented Dickey-Fuller unit-root test");
    EXPECT_EQ(unitRoot.Children[0]->Link, project->TestAdf->Name);
    EXPECT_EQ(unitRoot.Children[0]->Values[4],
              FormatValue(project->TestAdf->StatisticValue, format));
    EXPECT_FALSE(unitRoot.Children[0]->Values[5].empty()) << "its critical value";
    EXPECT_EQ(unitRoot.Children[2]->Values[0], "KPSS trend stationarity test");
    const TTreeRow& residual = *hypothesis.Rows()[2];
    EXPECT_EQ(residual.Values[0], "Residual autocorrelation tests (Ljung-Box)");
    // Counts charts with a calculated model and no calculation problem; each one gets one
    // Ljung-Box row.
    int models = 0;
    for (const auto& chart : *project->RootTimeSerie()->Children)
        models += chart->Model && chart->Model->Calculated && !chart->CalcProblem ? 1 : 0;
    EXPECT_GT(models, 0);
    EXPECT_EQ(residual.Children.size(), size_t(models));
    // Eight normality tests, three unit-root tests and one residual test per counted model.
    EXPECT_EQ(project->AllTests().size(), 8u + 3u + size_t(models));
}

// The unit-root and residual tests follow a new significance level too.
TEST_F(Project, SerieTestsFollowTheLevel) {
    auto project = MakeProject(Series(kSample));
    ASSERT_TRUE(project->Calculate());
    ASSERT_TRUE(project->TestKpssLevel);
    EXPECT_FALSE(project->TestKpssLevel->NotCalculated);
    EXPECT_EQ(project->TestKpssLevel->Alpha, TAlpha::a005);
    // Level 0 maps to TAlpha::a001, and RunHypothesisTests reruns the tests without a new
    // Calculate.
    project->Setup.SignificanceLevel = 0;
    project->RunHypothesisTests();
    EXPECT_EQ(project->TestKpssLevel->Alpha, TAlpha::a001);
    // 0.739 is the critical value read from the table at the new level.
    EXPECT_EQ(project->TestKpssLevel->Critical.AsNumber(), 0.739);
    ASSERT_FALSE(project->LjungBoxTests.empty());
    EXPECT_EQ(project->LjungBoxTests.front()->Alpha, TAlpha::a001);
}

// Without a root time serie, CalculateOrder records one error and both trees stay empty.
TEST_F(Project, OrderWithoutARootTimeSerie) {
    TProject project(context);
    project.CalculateOrder();
    EXPECT_EQ(messages.Texts(TMessageKind::Error),
              (std::vector<std::string>{"Time serie is null."}));
    project.FillSummaryTrees();
    EXPECT_TRUE(project.Summary.SummaryTree.Empty());
    EXPECT_TRUE(project.Summary.HypothesisTree.Empty());
}

}  // namespace
}  // namespace qv
