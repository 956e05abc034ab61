/*
 * Tests TTimeSerie through its public calls. It covers the keys that identify a chart and its data
 * series and the list's lookup by those keys, and the captions and names built from a chart's
 * series. It also covers the section slots that order children within a section, and the helpers
 * that give a child the root's axis, weights, an original copy, constant lines and a linear fit.
 * The last two tests check how EndAction records an error, and how a model shared by two charts
 * behaves after its owner is removed.
 */
#include "series/time_serie.h"

#include <cmath>
#include <vector>

#include "series/model.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

using TimeSerie = TTreeTest;

// A chart's key is built from its series' kinds and parameters and cached by the first GetKey. A
// data serie's key is the chart key, then " + ", then its kind.
TEST_F(TimeSerie, Keys) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    EXPECT_EQ(root.GetKey(), "2");
    EXPECT_EQ(root.DataSeries[0].GetKey(), "2 + 2");
    AddSerie(root, SerieKind::Info);
    EXPECT_EQ(root.GetKey(), "2") << "the key is kept until reset";
    // Once the cached key is dropped, the added info serie appears, joined to the first kind by
    // "_".
    root.ResetKey();
    EXPECT_EQ(root.GetKey(), "2_30");

    // Each case fills a fresh child. The first serie's kind and its parameters are joined by "-",
    // and each further serie's kind follows after "_". So median smoothing of length 3 plus an
    // original copy gives "48-3_3".
    const struct {
        std::function<void(TTimeSerie&)> fill;
        const char* key;
    } cases[] = {
        {[](TTimeSerie& t) {
             AddSerie(t, SerieKind::MedianSmoothing).Length = 3;
             AddSerie(t, SerieKind::OriginalCopy);
         },
         "48-3_3"},
        {[](TTimeSerie& t) {
             AddSerie(t, SerieKind::PolynomialRegression).Degree = 2;
             AddSerie(t, SerieKind::OriginalCopy);
         },
         "38-2_3"},
        {[](TTimeSerie& t) { AddSerie(t, SerieKind::ExpSmoothing).Alpha = 0.35; }, "18-0.35"},
        {[](TTimeSerie& t) {
             auto& s = AddSerie(t, SerieKind::HoltWinters);
             s.Alpha = 0.1, s.Beta = 0.2, s.Gamma = 0.3;
         },
         "69-0.1-0.2-0.3"},
        {[](TTimeSerie& t) {
             auto& s = AddSerie(t, SerieKind::Arma);
             s.ArOrder = 2, s.MaOrder = 1;
         },
         "78-2_1"},
        {[](TTimeSerie& t) {
             AddSerie(t, SerieKind::Correlation).Lag = 4;
             AddSerie(t, SerieKind::Constant);
         },
         "8-4_4"},
        {[&](TTimeSerie& t) { AddSerie(t, SerieKind::Residuals).Source = &root.DataSeries[0]; },
         "75 - 2_30 + 2"},
    };
    for (const auto& c : cases) {
        TTimeSerie& child = root.AddChild();
        c.fill(child);
        EXPECT_EQ(child.GetKey(), c.key);
        // The list must find each child by the key just computed.
        EXPECT_EQ(list.FindTimeSerie(c.key), &child) << c.key;
    }
    // "48-3_3 + 3" resolves to the original copy, which is the second serie of the first child.
    EXPECT_EQ(list.FindDataSerie("48-3_3 + 3"), &(*root.Children)[0].DataSeries[1]);
    // A chart's key may hold " + " itself; the kind is written as a plain number.
    const TTimeSerie& last = (*root.Children)[root.Children->Count() - 1];
    // Only the part after the final " + " is read as the kind, so "75 - 2_30 + 2" stays whole as
    // the chart key.
    EXPECT_EQ(list.FindDataSerie("75 - 2_30 + 2 + 75"), &last.DataSeries[0]);
    // A kind absent from the chart, a zero-padded kind, a key without a kind part, an unknown
    // chart and an empty key each give null.
    for (const char* missing : {"48-3_3 + 99", "48-3_3 + 03", "48-3_3", "99 + 3", ""})
        EXPECT_EQ(list.FindDataSerie(missing), nullptr) << missing;
    EXPECT_EQ(list.FindTimeSerie("99"), nullptr);
}

