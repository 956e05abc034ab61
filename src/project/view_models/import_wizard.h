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

// The filters of the import file dialog: every importable file first.
inline constexpr const char* kImportFileFilter =
    "Data files (*.txt *.csv *.prn *.xls *.xlsx *.ods);;Text files (*.txt);;"
    "CSV files (*.csv);;Prn files (*.prn);;Excel files (*.xls);;Excel files 2010(*.xlsx);;"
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

// The text import options.
struct TTextImportOptions {
    bool FirstRowAreNames = false;
    bool FixLength = false;
    std::string Separator;
    std::string Delimiter;  // the quote character, at most one character
    bool SkipEmptyLines = true;
    std::string DecimalMark = ".";
};
TTextImportOptions TextImportOptionsOf(const TTxtRows& rows);
// A change by the user: into the table and the global settings, the
// defaults of the next import (the decimal mark stays with the table).
void ApplyTextImportOptions(const TTextImportOptions& options, TTxtRows& rows, TSetup& global);
// The items of the "Separator:" list.
const std::vector<std::string>& SeparatorItems();
// The items of the "Decimal mark:" list.
const std::vector<std::string>& DecimalMarkItems();

// The spreadsheet import options. The provider and extended-properties
// settings have no effect on the built-in readers and are not offered.
struct TExcelImportOptions {
    bool FirstRowAreNames = false;
    std::string SheetName;
};
TExcelImportOptions ExcelImportOptionsOf(const TTxtRows& rows);
// A change by the user: into the table, the titles flag also into the global settings.
void ApplyExcelImportOptions(const TExcelImportOptions& options, TTxtRows& rows, TSetup& global);

// The captions of the option controls.
inline constexpr const char* kFirstRowCaption = "First row contains column names";
inline constexpr const char* kSkipEmptyLinesCaption = "Skip empty lines";
inline constexpr const char* kFixLengthCaption = "Fix column size";
inline constexpr const char* kSeparatorCaption = "Separator:";
inline constexpr const char* kQuoteCaption = "Quote character:";
inline constexpr const char* kDecimalMarkCaption = "Decimal mark:";
inline constexpr const char* kSheetCaption = "Sheet:";

// What the "Import setting" box shows for the chosen file: the text options
// or the spreadsheet options as labelled controls, and which are enabled.
struct TImportOptionsView {
    bool Text = false;         // the text controls are shown
    bool Spreadsheet = false;  // the spreadsheet controls are shown
    TTextImportOptions TextOptions;
    TExcelImportOptions SheetOptions;
    // Separator and quote character apply to delimited files only.
    bool SeparatorEnabled = false;
};
TImportOptionsView ImportOptionsViewOf(const TTxtRows& rows);

// On choosing a file: the separator, quote character and decimal mark of a
// delimited text file and whether the first row holds titles are taken from
// the file (TTxtRows::DetectOptions); the user can change them afterwards.
void DetectImportOptions(TTxtRows& rows);

// The preview of the chosen file with the table's options: the lines of a
// text file as they are, the first rows cut into cells (a text file) or of
// the chosen sheet, and what keeps the file from being imported, known
// before "Next": not readable, binary, empty, too few lines or rows.
struct TImportPreview {
    std::vector<std::string> Lines;               // a text file's lines
    std::vector<std::vector<std::string>> Cells;  // the first rows' cells
    bool FirstRowTitles = false;                  // the first row of Cells is the titles row
    std::string Problem;                          // empty when the file looks importable
};
// Up to `maxRows` rows of cells.
TImportPreview ImportPreviewOf(const TTxtRows& rows, size_t maxRows = 200);

}  // namespace qv
