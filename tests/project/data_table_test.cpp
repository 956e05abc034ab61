/*
 * Tests TDataTable, the grid model behind the data view. Each test starts from a default
 * five-column, hundred-row grid or one built by Make, applies an operation, and checks cells,
 * captions, focus and selection. Clear and delete operations ask through an IMessageSink, and a
 * recording sink checks both the questions and the answers. TShadowListener follows the table only
 * through IDataTableListener calls. It checks that begin/end pairs never nest and that its counts
 * match the table after every end. The fixture counts OnContentChanged calls in changes, so tests
 * can check how often content changes are reported.
 */
#include "project/data_table.h"

#include <functional>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "project/import/txt_rows.h"
#include "project/view_models/data_summary.h"
#include "settings/setup.h"

namespace qv {
namespace {

std::vector<std::string> Captions(const TDataTable& table) {
    std::vector<std::string> captions;
    for (int c = 0; c < table.ColumnCount(); ++c) captions.push_back(table.ColumnCaption(c));
    return captions;
}

// Reads one column from row 0 down to the last row, blanks included.
std::vector<std::string> Column(const TDataTable& table, int column) {
    std::vector<std::string> cells;
    for (int r = 0; r < table.RowCount(); ++r) cells.push_back(table.Cell(r, column));
    return cells;
}

// Mirrors the table's size from the notifications alone, as a view does, and
// fails when a notification does not match the change made.
class TShadowListener : public IDataTableListener {
  public:
    // Takes the table's size once here and later only from notifications, so it must be built
    // after the table is filled.
    explicit TShadowListener(const TDataTable& table)
        : rows(table.RowCount()), columns(table.ColumnCount()), fTable(table) {}

    void BeginReset() override { Open("reset"); }
    void EndReset() override {
        Close("reset");
        // A reset may change anything, so both counts are reread from the table instead of being
        // tracked.
        rows = fTable.RowCount();
        columns = fTable.ColumnCount();
        ++resets;
    }
    void BeginInsertRows(int first, int last) override {
        Open("rows");
        EXPECT_GE(first, 0);
        // first may equal rows, since an insert at the end appends.
        EXPECT_LE(first, rows);
        // Ranges are inclusive: inserting rows 3 to 5 gives 5 - 3 + 1 = 3 pending rows.
        fPending = last - first + 1;
    }
    void EndInsertRows() override {
        Close("rows");
        rows += fPending;
        // The size built from notifications must equal the table's own, which proves the Begin
        // range matched the change.
        EXPECT_EQ(rows, fTable.RowCount());
    }
    void BeginRemoveRows(int first, int last) override {
        Open("rows");
        EXPECT_LE(last, rows - 1);
        fPending = last - first + 1;
    }
    void EndRemoveRows() override {
        Close("rows");
        rows -= fPending;
        EXPECT_EQ(rows, fTable.RowCount());
    }
    void BeginInsertColumns(int first, int last) override {
        Open("columns");
        // A column insert is accepted only at the end, as AppendColumn, paste growth and the Right
        // key produce in these tests.
        EXPECT_EQ(first, columns);
        fPending = last - first + 1;
    }
    void EndInsertColumns() override {
        Close("columns");
        columns += fPending;
        EXPECT_EQ(columns, fTable.ColumnCount());
    }
    void BeginRemoveColumns(int first, int last) override {
        Open("columns");
        fPending = last - first + 1;
    }
    void EndRemoveColumns() override {
        Close("columns");
        columns -= fPending;
        EXPECT_EQ(columns, fTable.ColumnCount());
    }
    void BeginMoveColumn(int, int) override { Open("move"); }
    void EndMoveColumn() override { Close("move"); }
    void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) override {
        // Cell notifications are allowed only between structural changes, never between a Begin
        // and its End.
        EXPECT_TRUE(fOpen.empty()) << "cells reported inside " << fOpen;
        EXPECT_LE(firstRow, lastRow);
        // Changed ranges are inclusive and must lie inside the size the shadow currently knows.
        EXPECT_LT(lastRow, rows);
        EXPECT_LE(firstColumn, lastColumn);
        EXPECT_LT(lastColumn, columns);
    }
    void CaptionsChanged() override {}

    int rows, columns;
    int resets = 0;