TEST_F(TimeSerie, NamesAndCaptions) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& child = root.AddChild();
    AddSerie(child, SerieKind::OriginalCopy);
    AddSerie(child, SerieKind::Constant);
    AddSerie(child, SerieKind::Sma);
    // Of the three series only the copy and the SMA count as real. DisplayName joins the names of
    // those two, while TitleName keeps only the model serie's name.
    child.RefreshCaptions();
    EXPECT_EQ(child.ChartTitle, "Simple MA (SMA)") << "the title names the model only";
    EXPECT_EQ(child.XCaption, "x");
    EXPECT_EQ(child.RealSerieCount(), 2);
    child.DataSeries[2].Name = "SMA(3)";
    EXPECT_EQ(child.DisplayName(), "Original copy, SMA(3)");
    EXPECT_EQ(child.TitleName(), "SMA(3)");
    EXPECT_EQ(root.TitleName(), root.DisplayName()) << "the original data keep their name";
    // The child holds an original copy but no original serie, so OriginalSerie is null while
    // ObservedSerie gives the copy.
    EXPECT_EQ(child.OriginalSerie(), nullptr);
    EXPECT_EQ(child.ObservedSerie(), &child.DataSeries[0]);
    EXPECT_TRUE(root.IsOriginalDataChart());
    EXPECT_FALSE(child.IsOriginalDataChart());
}

TEST_F(TimeSerie, Sections) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    const auto child = [&](std::array<TSectionSlot, 3> slots, bool problem = false) -> TTimeSerie& {
        TTimeSerie& c = root.AddChild();
        c.SectionSlots = slots;
        c.CalcProblem = problem;
        return c;
    };
    TTimeSerie& a = child({{{8, 2}, {}, {}}});
    TTimeSerie& b = child({{{8, 1}, {}, {}}}, true);
    TTimeSerie& c = child({{{8, 5}, {}, {8, 3}}});  // slot 3 holds the order that counts
    TTimeSerie& d = child({{{8, 3}, {}, {}}});      // same order as c: never reached
    child({{{8, 999}, {}, {}}});
    child({{{6, 1}, {}, {}}});

    // With false, the lowest order wins, so b (order 1) is returned despite its calc problem. With
    // true, problem charts are skipped and a (order 2) is returned.
    EXPECT_EQ(root.FirstInSection(Section::Regression, false), &b);
    EXPECT_EQ(root.FirstInSection(Section::Regression, true), &a);
    // The walk feeds NextInSection the current chart's order and yields only a, then c. Neither d,
    // which has c's order, nor the order-999 chart appears.
    std::vector<TTimeSerie*> order;
    for (TTimeSerie* t = root.FirstInSection(Section::Regression, true); t;
         t = root.NextInSection(Section::Regression, true, *t->SectionOrder(Section::Regression)))
        order.push_back(t);
    EXPECT_EQ(order, (std::vector<TTimeSerie*>{&a, &c}));
    (void)d;
    // The root's own first slot counts for the Original section.
    EXPECT_EQ(root.FirstInSection(Section::Original, false), &root);
    EXPECT_EQ(root.FirstInSection(Section::Autocorrelation, false), nullptr);

    // All five Regression children go, including the problem chart and the order-999 one, leaving
    // only the ExpSmoothing child.
    root.DeleteSectionChildren(Section::Regression);
    EXPECT_EQ(root.Children->Count(), 1);
    EXPECT_EQ((*root.Children)[0].SectionSlots[0].Code, Section::ExpSmoothing);
}

