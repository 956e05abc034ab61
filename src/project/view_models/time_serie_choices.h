#pragma once

// What the user chooses to make a time serie from a table: the columns for X,
// Y, weights, labels and seasonal keys, the X conversions and the titles; the
// texts and lists the choosing shows; and the writing of the choices into
// the table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "project/import/txt_rows.h"

namespace qv {

class IDataGrid;
class IMessageSink;
class TSetup;

// The table a time serie is made from: the grid's cells, checked without
// taking titles from a row. Fewer than 3 rows, before or after the check, or
// a table the check leaves invalid are reported; false.
bool LoadRowsForTimeSerie(TTxtRows& rows, const IDataGrid& grid, IMessageSink& messages);

// "Field nr. 3." and, for a column with a title, " (title)".
std::string ColumnCaption(const TTxtRows& rows, int column);
// The indexes of the first row's cells typed number, in order.
std::vector<int> NumberColumns(const TTxtRows& rows);
// The first column titled "x", "year", "date" or "time" (any letter case,
// blanks around ignored); -1 when there is none.
int FindXColumn(const TTxtRows& rows);
// With `tryToFindY` on, the first number column whose title starts with "Y"
// or "y" and that is not the X column FindXColumn finds (a "year" column
// holds the time, not the values); -1 otherwise or when there is none.
int TryToFindY(const TTxtRows& rows, bool tryToFindY);

// The fixed lists; the index of an item is its stored value.
const std::vector<std::string>& DateFunctionItems();    // "ID (order)", "Mask"
const std::vector<std::string>& StringFunctionItems();  // "ID (order)"
const std::vector<std::string>& PeriodLengthItems();    // "Month by year", …

// Whether a period length reads its seasons from a key column (all but
// Frequency) and whether it uses the seasonal mask (the mask-read ones).
bool PeriodLengthNeedsKeyColumn(int periodLength);
bool PeriodLengthNeedsMask(int periodLength);

struct TTimeSerieChoices {
    TRecTxtImportRemark Remark;
    int XColumn = -1;  // -1: none chosen
    int MColumn = -1;
    int XLabelsColumn = -1;
    int XSeasonalColumn = -1;
    // The Y columns in the chosen order; the first becomes the original data.
    std::vector<int> YColumns;
    // Nothing selected keeps the table's value.
    std::optional<std::uint8_t> DateFunction;
    std::optional<std::uint8_t> StringFunction;
    std::optional<std::uint8_t> SeasonalPeriodLength;
    // The offset as typed; the global setting when it is not an integer.
    std::string XFromDateString_IDOffset;
    bool SeasonalSupport = false;
    std::string SeasonalMask;
    // Period length Frequency: the number of seasons and the first value's season.
    int SeasonalFrequency = 0;
    int SeasonalFirstSeason = 1;
};

// Writes the choices into the table and checks them: a Y column must be
// chosen, every chosen column must exist, Y and weight columns must be typed
// number, and the table must pass CheckForTimeSerie. The first fault is
// reported; false. `global` gives the offset when the typed one is not an
// integer.
bool ApplyTimeSerieChoices(TTxtRows& rows, const TTimeSerieChoices& choices, const TSetup& global,
                           IMessageSink& messages);

}  // namespace qv
