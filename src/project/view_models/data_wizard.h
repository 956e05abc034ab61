#pragma once

// The data wizard's rules: filling one column of the data grid with a
// constant or with a sequence of whole numbers, over the whole column, from
// the focused row down or up, or into the selected rows.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

class IMessageSink;
class TDataTable;
class TSetup;

enum class TWizardAction { None = -1, Constant = 0, Sequence = 1 };
enum class TWizardRange { AllValues = 0, CursorDown = 1, CursorUp = 2, SelectedRows = 3 };

struct TDataWizardChoices {
    TWizardAction Action = TWizardAction::Constant;
    std::string ConstantText;   // "Constant:"
    std::string ValueFromText;  // "Value from:"
    TWizardRange Range = TWizardRange::AllValues;
    bool CountConstraint = false;  // "Record count constraint"
    std::string CountText = "1";   // "Count:"
};

// The wizard's fields as it opens: the constant and the first value of the
// sequence from the settings, the first action, the whole column.
TDataWizardChoices PrepareWizard(const TSetup& setup);

// A number as the wizard shows it: up to 15 significant digits, no trailing
// zeros; "1" for a value that cannot be written.
std::string WizardNumberText(double value);

// The " Records count " group (its check box and "Count:") is enabled only
// for "From cursor position down"; the count field also needs the check box.
bool RecordsCountEnabled(TWizardRange range);
bool CountFieldEnabled(TWizardRange range, bool countConstraint);

// The text after `text` in a sequence: its whole number + 1 (64-bit); a text
// that is not a whole number, or the largest one, stays as it is.
std::string NextSequenceText(std::string_view text);

// "Fill": asks before replacing a column that is not blank, then writes the
// column's cells by the choices (appending rows where the record count asks
// for more than there are). False when nothing was done: no action chosen,
// no such column, or the user answered No.
bool FillColumn(TDataTable& table, int column, const TDataWizardChoices& choices,
                IMessageSink& messages);

}  // namespace qv
