#pragma once

// "Save into file..": the text of a memo into a text file the user names.

class QWidget;

namespace qv {

class TFMain;

// Writes the memo's text; an existing file is only replaced on Yes.
void SaveMemoIntoFile(TFMain& window, QWidget& memo);

}  // namespace qv
