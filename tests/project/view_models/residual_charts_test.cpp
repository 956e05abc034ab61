/*
 * Checks MakeResidualCharts, which builds the residual views of a model chart: a holder time serie
 * with two children. The first child plots the residuals against the chart's X values alongside a
 * constant serie. The second is a histogram of those residuals drawn as bars. No list is returned
 * when the chart has no model, or when the model could not be calculated.
 */
#include "project/view_models/residual_charts.h"

#include <memory>

#include <gtest/gtest.h>

#include "series/model.h"
#include "series/section_code.h"
#include "series/tree_fixture.h"

namespace qv {
namespace {

class ResidualCharts : public TTreeTest {
  protected:
    // A model chart of the root with the fitted values.
    TTimeSerie& ModelChart(TTimeSerie& root, std::initializer_list<double> fitted) {
        TTimeSerie& child = root.AddChild();
        root.CopyAxisFromRoot(child);
        root.CopyWeightsFromRoot(child);
        TDataSerie& fit = AddSerie(child, SerieKind::ExponentialRegression);
        for (double v : fitted) fit.Values.Add(v);
        child.Model = std::make_shared<TModel>();
        child.Model->Calculate(&root.DataSeries[0], &fit);
        return child;
    }
};

TEST_F(ResidualCharts, ResidualsAndTheirHistogramSideBySide) {
    // Y values 1 to 9 stand on X values 11 to 19.
    TTimeSerie& root = MakeRoot({1, 2, 3, 4, 5, 6, 7, 8, 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19});
    TTimeSerie& chart = ModelChart(root, {1.5, 1.5, 3.5, 3.5, 5, 6.5, 6.5, 8.5, 8});
    const auto list = MakeResidualCharts(chart, setup, messages);
    ASSERT_TRUE(list);
    const TTimeSerie& holder = (*list)[0];
    ASSERT_EQ(holder.Children->Count(), 2);
    // FirstInSection finds the residual chart, the holder's first child, as the first chart of the
    // Residuals section.
    EXPECT_EQ(holder.FirstInSection(Section::Residuals, false), &(*holder.Children)[0]);

    const TTimeSerie& residuals = (*holder.Children)[0];
    EXPECT_EQ(residuals.SectionOrder(Section::Residuals), kResidualChartOrder);
    ASSERT_GE(residuals.DataSeries.Count(), 2);
    EXPECT_EQ(residuals.DataSeries[0].DisplayName(), "Residuals");
    // A residual is the observed value minus the fitted one: 1 − 1.5 = −0.5 first and 9 − 8 = 1
    // last.
    EXPECT_EQ(residuals.DataSeries[0].Values.GetNumber(0), -0.5);
    EXPECT_EQ(residuals.DataSeries[0].Values.GetNumber(8), 1.0);
    EXPECT_EQ(residuals.XValues->GetNumber(0), 11.0) << "on the chart's X values";
    EXPECT_EQ(residuals.DataSeries[1].Kind, SerieKind::Constant);

    const TTimeSerie& histogram = (*holder.Children)[1];
    EXPECT_EQ(histogram.SectionOrder(Section::Residuals), kResidualHistogramOrder);
    EXPECT_FALSE(histogram.CalcProblem);
    EXPECT_EQ(histogram.XCaption, "Frequence");
    ASSERT_GE(histogram.DataSeries.Count(), 1);
    const TDataSerie& bars = histogram.DataSeries[0];
    EXPECT_EQ(bars.Kind, SerieKind::Histogram);
    EXPECT_EQ(bars.DrawStyle, TDrawStyle::Bars);
    // Nine residuals, nine values counted: ⌈√9⌉ = 3 classes.
    EXPECT_EQ(bars.Values.Count(), 3);
    EXPECT_DOUBLE_EQ(bars.Values.GetSum(), 9.0);
}

TEST_F(ResidualCharts, NoneWithoutACalculatedModel) {
    TTimeSerie& root = MakeRoot({1, 2, 3});
    // The root chart has no model, so nothing is built.
    EXPECT_FALSE(MakeResidualCharts(root, setup, messages)) << "no model";
    TTimeSerie& chart = ModelChart(root, {1, 2});
    // Two fitted values against three observed leave the model uncalculated, and no residual
    // charts are made.
    EXPECT_FALSE(chart.Model->Calculated);
    EXPECT_FALSE(MakeResidualCharts(chart, setup, messages)) << "a model of other length";
}

}  // namespace
}  // namespace qv
