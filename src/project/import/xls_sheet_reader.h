#pragma once

// The ".xls" reader: workbooks of the BIFF8 format (every ".xls" written
// since 1997, "Workbook" stream) and of BIFF5/BIFF7 (1993-1997, "Book"
// stream) are read by our own bounds-checked record reader. The files of
// BIFF2 to BIFF4 are refused with a message that says so.

#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot (a
// damaged, password-protected, too large or too old file).
std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error);

}  // namespace qv
