/*
 * Sets up the wizard's starting choices from the settings and fills one column of a data table
 * with a constant or a counting sequence. All writes are batched between BeginUpdate and
 * EndUpdate.
 */
#include "project/view_models/data_wizard.h"

#include <cmath>
#include <limits>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/data_table.h"
#include "settings/setup.h"

namespace qv {

TDataWizardChoices PrepareWizard(const TSetup& setup) {
    TDataWizardChoices choices;
    choices.Action = TWizardAction::Constant;
    choices.ConstantText = WizardNumberText(setup.WizardConstantValue);
    choices.ValueFromText = WizardNumberText(setup.WizardSequentialValueFrom);
    choices.Range = TWizardRange::AllValues;
    choices.CountConstraint = false;
    choices.CountText = "1";
    return choices;
}

std::string WizardNumberText(double value) {
    // NaN and infinities fall back to "1".
    if (!std::isfinite(value)) return "1";
    return FormatGeneral(value);
}

bool RecordsCountEnabled(TWizardRange range) {
    return range == TWizardRange::CursorDown;
}

bool CountFieldEnabled(TWizardRange range, bool countConstraint) {
    return RecordsCountEnabled(range) && countConstraint;
}

std::string NextSequenceText(std::string_view text) {
    const std::optional<long long> value = ParseInt(text);
    // Stopping at the maximum avoids overflow on +1; text that does not parse repeats unchanged,
    // so a sequence started at "a" writes "a" on every row, while "41" is followed by "42".
    if (!value || *value == std::numeric_limits<long long>::max()) return std::string(text);
    return FormatInt(*value + 1);
}

bool FillColumn(TDataTable& table, int column, const TDataWizardChoices& choices,
                IMessageSink& messages) {
    if (choices.Action == TWizardAction::None) return false;
    if (column < 0 || column >= table.ColumnCount()) return false;
    if (!table.IsEmptyColumn(column) &&
        !messages.AskYesNo("Data in column will be replaced. Continue ?"))
        return false;

    const bool sequence = choices.Action == TWizardAction::Sequence;
    std::string text = sequence ? choices.ValueFromText : choices.ConstantText;
    long long limit = 0;
    if (choices.Range == TWizardRange::CursorDown && choices.CountConstraint)
        limit = std::max(ParseInt(choices.CountText).value_or(0), 0LL);

    const bool fromCursor =
        choices.Range == TWizardRange::CursorDown || choices.Range == TWizardRange::CursorUp;
    const bool up = choices.Range == TWizardRange::CursorUp;
    const bool selectedOnly = choices.Range == TWizardRange::SelectedRows;

    table.BeginUpdate();
    int row = fromCursor ? table.FocusedRow() : (table.RowCount() > 0 ? 0 : -1);
    // A row is appended only when there is no start row and a limit is set, such as no focus with
    // a count.
    if (row < 0 && limit > 0) row = table.AppendRow();
    long long i = 1;
    while (row >= 0) {
        if (selectedOnly && !table.IsRowSelected(row)) {
            row = row + 1 < table.RowCount() ? row + 1 : -1;
            continue;
        }
        table.SetCellText(row, column, text);
        if (sequence) text = NextSequenceText(text);
        int next = up ? row - 1 : row + 1;
        if (next < 0 || next >= table.RowCount()) {
            next = -1;
            // Rows are appended only going down and while i is below the limit. For example, with
            // the focus on the last row and a count of 3, the loop writes that row and then two
            // appended rows; at i = 3 it stops appending and ends.
            if (!up && i < limit) next = table.AppendRow();
        }
        row = next;
        ++i;
        if (limit > 0 && i > limit) break;
    }
    table.EndUpdate();
    return true;
}

}  // namespace qv
