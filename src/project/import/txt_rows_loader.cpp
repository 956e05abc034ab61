/*
 * Cuts text lines into rows of cells, and also builds rows from sheet cells. LoadLines settles the
 * separator and, when FixLength is set, takes column widths from the first line. It then cuts
 * every line on its own in parallel blocks (CutAlone, FixedCells). A second pass walks the lines
 * in order, because blank lines, rule lines and quotes that run over line ends depend on
 * neighbouring lines (CutLine). The sheet-name helpers match the typed SheetName against a
 * workbook's names for ChooseSheet, which both loading and detection use.
 */
#include <algorithm>
#include <type_traits>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/task_blocks.h"
#include "base/task_pool.h"
#include "base/text.h"
#include "project/import/quoted_fields.h"
#include "project/import/txt_rows.h"

namespace qv {
namespace {

// A line such as "-----" or "*****": made of one repeated "*", "-", "." or "_".
bool IsRuleLine(std::string_view line) {
    // A single "-" also counts, since find_first_not_of only checks that no other character
    // follows.
    if (line.empty()) return false;
    const char first = line.front();
    if (first != '*' && first != '-' && first != '.' && first != '_') return false;
    return line.find_first_not_of(first) == std::string_view::npos;
}

// Byte offsets of 0-based character positions along one line, for positions
// asked in rising order: each step goes on from the last one, so cutting a
// line into n columns reads it once, not n times. A position behind the last
// starts again from the line start; one beyond the line gives its end, so
// that a cell there is empty.
class TCharacterCursor {
  public:
    explicit TCharacterCursor(std::string_view line) : fLine(line) {}

    size_t Offset(int position) {
        // A negative position counts as position 0.
        const size_t wanted = static_cast<size_t>(std::max(position, 0));
        // Asking for an earlier position restarts the walk from the line start.
        if (wanted < fPosition) fPosition = 0, fOffset = 0;
        // Only the characters between the last position and the wanted one are walked, starting
        // from the last byte offset.
        fOffset += Utf8Offset(fLine.substr(fOffset), wanted - fPosition);
        fPosition = wanted;
        return fOffset;
    }

  private:
    std::string_view fLine;
    size_t fPosition = 0;  // characters before fOffset (fewer once the line has ended)
    size_t fOffset = 0;
};

// How many further lines a quoted cell may take.
constexpr size_t kMaxLinesInQuotes = 50;

// Lines enough to be worth a task of their own (cutting one takes about a microsecond).
constexpr size_t kLinesPerTask = 4096;

// Cells are joined with ";" and no quoting, so {"a","","b"} gives "a;;b".
std::string JoinCells(const std::vector<std::string>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += ';';
        text += cells[i];
    }
    return text;
}

}  // namespace

bool TTxtRows::IsTabText(std::string_view text) {
    // Matches "<tab>" in any ASCII letter case, with blanks around it, such as " <TAB> ".
    return LowerAscii(TrimBlanks(text)) == "<tab>";
}

std::string TTxtRows::StripDelimiter(std::string_view cell) const {
    // Only a one-character quote is stripped. An empty cell or a longer quote returns the cell
    // unchanged.
    if (cell.empty() || Delimiter.empty() || Utf8Length(Delimiter) != 1) return std::string(cell);
    // Each end is stripped on its own, so "\"abc" gives "abc".
    if (cell.starts_with(Delimiter)) cell.remove_prefix(Delimiter.size());
    if (cell.ends_with(Delimiter)) cell.remove_suffix(Delimiter.size());
    return std::string(cell);
}

bool TTxtRows::DetectFixedColumns(std::string_view line) {
    // A column starts at position 1 and at each non-blank that follows a blank, and ends just
    // before the next one starts. For example, "ab  cd e" gives 1-4, 5-7 and 8-8.
    FixLengths.clear();
    int position = 0;  // 1-based character position
    bool previousBlank = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so positions count characters, not
        // bytes.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        ++position;
        const bool blank = line[i] == ' ';
        if (position == 1 || (!blank && previousBlank)) {
            if (!FixLengths.empty()) FixLengths.back().End = position - 1;
            FixLengths.push_back({position, position});
        }
        previousBlank = blank;
    }
    if (!FixLengths.empty()) FixLengths.back().End = position;
    // Returns true in every case, so in LoadLines it matters only for what it puts into
    // FixLengths.
    return true;
}

