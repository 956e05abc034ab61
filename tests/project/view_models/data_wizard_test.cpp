/*
 * Checks the data wizard's view model, which fills one table column with a constant or a rising
 * sequence of whole numbers. PrepareWizard seeds the choices from the settings. FillColumn applies
 * the choices to a TDataTable and asks for confirmation through a message sink before it
 * overwrites data. The range decides which rows are written: all of them, from the focused row up
 * or down, or only the selected rows. A record count can extend a cursor-down fill past the end of
 * the table. GenerateRandomData, which fills an x/y table from an injected generator, is checked
 * here too.
 */
#include "project/view_models/data_wizard.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "base/message_sink.h"
#include "base/platform.h"
#include "project/data_table.h"
#include "project/random_data.h"
#include "settings/setup.h"

namespace qv {
namespace {

// Each test starts from a table of two columns and six empty rows. It fills column 1 unless it
// builds its own table.
class DataWizard : public ::testing::Test {
  protected:
    DataWizard() : setup(TPlatformValues{}), table(setup) {
        table.EnsureColumns(2);
        table.EnsureRows(6);
    }

    // Reads every row of one column, defaulting to column 1, so a whole fill can be compared at
    // once.
    std::vector<std::string> Column(int column = 1) const {
        std::vector<std::string> cells;
        for (int r = 0; r < table.RowCount(); ++r) cells.push_back(table.Cell(r, column));
        return cells;
    }

    // Starts from the settings so the other fields keep their defaults; only the action, the start
    // text and the range are set.
    TDataWizardChoices Sequence(const std::string& from, TWizardRange range) const {
        TDataWizardChoices choices = PrepareWizard(setup);
        choices.Action = TWizardAction::Sequence;
        choices.ValueFromText = from;
        choices.Range = range;
        return choices;
    }

    TSetup setup;
    TDataTable table;
    TRecordingMessageSink messages;
};

TEST_F(DataWizard, FieldsStartFromTheSettings) {
    const std::pair<double, const char*> numbers[] = {
        {1.0, "1"},          {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},  {-1234567.125, "-1234567.125"},
        {std::nan(""), "1"}, {std::numeric_limits<double>::infinity(), "1"}};
    // The number is printed with no needless digits, so 0.1 + 0.2 shows as 0.3. NaN and infinity
    // both fall back to "1".
    for (const auto& [value, text] : numbers) EXPECT_EQ(WizardNumberText(value), text) << value;
    setup.WizardConstantValue = 7.25;
    setup.WizardSequentialValueFrom = 10;
    const TDataWizardChoices choices = PrepareWizard(setup);
    EXPECT_EQ(choices.Action, TWizardAction::Constant);
    EXPECT_EQ(choices.ConstantText, "7.25");
    EXPECT_EQ(choices.ValueFromText, "10");
    EXPECT_EQ(choices.Range, TWizardRange::AllValues);
    // The record count check box starts cleared, with a count text of "1".
    EXPECT_FALSE(choices.CountConstraint);
    EXPECT_EQ(choices.CountText, "1");
}

TEST_F(DataWizard, TheRecordsCountAppliesOnlyFromTheCursorDown) {
    for (TWizardRange range :
         {TWizardRange::AllValues, TWizardRange::CursorUp, TWizardRange::SelectedRows}) {
        EXPECT_FALSE(RecordsCountEnabled(range));
        // The count field is enabled only when the range allows a count and the check box is
        // ticked.
        EXPECT_FALSE(CountFieldEnabled(range, true));
    }
    EXPECT_TRUE(RecordsCountEnabled(TWizardRange::CursorDown));
    EXPECT_FALSE(CountFieldEnabled(TWizardRange::CursorDown, false));
    EXPECT_TRUE(CountFieldEnabled(TWizardRange::CursorDown, true));
}

TEST_F(DataWizard, SequencesOfWholeNumbersIn64Bits) {
    const std::pair<const char*, const char*> steps[] = {
        {"5", "6"},
        {"-1", "0"},
        {" 7", "8"},
        {"2147483647", "2147483648"},
        {"9223372036854775806", "9223372036854775807"},
        // Texts that are not a whole number (or cannot grow) stay as they are.
        {"9223372036854775807", "9223372036854775807"},
        {"1.5", "1.5"},
        {"abc", "abc"},
        {"", ""},
        {"5.0", "5.0"}};
    // The text is parsed as a 64-bit whole number: a leading space is accepted, and 2147483647
    // grows past the 32-bit limit. The largest 64-bit value cannot grow and stays unchanged, as
    // does any text with a fraction, letters or nothing at all.
    for (const auto& [text, next] : steps) EXPECT_EQ(NextSequenceText(text), next) << text;

    // The fixture table already has six rows, so asking for four does not shrink it, and the fill
    // below writes all six.
    table.EnsureRows(4);
    ASSERT_TRUE(FillColumn(table, 1, Sequence("2147483646", TWizardRange::AllValues), messages));
    EXPECT_EQ(Column(), (std::vector<std::string>{"2147483646", "2147483647", "2147483648",
                                                  "2147483649", "2147483650", "2147483651"}));
}

TEST_F(DataWizard, ConstantsAndSequencesOverTheWholeColumn) {
    TDataTable four(setup);
    four.EnsureColumns(1);
    four.EnsureRows(4);
    // The column is empty, so no confirmation is asked; the only YesNo message recorded later
    // comes from the second fill.
    ASSERT_TRUE(FillColumn(four, 0, Sequence("5", TWizardRange::AllValues), messages));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(four.Cell(r, 0), std::to_string(5 + r));

    // The queued Yes answers the question that comes up because the column now holds data.
    messages.QueueAnswer(TMessageAnswer::Yes);
    // "1.5" is not a whole number, so the sequence repeats it unchanged in every row.
    ASSERT_TRUE(FillColumn(four, 0, Sequence("1.5", TWizardRange::AllValues), messages));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(four.Cell(r, 0), "1.5");
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"Data in column will be replaced. Continue ?"});

