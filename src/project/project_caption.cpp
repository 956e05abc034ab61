/*
 * Builds the names a project is shown and saved under. ProjectCaption tries a chain of sources in
 * turn: the user's title, the imported data's title, the file name, and finally the default title.
 * SuggestedFileName builds the save dialog's proposal from that caption. MainWindowTitle wraps the
 * active caption for the main window.
 */
#include "project/project_caption.h"

#include <filesystem>

#include "base/text.h"
#include "project/data_project.h"
#include "project/project.h"
#include "series/time_serie.h"

namespace qv {
namespace {

// The default titles of both project kinds count as "no title given".
bool IsNewProjectTitle(const std::string& title) {
    return title == kNewTimeSerieProjectTitle || title == kNewDataProjectTitle;
}

std::string DataTitle(const TProjectAncestor& project) {
    // Only a time serie project has a root and an import title; any other kind gets an empty
    // string.
    const auto* timeSerieProject = dynamic_cast<const TProject*>(&project);
    const TTimeSerie* root = timeSerieProject ? timeSerieProject->RootTimeSerie() : nullptr;
    return root ? std::string(TrimBlanks(root->ImportRemark.Title)) : std::string();
}

}  // namespace

// For example, title "Project" with import title " Sales " gives "Sales". With no import title and
// file "/d/a.tsp" it gives "a.tsp". A title given by the user always wins.
std::string ProjectCaption(const TProjectAncestor& project) {
    const std::string title(TrimBlanks(project.Title));
    if (!title.empty() && !IsNewProjectTitle(title)) return title;
    if (std::string fromData = DataTitle(project); !fromData.empty()) return fromData;
    if (!project.FileName.empty())
        return std::filesystem::path(project.FileName).filename().string();
    return title.empty() ? std::string(kNewTimeSerieProjectTitle) : title;
}

std::string SuggestedFileName(const TProjectAncestor& project) {
    if (!project.PreviousFileName.empty()) return project.PreviousFileName;
    if (!project.FileName.empty()) return project.FileName;
    std::string name = ProjectCaption(project);
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ') c = '_';
    const std::string& extension = project.FileExtension;
    // The match is case-sensitive and needs a name longer than the extension. So "a.TSP" becomes
    // "a.TSP.tsp", and a bare ".tsp" becomes ".tsp.tsp".
    const bool hasExtension =
        name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return hasExtension ? name : name + extension;
}

std::string MainWindowTitle(const std::string& activeCaption) {
    if (activeCaption.empty()) return "Quorvane®";
    return activeCaption + "[*] — Quorvane";
}

}  // namespace qv
