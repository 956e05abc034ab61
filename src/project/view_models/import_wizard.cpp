#include "project/view_models/import_wizard.h"

#include <filesystem>
#include <system_error>

#include "base/number_text.h"
#include "project/time_serie_input.h"
#include "settings/setup.h"

namespace qv {
namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string ImportDialogFolder(bool saveLastLoadPath, const std::string& lastFolder,
                               const std::string& homeFolder) {
    if (saveLastLoadPath && IsFolder(lastFolder)) return lastFolder;
    return homeFolder;
}

TImportFileKind ImportFileKind(const TTxtRows& rows) {
    if (!ImportCanGoNext(rows.FileName)) return TImportFileKind::Missing;
    if (rows.IsTextFile()) return TImportFileKind::Text;
    if (rows.IsExcelFile()) return TImportFileKind::Spreadsheet;
    return TImportFileKind::Other;
}

bool ImportCanGoNext(const std::string& fileName) {
    std::error_code error;
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, error);
}

TImportAnalysis ImportAnalysisOf(const TTxtRows& rows) {
    TImportAnalysis analysis;
    if (const TTxtRow* first = rows.FirstRow()) {
        for (size_t c = 0; c < first->Columns.size(); ++c) {
            const TTxtColumn& cell = first->Columns[c];
            analysis.Columns.push_back({FormatInt(static_cast<long long>(c) + 1) + ".",
                                        cell.ColumnType, rows.TitleOf(static_cast<int>(c)),
                                        std::string(ColumnTypeName(cell.ColumnType)), cell.Text});
        }
    }
    for (size_t i = 0; i < rows.SkippedRows.size(); ++i)
        analysis.Skipped.push_back({FormatInt(static_cast<long long>(i) + 1) + ".",
                                    rows.SkippedRows[i].Text, rows.SkippedRows[i].Reason});
    analysis.Counters = rows.CountersText();
    return analysis;
}

TImportAnalysis AnalyzeImportFile(TTxtRows& rows, IMessageSink& messages) {
    const std::string fileName = rows.FileName;
    rows.LoadAndCheck(fileName, messages);
    return ImportAnalysisOf(rows);
}

bool FinishImport(TTxtRows& rows, IMessageSink& messages) {
    rows.XColumn = rows.MColumn = rows.XLabelsColumn = rows.XSeasonalColumn = -1;
    rows.YColumns.clear();
    rows.SeasonalSupport = false;
    return CheckForTimeSerie(rows, messages);
}

TTextImportOptions TextImportOptionsOf(const TTxtRows& rows) {
    return {rows.FirstRowAreNames, rows.FixLength, rows.Separator, rows.Delimiter};
}

void ApplyTextImportOptions(const TTextImportOptions& options, TTxtRows& rows, TSetup& global) {
    rows.FirstRowAreNames = global.FirstRowAreNames = options.FirstRowAreNames;
    rows.FixLength = global.FixLength = options.FixLength;
    rows.Separator = global.Separator = options.Separator;
    rows.Delimiter = global.Delimiter = options.Delimiter;
}

const std::vector<std::string>& SeparatorItems() {
    static const std::vector<std::string> items{"<tab>", ";"};
    return items;
}

TExcelImportOptions ExcelImportOptionsOf(const TTxtRows& rows) {
    return {rows.ExcelFirstRowAreNames, rows.SheetName,         rows.ExcelProvider,
            rows.ExcelExtended,         rows.ExcelProvider2010, rows.ExcelExtended2010};
}

void ApplyExcelImportOptions(const TExcelImportOptions& options, TTxtRows& rows, TSetup& global) {
    rows.ExcelFirstRowAreNames = global.ExcelFirstRowAreNames = options.FirstRowAreNames;
    rows.SheetName = options.SheetName;
    rows.ExcelProvider = global.ExcelProvider = options.Provider;
    rows.ExcelExtended = global.ExcelExtended = options.Extended;
    rows.ExcelProvider2010 = global.ExcelProvider2010 = options.Provider2010;
    rows.ExcelExtended2010 = global.ExcelExtended2010 = options.Extended2010;
}

}  // namespace qv
