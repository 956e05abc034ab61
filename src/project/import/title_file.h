#pragma once

// The ".txr" title file beside an imported file: an INI file whose section
// "common" holds the keys "title", "title1", "x_title" and "y_title".

#include <optional>
#include <string>

#include "project/import/txt_rows.h"

namespace qv {

// The four titles (missing keys give empty texts); nothing when the file is
// missing or cannot be read as an INI file. Section and key names ignore
// letter case.
std::optional<TRecTxtImportRemark> ReadTitleFile(const std::string& path);

// The title file of an imported file: its path with the extension ".txr".
std::string TitleFileName(const std::string& fileName);

// When the rows' four titles are all empty and the title file of FileName can
// be read, its titles become the rows' Remark; true when they did.
bool LoadTitlesFromTitleFile(TTxtRows& rows);

}  // namespace qv
