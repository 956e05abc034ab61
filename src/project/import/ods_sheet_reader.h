#pragma once

// The ".ods" reader: the zip archive is opened with liborcus and its
// "content.xml" read with pugixml. (liborcus's own ".ods" filter drops
// boolean cells and the text results of formulas, so it is not used.)

#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot (a
// damaged or password-protected file, a document that is no spreadsheet).
std::unique_ptr<ISheetReader> OpenOdsSheetReader(const std::string& path, std::string& error);

}  // namespace qv
