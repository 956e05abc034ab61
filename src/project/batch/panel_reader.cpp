/*
 * Reads a panel file into one TBatchSerie per call. TPanelRowStream serves rows either by
 * streaming a UTF-8 text file in chunks through the importer's line parser, or by loading the
 * whole file with the importer. The reader must be used in order: Open detects the file options
 * and checks a head of up to 200 rows, and Start checks the columns chosen and opens the row
 * stream. Then CountSeries may check a long panel's grouping, and Next returns series. A long
 * panel groups consecutive rows with the same id. A wide panel is held whole after Start and gives
 * one Y column per call.
 */
#include "project/batch/panel_reader.h"

#include <algorithm>
#include <fstream>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "base/text.h"
#include "project/import/text_file_reader.h"

namespace qv {
namespace {

// Lines cut into rows at a time when a text file is streamed.
constexpr size_t kChunkLines = 4096;
// Lines the options and the titles are detected on.
constexpr size_t kHeadLines = 200;
// Bytes looked at to decide whether a text file can be streamed as UTF-8.
constexpr size_t kProbeBytes = 64 * 1024;
// A quoted cell may run over this many more lines at the end of a chunk.
constexpr size_t kMaxQuotedLines = 50;

// Well-formed UTF-8 without a UTF-16 byte-order mark and without a bare
// carriage return as line end; a sequence cut by the probe's end is allowed.
bool StreamableText(const std::string& probe, bool wholeFile) {
    // A UTF-16 byte-order mark in either byte order rules out streaming.
    if (probe.size() >= 2 &&
        ((probe[0] == '\xFF' && probe[1] == '\xFE') || (probe[0] == '\xFE' && probe[1] == '\xFF')))
        return false;
    for (size_t at = 0; at < probe.size();) {
        if (probe[at] == '\0') return false;
        // A carriage return not followed by a line feed rules out streaming; one at the very end
        // of the probe passes.
        if (probe[at] == '\r' && at + 1 < probe.size() && probe[at + 1] != '\n') return false;
        const size_t length = Utf8SequenceLength(probe, at);
        // An invalid sequence is allowed only when the probe does not hold the whole file and
        // fewer than 4 bytes remain. That case is a character cut by the probe's end.
        if (length == 0) return !wholeFile && probe.size() - at < 4;
        at += length;
    }
    return true;
}

// Fixed-width files are never streamed. eof tells whether the probe read the whole file.
bool CanStream(const TTxtRows& options) {
    if (!options.IsTextFile() || options.FixLength) return false;
    std::ifstream in(options.FileName, std::ios::binary);
    std::string probe(kProbeBytes, '\0');
    in.read(probe.data(), static_cast<std::streamsize>(probe.size()));
    probe.resize(static_cast<size_t>(in.gcount()));
    return StreamableText(probe, in.eof());
}

std::string NotTogether(const std::string& id) {
    return "The rows of the serie \"" + id +
           "\" are not together: sort the panel by its id column, keeping the order of each "
           "serie's rows.";
}

// A row of the panel's cell count that is not blank.
bool UsableRow(const TTxtRow& row, size_t cellCount) {
    // Rows with another number of cells, or with only blank cells, are left out.
    return row.Columns.size() == cellCount &&
           !std::all_of(row.Columns.begin(), row.Columns.end(),
                        [](const TTxtColumn& c) { return IsBlankText(c.Text); });
}

// Without a quote character nothing is counted.
size_t CountOf(const std::string& line, char quote) {
    if (quote == '\0') return 0;
    return static_cast<size_t>(std::count(line.begin(), line.end(), quote));
}

}  // namespace

// The rows of the panel file in order, the titles row first when there is one.
class TPanelRowStream {
  public:
    // The rows copied with the options are cleared so that the stream starts empty.
    explicit TPanelRowStream(const TTxtRows& options) : fParser(options) { fParser.Rows.clear(); }