  private:
    void Open(const std::string& what) {
        // Only one structural change may be open at a time, so a Begin inside another fails.
        EXPECT_TRUE(fOpen.empty()) << what << " inside " << fOpen;
        fOpen = what;
    }
    void Close(const std::string& what) {
        // The End must match the open Begin's kind; for example, EndInsertRows after
        // BeginInsertColumns fails here.
        EXPECT_EQ(fOpen, what);
        fOpen.clear();
    }
    const TDataTable& fTable;
    std::string fOpen;
    int fPending = 0;
};

class DataTable : public ::testing::Test {
  protected:
    DataTable() : setup(TPlatformValues{}), table(setup) {
        // The table calls this hook for every content change, and tests compare changes against
        // the edits they made.
        table.OnContentChanged = [this] { ++changes; };
    }

    // A grid of `rows` rows with the given captions; cell (r, c) is "r.c" when `filled`.
    void Make(const std::vector<std::string>& captions, int rows, bool filled = true) {
        for (const std::string& caption : captions) table.AddColumn(caption, TTextAlignment::Left);
        table.EnsureRows(rows);
        if (filled)
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < table.ColumnCount(); ++c)
                    table.SetCellText(r, c, std::to_string(r) + "." + std::to_string(c));
        // Filling the grid is setup rather than the change under test, so the counter restarts at
        // zero.
        changes = 0;
    }

    TSetup setup;
    TDataTable table;
    TRecordingMessageSink messages;
    int changes = 0;
};

TEST_F(DataTable, NewGridHasFiveColumnsAndAHundredRowsWithTheFirstActive) {
    // A new table has no columns, so it has no active column (-1).
    EXPECT_EQ(table.ActiveColumn(), -1);
    // Adds five Column_n columns and 100 rows and makes column 0 active.
    table.EnsureMinimumSize();
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"Column_1", "Column_2", "Column_3",
                                                         "Column_4", "Column_5"}));
    EXPECT_EQ(table.RowCount(), 100);
    EXPECT_EQ(table.ActiveColumn(), 0);
    EXPECT_TRUE(table.IsEmptyGrid());
    // New columns follow the alignment setting.
    setup.ColumnAlignment = 2;
    table.AppendColumn();
    EXPECT_EQ(table.ColumnAlignment(5), TTextAlignment::Right);
    EXPECT_EQ(table.ColumnAlignment(0), TTextAlignment::Center);
}

TEST_F(DataTable, ClearAllKeepsTheColumnsAndRestoresTheMinimumSize) {
    // 250 rows exceed the 100-row minimum, so restoring the minimum shows as a drop to 100.
    Make({"a", "b", "c"}, 250);
    setup.ClearDeleteQuestion = true;
    // Only one answer is queued: the first ClearAll gets No and changes nothing. The second is
    // asked again, as the two recorded texts show, and goes ahead.
    messages.QueueAnswer(TMessageAnswer::No);
    EXPECT_FALSE(table.ClearAll(messages));
    EXPECT_EQ(table.RowCount(), 250);
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(table.ClearAll(messages));
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              (std::vector<std::string>{"Already clear all data ?", "Already clear all data ?"}));
    // The three existing captions stay, and the minimum size adds Column_4 and Column_5 to reach
    // five.
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"a", "b", "c", "Column_4", "Column_5"}));
    EXPECT_EQ(table.RowCount(), 100);
    EXPECT_TRUE(table.IsEmptyGrid());
    EXPECT_EQ(table.ActiveColumn(), 0);
    EXPECT_EQ(changes, 1) << "one change, reported once";
}

