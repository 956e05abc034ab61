#pragma once

// The ".xlsx" reader: the zip package through liborcus, its parts through
// pugixml. Relationship targets are followed as the package format defines
// them (relative to the part or absolute from the package root), so the
// workbooks of every writer are found; strings shared or inline, numbers,
// dates (by their number format, on either date system), booleans and the
// stored results of formulas become cell texts. A sheet's part is parsed
// only when that sheet is read.

#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot.
std::unique_ptr<ISheetReader> OpenXlsxSheetReader(const std::string& path, std::string& error);

}  // namespace qv
