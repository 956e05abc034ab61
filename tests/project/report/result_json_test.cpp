#include "project/report/result_json.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/task_pool.h"
#include "project/project_fixture.h"
#include "project/report/held_blocks.h"
#include "project/report/json_by_hand.h"
#include "project/report/json_variable.h"
#include "project/report/kept_text_sink.h"

namespace qv {
namespace {

using nlohmann::ordered_json;

// The text of `document` written value by value, with nothing made apart.
std::string ByHand(const ordered_json& document) {
    TJsonWriter writer;
    WriteByHand(writer, document);
    return writer.Take();
}

class ThreadLimit {
  public:
    explicit ThreadLimit(int threads) { SetTaskThreadCount(threads); }
    ~ThreadLimit() { SetTaskThreadCount(0); }
};

// Long texts compared where they first differ, rather than printed whole.
void ExpectSameText(const std::string& actual, const std::string& expected) {
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end()) return;
    const auto at = static_cast<size_t>(a - actual.begin());
    ADD_FAILURE() << "the texts differ at " << at << ": \"" << actual.substr(at, 60)
                  << "\" instead of \"" << expected.substr(at, 60) << "\"";
}

// Numbers with nulls and a text among them, and the items the document should
// hold for them.
struct TMixedItems {
    TVariable variable;
    ordered_json items = ordered_json::array();

    explicit TMixedItems(int count) {
        for (int i = 0; i < count; ++i) {
            if (i % 5000 == 17) {
                variable.Add(Value::Null());
                items.push_back(nullptr);
            } else if (i == 33333 || i == 250) {
                variable.Add(Value::Text("a \"text\""));
                items.push_back("a \"text\"");
            } else {
                variable.Add(i * 0.37 - 5000);
                items.push_back(i * 0.37 - 5000);
            }
        }
    }
};

// Long enough that rounds of blocks made side by side follow one another
// (with one and two threads).
TEST(JsonVariable, WritesALongArrayInBlocksAsItemByItem) {
    const TMixedItems mixed(80000);
    const ordered_json document = {{"values", {{"items", mixed.items}, {"after", 1}}}};
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        const ThreadLimit limit(threads);
        TKeptTextSink out;
        TJsonWriter writer(out);
        writer.BeginObject();
        writer.Key("values");
        writer.BeginObject();
        writer.Key("items");
        WriteJsonVariable(writer, mixed.variable);
        writer.Key("after");
        writer.Integer(1);
        writer.EndObject();
        writer.EndObject();
        writer.Flush();
        ExpectSameText(out.text, ByHand(document));
    }
}

// The same array one level deeper, made from the same text beside it and held
// in blocks until its place comes, short and long, into a writer with a sink
// or one that keeps its text.
TEST(JsonVariable, WritesACopyDeeperFromTheSameText) {
    for (const int count : {300, 80000}) {
        const TMixedItems mixed(count);
        const ordered_json document = {
            {"values", {{"items", mixed.items}, {"model", {{"items", mixed.items}}}}}};
        for (const int threads : {1, 2}) {
            for (const bool toSink : {true, false}) {
                SCOPED_TRACE(testing::Message() << count << " items, " << threads << " threads");
                const ThreadLimit limit(threads);
                TKeptTextSink out;
                auto writer =
                    toSink ? std::make_unique<TJsonWriter>(out) : std::make_unique<TJsonWriter>();
                writer->BeginObject();
                writer->Key("values");
                writer->BeginObject();
                writer->Key("items");
                THeldBlocks held;
                TJsonWriter copy(held, writer->Depth() + 1);
                WriteJsonVariable(*writer, mixed.variable, &copy);
                writer->Key("model");
                writer->BeginObject();
                writer->Key("items");
                copy.Flush();
                writer->Formatted(held);
                writer->EndObject();
                writer->EndObject();
                writer->EndObject();
                writer->Flush();
                ExpectSameText(toSink ? out.text : writer->Text(), ByHand(document));
            }
        }
    }
}