// Each data menu operation: its question, and No leaves the grid as it was.
TEST_F(DataTable, EveryOperationAsksItsQuestionOnlyForAGridWithData) {
    struct TCase {
        const char* question;
        std::function<bool(TDataTable&, IMessageSink&)> run;
    };
    // Pairs each data menu operation with the exact question it must ask.
    const TCase cases[] = {
        {"Already clear all data ?", [](TDataTable& t, IMessageSink& m) { return t.ClearAll(m); }},
        {"Already clear active column's data ?",
         [](TDataTable& t, IMessageSink& m) { return t.ClearActiveColumn(m); }},
        {"Already clear selected row(s) in active column ?",
         [](TDataTable& t, IMessageSink& m) { return t.ClearSelectedInActiveColumn(m); }},
        {"Already clear all in selected row(s) ?",
         [](TDataTable& t, IMessageSink& m) { return t.ClearSelectedRows(m); }},
        {"Already delete active column ?",
         [](TDataTable& t, IMessageSink& m) { return t.DeleteActiveColumn(m); }},
        {"Already delete all selected row(s) ?",
         [](TDataTable& t, IMessageSink& m) { return t.DeleteSelectedRows(m); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.question);
        // Each operation runs in four combinations. Only the one with asking on and data present
        // shows the question. With asking off or a blank grid, the operation runs silently and
        // returns true.
        for (const bool ask : {true, false}) {
            for (const bool blank : {true, false}) {
                TSetup s(TPlatformValues{});
                s.ClearDeleteQuestion = ask;
                TDataTable t(s);
                t.EnsureMinimumSize();
                // Cell (3,1) lies in a selected row and in the active column, so every operation
                // here would touch it.
                if (!blank) t.SetCellText(3, 1, "x");
                t.SetSelectedRows({3, 4});
                t.SetActiveColumn(1);
                TRecordingMessageSink m;
                // Answering No must leave the cell, the 5 columns and the 100 rows untouched.
                m.QueueAnswer(TMessageAnswer::No);
                const bool done = c.run(t, m);
                if (ask && !blank) {
                    EXPECT_EQ(m.Texts(TMessageKind::YesNo), std::vector<std::string>{c.question});
                    EXPECT_FALSE(done) << "No changes nothing";
                    EXPECT_EQ(t.Cell(3, 1), "x");
                    EXPECT_EQ(t.ColumnCount(), 5);
                    EXPECT_EQ(t.RowCount(), 100);
                } else {
                    EXPECT_TRUE(m.Entries().empty()) << "ask " << ask << " blank " << blank;
                    EXPECT_TRUE(done);
                }
            }
        }
    }
}

TEST_F(DataTable, OperationsThatDoNotApplyDoNothingAndAskNothing) {
    setup.ClearDeleteQuestion = true;
    Make({"a", "b"}, 3);
    // With no selected rows the three row operations have nothing to act on, so they return false
    // without asking, even though asking is on.
    table.SetSelectedRows({});
    EXPECT_FALSE(table.ClearSelectedInActiveColumn(messages));
    EXPECT_FALSE(table.ClearSelectedRows(messages));
    EXPECT_FALSE(table.DeleteSelectedRows(messages));
    // -1 means no active column, so the column operations also do nothing and ask nothing.
    table.SetActiveColumn(-1);
    table.SetSelectedRows({1});
    EXPECT_FALSE(table.ClearActiveColumn(messages));
    EXPECT_FALSE(table.ClearSelectedInActiveColumn(messages));
    EXPECT_FALSE(table.DeleteActiveColumn(messages));
    EXPECT_TRUE(messages.Entries().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(DataTable, ClearingEmptiesTheChosenCellsOnly) {
    Make({"a", "b", "c"}, 5);
    table.SetActiveColumn(1);
    // Selection order does not matter: {3, 1} clears rows 1 and 3.
    table.SetSelectedRows({3, 1});
    ASSERT_TRUE(table.ClearSelectedInActiveColumn(messages));
    EXPECT_EQ(Column(table, 1), (std::vector<std::string>{"0.1", "", "2.1", "", "4.1"}));
    EXPECT_EQ(table.Cell(1, 0), "1.0");
    // Empties rows 1 and 3 in every column; column 1 was already blank there.
    ASSERT_TRUE(table.ClearSelectedRows(messages));
    EXPECT_EQ(Column(table, 2), (std::vector<std::string>{"0.2", "", "2.2", "", "4.2"}));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"0.0", "", "2.0", "", "4.0"}));
    ASSERT_TRUE(table.ClearActiveColumn(messages));
    EXPECT_TRUE(table.IsEmptyColumn(1));
    EXPECT_FALSE(table.IsEmptyColumn(0));
    // Three operations, each reported once.
    EXPECT_EQ(changes, 3);
}

