#pragma once

// Writing a tree list to a file: the delimited text form (chosen columns and
// levels, an optional header line, an optional change of the decimal mark)
// and the XML form (every visible cell of every visited row), and the state
// of the "Advanced file export" dialog without its window, so that the
// dialog only binds its widgets to a TExportAdvanced.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/xml_document.h"
#include "project/report/tree_list.h"

namespace qv {

class IMessageSink;
class IProgressSink;
class TSetup;

inline constexpr const char* kExportDialogCaption = "Advanced file export";
inline constexpr const char* kExportFileDialogTitle = "Export filename";
inline constexpr const char* kExportFileFilter =
    "Text files (*.txt);;Xml files (*.xml);;All files (*)";
inline constexpr const char* kExportingText = "Exporting..";

// What the text form writes of a tree list. Column i is written when it
// exists, is visible and Columns[i] is true; a row is written when
// Levels[its level] is true (missing entries are false).
struct TTextExportOptions {
    std::string Separator = ";";
    bool AddHeader = false;
    // Numbers are always written with "."; with ChangeDecimal every "." in a
    // cell text becomes Decimal (unless Decimal is "." itself).
    bool ChangeDecimal = false;
    std::string Decimal = ",";
    std::vector<bool> Columns;
    std::vector<bool> Levels;

    // Every visible column and every visited level chosen, no header, no change.
    static TTextExportOptions All(const TTreeList& tree);
};

// The lines of the text form in order: the header line (the captions of the
// chosen columns) written before the first visited row whatever that row's
// level, then one line per visited row of a chosen level: its chosen cells
// joined by the separator, blanks and control characters trimmed from both
// ends. `afterRow` is called after each visited row with its 1-based number.
void TextExportLines(const TTreeList& tree, const TTextExportOptions& options,
                     const std::function<void(const std::string& line)>& line,
                     const std::function<void(int visited)>& afterRow = {});
std::vector<std::string> TextExportLines(const TTreeList& tree, const TTextExportOptions& options);
// The lines, each ended by "\n".
void WriteTextExport(const TTreeList& tree, const TTextExportOptions& options, std::ostream& out);

// The XML form below `data` (the document element "data"): per visited row a
// "row" element with the attributes "row" (from 1) and "level" (0 at the
// top), holding per cell of a visible column a "col" element with the
// attribute "col" (the column's index among all columns) and a "value" child
// with the cell's text.
void BuildXmlExport(const TTreeList& tree, TXmlElement data);
TXmlDocument XmlExportDocument(const TTreeList& tree);

// The file name with its extension replaced by `extension` (".xml"), or
// `extension` appended when it has none; an extension that already is
// `extension` in another letter case is kept as it stands.
std::string WithExportExtension(const std::string& fileName, const std::string& extension);

// One check-box row of the column or level list, tied to a column index or a level.
struct TExportCheckRow {
    std::string Caption;
    int Index = 0;
    bool Checked = true;
};

enum class TExportList { Columns, Levels };
// The field the dialog focuses after a failed check.
enum class TExportFocus { None, Separator, FileName, Decimal };

class TExportAdvanced {
  public:
    TExportAdvanced(IMessageSink& messages, IProgressSink& progress);

    const TTreeList* SourceTree = nullptr;
    std::string SystemDecimal = ".";  // the regional decimal mark, shown in the label
    std::string ESeparator = ";";
    std::string EFileName;
    bool CHAddHeader = false;
    bool CHChangeDecimal = false;
    std::string EDecimal = ",";
    bool CHXML = false;
    std::vector<TExportCheckRow> ListColumns;
    std::vector<TExportCheckRow> ListLevels;
    // The file dialog's preset name and starting folder; empty: none.
    std::string DialogFileName;
    std::string DialogFolder;
    // Set by the window: lets it handle its events; called every 100 rows of the text export.
    std::function<void()> ProcessEvents;

    // Fills the dialog for the tree; the output file starts as the settings'
    // export file when its folder exists. `systemDecimal` is the regional mark
    // ("." when empty).
    void PrepareExport(const TTreeList& tree, const TSetup& global,
                       const std::string& systemDecimal);

    std::string DecimalLabel() const { return "(" + SystemDecimal + ")"; }
    // The separator, header and decimal fields and the two list pages are
    // enabled while "As XML" is off.
    bool TextOptionsEnabled() const { return !CHXML; }

    bool IsColumnChecked(int column) const;
    bool IsLevelChecked(int level) const;
    void SelectAll(TExportList list);
    void DeselectAll(TExportList list);
    void Invert(TExportList list);

    // "As XML": switches the output file's extension to ".xml" or ".txt".
    void SetXml(bool xml);
    // OK in the file dialog.
    void ChooseFile(const std::string& fileName);

    // "Export..": the XML or the text export by "As XML".
    bool Export();
    // The text export with the dialog's choices; false when a check failed
    // (see Focus()), the user refused to replace the file, writing failed or
    // an export is already running.
    bool ExportText();
    // The XML export of `tree` into `fileName` with its extension made ".xml".
    bool ExportXml(const TTreeList& tree, const std::string& fileName);
    bool Exporting() const { return fExporting; }
    TExportFocus Focus() const { return fFocus; }

    // "Cancel": the dialog closes, once a running export has finished.
    void Cancel() { fCancelled = true; }
    bool Cancelled() const { return fCancelled; }

    // Closing the dialog: an existing output file becomes the settings' export file.
    void Close(TSetup& global) const;

  private:
    std::vector<TExportCheckRow>& List(TExportList list);
    bool AllowReplace(const std::string& fileName) const;

    IMessageSink& fMessages;
    IProgressSink& fProgress;
    bool fRewriteQuestion = true;
    bool fExporting = false;
    bool fCancelled = false;
    TExportFocus fFocus = TExportFocus::None;
};

}  // namespace qv
