/*
 * Exports the visited rows of a tree list to a text or XML file. TextExportLines walks the rows
 * and builds one separator-joined line for each row whose level is chosen, keeping only columns
 * that are visible and chosen. BuildXmlExport writes every row, with its visible columns, as
 * elements. TExportAdvanced holds the dialog's state: PrepareExport fills the fields and check
 * lists from the tree and settings, the list methods edit the checks, and Export validates the
 * fields, asks before replacing a file and writes it while showing progress. fExporting, set by
 * TRunningGuard for the length of a run, makes a second export started during event processing
 * return false.
 */
#include "project/report/export_advanced.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/progress_sink.h"
#include "base/text.h"
#include "settings/setup.h"

namespace qv {
namespace {

// ProcessEvents runs once per 100 visited rows, which keeps the interface responsive without a
// call for every row.
constexpr int kRowsPerEventPass = 100;

// Export fields and lines drop every control byte and DEL around them.
std::string Trimmed(std::string_view text) {
    return std::string(TrimBlanks(text, TBlanks::ControlOrDelete));
}

bool IsBlank(std::string_view text) {
    return IsBlankText(text, TBlanks::ControlOrDelete);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. With "." to ",", the value "3.14" becomes "3,14".
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
    return text;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// Negative or out-of-range indexes count as unchecked, so a column or level without a flag is
// excluded.
bool Flag(const std::vector<bool>& flags, long long index) {
    return index >= 0 && static_cast<size_t>(index) < flags.size() &&
           flags[static_cast<size_t>(index)];
}

bool IsVisibleColumn(const TTreeList& tree, size_t column) {
    return column < tree.Columns.size() && tree.Columns[column].Visible;
}

int VisitedRowCount(const TTreeList& tree) {
    int count = 0;
    // Counts every row the visitor reaches. This matches the numbers TextExportLines passes to
    // afterRow, so progress ends at this total.
    tree.VisitRows([&](const TTreeRow&, int) {
        ++count;
        return true;
    });
    return count;
}

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    // A failed check is reported as "not there" through ec instead of being thrown.
    return std::filesystem::exists(std::filesystem::path(fileName), ec);
}

// Sets the flag for the lifetime of the guard, so an export started from the
// event handling of a running one is refused.
class TRunningGuard {
  public:
    explicit TRunningGuard(bool& flag) : fFlag(flag) { fFlag = true; }
    ~TRunningGuard() { fFlag = false; }
    TRunningGuard(const TRunningGuard&) = delete;
    TRunningGuard& operator=(const TRunningGuard&) = delete;

