#pragma once

// The ".xls" reader: freexl reads the cells. freexl gives formula cells no
// value and boolean cells as 0/1, so the stored formula results and the
// booleans are taken from the workbook's own records (BIFF8, the format of
// every ".xls" since 1997; older files keep freexl's view).

#include <memory>
#include <string>

#include "project/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot (a
// damaged or password-protected file).
std::unique_ptr<ISheetReader> OpenXlsSheetReader(const std::string& path, std::string& error);

}  // namespace qv