bool TTxtRows::LoadFromLines(const std::vector<std::string>& lines, IMessageSink& messages) {
    return LoadLines(lines, messages);
}

// Here lines is a named non-const vector, so Lines is deduced without const and take moves the
// texts out.
bool TTxtRows::LoadFromLines(std::vector<std::string>&& lines, IMessageSink& messages) {
    return LoadLines(lines, messages);
}

template <class Lines>
bool TTxtRows::LoadLines(Lines& lines, IMessageSink& messages) {
    // The text of line i for a row: copied, or moved when the lines are ours.
    const auto take = [&lines](size_t i) -> std::string {
        if constexpr (std::is_const_v<Lines>)
            return lines[i];
        else
            return std::move(lines[i]);
    };
    // "<tab>" becomes a real tab. Any other separator is used as typed.
    const std::string separator = IsTabText(Separator) ? std::string("\t") : Separator;
    // Fixed-length loading never uses the separator, so it is not checked then.
    if (!FixLength && Utf8Length(separator) != 1) {
        messages.ShowError(std::string("Separator \"") + Separator +
                           "\" is not usable: the separator must be one character or <tab>.");
        return false;
    }
    // The widths come from the first line, when it is data.
    const bool widths = FixLength && !lines.empty() && !IsBlankText(lines[0]) &&
                        !IsRuleLine(lines[0]) && DetectFixedColumns(lines[0]);
    // Each line is cut on its own, in blocks on the task threads; the rows are
    // then made in line order, where a blank row takes the width of the row
    // before it and an open quote takes the lines after it.
    std::vector<TLineKind> kinds(lines.size());
    // Each block writes only the kinds and cells of its own line range, so no two blocks write the
    // same slot.
    std::vector<std::vector<TTxtColumn>> cells(lines.size());
    const TTaskBlocks blocks = SplitForTasks(lines.size(), kLinesPerTask);
    RunTasks(blocks.count, [&](int b) {
        for (size_t i = blocks.First(b); i < blocks.End(b); ++i)
            kinds[i] = CutAlone(lines[i], separator, widths, cells[i]);
    });
    // Rows is not cleared here, so the reservation adds to the rows already held.
    Rows.reserve(Rows.size() + lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TTxtRow row;
        switch (kinds[i]) {
            case TLineKind::Blank:
                // A blank line becomes a row only when SkipEmptyLines is off and a row comes
                // before it. It gets as many empty cells as that row, and at least one.
                if (SkipEmptyLines || Rows.empty()) continue;
                row.Columns.resize(std::max<size_t>(Rows.back().Columns.size(), 1));
                break;
            case TLineKind::Rule:
                // A rule line is recorded as skipped, with its text, and gives no row.
                AddSkipped(take(i), "Equivalent characters in row.");
                continue;
            case TLineKind::NotRecognized:
                // The text is copied, not taken, because the line still becomes a row below, with
                // no cells and its text.
                AddSkipped(lines[i], "Fixlength data loading - not recognized part.");
                break;
            case TLineKind::OpenQuote: {
                // The text is taken first and CutLine works on it, because lines[i] may now be
                // moved from. The following lines are read from lines.
                row.Text = take(i);
                // CutLine can move i to the last line it joined, and the loop's ++i then goes on
                // after those lines. Cells that CutAlone produced for the joined lines are not
                // used.
                std::vector<std::string> joined = CutLine(lines, i, separator, row.Text);
                row.Columns.reserve(joined.size());
                for (std::string& cell : joined)
                    row.Columns.push_back({CellOrEmpty(std::move(cell)), TColumnType::NotSet});
                Rows.push_back(std::move(row));
                continue;
            }
            case TLineKind::Cells:
                row.Columns = std::move(cells[i]);
                break;
        }
        // Blank, not-recognized and cut rows all keep their line's text.
        row.Text = take(i);
        Rows.push_back(std::move(row));
    }
    return true;
}