    // Streams a UTF-8 text file, or reads the whole file with the importer.
    bool Open(std::string& error) {
        // Decided again for each stream from the same options.
        fStreaming = CanStream(fParser);
        if (fStreaming) {
            fIn.open(fParser.FileName, std::ios::binary);
            if (!fIn) error = "File \"" + fParser.FileName + "\" cannot be read.";
            return static_cast<bool>(fIn);
        }
        TRecordingMessageSink messages;
        // A whole load leaves every row in fParser.Rows; Next then serves them and never reads a
        // chunk.
        if (fParser.LoadFromFile(fParser.FileName, messages)) return true;
        error = messages.Entries().empty() ? "The file " + fParser.FileName + " holds no table."
                                           : messages.Entries().back().text;
        return false;
    }

    bool Next(TTxtRow& row) {
        // A loop rather than one read, since a chunk may parse to no rows.
        while (fAt >= fParser.Rows.size()) {
            if (!fStreaming || !ReadChunk()) return false;
        }
        row = std::move(fParser.Rows[fAt++]);
        return true;
    }

  private:
    bool ReadLine(std::string& line) {
        if (!std::getline(fIn, line)) return false;
        // getline splits at line feeds only, so the carriage return of "\r\n" is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A UTF-8 byte-order mark is removed from the first line only.
        if (fFirstLine && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        fFirstLine = false;
        return true;
    }

    // The next lines cut into rows; a chunk never ends inside a quoted cell
    // (an odd number of quote characters so far) that closes within a few lines.
    bool ReadChunk() {
        fParser.Rows.clear();
        fAt = 0;
        std::vector<std::string> lines;
        std::string line;
        // The first character of Delimiter is the character counted as a quote.
        const char quote = fParser.Delimiter.empty() ? '\0' : fParser.Delimiter[0];
        size_t quotes = 0;
        while (lines.size() < kChunkLines && ReadLine(line)) {
            quotes += CountOf(line, quote);
            lines.push_back(std::move(line));
        }
        // Up to 50 more lines are read while the quote count is odd; if the cell is still open,
        // the chunk is cut there all the same.
        for (size_t extra = 0; quotes % 2 == 1 && extra < kMaxQuotedLines && ReadLine(line);
             ++extra) {
            quotes += CountOf(line, quote);
            lines.push_back(std::move(line));
        }
        if (lines.empty()) return false;
        TRecordingMessageSink ignored;
        // Messages from parsing a chunk are dropped.
        fParser.LoadFromLines(lines, ignored);
        return true;
    }

    TTxtRows fParser;
    bool fStreaming = false;
    std::ifstream fIn;
    bool fFirstLine = true;
    size_t fAt = 0;
};

TPanelReader::TPanelReader(const TSetup& setup) : fOptions(setup), fHead(setup) {}

TPanelReader::~TPanelReader() = default;

bool TPanelReader::Open(const TPanelFile& file, std::string& error) {
    fFile = file;
    TTxtRows& o = fOptions;
    o.FileName = file.FileName;
    // "tab" is written in the importer's form "<tab>".
    if (!file.Separator.empty()) o.Separator = file.Separator == "tab" ? "<tab>" : file.Separator;
    if (file.FixedWidth) o.FixLength = true;
    if (file.NoHeader) o.FirstRowAreNames = o.ExcelFirstRowAreNames = false;
    if (!file.Sheet.empty()) o.SheetName = file.Sheet;
    if (!o.IsTextFile() && !o.IsExcelFile()) {
        error = "File \"" + file.FileName +
                "\" is not a text or spreadsheet file (.txt, .prn, .csv, .xls, .xlsx, .ods).";
        return false;
    }
    // A streamable text file has its options detected from its first 200 lines only. Other files
    // go through the importer's DetectOptions. The two flags are true when no separator was given
    // and when the file may have a titles row.
    if (o.IsTextFile() && CanStream(o)) {
        std::ifstream in(file.FileName, std::ios::binary);
        std::vector<std::string> lines;
        std::string line;
        // The same line-end and byte-order-mark handling as ReadLine, so the head matches the rows
        // streamed later.
        while (lines.size() < kHeadLines && std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
            lines.push_back(std::move(line));
        }
        o.DetectTextOptions(lines, file.Separator.empty(), !file.NoHeader);
    } else if (!o.DetectOptions(file.Separator.empty(), !file.NoHeader, error)) {
        return false;
    }

    // The head: the first rows, checked as the import checks a table.
    TPanelRowStream stream(o);
    if (!stream.Open(error)) return false;
    // The head keeps the detected options and up to the first 200 rows of the stream.
    fHead = o;
    fHead.Rows.clear();
    TTxtRow row;
    while (fHead.Rows.size() < kHeadLines && stream.Next(row)) fHead.Rows.push_back(std::move(row));
    if (!fHead.Check(false, true)) {
        error = "The file " + file.FileName + " holds no table to read series from.";
        return false;
    }
    return true;
}

bool TPanelReader::Start(const TPanelColumns& columns, std::string& error) {
    fColumns = columns;
    fCellCount = static_cast<size_t>(fHead.ColumnCount());
    // X and key are optional (negative: none); Y must not be empty; a long panel needs an id
    // column in range and exactly one Y.
    const auto fits = [this](int c) { return c >= 0 && static_cast<size_t>(c) < fCellCount; };
    if ((columns.X >= 0 && !fits(columns.X)) || columns.Y.empty() ||
        (columns.Key >= 0 && !fits(columns.Key)) ||
        (!columns.Wide && (!fits(columns.Id) || columns.Y.size() != 1))) {
        error = columns.Wide ? "A wide panel needs at least one serie column."
                             : "A long panel needs an id and one Y column.";
        return false;
    }
    for (int y : columns.Y)
        if (!fits(y) || y == columns.X || y == columns.Key || y == columns.Id) {
            error = "A serie column cannot be the X, key or id column, nor lie outside the table.";
            return false;
        }
    if (!columns.Wide && (columns.Id == columns.X || columns.Id == columns.Key)) {
        error = "The id column cannot be the X or the key column.";
        return false;
    }
    fLayout = {fHead.TitleOf(columns.X), fHead.TitleOf(columns.Key), columns.Key >= 0,
               fHead.DecimalMark};
    // A fresh stream on the detected options, so rows are read again from the start of the file.
    fRows = std::make_unique<TPanelRowStream>(fOptions);
    if (!fRows->Open(error)) return false;
    // The titles row, when the head has one, is the first row of the stream.
    TTxtRow titles;
    if (!fHead.Titles.empty()) fRows->Next(titles);
    // Every state of a previous run is reset, so Start can be called again.
    fPending.reset();
    fSeenIds.clear();
    fChecked = false;
    fSkipped = 0;
    fError.clear();
    if (!columns.Wide) return true;
    fTable.clear();
    fNextY = 0;
    TTxtRow row;
    while (NextRow(row)) fTable.push_back(std::move(row));
    return true;
}

std::optional<long long> TPanelReader::CountSeries(std::string& error) {
    if (fColumns.Wide) return static_cast<long long>(fColumns.Y.size());
    // An id that comes back after its serie ended cannot be above the last
    // one, so a panel sorted by id is checked keeping that id alone; a panel
    // that is not is read again keeping the id of every serie ended.
    bool ascending = true;
    // The first pass keeps only the current id and fails as soon as an id is smaller than the one
    // before. The second pass, run only then, keeps every ended id. Ids A, A, B, A fail the first
    // pass at A < B, and the second reports A as not together. Ids B, A fail the first pass but
    // pass the second, giving 2.
    auto count = CountGroups(false, ascending, error);
    if (!count && !ascending) count = CountGroups(true, ascending, error);
    // After a successful count, NextLong no longer keeps its own set of ids.
    fChecked = count.has_value();
    return count;
}

std::optional<long long> TPanelReader::CountGroups(bool keepIds, bool& ascending,
                                                   std::string& error) const {
    TPanelRowStream rows(fOptions);
    if (!rows.Open(error)) return std::nullopt;
    const auto id = static_cast<size_t>(fColumns.Id);
    std::unordered_set<std::string> ended;
    std::string current;
    long long count = 0;
    TTxtRow row;
    if (!fHead.Titles.empty()) rows.Next(row);
    while (rows.Next(row)) {
        fHead.RestoreEmptyLastCell(row, fCellCount);
        // Rows repeating the current id are skipped, so the count is of groups, not rows.
        if (!UsableRow(row, fCellCount) || (count > 0 && row.Columns[id].Text == current)) continue;
        std::string next = row.Columns[id].Text;
        if (keepIds) {
            if (count > 0) ended.insert(std::move(current));
            if (ended.count(next) != 0) {
                error = NotTogether(next);
                return std::nullopt;
            }
        } else if (count > 0 && next < current) {
            ascending = false;
            return std::nullopt;
        }
        current = std::move(next);
        ++count;
    }
    return count;
}

bool TPanelReader::NextRow(TTxtRow& row) {
    while (fRows->Next(row)) {
        fHead.RestoreEmptyLastCell(row, fCellCount);
        if (UsableRow(row, fCellCount)) return true;
        // Counts rows left out, over the whole run.
        ++fSkipped;
    }
    return false;
}

// Without an X column, X is the row's 1-based position within the serie. The cells come in the
// layout's order: X, key when there is one, then Y.
std::vector<std::string> TPanelReader::CellsOf(const TTxtRow& row, int y, size_t position) const {
    std::vector<std::string> cells;
    cells.reserve(3);
    cells.push_back(fColumns.X >= 0 ? row.Columns[static_cast<size_t>(fColumns.X)].Text
                                    : FormatInt(static_cast<long long>(position)));
    if (fColumns.Key >= 0) cells.push_back(row.Columns[static_cast<size_t>(fColumns.Key)].Text);
    cells.push_back(row.Columns[static_cast<size_t>(y)].Text);
    return cells;
}

std::optional<TBatchSerie> TPanelReader::Next() {
    // After an error, no more series are given.
    if (!fRows || !fError.empty()) return std::nullopt;
    return fColumns.Wide ? NextWide() : NextLong();
}

std::optional<TBatchSerie> TPanelReader::NextLong() {
    const auto id = static_cast<size_t>(fColumns.Id);
    const int y = fColumns.Y.front();
    TTxtRow row;
    // fPending holds the row that ended the previous serie, which is the first row of this one.
    if (!fPending) {
        if (!NextRow(row)) return std::nullopt;
        fPending = std::move(row);
    }
    TBatchSerie serie;
    serie.Id = fPending->Columns[id].Text;
    serie.YTitle = fHead.TitleOf(y);
    // Without a prior check, every id seen is kept; an id seen twice means its rows are not
    // together, and reading stops.
    if (!fChecked && !fSeenIds.insert(serie.Id).second) {
        fError = NotTogether(serie.Id);
        return std::nullopt;
    }
    serie.Rows.push_back(CellsOf(*fPending, y, 1));
    fPending.reset();
    while (NextRow(row)) {
        if (row.Columns[id].Text != serie.Id) {
            fPending = std::move(row);
            break;
        }
        serie.Rows.push_back(CellsOf(row, y, serie.Rows.size() + 1));
    }
    return serie;
}

std::optional<TBatchSerie> TPanelReader::NextWide() {
    if (fNextY >= fColumns.Y.size()) return std::nullopt;
    const int y = fColumns.Y[fNextY++];
    TBatchSerie serie;
    serie.Id = fHead.TitleOf(y);
    // A column without a title is named by its 1-based number, e.g. "Column 3" for index 2.
    if (serie.Id.empty()) serie.Id = "Column " + FormatInt(y + 1);
    serie.YTitle = fHead.TitleOf(y);
    serie.Rows.reserve(fTable.size());
    for (const TTxtRow& row : fTable) serie.Rows.push_back(CellsOf(row, y, serie.Rows.size() + 1));
    return serie;
}

}  // namespace qv