    TDataWizardChoices constant = PrepareWizard(setup);
    constant.ConstantText = "x";
    messages.QueueAnswer(TMessageAnswer::No);
    // Answering No makes FillColumn return false and leaves the earlier values in place.
    EXPECT_FALSE(FillColumn(four, 0, constant, messages)) << "No keeps the column";
    EXPECT_EQ(four.Cell(0, 0), "1.5");
    constant.Action = TWizardAction::None;
    // With no action chosen, FillColumn returns false without touching the table.
    EXPECT_FALSE(FillColumn(table, 1, constant, messages)) << "no action chosen";
    EXPECT_EQ(table.Cell(0, 1), "");
}

TEST_F(DataWizard, FromTheCursorDownWithARecordCountAppendsRows) {
    table.SetFocus(4, 1);  // the second-last of 6 rows
    TDataWizardChoices choices = Sequence("1", TWizardRange::CursorDown);
    choices.CountConstraint = true;
    choices.CountText = "10";
    // The count 10 starts at focused row 4. Only rows 4 and 5 exist, so rows 6 to 13 are appended,
    // giving 14 rows numbered 1 to 10.
    ASSERT_TRUE(FillColumn(table, 1, choices, messages));
    EXPECT_EQ(table.RowCount(), 14) << "8 rows appended";
    for (int r = 0; r < 4; ++r) EXPECT_EQ(table.Cell(r, 1), "");
    for (int r = 4; r < 14; ++r) EXPECT_EQ(table.Cell(r, 1), std::to_string(r - 3));

    // Without the check box, or with a count that is not a number, the fill
    // stops at the last row.
    TDataTable other(setup);
    other.EnsureColumns(1);
    other.EnsureRows(5);
    other.SetFocus(2, 0);
    choices.CountText = "ab";
    // The count "ab" is not a number, so the fill from focused row 2 stops at the last of 5 rows:
    // rows 2, 3 and 4 get 1, 2 and 3.
    ASSERT_TRUE(FillColumn(other, 0, choices, messages));
    EXPECT_EQ(other.RowCount(), 5);
    EXPECT_EQ(other.Cell(1, 0), "");
    EXPECT_EQ(other.Cell(4, 0), "3");

    // A count of 3 fills three rows, no more.
    TDataTable three(setup);
    three.EnsureColumns(1);
    three.EnsureRows(10);
    three.SetFocus(2, 0);
    choices.CountText = "3";
    // Rows 2, 3 and 4 get 1 to 3, and row 5 stays empty although the table has ten rows.
    ASSERT_TRUE(FillColumn(three, 0, choices, messages));
    EXPECT_EQ(three.Cell(4, 0), "3");
    EXPECT_EQ(three.Cell(5, 0), "");

    // Without a focused row a counted fill starts in a new row.
    TDataTable empty(setup);
    empty.EnsureColumns(1);
    empty.EnsureRows(2);
    choices.CountText = "2";
    // With no focused row, the fill starts after the last row: the two existing rows stay empty
    // and rows 2 and 3 are appended with 1 and 2.
    ASSERT_TRUE(FillColumn(empty, 0, choices, messages));
    EXPECT_EQ(empty.RowCount(), 4);
    EXPECT_EQ(empty.Cell(1, 0), "");
    EXPECT_EQ(empty.Cell(2, 0), "1");
    EXPECT_EQ(empty.Cell(3, 0), "2");
}