  private:
    bool& fFlag;
};

// Carries a write failure out of the line callback; ExportText catches it as std::exception.
class EExportWrite : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string FileError(const std::string& what, const std::string& fileName, int code) {
    std::string text = what + " " + fileName;
    // A zero code adds no reason. A nonzero errno appends the system's text for that code in
    // parentheses.
    if (code != 0) text += " (" + std::generic_category().message(code) + ")";
    return text + ".";
}

}  // namespace

TTextExportOptions TTextExportOptions::All(const TTreeList& tree) {
    TTextExportOptions options;
    for (const TTreeColumn& column : tree.Columns) options.Columns.push_back(column.Visible);
    // Levels run from 0 to MaxVisitedLevel, so a deepest level of 2 gives three true flags.
    options.Levels.assign(static_cast<size_t>(tree.MaxVisitedLevel() + 1), true);
    return options;
}

void TextExportLines(const TTreeList& tree, const TTextExportOptions& options,
                     const std::function<void(const std::string& line)>& line,
                     const std::function<void(int visited)>& afterRow) {
    const auto chosen = [&](size_t column) {
        return IsVisibleColumn(tree, column) &&
               Flag(options.Columns, static_cast<long long>(column));
    };
    // When the target decimal is ".", replacing would change nothing, so the replacement is
    // skipped.
    const bool swapDecimal = options.ChangeDecimal && options.Decimal != ".";
    int visited = 0;
    std::vector<std::string> cells;
    tree.VisitRows([&](const TTreeRow& row, int level) {
        ++visited;
        // The header is emitted just before the first visited row, so a tree with no rows produces
        // no lines at all, not even a header.
        if (visited == 1 && options.AddHeader) {
            cells.clear();
            for (size_t c = 0; c < tree.Columns.size(); ++c)
                if (chosen(c)) cells.push_back(tree.Columns[c].Caption);
            line(Trimmed(Join(cells, options.Separator)));
        }
        if (Flag(options.Levels, level)) {
            cells.clear();
            for (size_t i = 0; i < row.Values.size(); ++i) {
                if (!chosen(i)) continue;
                // Every "." in a chosen value is replaced by the whole Decimal text.
                cells.push_back(swapDecimal ? ReplaceAll(row.Values[i], ".", options.Decimal)
                                            : row.Values[i]);
            }
            line(Trimmed(Join(cells, options.Separator)));
        }
        // afterRow runs for every visited row, including rows whose level is not exported, so the
        // progress count reaches the total.
        if (afterRow) afterRow(visited);
        return true;
    });
}

std::vector<std::string> TextExportLines(const TTreeList& tree, const TTextExportOptions& options) {
    std::vector<std::string> lines;
    TextExportLines(tree, options, [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

void WriteTextExport(const TTreeList& tree, const TTextExportOptions& options, std::ostream& out) {
    TextExportLines(tree, options, [&](const std::string& line) { out << line << '\n'; });
}

void BuildXmlExport(const TTreeList& tree, TXmlElement data) {
    long long number = 0;
    tree.VisitRows([&](const TTreeRow& row, int level) {
        TXmlElement rowElement = data.AddChild("row");
        // Rows are numbered from 1 in visit order, and level is the depth the visitor reports.
        rowElement.SetAttribute("row", ++number);
        rowElement.SetAttribute("level", static_cast<long long>(level));
        for (size_t i = 0; i < row.Values.size(); ++i) {
            if (!IsVisibleColumn(tree, i)) continue;
            TXmlElement col = rowElement.AddChild("col");
            // col keeps the tree's column index, so hidden columns leave gaps in the numbering.
            col.SetAttribute("col", static_cast<long long>(i));
            col.WriteText("value", row.Values[i]);
        }
        return true;
    });
}

TXmlDocument XmlExportDocument(const TTreeList& tree) {
    TXmlDocument document("data");
    BuildXmlExport(tree, document.Root());
    return document;
}

std::string WithExportExtension(const std::string& fileName, const std::string& extension) {
    std::filesystem::path path(fileName);
    // The extension is compared ignoring ASCII case, so "DATA.TXT" stays as it is, "data.csv"
    // becomes "data.txt", and a name without an extension gets one added.
    if (EqualsIgnoreAsciiCase(path.extension().string(), extension)) return fileName;
    path.replace_extension(extension);
    return path.string();
}

TExportAdvanced::TExportAdvanced(IMessageSink& messages, IProgressSink& progress)
    : fMessages(messages), fProgress(progress) {}

void TExportAdvanced::PrepareExport(const TTreeList& tree, const TSetup& global,
                                    const std::string& systemDecimal) {
    SourceTree = &tree;
    ESeparator = ";";
    fRewriteQuestion = global.RewriteQuestion;
    fFocus = TExportFocus::None;
    fCancelled = false;

    DialogFileName.clear();
    DialogFolder.clear();
    const std::filesystem::path preset(global.FileName);
    std::error_code ec;
    // The preset name is used only when its folder exists; otherwise the name and folder both
    // start empty.
    if (preset.has_parent_path() && std::filesystem::is_directory(preset.parent_path(), ec)) {
        DialogFileName = global.FileName;
        DialogFolder = preset.parent_path().string();
    }
    EFileName = DialogFileName;

    SystemDecimal = Trimmed(systemDecimal);
    if (SystemDecimal.empty()) SystemDecimal = ".";
    // Offers the other separator: a system "." proposes ",", and any other system decimal is
    // proposed as it is.
    EDecimal = SystemDecimal != "." ? SystemDecimal : ",";

    ListColumns.clear();
    for (size_t c = 0; c < tree.Columns.size(); ++c) {
        if (!tree.Columns[c].Visible) continue;
        const std::string& caption = tree.Columns[c].Caption;
        ListColumns.push_back(
            {caption.empty()
                 ? "Column nr. " + FormatInt(static_cast<long long>(ListColumns.size()) + 1)
                 : caption,
             static_cast<int>(c), true});
    }
    ListLevels.clear();
    const int maxLevel = tree.MaxVisitedLevel();
    for (int level = 0; level <= maxLevel; ++level)
        ListLevels.push_back({"Level nr. " + FormatInt(level + 1), level, true});
}

bool TExportAdvanced::IsColumnChecked(int column) const {
    // Looks up by tree index, not by list position; an index that is not in the list counts as
    // unchecked.
    for (const TExportCheckRow& row : ListColumns)
        if (row.Index == column) return row.Checked;
    return false;
}

bool TExportAdvanced::IsLevelChecked(int level) const {
    for (const TExportCheckRow& row : ListLevels)
        if (row.Index == level) return row.Checked;
    return false;
}

std::vector<TExportCheckRow>& TExportAdvanced::List(TExportList list) {
    return list == TExportList::Columns ? ListColumns : ListLevels;
}

void TExportAdvanced::SelectAll(TExportList list) {
    for (TExportCheckRow& row : List(list)) row.Checked = true;
}

void TExportAdvanced::DeselectAll(TExportList list) {
    for (TExportCheckRow& row : List(list)) row.Checked = false;
}

void TExportAdvanced::Invert(TExportList list) {
    for (TExportCheckRow& row : List(list)) row.Checked = !row.Checked;
}

void TExportAdvanced::SetXml(bool xml) {
    CHXML = xml;
    // A blank name stays blank; otherwise its extension follows the chosen format.
    if (!IsBlank(EFileName)) EFileName = WithExportExtension(EFileName, xml ? ".xml" : ".txt");
}

void TExportAdvanced::ChooseFile(const std::string& fileName) {
    EFileName = fileName;
    DialogFileName = fileName;
    // For a bare name, parent_path is empty, so the folder becomes empty.
    DialogFolder = std::filesystem::path(fileName).parent_path().string();
}

bool TExportAdvanced::AllowReplace(const std::string& fileName) const {
    if (!fRewriteQuestion || !FileExists(fileName)) return true;
    return fMessages.AskYesNo("Output file already exist. Override it ?");
}

bool TExportAdvanced::Export() {
    // Returns false while an export is running or before PrepareExport has set the tree.
    if (fExporting || !SourceTree) return false;
    if (!CHXML) return ExportText();
    if (!IsBlank(EFileName)) EFileName = WithExportExtension(EFileName, ".xml");
    return ExportXml(*SourceTree, EFileName);
}

bool TExportAdvanced::ExportText() {
    if (fExporting || !SourceTree) return false;
    fFocus = TExportFocus::None;
    const TTreeList& tree = *SourceTree;

    TTextExportOptions options;
    options.Columns.assign(tree.Columns.size(), false);
    bool anyColumn = false;
    for (size_t c = 0; c < tree.Columns.size(); ++c) {
        // A column must be visible in the tree now and also checked in the list.
        options.Columns[c] = tree.Columns[c].Visible && IsColumnChecked(static_cast<int>(c));
        anyColumn = anyColumn || options.Columns[c];
    }
    if (!anyColumn) {
        fMessages.ShowInformation("No selected column.");
        return false;
    }
    if (IsBlank(ESeparator)) {
        fMessages.ShowInformation("Empty Delimiter.");
        fFocus = TExportFocus::Separator;
        return false;
    }
    if (IsBlank(EFileName)) {
        fMessages.ShowInformation("Empty output file.");
        fFocus = TExportFocus::FileName;
        return false;
    }
    // Only the focus moves here; no message is shown.
    if (CHChangeDecimal && IsBlank(EDecimal)) {
        fFocus = TExportFocus::Decimal;
        return false;
    }
    EFileName = WithExportExtension(EFileName, ".txt");
    const std::string fileName = EFileName;
    if (!AllowReplace(fileName)) return false;

    options.Separator = ESeparator;
    options.AddHeader = CHAddHeader;
    options.ChangeDecimal = CHChangeDecimal;
    options.Decimal = Trimmed(EDecimal);
    const int maxLevel = tree.MaxVisitedLevel();
    // Levels missing from ListLevels get false through IsLevelChecked.
    for (int level = 0; level <= maxLevel; ++level) options.Levels.push_back(IsLevelChecked(level));

    // Until the function returns, fExporting stays set, so an Export or ExportXml reached through
    // ProcessEvents returns false.
    TRunningGuard running(fExporting);
    const int total = VisitedRowCount(tree);
    const std::string totalText = FormatInt(total);
    fProgress.ShowProgress(kExportingText);
    fProgress.SetProgressSteps(total);
    std::string error;
    {
        // errno is cleared so that a failed open which does not set it reports no reason.
        errno = 0;
        std::ofstream out(std::filesystem::path(fileName), std::ios::binary | std::ios::trunc);
        if (!out) {
            error = FileError("Cannot create file", fileName, errno);
        } else {
            try {
                TextExportLines(
                    tree, options,
                    [&](const std::string& line) {
                        out << line << '\n';
                        // A failed write throws out of the visitor, so the export stops at the
                        // first bad line.
                        if (!out)
                            throw EExportWrite(FileError("Cannot write file", fileName, errno));
                    },
                    [&](int visited) {
                        fProgress.StepProgress(FormatInt(visited) + "/" + totalText);
                        if (visited % kRowsPerEventPass == 0 && ProcessEvents) ProcessEvents();
                    });
            } catch (const std::exception& e) {
                // Catches the write error and any exception from building lines or reporting
                // progress; the file is still closed below.
                error = e.what();
            }
            errno = 0;
            out.close();
            // close flushes the stream, and a failure there is reported only when nothing failed
            // earlier.
            if (error.empty() && out.fail())
                error = FileError("Cannot write file", fileName, errno);
        }
    }
    // Progress is hidden on every path once shown, before any message appears.
    fProgress.HideProgress();
    if (!error.empty()) {
        fMessages.ShowError("Export error: \r\r" + error);
        return false;
    }
    fMessages.ShowInformation("Text export is successfully done.");
    return true;
}

bool TExportAdvanced::ExportXml(const TTreeList& tree, const std::string& fileName) {
    if (fExporting) return false;
    fFocus = TExportFocus::None;
    if (IsBlank(fileName)) {
        fMessages.ShowInformation("Empty output file.");
        fFocus = TExportFocus::FileName;
        return false;
    }
    const std::string target = WithExportExtension(fileName, ".xml");
    if (!AllowReplace(target)) return false;

    TRunningGuard running(fExporting);
    TXmlDocument document("data");
    std::string error;
    try {
        // Build errors are caught so that the part already built is still saved.
        BuildXmlExport(tree, document.Root());
    } catch (const std::exception& e) {
        error = e.what();
    }
    // What was built before an error is still written.
    std::string saveError;
    // A build error takes precedence over a save error.
    if (!document.SaveToFile(std::filesystem::path(target), &saveError) && error.empty())
        error = saveError;
    if (!error.empty()) {
        fMessages.ShowError("Xml export error: \r\r" + error);
        return false;
    }
    fMessages.ShowInformation("Xml export is successfully done.");
    return true;
}

void TExportAdvanced::Close(TSetup& global) const {
    // The name is kept in the settings only when a file with that name exists.
    if (!IsBlank(EFileName) && FileExists(EFileName)) global.FileName = EFileName;
}

}  // namespace qv