TEST_F(DataTable, DeletingTheActiveColumnMakesItsLeftNeighbourActive) {
    Make({"a", "b", "c", "d", "e"}, 2);
    table.SetActiveColumn(3);
    // Deleting column 3 of a..e leaves a, b, c, e, and its left neighbour c (index 2) becomes
    // active and focused.
    ASSERT_TRUE(table.DeleteActiveColumn(messages));
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"a", "b", "c", "e"}));
    EXPECT_EQ(table.ActiveColumn(), 2);
    EXPECT_EQ(table.FocusedColumn(), 2);
    // Cell (1,3) now holds 1.4, the cell that belonged to e at index 4.
    EXPECT_EQ(table.Cell(1, 3), "1.4") << "the cells went with their column";
    table.SetActiveColumn(0);
    ASSERT_TRUE(table.DeleteActiveColumn(messages));
    // Column 0 has no left neighbour, so the new column 0 (b) becomes active.
    EXPECT_EQ(table.ActiveColumn(), 0);
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"b", "c", "e"}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(table.DeleteActiveColumn(messages));
    EXPECT_EQ(table.ColumnCount(), 0);
    // With no columns left the active column is -1, and another delete returns false.
    EXPECT_EQ(table.ActiveColumn(), -1);
    EXPECT_FALSE(table.DeleteActiveColumn(messages));
}

TEST_F(DataTable, DeletingSelectedRowsKeepsTheOthersInOrder) {
    Make({"a"}, 8);
    TShadowListener view(table);
    table.SetListener(&view);
    table.SetFocus(7, 0);
    table.SetSelectedRows({6, 1, 2, 4});  // scattered: the view is told once
    ASSERT_TRUE(table.DeleteSelectedRows(messages));
    // Removing rows 1, 2, 4 and 6 from 0..7 leaves rows 0, 3, 5 and 7 with their texts, in order.
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"0.0", "3.0", "5.0", "7.0"}));
    EXPECT_TRUE(table.SelectedRows().empty());
    // The focused row 7 survives as index 3 of the four rows left.
    EXPECT_EQ(table.FocusedRow(), 3) << "the focus stays inside the table";
    // The scattered rows reach the view as a single reset, not as separate removals.
    EXPECT_EQ(view.resets, 1);
    table.SetSelectedRows({1, 2});  // one run
    ASSERT_TRUE(table.DeleteSelectedRows(messages));
    EXPECT_EQ(Column(table, 0), (std::vector<std::string>{"0.0", "7.0"}));
    // The contiguous rows 1 and 2 come as one remove notification, so resets stays 1 and the
    // shadow ends at 2 rows.
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.rows, 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(DataTable, KeysAppendInsertAndClear) {
    table.EnsureMinimumSize();
    TShadowListener view(table);
    table.SetListener(&view);
    changes = 0;

    // Down appends a row only from the last row.
    table.SetFocus(98, 0);
    // From row 98 Down only moves, so it returns false and adds no row.
    EXPECT_FALSE(table.PressKey(TGridKey::Down, false));
    table.SetFocus(99, 0);
    EXPECT_TRUE(table.PressKey(TGridKey::Down, false));
    EXPECT_EQ(table.RowCount(), 101);

    // Right appends "Column_" + the new count from the last column; it becomes active.
    table.SetFocus(0, 3);
    EXPECT_FALSE(table.PressKey(TGridKey::Right, false));
    table.SetFocus(0, 4);
    // From column 3 Right only moves; from the last column it appends column 6 and returns true.
    EXPECT_TRUE(table.PressKey(TGridKey::Right, false));
    EXPECT_EQ(table.ColumnCaption(5), "Column_6");
    EXPECT_EQ(table.ActiveColumn(), 5);
    EXPECT_EQ(table.FocusedColumn(), 5);

    // Insert puts an empty row before the focused one; Delete empties the focused cell.
    table.SetCellText(10, 2, "ten");
    table.SetCellText(11, 2, "eleven");
    table.SetFocus(11, 2);
    // true means a cell is being edited; Insert and Delete then return false and leave the grid as
    // it is.
    EXPECT_FALSE(table.PressKey(TGridKey::Insert, true)) << "not while a cell is edited";
    EXPECT_TRUE(table.PressKey(TGridKey::Insert, false));
    EXPECT_EQ(table.RowCount(), 102);
    // Row 11 is the new empty row, the old row 11 moved to 12, and the focus stays on index 11.
    EXPECT_EQ(table.Cell(11, 2), "");
    EXPECT_EQ(table.Cell(12, 2), "eleven");
    EXPECT_EQ(table.FocusedRow(), 11);
    table.SetFocus(10, 2);
    EXPECT_FALSE(table.PressKey(TGridKey::Delete, true));
    EXPECT_EQ(table.Cell(10, 2), "ten");
    EXPECT_TRUE(table.PressKey(TGridKey::Delete, false));
    EXPECT_EQ(table.Cell(10, 2), "");
    // The shadow counted the two row additions and one column addition, matching the table.
    EXPECT_EQ(view.rows, 102);
    EXPECT_EQ(view.columns, 6);
    // Every change of the content is reported: 2 cells typed, 2 appends, insert, delete.
    EXPECT_EQ(changes, 6);
}

