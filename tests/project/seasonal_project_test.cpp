// Whole projects of seasonal data: a partial-cycle monthly series given by
// keys and the same series given by a plain frequency, through the pipeline.

#include <sstream>

#include <nlohmann/json.hpp>

#include "project/project.h"
#include "project/project_fixture.h"
#include "project/report/result_json.h"
#include "project/view_models/chart_description.h"

namespace qv {
namespace {

using SeasonalProject = TProjectTest;

// 40 months from June 1920 with a season and a trend; keyed "mm.yyyy" or,
// with `frequency`, numbered by a period of 12 from season 6.
std::unique_ptr<TProject> MonthsFromJune(TProjectContext& context, const TSetup& global,
                                         bool frequency) {
    static const double offsets[] = {-8, -6, -3, 1, 5, 9, 12, 11, 7, 2, -3, -7};
    auto project = std::make_unique<TProject>(context);
    TTxtRows rows(global);
    for (int i = 0; i < 40; ++i) {
        const int month = (5 + i) % 12 + 1, year = 1920 + (5 + i) / 12;
        const std::string key =
            (month < 10 ? "0" : "") + std::to_string(month) + "." + std::to_string(year);
        TTxtRow row;
        row.Columns = {
            {std::to_string(i + 1), TColumnType::Number},
            {FormatFloat(100 + 0.5 * i + offsets[month - 1] + (i * 7) % 3), TColumnType::Number},
            {key, TColumnType::Text}};
        rows.Rows.push_back(row);
    }
    rows.XColumn = 0;
    rows.YColumns = {"1"};
    rows.SeasonalSupport = true;
    if (frequency) {
        rows.SeasonalPeriodLength = 3;
        rows.SeasonalFrequency = 12;
        rows.SeasonalFirstSeason = 6;
    } else {
        rows.XSeasonalColumn = 2;
        rows.SeasonalMask = "m.y";
        rows.SeasonalPeriodLength = 0;
    }
    if (!CreateTimeSerieFromRows(project->TimeSeries, rows)) return nullptr;
    return project;
}

// The charts of the seasonal, decomposition and Holt-Winters sections.
nlohmann::json SeasonalCharts(const TProject& project) {
    std::stringstream text;
    WriteProjectResultJson(project, {.values = true}, nlohmann::json::object(), text);
    const nlohmann::json document = nlohmann::json::parse(text);
    nlohmann::json charts = nlohmann::json::array();
    for (const auto& chart : document["charts"])
        for (const auto& section : chart["sections"]) {
            const int code = section["code"];
            if (code == 12 || (code >= 20 && code <= 40 && code != 26) || code == 44) {
                charts.push_back(chart);
                break;
            }
        }
    return charts;
}

TEST_F(SeasonalProject, AFrequencyGivesTheSameSeasonalResultsAsKeys) {
    auto keyed = MonthsFromJune(context, global, false);
    auto numbered = MonthsFromJune(context, global, true);
    ASSERT_TRUE(keyed && numbered);
    ASSERT_TRUE(keyed->Calculate());
    ASSERT_TRUE(numbered->Calculate());
    const nlohmann::json charts = SeasonalCharts(*keyed);
    // The constant model, 3 trends × 2 models × 2 sections, and Holt-Winters.
    EXPECT_GT(charts.size(), 60u);
    for (const auto& chart : charts) EXPECT_TRUE(chart["problem"].is_null()) << chart["key"];
    EXPECT_EQ(charts, SeasonalCharts(*numbered));
}

// The keys name the X axis of the charts on the root's axis, the forecast
// continues them, and the summary names the ends of both ranges.
TEST_F(SeasonalProject, KeysLabelTheChartsAndTheSummary) {
    auto project = MonthsFromJune(context, global, false);
    ASSERT_TRUE(project && project->Calculate());
    const TTimeSerie& root = *project->RootTimeSerie();
    TChartBuildContext build;
    build.Setup = &project->Setup;
    build.ShowForecast = true;
    const TChartDescription original = BuildChartDescription(root, build);
    ASSERT_FALSE(original.Series.empty());
    EXPECT_EQ(original.Bottom.LabelStyle, TAxisLabelStyle::Text);
    const auto& labels = original.Series[0].Labels;
    ASSERT_EQ(labels.size(), 40u);
    EXPECT_EQ(labels.front(), "06.1920");
    EXPECT_EQ(labels.back(), "09.1923");

    bool forecastLabelled = false;
    for (const auto& child : *root.Children) {
        if (child->ForecastSeries.Empty() || child->ForecastX.Count() < 2) continue;
        const TChartDescription chart = BuildChartDescription(*child, build);
        for (const TChartSeries& s : chart.Series)
            if (s.Forecast && s.Labels.size() > 1) {
                EXPECT_EQ(s.Labels[0], "09.1923");
                EXPECT_EQ(s.Labels[1], "10.1923");
                forecastLabelled = true;
            }
        if (forecastLabelled) break;
    }
    EXPECT_TRUE(forecastLabelled);

    project->FillSummaryTrees();
    std::vector<std::string> ranges;
    for (const auto& node : project->Summary.SummaryTree.Rows())
        for (const auto& row : node->Children)
            if (row->Values[0].find("interval range") != std::string::npos)
                ranges.push_back(row->Values[1]);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_NE(ranges[0].find("(06.1920 - 09.1923)"), std::string::npos) << ranges[0];
    EXPECT_NE(ranges[1].find("(10.1923 - "), std::string::npos) << ranges[1];
}

}  // namespace
}  // namespace qv
