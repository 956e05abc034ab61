/*
 * Runs a time serie project's calculations and reports on its root chart. Calculate walks the
 * pipeline stages with progress steps. PrepareNormalitySample fills the sorted sample that
 * RunNormalityTests then reads. RunSerieTests runs the unit-root tests and one Ljung–Box test per
 * fitted model, partly in parallel. CalculateOrder ranks the models and must come before the tree
 * fills, which read Order. The test accessors hand out only the slots that hold a result.
 */
#include "project/project.h"

#include "base/message_sink.h"
#include "base/progress_sink.h"
#include "base/task_pool.h"
#include "base/xml_document.h"
#include "project/calculation_pipeline.h"
#include "project/report/order_trees.h"
#include "series/data_serie.h"
#include "series/forecast_range.h"
#include "series/model.h"
#include "stat/critical_value_tables.h"
#include "stat/normality_tests.h"

namespace qv {

// Normal is the standard normal the normality tests compare against. Modified starts true, so a
// new project counts as unsaved until it is written.
TProject::TProject(const TProjectContext& context)
    : TProjectAncestor(context), TimeSeries(Setup, context.Messages), Normal(context.Messages) {
    Title = kNewTimeSerieProjectTitle;
    FileExtension = ".tsp";
    IdentString = "This is time serie project.";
    Modified = true;
    Normal.Init(0, 1);
}

// The order here fixes the order of the report rows. A slot a run did not fill, such as the
// Jarque–Bera slots after a first run without skewness or kurtosis, is left out rather than passed
// on as null.
std::vector<const THypothesisTest*> TProject::Tests() const {
    std::vector<const THypothesisTest*> tests;
    for (const THypothesisTest* test : std::initializer_list<const THypothesisTest*>{
             TestKolmogorovSmirnov.get(), TestLilliefors.get(), TestWS.get(), TestDAgostino.get(),
             TestShapiroWilk.get(), TestJarqueBera.get(), TestJarqueBeraLM.get(),
             TestJarqueBeraALM.get()})
        if (test) tests.push_back(test);
    return tests;
}

std::vector<const THypothesisTest*> TProject::UnitRootTests() const {
    std::vector<const THypothesisTest*> tests;
    for (const THypothesisTest* test : std::initializer_list<const THypothesisTest*>{
             TestAdf.get(), TestKpssLevel.get(), TestKpssTrend.get()})
        if (test) tests.push_back(test);
    return tests;
}

std::vector<const THypothesisTest*> TProject::ResidualTests() const {
    std::vector<const THypothesisTest*> tests;
    for (const auto& test : LjungBoxTests) tests.push_back(test.get());
    return tests;
}

// Builds each group afresh from the slots. Normality tests come first, then the unit-root tests,
// then one residual test per model.
std::vector<const THypothesisTest*> TProject::AllTests() const {
    std::vector<const THypothesisTest*> tests = Tests();
    for (const auto& group : {UnitRootTests(), ResidualTests()})
        tests.insert(tests.end(), group.begin(), group.end());
    return tests;
}

// The checks run in this order and only the first failure is shown. For example, no values or no
// data serie gives "Empty serie."; two values gives "A few of values."
bool TProject::CheckInput() {
    const TTimeSerie* root = RootTimeSerie();
    const auto fail = [this](const char* message) {
        fContext.Messages.ShowError(message);
        return false;
    };
    if (!root) return fail("Time serie is null.");
    if (root->XValues->Count() == 0 || root->DataSeries.Empty()) return fail("Empty serie.");
    if (root->XValues->Count() < 3) return fail("A few of values.");
    return true;
}

// A missing root is reported but returns true, so false means only that a stop was asked for.
bool TProject::Calculate() {
    if (!RootTimeSerie()) {
        fContext.Messages.ShowError("Time serie is null.");
        return true;
    }
    IProgressSink& progress = fContext.Progress;
    // The total is 20 steps, plus one each when the Box–Jenkins or the Curves section is on; with
    // both on there are 22.
    progress.SetProgressSteps(20 + (Setup.Section_BoxJenkins ? 1 : 0) +
                              (Setup.Section_Curves ? 1 : 0));
    progress.SwitchProgressToPercent();
    // The stop request is checked before each stage, so a stop ends the loop before the next stage
    // starts. A stage switched on but with no run still advances the progress.
    for (const TCalculationStage& stage : CalculationStages()) {
        if (!StageSwitchedOn(stage, *this)) continue;
        if (progress.StopRequested()) return false;
        progress.StepProgress(stage.text);
        if (stage.run) stage.run(*this);
    }
    // A stop asked for during the last stage also yields false.
    return !progress.StopRequested();
}

// Clearing first keeps a second run from appending to the old sample. The sample gets one entry
// per original value, so its count equals the serie's, and it is sorted before the tests read it.
void TProject::PrepareNormalitySample() {
    const TTimeSerie* root = RootTimeSerie();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    if (!original) return;
    NormalitySample.Clear();
    NormalitySample.Reserve(original->Values.Count());
    for (int i = 0; i < original->Values.Count(); ++i)
        NormalitySample.Add(original->Values.GetValueOrZero(i));
    NormalitySample.Sort(false);
}

// Reads NormalitySample, so PrepareNormalitySample must run first. The critical-value tables are
// handed over by pointer from the context. One calculator serves every test.
void TProject::RunNormalityTests() {
    const TTimeSerie* root = RootTimeSerie();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    if (!original) return;
    const TCriticalValueTables& tables = fContext.Tables;
    TNormalityTests calc(fContext.Messages);
    calc.Alpha = static_cast<TAlpha>(Setup.SignificanceLevel);
    calc.Normal = &Normal;
    calc.KSTable = &tables.KolmogorovSmirnov;
    calc.LillieforsTable = &tables.Lilliefors;
    calc.WSTable = &tables.WS;
    calc.DAgostinoTable = &tables.DAgostino;
    calc.ShapiroWilkTable = &tables.ShapiroWilk;
    calc.ShapiroWilkCoefficients = &tables.ShapiroWilkCoefficients;
    calc.LMTable = &tables.LM;
    calc.ALMTable = &tables.ALM;
    calc.Format = Setup.ValueFormat();

    // Flag 0 gives the plain Kolmogorov–Smirnov test and flag 1 the Lilliefors variant, both on
    // the same sample.
    TestKolmogorovSmirnov = calc.CalcKolmogorovSmirnov(NormalitySample, 0);
    TestLilliefors = calc.CalcKolmogorovSmirnov(NormalitySample, 1);
    TestWS = calc.CalcWS(NormalitySample);
    TestDAgostino = calc.CalcDAgostino(NormalitySample);
    TestShapiroWilk = calc.CalcShapiroWilk(NormalitySample);
    const Value skewness = original->Statistics.GetStatValue(StatisticCode::Skewness);
    const Value kurtosis = original->Statistics.GetStatValue(StatisticCode::Kurtosis);
    // Without skewness or kurtosis the three Jarque–Bera slots are not assigned at all. Flags 0, 1
    // and 2 give the plain, LM and ALM forms.
    if (skewness.IsNull() || kurtosis.IsNull()) return;
    TestJarqueBera = calc.CalcJarqueBera(original->Values, 0, skewness, kurtosis);
    TestJarqueBeraLM = calc.CalcJarqueBera(original->Values, 1, skewness, kurtosis);
    TestJarqueBeraALM = calc.CalcJarqueBera(original->Values, 2, skewness, kurtosis);
}

// Every slot is emptied first, so a project without an original serie reports no unit-root or
// residual tests.
void TProject::RunSerieTests() {
    TestAdf.reset();
    TestKpssLevel.reset();
    TestKpssTrend.reset();
    LjungBoxTests.clear();
    const TTimeSerie* root = RootTimeSerie();
    const TDataSerie* original = root ? root->OriginalSerie() : nullptr;
    if (!original) return;
    const auto alpha = static_cast<TAlpha>(Setup.SignificanceLevel);
    const TValueFormat format = Setup.ValueFormat();
    std::vector<const TModel*> models;
    for (const auto& child : *root->Children) {
        const TModel* model = child->Model.get();
        // Skips any chart that has a calculation problem, no model, or a model not calculated or
        // not fitted. LjungBoxTests therefore follows this filtered list, not the chart indexes.
        if (child->CalcProblem || !model || !model->Calculated || !model->Fitted) continue;
        models.push_back(model);
    }
    // The longest test spreads its own work over the cores; the others are
    // independent of each other and run side by side, each into its own place.
    TestAdf = CalcAugmentedDickeyFuller(original->Values, alpha, format);
    // Sizing the vector before the tasks start lets each task write only its own slot, with no
    // growth of the vector while the tasks run.
    LjungBoxTests.resize(models.size());
    constexpr int kKpssTests = 2;
    // Task 0 is KPSS level and task 1 is KPSS trend; i == 1 is the trend flag. Each later task i
    // tests model i − 2. With three models there are five tasks, and task 4 tests the third model.
    RunTasks(kKpssTests + static_cast<int>(models.size()), [&](int i) {
        if (i < kKpssTests) {
            (i == 0 ? TestKpssLevel : TestKpssTrend) =
                CalcKpss(original->Values, i == 1, alpha, format);
            return;
        }
        const TModel& model = *models[size_t(i - kKpssTests)];
        LjungBoxTests[size_t(i - kKpssTests)] =
            CalcLjungBox(model.Fitted->DisplayName(), model.PresentResiduals(),
                         model.LjungBoxLagCount(), model.LaggedCoefficientCount(), alpha, format);
    });
}

void TProject::RunHypothesisTests() {
    RunNormalityTests();
    RunSerieTests();
}

// The stored range replaces the prepared one only when all three values were read from the file.
// FillXValues then rebuilds the forecast x positions from the new start, step and count.
void TProject::PreparePredictionStage(bool withStored) {
    TTimeSerie* root = RootTimeSerie();
    if (!root) return;
    PreparePrediction(*root);
    if (!withStored || !ForecastStart || !ForecastStep || !ForecastStepCount) return;
    TForecastRange& range = *root->ForecastRange;
    range.Start = *ForecastStart;
    range.Step = *ForecastStep;
    range.StepCount = *ForecastStepCount;
    range.FillXValues();
}

// Keys are reset before the file's settings are matched by key. The order is recalculated even
// when there is no file to read.
void TProject::RestoreGraphSettings() {
    TimeSeries.ResetKeys();
    std::error_code ec;
    if (!FileName.empty() && std::filesystem::is_regular_file(FileName, ec)) {
        if (const auto document = TXmlDocument::LoadFromFile(FileName))
            ReadGraphSettings(*document);
    }
    CalculateOrder();
}

// Evaluation runs after Order so that it works with the ranking just made.
void TProject::CalculateOrder() {
    const TTimeSerie* root = RootTimeSerie();
    if (!root) {
        fContext.Messages.ShowError("Time serie is null.");
        return;
    }
    Order.Calculate(*root);
    Evaluation.Calculate(*this);
}

// With an unknown code the trees are still filled, and the error is shown once.
void TProject::FillOrderTrees() {
    const TValueFormat format = Setup.ValueFormat();
    const TMultipleCriteria criteria = TMultipleCriteria::FromSetup(Setup);
    // Reported once per refill, not per model and slot.
    if (!criteria.CodesKnown()) fContext.Messages.ShowError("GetMultipleOrder - unexpected error.");
    Summary.UsedCriteria = criteria.UsedCriteriaText();
    // Group g of Order fills slot g of both tree arrays, so the arrays share the group order of
    // TModelGroup.
    for (size_t g = 0; g < Order.Groups.size(); ++g)
        FillOrderTree(Summary.OrderTrees[g], Order.Groups[g], TimeSeries, format);
    for (size_t g = 0; g < Order.Groups.size(); ++g)
        FillMultipleTree(Summary.MultipleTrees[g], Order.Groups[g], TimeSeries, criteria, format);
}

void TProject::FillSummaryTree() {
    qv::FillSummaryTree(Summary.SummaryTree, *this);
}

void TProject::FillHypothesisTree() {
    qv::FillHypothesisTree(Summary.HypothesisTree, *this);
}

void TProject::FillSummaryTrees() {
    FillOrderTrees();
    FillSummaryTree();
    FillHypothesisTree();
}

}  // namespace qv