TEST_F(DataTable, InsertingARowMovesTheSelectionWithItsRows) {
    Make({"a"}, 5);
    table.SetSelectedRows({1, 3});
    // Inserting at 2 moves selected row 3 to 4 while row 1 above stays, so the selection follows
    // its rows.
    table.InsertRow(2);
    EXPECT_EQ(table.SelectedRows(), (std::vector<int>{1, 4}));
    EXPECT_EQ(table.Cell(4, 0), "3.0");
}

TEST_F(DataTable, ColumnsShareTheWidthBelowEightColumns) {
    Make({"a", "b", "c", "d", "e", "f", "g"}, 1);
    // Seven columns share the width; an eighth turns this off, and deleting back to seven turns it
    // on again.
    EXPECT_TRUE(table.FitColumnsToWidth());
    table.AppendColumn();
    EXPECT_FALSE(table.FitColumnsToWidth());
    ASSERT_TRUE(table.DeleteActiveColumn(messages));
    EXPECT_TRUE(table.FitColumnsToWidth());
}

TEST_F(DataTable, FocusOnAnotherColumnMakesItActive) {
    Make({"a", "b", "c"}, 3);
    table.SetActiveColumn(0);
    table.SetFocus(0, 0);
    // Moving the focus to column 2 makes it active and returns true; a move within column 2
    // returns false.
    EXPECT_TRUE(table.SetFocus(1, 2));
    EXPECT_EQ(table.ActiveColumn(), 2);
    EXPECT_FALSE(table.SetFocus(2, 2)) << "a move within the column";
    // The move carries the active column and the focus with column c and counts as the one content
    // change; the focus changes before it counted none.
    table.MoveColumn(2, 0);
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(table.ActiveColumn(), 0) << "a dragged column becomes active";
    EXPECT_EQ(table.FocusedColumn(), 0) << "the focus went with its column";
    EXPECT_EQ(table.Cell(1, 0), "1.2");
    EXPECT_EQ(changes, 1);
}

