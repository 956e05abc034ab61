#pragma once

// What every project has: a title, a description, its file, the unsaved
// changes flag, its own copy of the settings, and the identification of its
// file kind.

#include <memory>
#include <string>

#include "project/project_context.h"
#include "settings/setup.h"

namespace qv {

class TXmlDocument;

class TProjectAncestor {
  public:
    virtual ~TProjectAncestor() = default;
    TProjectAncestor(const TProjectAncestor&) = delete;
    TProjectAncestor& operator=(const TProjectAncestor&) = delete;

    std::string Title;
    std::string Description;
    std::string FileName;
    // The file the project had before "save as" asked for a new one: the
    // save dialog starts there.
    std::string PreviousFileName;
    bool Modified = false;
    TSetup Setup;
    std::string FileExtension;
    std::string IdentString;

    virtual bool Open() { return false; }
    virtual bool Save() { return false; }

    void SetModified() { Modified = true; }
    // Asks for a file name when there is none, the overwrite question and the backup.
    bool PrepareSave();
    void WriteIdentification(TXmlDocument& document) const;
    bool CheckIdentification(const TXmlDocument& document) const;

    const TProjectContext& Context() const { return fContext; }

  protected:
    explicit TProjectAncestor(const TProjectContext& context);
    // Writes the document to FileName; on success remembers the folder as the
    // global save folder and clears Modified. A failure is shown with `caller`.
    bool WriteDocument(const TXmlDocument& document, const std::string& caller);
    // "File "%s" not found." when FileName names no file.
    bool CheckFileExists() const;

    TProjectContext fContext;
};

// True for ".tsp" with a time serie project and ".dp" with a data project (any letter case).
bool IsTimeSerieProjectFile(const std::string& path);
bool IsDataProjectFile(const std::string& path);

}  // namespace qv
