// The calculation spread over threads gives the very same results, progress
// and messages as the calculation on one thread.

#include <sstream>

#include <nlohmann/json.hpp>

#include "base/task_pool.h"
#include "project/project.h"
#include "project/project_fixture.h"
#include "project/report/result_json.h"
#include "project/report/result_text.h"
#include "support/numbered_seasons.h"

namespace qv {
namespace {

class ParallelCalculation : public TProjectTest {
  protected:
    ~ParallelCalculation() override { SetTaskThreadCount(0); }

    // 15 years of months with a trend, a season, noise and, with gaps, two
    // missing values (without them the estimated models are fitted too).
    std::unique_ptr<TProject> Monthly(bool gaps) {
        auto project = std::make_unique<TProject>(context);
        TTxtRows rows(global);
        unsigned seed = 7;
        for (int i = 0; i < 180; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double noise = double(seed >> 16 & 0x7fff) / 0x7fff - 0.5;
            const std::string y =
                gaps && (i == 50 || i == 121)
                    ? ""
                    : FormatFloat(50 + 0.3 * i + 8 * ((i % 12) - 5.5) / 6 + 4 * noise);
            TTxtRow row;
            row.Columns = {{std::to_string(i + 1), TColumnType::Number}, {y, TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        ChooseXYWithNumberedSeasons(rows, 12);
        if (!CreateTimeSerieFromRows(project->TimeSeries, rows)) return nullptr;
        return project;
    }

    struct TRun {
        std::string json;
        std::string text;
        std::vector<std::string> chartKeys;  // the root's charts, in order
        std::vector<std::string> progress;
        std::vector<std::string> messages;
    };

    // A forecast of `forecastSteps` steps when given (long enough to be
    // written in several blocks of rows), else the default range.
    TRun Calculate(int threads, bool gaps, int forecastSteps = 0) {
        SetTaskThreadCount(threads);
        const size_t progressBefore = progress.Calls().size();
        messages.Clear();
        auto project = Monthly(gaps);
        if (forecastSteps > 0) {
            project->ForecastStart = 181;
            project->ForecastStep = 1;
            project->ForecastStepCount = forecastSteps;
        }
        EXPECT_TRUE(project && project->Calculate());
        project->RestoreGraphSettings();
        project->FillSummaryTrees();
        std::stringstream json;
        WriteProjectResultJson(*project, {.values = true}, nlohmann::json::object(), json);
        std::stringstream text;
        WriteProjectResultText(*project, true, text);
        TRun run{json.str(), text.str(), {}, {}, {}};
        for (const auto& chart : *project->RootTimeSerie()->Children)
            run.chartKeys.push_back(chart->GetKey());
        run.progress.assign(progress.Calls().begin() + std::ptrdiff_t(progressBefore),
                            progress.Calls().end());
        for (const auto& entry : messages.Entries()) run.messages.push_back(entry.text);
        return run;
    }
};

TEST_F(ParallelCalculation, GivesTheSameResultsAsOneThread) {
    for (const bool gaps : {true, false}) {
        SCOPED_TRACE(gaps ? "with missing values" : "complete");
        const TRun serial = Calculate(1, gaps);
        const TRun parallel = Calculate(4, gaps);
        // A run that made no model charts would prove nothing.
        const nlohmann::json document = nlohmann::json::parse(serial.json);
        EXPECT_GT(document["charts"].size(), 200u);
        // The document holds the charts in the tree's order.
        ASSERT_EQ(document["charts"].size(), serial.chartKeys.size());
        for (size_t i = 0; i < serial.chartKeys.size(); ++i)
            EXPECT_EQ(document["charts"][i]["key"], serial.chartKeys[i]) << i;
        // Nor would the complete series without the estimated smoothing model,
        // whose forms are fitted in parallel.
        if (!gaps) {
            EXPECT_NE(serial.json.find("\"name\": \"ETS("), std::string::npos);
        }
        EXPECT_EQ(serial.json, parallel.json);
        EXPECT_EQ(serial.text, parallel.text);
        EXPECT_EQ(serial.progress, parallel.progress);
        EXPECT_EQ(serial.messages, parallel.messages);
    }
}

TEST_F(ParallelCalculation, WritesALongForecastAsOneThreadDoes) {
    constexpr int kSteps = 10000;
    const TRun serial = Calculate(1, false, kSteps);
    const TRun parallel = Calculate(4, false, kSteps);
    // The forecasts are that long, so that their rows are written in blocks,
    // and the rows stay in order: the first row of each x comes after the last x's.
    size_t previous = 0;
    for (int x = 181; x < 181 + kSteps; x += 997) {
        const size_t at = parallel.text.find("\n      " + std::to_string(x));
        ASSERT_NE(at, std::string::npos) << x;
        EXPECT_GT(at, previous) << x;
        previous = at;
    }
    EXPECT_EQ(serial.text, parallel.text);
    EXPECT_EQ(serial.json, parallel.json);
}

}  // namespace
}  // namespace qv
