#pragma once

// The command states shown on the window: the enabled and visible commands,
// the edit shortcuts, the left area's pages and the data column title.

namespace qv {

class TFrameData;
class TLeftArea;
class TMainCommands;
struct TCommandStates;

void ApplyCommandStates(const TCommandStates& s, TMainCommands& c, TLeftArea& left);
// The active column's caption in the title box, editable while it names a
// column of the active data frame (none: no data page is active).
void ApplyColumnTitle(const TCommandStates& s, TMainCommands& c, const TFrameData* frame);

}  // namespace qv
