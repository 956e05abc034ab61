#pragma once

// The name the windows show for a project: its tabs, the main window's title
// and the close question all use it, so two new projects with different titles
// never look alike.

#include <string>

namespace qv {

class TProjectAncestor;

// The project's own title when the user gave one; else the title its data came
// with (typed in the making of a time serie project); else its file's name;
// else the title every new project starts with.
std::string ProjectCaption(const TProjectAncestor& project);

// The file the save dialog offers: the project's previous file when it is
// saved under a new name, else its caption with the project's extension (a
// bare name, no folder; "/" becomes "_").
std::string SuggestedFileName(const TProjectAncestor& project);

// "name — Quorvane" with "[*]" where the toolkit puts the unsaved-changes
// mark; the bare program name while no project is active.
std::string MainWindowTitle(const std::string& activeCaption);

}  // namespace qv