TEST_F(TimeSerie, ChildHelpersShareTheAxis) {
    TTimeSerie& root = MakeRoot({10, 20, 30});
    TTimeSerie& child = root.AddChild();
    // The child shares the root's X and weight variables until it edits them, as the end of the
    // test checks.
    root.CopyAxisFromRoot(child);
    root.CopyWeightsFromRoot(child);
    EXPECT_TRUE(child.XValues.SharesWith(root.XValues));
    EXPECT_TRUE(child.Weights.SharesWith(root.Weights));
    // The copy is a serie of kind 3 holding the root's values.
    TDataSerie* copy = root.AddOriginalCopy(child);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Kind, 3);
    EXPECT_EQ(copy->Values.GetNumber(2), 30);
    TDataSerie& line = root.AddConstantLine(child, 5);
    EXPECT_EQ(line.Values.Count(), 3);
    EXPECT_EQ(line.Values.GetNumber(2), 5);
    // Every chart drawing the same line holds it once; another line is its own.
    TTimeSerie& other = root.AddChild();
    root.CopyAxisFromRoot(other);
    // The same constant on a chart of the same length reuses the first line's items. 0.0 and -0.0
    // get separate items, so the sign of zero survives.
    EXPECT_TRUE(root.AddConstantLine(other, 5).Values.SharesItemsWith(line.Values));
    const TDataSerie& zero = root.AddConstantLine(other, 0.0);
    const TDataSerie& negativeZero = root.AddConstantLine(other, -0.0);
    EXPECT_FALSE(zero.Values.SharesItemsWith(line.Values));
    EXPECT_FALSE(zero.Values.SharesItemsWith(negativeZero.Values));
    EXPECT_TRUE(std::signbit(negativeZero.Values.GetNumber(0)));
    TTimeSerie& longer = root.AddChild();
    longer.XValues.Edit().AddNumbers(std::vector<double>(5, 1.0).data(), 5);
    // A chart of length 5 gets its own 5-value line, and the 3-value line keeps its length.
    const TDataSerie& longLine = root.AddConstantLine(longer, 5);
    EXPECT_EQ(longLine.Values.Count(), 5);
    EXPECT_EQ(line.Values.Count(), 3);
    // A shorter line made after the longer one is a run of it.
    const TVariable shortLine = root.ConstantLine(2, 5);
    EXPECT_TRUE(shortLine.SharesStorageWith(longLine.Values));
    EXPECT_FALSE(shortLine.SharesStorageWith(line.Values));
    EXPECT_EQ(shortLine.Count(), 2);
    EXPECT_EQ(shortLine.GetNumber(1), 5);
    // The fit through (1,10), (2,20), (3,30) is y = 10x, which gives 20 at x = 2.
    TDataSerie* fit = root.AddLinearFit(child, *copy);
    ASSERT_NE(fit, nullptr);
    EXPECT_DOUBLE_EQ(fit->Values.GetNumber(1), 20);

    // Editing the child's axis leaves the root's alone.
    child.XValues.Edit().SetValue(0, 100);
    EXPECT_EQ(root.XValues->GetNumber(0), 1);
}

TEST_F(TimeSerie, EndActionRecordsErrors) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& child = root.AddChild();
    root.CopyAxisFromRoot(child);
    // EndAction fails on the text value and records the failure in several places. It sets
    // CalcProblem and a fixed problem text, and starts the error log with "End action error: ".
    // The log also holds the chart title between carriage returns.
    TDataSerie& bad = AddSerie(child, SerieKind::Sma);
    bad.Values.Add(Value::Text("oops"));  // a text cannot be counted as a number
    child.EndAction();
    EXPECT_TRUE(child.CalcProblem);
    EXPECT_EQ(child.ProblemText, "Calc problem.");
    EXPECT_EQ(child.ErrorLog.rfind("End action error: ", 0), 0u);
    EXPECT_NE(child.ErrorLog.find("\rSimple MA (SMA)\r\r"), std::string::npos);
}

// Both charts share one model whose Owner and Fitted point into the first chart. Removing that
// chart must clear both pointers, so the model then counts no parameters and gives null.
TEST_F(TimeSerie, ModelOfAFreedChartReachesNothing) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    TTimeSerie& owner = root.AddChild();
    TTimeSerie& other = root.AddChild();
    auto model = std::make_shared<TModel>();
    model->Owner = &owner;
    model->Fitted = &AddSerie(owner, SerieKind::ExponentialRegression);
    owner.Model = model;
    other.Model = model;
    EXPECT_EQ(model->CalcParamCount().AsNumber(), 2);
    root.Children->Remove(owner);
    EXPECT_EQ(other.Model->Owner, nullptr);
    EXPECT_EQ(other.Model->Fitted, nullptr);
    EXPECT_TRUE(other.Model->CalcParamCount().IsNull());
}

}  // namespace
}  // namespace qv