TEST_F(DataWizard, FromTheCursorUpAndIntoSelectedRows) {
    table.SetFocus(3, 1);
    // From focused row 3 upward the numbers rise as the rows go up: row 3 gets 1 and row 0 gets 4.
    // Rows 4 and 5 are left alone.
    ASSERT_TRUE(FillColumn(table, 1, Sequence("1", TWizardRange::CursorUp), messages));
    EXPECT_EQ(Column(), (std::vector<std::string>{"4", "3", "2", "1", "", ""}));

    TDataTable selected(setup);
    selected.EnsureColumns(1);
    selected.EnsureRows(7);
    // Only the selected rows are filled, in row order: row 2 gets 1 and row 5 gets 2.
    selected.SetSelectedRows({2, 5});
    ASSERT_TRUE(FillColumn(selected, 0, Sequence("1", TWizardRange::SelectedRows), messages));
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(selected.Cell(r, 0), r == 2 ? "1" : r == 5 ? "2" : "") << r;
}

TEST(RandomData, TwentyFiveRowsOfXAndY) {
    TSetup setup{TPlatformValues{}};
    TDataTable table(setup);
    table.EnsureColumns(1);
    TRecordingMessageSink messages;
    int calls = 0;
    // A fixed generator stands in for chance. It checks the range asked for (0 to 100) and returns
    // (calls × 37) mod 101. For example, the fourth call gives 111 mod 101 = 10.
    const auto random = [&](int low, int high) {
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 100);
        return (calls++ * 37) % 101;
    };
    ASSERT_TRUE(GenerateRandomData(table, messages, random));
    // The grid has no rows yet, so nothing is asked before generating.
    EXPECT_TRUE(messages.Entries().empty()) << "an empty grid is not asked about";
    EXPECT_EQ(table.ColumnCaption(0), "x");
    EXPECT_EQ(table.ColumnCaption(1), "y");
    EXPECT_EQ(table.RowCount(), 25);
    EXPECT_EQ(calls, 25);
    for (int r = 0; r < 25; ++r) {
        // Column x holds the row number from 1, and column y holds the generator's results in the
        // order they were called.
        EXPECT_EQ(table.Cell(r, 0), std::to_string(r + 1));
        EXPECT_EQ(table.Cell(r, 1), std::to_string((r * 37) % 101));
    }

    messages.QueueAnswer(TMessageAnswer::No);
    // The grid now holds data, so a question is asked. Answering No returns false.
    EXPECT_FALSE(GenerateRandomData(table, messages, random));
    EXPECT_EQ(messages.Texts(TMessageKind::YesNo),
              std::vector<std::string>{"Already generate new random data ?"});
    // The call count is unchanged, which shows the generator was never invoked after the No.
    EXPECT_EQ(calls, 25) << "No leaves the grid unchanged";

    // The generator of the program stays inside its range.
    for (int i = 0; i < 1000; ++i) {
        const int value = UniformRandomInt(0, 100);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 100);
    }
}

}  // namespace
}  // namespace qv
