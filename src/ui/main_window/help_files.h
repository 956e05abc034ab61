#pragma once

// The help guides and the program's addresses, opened through the desktop's
// default handlers (no command line is built from text).

#include <QString>

namespace qv {

class IMessageSink;

inline constexpr const char* kSupportAddress = "support@quorvane.invalid";
inline constexpr const char* kHomePage = "https://quorvane.invalid/";

// The folder of the guides: "help" beside the program in the build tree, else
// the installed data folder.
QString HelpFolder();
// Opens "user_guide.pdf", "tutorial.pdf" or "formulas.pdf"; a missing file, or
// one the desktop has no program for, is reported.
bool OpenHelpFile(const QString& name, IMessageSink& messages);
bool OpenHelpFileIn(const QString& folder, const QString& name, IMessageSink& messages,
                    bool (*open)(const QString& path));
void SendEmail();
void OpenHomePage();
inline constexpr const char* kUpdatesMessage =
    "New versions of Quorvane come with your system's updates: the package manager installs "
    "them.";
// Updates come from the package manager: says so.
void CheckNewVersion(IMessageSink& messages);

}  // namespace qv
