#pragma once

// Default settings, a message recorder and readable views of a table for the
// import tests.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/task_pool.h"
#include "project/import/txt_rows.h"
#include "settings/setup.h"

namespace qv {

using TCells = std::vector<std::vector<std::string>>;

inline TSetup DefaultSetup() {
    return TSetup(TSetupEnvironment{"/tmp", 1024, nullptr});
}

// The cell texts of every row.
inline TCells CellsOf(const TTxtRows& rows) {
    TCells cells;
    for (const TTxtRow& row : rows.Rows) {
        cells.emplace_back();
        for (const TTxtColumn& cell : row.Columns) cells.back().push_back(cell.Text);
    }
    return cells;
}

// "text -> reason" of every skipped row.
inline std::vector<std::string> SkippedOf(const TTxtRows& rows) {
    std::vector<std::string> skipped;
    for (const TTxtSkippedRow& row : rows.SkippedRows)
        skipped.push_back(row.Text + " -> " + row.Reason);
    return skipped;
}

// The first row's column types.
inline std::vector<TColumnType> TypesOf(const TTxtRows& rows) {
    std::vector<TColumnType> types;
    if (const TTxtRow* first = rows.FirstRow())
        for (const TTxtColumn& cell : first->Columns) types.push_back(cell.ColumnType);
    return types;
}

// A table of untyped cells.
inline TTxtRows RowsOf(const TSetup& setup, const TCells& cells,
                       TColumnType type = TColumnType::NotSet) {
    TTxtRows rows(setup);
    for (const auto& line : cells) {
        TTxtRow row;
        for (const auto& text : line) row.Columns.push_back({text, type});
        rows.Rows.push_back(row);
    }
    return rows;
}

class TTxtRowsTest : public ::testing::Test {
  protected:
    // A test may limit the task threads: the next one has the machine's cores again.
    ~TTxtRowsTest() override { SetTaskThreadCount(0); }

    TSetup setup = DefaultSetup();
    TRecordingMessageSink messages;
};

}  // namespace qv
