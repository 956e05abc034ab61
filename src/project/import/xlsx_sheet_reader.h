#pragma once

// The ".xlsx" reader: liborcus's filter hands the cells, shared strings,
// stored formula results and number formats to a sink of our own.

#include <memory>
#include <string>

#include "project/import/sheet_reader.h"

namespace qv {

// Reads the workbook at `path`; nullptr and a message when it cannot.
std::unique_ptr<ISheetReader> OpenXlsxSheetReader(const std::string& path, std::string& error);

}  // namespace qv
