#pragma once

// A DATA project: a table of text cells that the user edits in a data grid
// and saves as a ".dp" file.

#include <functional>

#include "project/import/txt_rows.h"
#include "project/project_ancestor.h"

namespace qv {

// The title of a new data project until the user gives one.
inline constexpr const char* kNewDataProjectTitle = "Data project";

class TDataProject : public TProjectAncestor {
  public:
    explicit TDataProject(const TProjectContext& context);

    TTxtRows Rows;
    // Set by the desktop program while the data grid exists: refills Rows from it.
    std::function<void(TTxtRows&)> LoadRowsFromGrid;

    bool Open() override;
    bool Save() override;

  private:
    // Open without the guard: what the file holds into Rows.
    bool OpenDocument();
};

}  // namespace qv
