#pragma once

// The rules of the import wizard ("Data import from text/excel file") and of
// its two option dialogs, without a window: which folder the file dialog
// starts in, what kind of file was chosen, the analysis lists of the second
// page, when "Next" and "Finish" apply, and what the option dialogs copy
// into the table and the settings.

#include <string>
#include <vector>

#include "project/import/txt_rows.h"

namespace qv {

class IMessageSink;
class TSetup;

// The filters of the import file dialog.
inline constexpr const char* kImportFileFilter =
    "Text files (*.txt);;Prn files (*.prn);;Excel files (*.xls);;Excel files 2010(*.xlsx);;"
    "OpenDocument spreadsheets (*.ods);;All files (*)";

// The folder the import file dialog starts in: the folder of the last file
// chosen since the program started when the setting asks for it and that
// folder exists, else the user's home folder.
std::string ImportDialogFolder(bool saveLastLoadPath, const std::string& lastFolder,
                               const std::string& homeFolder);

enum class TImportFileKind { Missing, Text, Spreadsheet, Other };
// The kind of the table's FileName (which must exist).
TImportFileKind ImportFileKind(const TTxtRows& rows);

// "Next" is enabled on the file page while the named file exists.
bool ImportCanGoNext(const std::string& fileName);

// One line of the column list: "n.", the title, the type and the first row's cell.
struct TImportColumnEntry {
    std::string Number;
    TColumnType Type = TColumnType::NotSet;
    std::string Title;
    std::string TypeName;
    std::string ValueExample;
};

// One line of the skipped rows: "n.", the row's text and the rejection reason.
struct TImportSkippedEntry {
    std::string Number;
    std::string Text;
    std::string Reason;
};

struct TImportAnalysis {
    std::vector<TImportColumnEntry> Columns;
    std::vector<TImportSkippedEntry> Skipped;
    std::string Counters;  // "[rows/skipped]"
    // "Finish" needs at least one column.
    bool CanFinish() const { return !Columns.empty(); }
};

// The lists of the analysis page for a loaded and checked table.
TImportAnalysis ImportAnalysisOf(const TTxtRows& rows);
// Loads and checks the table's FileName, then lists it.
TImportAnalysis AnalyzeImportFile(TTxtRows& rows, IMessageSink& messages);

// "Finish": the input checks of a new time serie, with no column chosen yet
// (the choices of an earlier time serie made from this table are dropped,
// as they named the columns of other data). False with the message when the
// table has no data.
bool FinishImport(TTxtRows& rows, IMessageSink& messages);

// The text option dialog ("Text file import/export settings").
struct TTextImportOptions {
    bool FirstRowAreNames = false;
    bool FixLength = false;
    std::string Separator;
    std::string Delimiter;  // at most one character
};
TTextImportOptions TextImportOptionsOf(const TTxtRows& rows);
// OK: into the table and the global settings, the defaults of the next import.
void ApplyTextImportOptions(const TTextImportOptions& options, TTxtRows& rows, TSetup& global);
// The items of the "Separator:" list.
const std::vector<std::string>& SeparatorItems();

// The spreadsheet option dialog ("Excel file import settings").
struct TExcelImportOptions {
    bool FirstRowAreNames = false;
    std::string SheetName;
    std::string Provider, Extended;          // ".xls file"
    std::string Provider2010, Extended2010;  // ".xlsx file"
};
TExcelImportOptions ExcelImportOptionsOf(const TTxtRows& rows);
// OK: everything into the table, all but the sheet name into the global settings.
void ApplyExcelImportOptions(const TExcelImportOptions& options, TTxtRows& rows, TSetup& global);

}  // namespace qv
