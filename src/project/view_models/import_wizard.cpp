/*
 * Implements the window-free rules of the import wizard over one TTxtRows table: it sorts the
 * chosen file into a kind, builds the option views and the preview, and turns a loaded table into
 * the analysis lists. The calls follow the wizard's pages. DetectImportOptions fills the table's
 * options when a file is chosen, and ImportPreviewOf reads the file with those options without
 * changing the table. AnalyzeImportFile loads and checks the file, and FinishImport drops earlier
 * column choices before the time serie checks. The Apply functions write user changes into both
 * the table and the global TSetup, which makes them the next import's defaults.
 */
#include "project/view_models/import_wizard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/text.h"
#include "project/import/sheet_reader.h"
#include "project/import/text_file_reader.h"
#include "project/time_serie_input.h"
#include "settings/setup.h"

namespace qv {
namespace {

// The error_code overload makes a missing or unreadable path give false instead of throwing, and
// an empty path is rejected before the file system is asked.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string ImportDialogFolder(bool saveLastLoadPath, const std::string& lastFolder,
                               const std::string& homeFolder) {
    // The home folder is used when the setting is off or when the remembered folder no longer
    // exists.
    if (saveLastLoadPath && IsFolder(lastFolder)) return lastFolder;
    return homeFolder;
}

TImportFileKind ImportFileKind(const TTxtRows& rows) {
    // Missing covers both an empty FileName and a path that is not a regular file, such as a
    // folder. Text is tested before spreadsheet, so a name for which both tests hold counts as
    // text.
    if (!ImportCanGoNext(rows.FileName)) return TImportFileKind::Missing;
    if (rows.IsTextFile()) return TImportFileKind::Text;
    if (rows.IsExcelFile()) return TImportFileKind::Spreadsheet;
    return TImportFileKind::Other;
}

bool ImportCanGoNext(const std::string& fileName) {
    std::error_code error;
    // A directory is not a regular file, so choosing a folder keeps "Next" disabled, and the
    // error_code overload avoids an exception.
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

TImportAnalysis ImportAnalysisOf(const TTxtRows& rows) {
    TImportAnalysis analysis;
    // Without a first row the column list stays empty, so CanFinish is false. Numbers are 1-based:
    // column index 0 is listed as "1.".
    if (const TTxtRow* first = rows.FirstRow()) {
        for (size_t c = 0; c < first->Columns.size(); ++c) {
            const TTxtColumn& cell = first->Columns[c];
            analysis.Columns.push_back({FormatInt(static_cast<long long>(c) + 1) + ".",
                                        cell.ColumnType, rows.TitleOf(static_cast<int>(c)),
                                        std::string(ColumnTypeName(cell.ColumnType)), cell.Text});
        }
    }
    // Skipped rows are numbered by their position in SkippedRows, not by their line in the file.
    for (size_t i = 0; i < rows.SkippedRows.size(); ++i)
        analysis.Skipped.push_back({FormatInt(static_cast<long long>(i) + 1) + ".",
                                    rows.SkippedRows[i].Text, rows.SkippedRows[i].Reason});
    analysis.Counters = rows.CountersText();
    return analysis;
}

TImportAnalysis AnalyzeImportFile(TTxtRows& rows, IMessageSink& messages) {
    // The name is copied so that LoadAndCheck does not receive a reference into the table it
    // modifies.
    const std::string fileName = rows.FileName;
    rows.LoadAndCheck(fileName, messages);
    return ImportAnalysisOf(rows);
}

bool FinishImport(TTxtRows& rows, IMessageSink& messages) {
    // -1 marks "no column chosen" for every column role.
    rows.XColumn = rows.MColumn = rows.XLabelsColumn = rows.XSeasonalColumn = -1;
    rows.YColumns.clear();
    rows.SeasonalSupport = false;
    return CheckForTimeSerie(rows, messages);
}

TTextImportOptions TextImportOptionsOf(const TTxtRows& rows) {
    // An empty decimal mark is shown as "." so the decimal mark list always has an item to show.
    return {rows.FirstRowAreNames, rows.FixLength,
            rows.Separator,        rows.Delimiter,
            rows.SkipEmptyLines,   rows.DecimalMark.empty() ? "." : rows.DecimalMark};
}

void ApplyTextImportOptions(const TTextImportOptions& options, TTxtRows& rows, TSetup& global) {
    // Each chained assignment writes the table and the global defaults together.
    rows.FirstRowAreNames = global.FirstRowAreNames = options.FirstRowAreNames;
    rows.FixLength = global.FixLength = options.FixLength;
    rows.Separator = global.Separator = options.Separator;
    rows.Delimiter = global.Delimiter = options.Delimiter;
    rows.SkipEmptyLines = global.SkipEmptyLines = options.SkipEmptyLines;
    // The decimal mark goes only into the table, never into the global settings.
    rows.DecimalMark = options.DecimalMark;
}

const std::vector<std::string>& SeparatorItems() {
    static const std::vector<std::string> items{"<tab>", ";", ",", "|"};
    return items;
}

const std::vector<std::string>& DecimalMarkItems() {
    static const std::vector<std::string> items{".", ","};
    return items;
}

TExcelImportOptions ExcelImportOptionsOf(const TTxtRows& rows) {
    return {rows.ExcelFirstRowAreNames, rows.SheetName};
}

void ApplyExcelImportOptions(const TExcelImportOptions& options, TTxtRows& rows, TSetup& global) {
    // Only the titles flag becomes a global default; the sheet name stays with this table.
    rows.ExcelFirstRowAreNames = global.ExcelFirstRowAreNames = options.FirstRowAreNames;
    rows.SheetName = options.SheetName;
}

TImportOptionsView ImportOptionsViewOf(const TTxtRows& rows) {
    TImportOptionsView view;
    const TImportFileKind kind = ImportFileKind(rows);
    view.Text = kind == TImportFileKind::Text;
    view.Spreadsheet = kind == TImportFileKind::Spreadsheet;
    view.TextOptions = TextImportOptionsOf(rows);
    view.SheetOptions = ExcelImportOptionsOf(rows);
    // A fixed-length text file has no separator or quote. For a spreadsheet Text is false, so
    // these controls are disabled there too.
    view.SeparatorEnabled = view.Text && !rows.FixLength;
    return view;
}

void DetectImportOptions(TTxtRows& rows) {
    std::string error;  // an unreadable file is reported by the preview
    rows.DetectOptions(true, true, error);
}

namespace {

// The minimum row count shared by the problem texts of both previews.
constexpr size_t kNeededRows = 3;

std::string TooFew(const std::string& what, size_t count) {
    // For example, TooFew("The file", 1) gives "The file has only 1 line; an import needs at least
    // 3 rows.".
    return what + " has only " + FormatInt(static_cast<long long>(count)) +
           (count == 1 ? " line" : " lines") + "; an import needs at least " +
           FormatInt(static_cast<long long>(kNeededRows)) + " rows.";
}

void PreviewText(const TTxtRows& rows, size_t maxRows, TImportPreview& preview) {
    TTextFileLines text;
    std::string error;
    if (!ReadTextFileLines(rows.FileName, text, error)) {
        preview.Problem = error;
        return;
    }
    // Blank lines do not count toward the minimum: a file of 5 lines, 3 of them blank, has filled
    // = 2 and gets the too-few problem.
    const auto filled =
        static_cast<size_t>(std::count_if(text.lines.begin(), text.lines.end(),
                                          [](const std::string& l) { return !IsBlankText(l); }));
    if (filled == 0)
        preview.Problem = "The file is empty.";
    else if (filled < kNeededRows)
        preview.Problem = TooFew("The file", filled);
    // The loader works on a copy with its rows cleared, so the preview never alters the caller's
    // table and holds only the previewed lines.
    TTxtRows probe(rows);
    probe.Rows.clear();
    TRecordingMessageSink messages;
    // Only the first maxRows lines are cut into cells, while Lines still receives every line of
    // the file.
    const size_t count = std::min(text.lines.size(), maxRows);
    probe.LoadFromLines({text.lines.begin(), text.lines.begin() + static_cast<long>(count)},
                        messages);
    // A line-count problem takes precedence over the loader's messages, and only the first message
    // is kept.
    if (preview.Problem.empty() && !messages.Entries().empty())
        preview.Problem = messages.Entries().front().text;
    for (const TTxtRow& row : probe.Rows) {
        preview.Cells.emplace_back();
        for (const TTxtColumn& cell : row.Columns) preview.Cells.back().push_back(cell.Text);
    }
    // The lines are moved out only after LoadFromLines has worked on its own copy of them.
    preview.Lines = std::move(text.lines);
    preview.FirstRowTitles = rows.FirstRowAreNames;
}

void PreviewSheet(const TTxtRows& rows, size_t maxRows, TImportPreview& preview) {
    std::string error;
    const auto reader = OpenSheetReader(rows.FileName, error);
    if (!reader) {
        preview.Problem = "The file cannot be read: " + error;
        return;
    }
    // ChooseSheet picks an index from the reader's sheet names; a negative index means no sheet
    // can be used.
    const int index = rows.ChooseSheet(reader->SheetNames());
    if (index < 0) {
        preview.Problem = "The file has no sheet.";
        return;
    }
    TSheetRows sheet;
    if (!reader->ReadSheet(static_cast<size_t>(index), sheet, error)) {
        preview.Problem = "The sheet cannot be read: " + error;
        return;
    }
    const std::string name =
        "The sheet \"" + reader->SheetNames()[static_cast<size_t>(index)] + "\"";
    // Here every row of the sheet counts, with no blank-row filtering as in the text preview.
    if (sheet.empty())
        preview.Problem = name + " is empty.";
    else if (sheet.size() < kNeededRows)
        preview.Problem = name + " has only " + FormatInt(static_cast<long long>(sheet.size())) +
                          (sheet.size() == 1 ? " row" : " rows") + "; an import needs at least " +
                          FormatInt(static_cast<long long>(kNeededRows)) + " rows.";
    // The sheet is cut to maxRows only after the count check, so the problem text reflects the
    // whole sheet.
    if (sheet.size() > maxRows) sheet.resize(maxRows);
    preview.Cells = std::move(sheet);
    preview.FirstRowTitles = rows.ExcelFirstRowAreNames;
}

}  // namespace

TImportPreview ImportPreviewOf(const TTxtRows& rows, size_t maxRows) {
    TImportPreview preview;
    // For a Missing kind with an empty FileName, no file has been chosen yet, so Problem stays
    // empty.
    switch (ImportFileKind(rows)) {
        case TImportFileKind::Missing:
            if (!rows.FileName.empty())
                preview.Problem = "File \"" + rows.FileName + "\" not found.";
            break;
        case TImportFileKind::Text:
            PreviewText(rows, maxRows, preview);
            break;
        case TImportFileKind::Spreadsheet:
            PreviewSheet(rows, maxRows, preview);
            break;
        case TImportFileKind::Other:
            preview.Problem =
                "Only text files (.txt, .csv, .prn) and spreadsheets (.xls, .xlsx, .ods) can be "
                "imported.";
            break;
    }
    return preview;
}

}  // namespace qv