// Pasted text: a tab moves right, a line end of any kind (CR, LF, CRLF) to
// the next row at the starting column; the grid grows as needed.
TEST_F(DataTable, PastedTextIsSplitIntoCellsAndRowsAtEveryKindOfLineEnd) {
    struct TCase {
        const char* text;
        std::vector<std::vector<std::string>> cells;  // from the focused cell (1, 1)
    };
    // CR, LF and CRLF each end a row. A trailing CRLF adds no row, an empty line gives an empty
    // cell, and two tabs give an empty middle cell.
    const TCase cases[] = {
        {"single", {{"single"}}},
        {"1\t2\r3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"x\t\ty", {{"x", "", "y"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TSetup s(TPlatformValues{});
        TDataTable t(s);
        t.EnsureColumns(2);
        t.EnsureRows(2);
        // A cell below the pasted block keeps its text.
        t.SetCell(1 + int(c.cells.size()), 1, "below");
        t.SetFocus(1, 1);
        ASSERT_TRUE(t.PasteText(c.text));
        for (size_t r = 0; r < c.cells.size(); ++r)
            for (size_t k = 0; k < c.cells[r].size(); ++k)
                EXPECT_EQ(t.Cell(1 + int(r), 1 + int(k)), c.cells[r][k]) << r << "," << k;
        EXPECT_EQ(t.Cell(1 + int(c.cells.size()), 1), "below");
        // Cells before the focused one stay blank.
        EXPECT_EQ(t.Cell(0, 0), "");
    }
    // Without a focused cell nothing is pasted.
    TDataTable t(setup);
    EXPECT_FALSE(t.PasteText("1\t2"));
    // The grid grows with "Column_" captions.
    t.EnsureColumns(1);
    t.EnsureRows(1);
    t.SetFocus(0, 0);
    // Pasting three rows of up to three cells at (0,0) grows a 1x1 grid to 3 by 3 and names the
    // new columns by their count.
    ASSERT_TRUE(t.PasteText("1\t2\t3\n4\t5\t6\n7"));
    EXPECT_EQ(Captions(t), (std::vector<std::string>{"Column_1", "Column_2", "Column_3"}));
    EXPECT_EQ(t.RowCount(), 3);
    EXPECT_EQ(t.Cell(2, 0), "7");
}

TEST_F(DataTable, EveryChangeOfTheContentIsReported) {
    table.EnsureMinimumSize();
    // Each edit must report at least one change; more than one is allowed.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"typing", [&] { table.SetCellText(0, 0, "5"); }},
        {"rename", [&] { table.SetColumnCaption(0, "x"); }},
        {"paste",
         [&] {
             table.SetFocus(2, 0);
             table.PasteText("1\n2");
         }},
        {"append row", [&] { table.AppendRow(); }},
        {"append column", [&] { table.AppendColumn(); }},
        {"move column", [&] { table.MoveColumn(0, 1); }},
    };
    for (const auto& [name, edit] : edits) {
        changes = 0;
        edit();
        EXPECT_GE(changes, 1) << name;
    }
    changes = 0;
    // The move put x in column 1, so renaming it to x again changes nothing.
    table.SetColumnCaption(1, "x");  // the same caption again
    table.SetSelectedRows({1});
    table.SetFocus(3, 3);
    EXPECT_EQ(changes, 0) << "focus and selection are not content";
}

TEST_F(DataTable, TheGridTakesAndGivesTheImportTable) {
    TTxtRows rows(setup);
    rows.Titles = {"x", "y"};
    // Three rows of two cells, each cell holding the row's digit.
    for (const char* y : {"1", "2", "3"}) rows.Rows.push_back({"", {{y, {}}, {y, {}}}});
    rows.Rows.push_back({"", {{"only", {}}}});  // another cell count: left out
    TShadowListener view(table);
    table.SetListener(&view);
    // Inside BeginUpdate/EndUpdate the whole fill reaches the view as the single reset checked
    // below.
    table.BeginUpdate();
    rows.FillGrid(table, setup);
    table.EndUpdate();
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(Captions(table), (std::vector<std::string>{"x", "y"}));
    // The row with one cell is left out, so three rows remain.
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.FocusedRow(), 0);

    table.EnsureRows(10);
    table.SetCellText(5, 0, "9");
    TTxtRows back(setup);
    back.LoadFromGrid(table);
    // The grid has 10 rows but row 5 is the last with a value, so 6 rows come back.
    EXPECT_EQ(back.Count(), 6) << "up to the last row with a value";
    EXPECT_EQ(back.CellText(5, 0), "9");
    EXPECT_EQ(back.TitleOf(1), "y");
}

TEST_F(DataTable, DataSummary) {
    table.EnsureMinimumSize();
    table.SetFocus(9, 2);
    table.SetSelectedRows({9, 10, 11});
    // The summary shows 1-based numbers: focused row 9 appears as 10 and column 2 as 3.
    const std::vector<TSummaryGroup> summary = BuildDataSummary(table);
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0].Caption, "Rows");
    EXPECT_EQ(summary[0].Values[0].Caption, "Active row");
    EXPECT_EQ(summary[0].Values[0].Value, "10");
    EXPECT_EQ(summary[0].Values[1].Caption, "Rows count");
    EXPECT_EQ(summary[0].Values[1].Value, "100");
    EXPECT_EQ(summary[1].Caption, "Columns");
    EXPECT_EQ(summary[1].Values[0].Caption, "Active column");
    EXPECT_EQ(summary[1].Values[0].Value, "3");
    EXPECT_EQ(summary[1].Values[1].Caption, "Columns count");
    EXPECT_EQ(summary[1].Values[1].Value, "5");
    EXPECT_EQ(summary[2].Caption, "Selected rows");
    EXPECT_EQ(summary[2].Values[0].Caption, "Selected rows count");
    EXPECT_EQ(summary[2].Values[0].Value, "3");
}

}  // namespace
}  // namespace qv
