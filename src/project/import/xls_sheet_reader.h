#pragma once

// The ".xls" reader. Workbooks of the BIFF8 format (every ".xls" written
// since 1997) are read by our own bounds-checked record reader: freexl 1.0
// gives formula cells no value, booleans as 0/1, and reads past its buffers
// on some damaged files. Older workbooks (BIFF 2-5) are read by freexl.

#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot (a
// damaged, password-protected or too large file).
std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error);

}  // namespace qv
