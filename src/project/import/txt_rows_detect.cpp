/*
 * Fills in the import options by looking at the file itself. For a text file the lines are read
 * once, the separator, quote and decimal mark are sniffed, and the first lines are cut with those
 * options to decide whether row one holds titles. For a spreadsheet only the title question is
 * asked, of the chosen sheet. DetectTextOptions also takes lines already read, which lets a caller
 * avoid reading the file twice.
 */
#include <algorithm>

#include "base/message_sink.h"
#include "project/import/sheet_reader.h"
#include "project/import/text_file_reader.h"
#include "project/import/text_sniffer.h"
#include "project/import/title_row.h"
#include "project/import/txt_rows.h"

namespace qv {
namespace {

// Enough lines for the title rule's 20 rows, with room for skipped ones.
constexpr size_t kTitleSampleLines = 60;

// Drops each cell's type and keeps only its text, in the shape FirstRowHoldsTitles takes.
std::vector<std::vector<std::string>> CellTexts(const std::vector<TTxtRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const TTxtRow& row : rows) {
        cells.emplace_back();
        for (const TTxtColumn& cell : row.Columns) cells.back().push_back(cell.Text);
    }
    return cells;
}

}  // namespace

bool TTxtRows::DetectOptions(bool textFormat, bool titles, std::string& error) {
    if (IsTextFile()) {
        TTextFileLines text;
        if (!ReadTextFileLines(FileName, text, error)) return false;
        DetectTextOptions(text.lines, textFormat, titles);
        return true;
    }
    if (IsExcelFile() && titles) {
        const auto reader = OpenSheetReader(FileName, error);
        if (!reader) return false;
        const int index = ChooseSheet(reader->SheetNames());
        // A workbook without sheets has nothing to detect, and this is not treated as a failure.
        if (index < 0) return true;
        TSheetRows sheet;
        if (!reader->ReadSheet(static_cast<size_t>(index), sheet, error)) return false;
        // An empty optional means the rule could not decide, and the flag keeps its current value.
        if (const auto found = FirstRowHoldsTitles(sheet)) ExcelFirstRowAreNames = *found;
    }
    return true;
}

void TTxtRows::DetectTextOptions(const std::vector<std::string>& lines, bool textFormat,
                                 bool titles) {
    // A fixed-length file has no separator or quote to sniff. An empty sniffed separator or quote
    // keeps the current one.
    if (textFormat && !FixLength) {
        const TTextFormat format = SniffTextFormat(lines);
        if (!format.Separator.empty()) Separator = format.Separator;
        if (!format.Quote.empty()) Delimiter = format.Quote;
        DecimalMark = format.DecimalMark;
    }
    if (!titles) return;
    // The first lines cut with the options as they now are.
    TTxtRows probe(*this);
    probe.Rows.clear();
    probe.SkipEmptyLines = true;
    const size_t count = std::min(lines.size(), kTitleSampleLines);
    const std::vector<std::string> head(lines.begin(), lines.begin() + static_cast<long>(count));
    // Messages from the trial cut are recorded and dropped. A failed cut leaves FirstRowAreNames
    // unchanged.
    TRecordingMessageSink ignored;
    if (probe.LoadFromLines(head, ignored))
        if (const auto found = FirstRowHoldsTitles(CellTexts(probe.Rows)))
            FirstRowAreNames = *found;
}

}  // namespace qv
