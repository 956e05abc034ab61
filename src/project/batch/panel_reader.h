#pragma once

// A panel of many series read one serie at a time: long form (an id column,
// the rows of each serie together) or wide form (one Y column per serie).
//
// A UTF-8 delimited text file in long form is read as a stream, a few
// thousand lines at a time, so that a panel larger than the memory goes
// through. A serie whose rows are not together is refused: a panel sorted
// by id is checked keeping only the last id, any other keeps the ids of the
// series ended. Spreadsheets, fixed-width files, text in other encodings
// and every wide panel are read whole first.

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "project/batch/batch_serie.h"
#include "project/import/txt_rows.h"

namespace qv {

struct TPanelFile {
    std::string FileName;
    std::string Separator;  // empty: detected; "tab" or "<tab>" for a tab
    bool FixedWidth = false;
    bool NoHeader = false;
    std::string Sheet;
};

// Column indexes from 0; X -1 without an X column (each serie's rows are
// numbered 1, 2, 3…), Key -1 without a key column.
struct TPanelColumns {
    bool Wide = false;
    int Id = -1;  // long form
    int X = -1;
    int Key = -1;
    std::vector<int> Y;  // long form: one; wide form: the series, in order
};

class TPanelRowStream;

class TPanelReader {
  public:
    explicit TPanelReader(const TSetup& setup);
    ~TPanelReader();

    // Detects the options of the file and reads its first rows into Head()
    // (titles taken, columns typed); false with the reason in `error`.
    bool Open(const TPanelFile& file, std::string& error);
    // The first rows of the panel, for choosing the columns by title or type.
    const TTxtRows& Head() const { return fHead; }

    // Starts reading the series from the first row; false, with `error`, for
    // columns that do not fit the panel.
    bool Start(const TPanelColumns& columns, std::string& error);
    const TBatchLayout& Layout() const { return fLayout; }
    // The number of series. In long form the panel is read through once
    // (twice when its ids are not sorted), and refused (nothing, with
    // `error`) when the rows of a serie are not together; Next() then need
    // not check it again.
    std::optional<long long> CountSeries(std::string& error);

    // The next serie in the order of the file; nothing at the end, or when
    // the panel cannot be read on (Error() then says why).
    std::optional<TBatchSerie> Next();
    const std::string& Error() const { return fError; }
    // Rows left out: another cell count than the titles' or the first row's, or blank.
    long long SkippedRowCount() const { return fSkipped; }

  private:
    std::optional<TBatchSerie> NextLong();
    std::optional<TBatchSerie> NextWide();
    // The next row with the panel's cell count; false at the end.
    bool NextRow(TTxtRow& row);
    // A serie's cells of a row, the row being its `position`-th (1-based):
    // X (the position, without an X column), the key, the value.
    std::vector<std::string> CellsOf(const TTxtRow& row, int y, size_t position) const;
    // The series of a long panel, counted from its first row. With `keepIds`
    // every ended id is kept and one that comes back is refused; without, the
    // count stops (nothing, `ascending` false) at the first id below the last.
    std::optional<long long> CountGroups(bool keepIds, bool& ascending, std::string& error) const;

    TTxtRows fOptions;  // the import options the rows are cut with
    TPanelFile fFile;
    TTxtRows fHead;
    TPanelColumns fColumns;
    TBatchLayout fLayout;
    std::unique_ptr<TPanelRowStream> fRows;
    size_t fCellCount = 0;
    std::optional<TTxtRow> fPending;  // long form: the first row of the next serie
    bool fChecked = false;            // CountSeries found every serie's rows together
    // Long form read without the check before: the ids met so far.
    std::unordered_set<std::string> fSeenIds;
    // Wide form: the whole table and the next Y column to give.
    std::vector<TTxtRow> fTable;
    size_t fNextY = 0;
    std::string fError;
    long long fSkipped = 0;
};

}  // namespace qv