TTxtRows::TLineKind TTxtRows::CutAlone(std::string_view line, const std::string& separator,
                                       bool widths, std::vector<TTxtColumn>& cells) const {
    if (IsBlankText(line)) return TLineKind::Blank;
    if (IsRuleLine(line)) return TLineKind::Rule;
    if (FixLength) {
        // Without widths (the first line was blank or a rule), every other line is not recognized.
        if (!widths) return TLineKind::NotRecognized;
        cells = FixedCells(line);
        return TLineKind::Cells;
    }
    TQuotedFields fields = SplitQuotedFields(line, separator, Delimiter);
    // An unclosed quote needs the following lines, so it is left for the ordered pass.
    if (fields.openQuote) return TLineKind::OpenQuote;
    cells.reserve(fields.cells.size());
    for (std::string& cell : fields.cells)
        cells.push_back({CellOrEmpty(std::move(cell)), TColumnType::NotSet});
    return TLineKind::Cells;
}

std::vector<TTxtColumn> TTxtRows::FixedCells(std::string_view line) const {
    std::vector<TTxtColumn> cells;
    TCharacterCursor cursor(line);
    cells.reserve(FixLengths.size());
    for (size_t k = 0; k < FixLengths.size(); ++k) {
        // Start and End are 1-based and inclusive, while the cursor counts from 0. Columns 5-7
        // therefore span characters 4 to 6, which are bytes Offset(4) up to Offset(7).
        const size_t start = cursor.Offset(FixLengths[k].Start - 1);
        // The last column runs to the line end, so text beyond the first line's length stays in
        // it.
        const size_t end =
            k + 1 == FixLengths.size() ? line.size() : cursor.Offset(FixLengths[k].End);
        // A line shorter than a column's start gives an empty cell for that column.
        const std::string_view cell = start < end ? line.substr(start, end - start) : "";
        cells.push_back({CellOrEmpty(std::string(TrimBlanks(cell))), TColumnType::NotSet});
    }
    return cells;
}

std::vector<std::string> TTxtRows::CutLine(const std::vector<std::string>& lines, size_t& index,
                                           const std::string& separator, std::string& text) const {
    // text is the current line. On success, index moves to the last joined line and text becomes
    // the joined text.
    TQuotedFields fields = SplitQuotedFields(text, separator, Delimiter);
    if (!fields.openQuote) return std::move(fields.cells);
    // A quoted cell that runs over line ends takes the next lines, as long as
    // its quote closes within a few lines; else the line is read plainly.
    std::string joined = text;
    // At most kMaxLinesInQuotes further lines are tried. The loop stops at the first join whose
    // quotes all close.
    for (size_t next = index + 1;
         fields.openQuote && next < lines.size() && next <= index + kMaxLinesInQuotes; ++next) {
        // Joined lines are separated by "\n", so the cell keeps its line breaks.
        joined.append("\n").append(lines[next]);
        fields = SplitQuotedFields(joined, separator, Delimiter);
        if (!fields.openQuote) {
            index = next;
            text = joined;
        }
    }
    // A quote still open after the limit or at the last line leaves index and text unchanged, and
    // that one line is split plainly.
    if (fields.openQuote) return SplitPlainFields(text, separator, Delimiter);
    return std::move(fields.cells);
}

bool TTxtRows::LoadFromSheetRows(const std::vector<std::vector<std::string>>& sheetRows) {
    // With ExcelFirstRowAreNames set, the first sheet row becomes a row of raw labels and records
    // start at row 1. A sheet with only that row then fails, as does an empty sheet.
    const size_t firstRecord = ExcelFirstRowAreNames ? 1 : 0;
    if (sheetRows.size() <= firstRecord) return false;
    if (ExcelFirstRowAreNames) {
        TTxtRow labels;
        // The labels row goes into Rows like any other row, not into Titles.
        labels.Text = JoinCells(sheetRows.front());
        for (const std::string& label : sheetRows.front())
            labels.Columns.push_back({label, TColumnType::NotSet});
        Rows.push_back(std::move(labels));
    }
    for (size_t r = firstRecord; r < sheetRows.size(); ++r) {
        TTxtRow row;
        std::vector<std::string> cells;
        cells.reserve(sheetRows[r].size());
        for (const std::string& text : sheetRows[r]) cells.push_back(CellOrEmpty(text));
        row.Text = JoinCells(cells);
        for (std::string& cell : cells)
            row.Columns.push_back({std::move(cell), TColumnType::NotSet});
        Rows.push_back(std::move(row));
    }
    return true;
}

