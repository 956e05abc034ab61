#pragma once

// Reading spreadsheet files as plain tables of cell texts, one interface over
// the readers of ".xlsx" and ".ods" (their zip archives through liborcus,
// their XML parts through pugixml) and ".xls" (our own BIFF record reader).
//
// Cell texts: numbers in the shortest form that reads back to the same double
// ("1.5", "20240131", "-3", "1e-10"), dates as "yyyy-mm-dd" (with " hh:mm:ss"
// when the cell's format shows a time or the time of day is not 00:00:00,
// "hh:mm:ss" alone for a time format on a value below one day), booleans
// "True"/"False", formula cells their stored result (error results ""),
// strings as UTF-8 (without NUL characters; broken UTF-8 replaced by U+FFFD),
// empty cells "". A sheet is read as the smallest rectangle
// that holds all its non-empty cells, every row padded to the same width.
//
// Nothing here throws: every failure gives false (or nullptr) and one English
// message for the caller to show.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "project/import/sheet_cells.h"

namespace qv {

class ISheetReader {
  public:
    virtual ~ISheetReader() = default;

    // The sheet names in file order.
    const std::vector<std::string>& SheetNames() const { return fSheetNames; }

    // Reads sheet `index` (0-based) into `rows`. On failure `rows` is left as
    // it was, `error` holds the message and the result is false. An empty
    // sheet gives true and no rows.
    virtual bool ReadSheet(std::size_t index, TSheetRows& rows, std::string& error) = 0;

  protected:
    std::vector<std::string> fSheetNames;
};

// True for the extensions a reader exists for: ".xls", ".xlsx", ".ods" (any
// letter case).
bool IsSheetFileName(std::string_view path);

// Opens `path` (as given) with the reader its extension calls for and reads
// the list of sheets. On failure: nullptr and the message in `error`.
//
// Before any library sees the file, the checks of sheet_limits.h are made
// (a zip archive's directory, see zip_directory.h). The reading itself then
// happens in a child process under memory and time limits
// (sheet_child_reader.h), so that no damaged file can end or exhaust the
// program: what the programs use.
std::unique_ptr<ISheetReader> OpenSheetReader(const std::string& path, std::string& error);

// The same checks, then the reading in this process: for tests and fuzzing,
// where a crash in a library should show.
std::unique_ptr<ISheetReader> OpenSheetReaderInProcess(const std::string& path, std::string& error);

}  // namespace qv
