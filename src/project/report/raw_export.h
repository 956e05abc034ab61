#pragma once

// "Raw export (txt)..": a tree list's plain text written to a file, and the
// folder the save dialog starts in (that of the last raw export since the
// program started; it is not stored in the settings).

#include <filesystem>

#include "project/report/tree_list.h"

namespace qv {

class IMessageSink;

inline constexpr const char* kRawExportDialogTitle = "Save into file";
inline constexpr const char* kRawExportFilter = "Text files (*.txt)";

class TRawExport {
  public:
    // The folder of the last successful raw export; empty before the first.
    std::filesystem::path LastFolder;

    // Where the save dialog starts: the last folder, else `programFolder`.
    std::filesystem::path StartFolder(const std::filesystem::path& programFolder) const;

    // Writes tree.PlainText() to the file, replacing it after the user agreed
    // ("File \"…\" exists on disk. Override it ?"). False when the user
    // refused or writing failed (reported); on success the file's folder is
    // remembered.
    bool Export(const TTreeList& tree, const std::filesystem::path& fileName,
                IMessageSink& messages);
};

}  // namespace qv