std::string TTxtRows::NormalizeSheetName(std::string_view typed) {
    std::string_view name = TrimBlanks(typed);
    // Repeats until nothing changes. Each round strips a matching pair of quotes, or else a
    // trailing "$" or quote, or else a leading quote. "'Sheet1$'" gives "Sheet1$" and then
    // "Sheet1".
    for (bool changed = true; changed && !name.empty();) {
        changed = false;
        const auto quote = [](char c) { return c == '\'' || c == '"'; };
        if (name.size() >= 2 && quote(name.front()) && name.back() == name.front()) {
            name = name.substr(1, name.size() - 2);
            changed = true;
        } else if (name.back() == '$' || quote(name.back())) {
            name.remove_suffix(1);
            changed = true;
        } else if (quote(name.front())) {
            name.remove_prefix(1);
            changed = true;
        }
    }
    return std::string(name);
}

int TTxtRows::ChooseSheet(const std::vector<std::string>& sheetNames) const {
    if (sheetNames.empty()) return -1;
    // An empty wanted name is found inside every name, so it picks the first sheet.
    const std::string wanted = LowerAscii(NormalizeSheetName(SheetName));
    // An exact match wins over a substring match. With "data" and the sheets "Raw data" and
    // "Data", index 1 is chosen. Letter case is ignored for ASCII only.
    for (size_t i = 0; i < sheetNames.size(); ++i)
        if (LowerAscii(sheetNames[i]) == wanted) return static_cast<int>(i);
    for (size_t i = 0; i < sheetNames.size(); ++i)
        if (LowerAscii(sheetNames[i]).find(wanted) != std::string::npos) return static_cast<int>(i);
    // No match falls back to the first sheet, so -1 comes only from an empty name list.
    return 0;
}

std::string TTxtRows::GetExcelSelect(const std::vector<std::string>& sheetNames) const {
    const int index = ChooseSheet(sheetNames);
    if (index < 0) return "";
    // The chosen sheet name goes in square brackets. The result is empty when there is no sheet.
    return std::string("select * from [") + sheetNames[static_cast<size_t>(index)] + "]";
}

std::string TTxtRows::GetExcelConnectionString(IMessageSink& messages) const {
    // ".xls" takes one provider pair, while ".xlsx" and ".ods" take the other. Any other extension
    // gives a message and an empty string.
    const std::string extension = LowerExtension(TrimBlanks(FileName));
    std::string provider;
    std::string extended;
    if (extension == ".xls") {
        provider = ExcelProvider;
        extended = ExcelExtended;
    } else if (extension == ".xlsx" || extension == ".ods") {
        provider = ExcelProvider2010;
        extended = ExcelExtended2010;
    } else {
        messages.ShowError(std::string("TxtRows.GetExcelConnectionString - unexpected error: \r") +
                           extension);
        return "";
    }
    // HDR tells whether the first row holds names, following ExcelFirstRowAreNames.
    const std::string header = ExcelFirstRowAreNames ? "Yes" : "No";
    std::string text = "Provider='";
    text.append(provider).append("';");
    text.append("Data Source='").append(FileName).append("';");
    text.append("Extended Properties=\"");
    if (!extended.empty()) text.append(extended).append(";");
    text.append("HDR=").append(header).append("\";");
    text = std::string(TrimBlanks(text));
    // The trailing ";" is dropped, giving for example Provider='P';Data Source='f.xls';Extended
    // Properties="E;HDR=Yes".
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

}  // namespace qv
