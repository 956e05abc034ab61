/*
 * Provides a test base that builds projects inside a temporary folder, wiring one shared project
 * context from recording message and progress sinks, a setup, critical value tables, a fixed clock
 * and a save dialog callback. Tests read back what the sinks recorded, and set savePath before any
 * call that asks for a file name. MakeProject turns X/Y text pairs into a project's time series,
 * and Series numbers a plain list of Y values for it.
 */
#pragma once

// Projects in a temporary folder, with recording sinks, a fixed clock and a
// save dialog that answers with `savePath`.

#include <memory>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/progress_sink.h"
#include "project/data_project.h"
#include "project/import/txt_rows.h"
#include "project/project.h"
#include "project/time_serie_from_rows.h"
#include "stat/critical_value_tables.h"
#include "support/test_folder.h"

namespace qv {

class TProjectTest : public TTestFolder {
  protected:
    // Members are built in declaration order: messages, progress and global exist before tables
    // and context take them. The save callback captures this and reads savePath only when called,
    // so a test may set it after construction.
    TProjectTest()
        : global(TSetupEnvironment{"/tmp", 1024, [] { return Now(); }}),
          tables(messages),
          context{global,
                  messages,
                  progress,
                  tables,
                  [] { return Now(); },
                  [this](const std::string&, const std::string&) { return savePath; }} {}

    // Returns the same instant on every call, so time stamps written by a project do not depend on
    // when the test runs.
    static TDateTime Now() {
        TDateTime t;
        t.utc = std::chrono::sys_days(std::chrono::year_month_day(
                    std::chrono::year(2026), std::chrono::month(12), std::chrono::day(13))) +
                std::chrono::hours(10) + std::chrono::milliseconds(42);
        return t;
    }

    // A time serie project built from rows of X and Y texts (empty Y: missing).
    std::unique_ptr<TProject> MakeProject(
        const std::vector<std::pair<std::string, std::string>>& xy) {
        auto project = std::make_unique<TProject>(context);
        TTxtRows rows(global);
        for (const auto& [x, y] : xy) {
            TTxtRow row;
            row.Columns = {{x, TColumnType::Number}, {y, TColumnType::Number}};
            rows.Rows.push_back(row);
        }
        // X is read from column 0 and Y from the column named "1", the second one built above.
        rows.XColumn = 0;
        rows.YColumns = {"1"};
        CreateTimeSerieFromRows(project->TimeSeries, rows);
        return project;
    }

    // X texts count from 1, so {4.2, 5.1} gives X "1" and "2"; each Y goes through FormatFloat.
    static std::vector<std::pair<std::string, std::string>> Series(const std::vector<double>& y) {
        std::vector<std::pair<std::string, std::string>> xy;
        for (size_t i = 0; i < y.size(); ++i)
            xy.emplace_back(std::to_string(i + 1), FormatFloat(y[i]));
        return xy;
    }

    TRecordingMessageSink messages;
    TRecordingProgressSink progress;
    TSetup global;
    TCriticalValueTables tables;
    TProjectContext context;
    std::string savePath;
};

}  // namespace qv