class ResultJson : public TProjectTest {
  protected:
    // Four years of months with a trend and a season.
    std::unique_ptr<TProject> Calculated() {
        std::vector<double> y;
        for (int i = 0; i < 48; ++i)
            y.push_back(20 + 0.4 * i + 5 * std::sin(i * 0.5236) + (i * 7 % 5) * 0.3);
        auto project = MakeProject(Series(y));
        EXPECT_TRUE(project->Calculate());
        project->RestoreGraphSettings();
        project->FillSummaryTrees();
        return project;
    }
};

// Below the top level every object has its members in the byte order of
// their names, as the documents made through the library's objects had.
void ExpectOrderedMembers(const ordered_json& value, const std::string& path) {
    if (value.is_object()) {
        std::string previous;
        for (const auto& [key, member] : value.items()) {
            EXPECT_LT(previous, key) << path;
            previous = key;
            ExpectOrderedMembers(member, path + "/" + key);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            ExpectOrderedMembers(value[i], path + "/" + std::to_string(i));
    }
}

// The items as the document should hold them.
ordered_json Items(const TVariable& variable) {
    ordered_json items = ordered_json::array();
    for (int i = 0; i < variable.Count(); ++i) {
        const Value value = variable.GetValue(i);
        items.push_back(value.IsNumber() ? ordered_json(value.AsNumber()) : ordered_json(nullptr));
    }
    return items;
}

TEST_F(ResultJson, HoldsTheProjectsNumbersInTheLibrarysLayout) {
    const auto project = Calculated();
    nlohmann::json extra;
    extra["timings"] = nlohmann::json::array({nlohmann::json{{"stage", "x"}}});
    std::stringstream out;
    WriteProjectResultJson(*project, {.values = true}, extra, out);
    const std::string text = out.str();
    const ordered_json document = ordered_json::parse(text);

    std::vector<std::string> members;
    for (const auto& [key, member] : document.items()) {
        members.push_back(key);
        ExpectOrderedMembers(member, key);
    }
    EXPECT_EQ(members,
              (std::vector<std::string>{"program", "version", "project", "statistics", "x",
                                        "values", "tests", "unitRootTests", "residualTests",
                                        "charts", "order", "recommended", "timings"}));
    EXPECT_EQ(text, ByHand(document) + "\n");

    const auto& charts = *project->RootTimeSerie()->Children;
    ASSERT_EQ(document["charts"].size(), static_cast<size_t>(charts.Count()));
    int forecasts = 0;
    for (int c = 0; c < charts.Count(); ++c) {
        const TTimeSerie& chart = charts[c];
        const ordered_json& written = document["charts"][static_cast<size_t>(c)];
        ASSERT_EQ(written["key"], chart.GetKey());
        for (size_t s = 0; s < written["series"].size(); ++s) {
            const TDataSerie& serie = chart.DataSeries[static_cast<int>(s)];
            EXPECT_EQ(written["series"][s]["x"], Items(serie.EffectiveX())) << chart.GetKey();
        }
        if (chart.ForecastSeries.Empty()) continue;
        ++forecasts;
        const ordered_json& forecast = written["forecast"];
        EXPECT_EQ(forecast["values"], Items(chart.ForecastSeries[0].Values));
        EXPECT_EQ(forecast["x"], Items(chart.ForecastX));
        if (chart.Model) {
            EXPECT_EQ(written["model"]["forecast"], forecast);
        }
    }
    EXPECT_GT(forecasts, 20) << "a run without forecasts would prove little";
    // The recommended model's forecast, written where it stands, is its chart's.
    const ordered_json& recommended = document["recommended"]["forecast"];
    ASSERT_TRUE(recommended.is_object());
    EXPECT_TRUE(
        std::any_of(document["charts"].begin(), document["charts"].end(),
                    [&](const ordered_json& chart) { return chart["forecast"] == recommended; }));
}

}  // namespace
}  // namespace qv
