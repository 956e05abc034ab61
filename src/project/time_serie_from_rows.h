#pragma once

namespace qv {

class TTimeSeries;
class TTimeSerie;
class TTxtRows;

// Builds the root time serie of a project from the chosen columns of the
// rows: X axis, weights (1 without a weight column), labels, seasonal keys
// with their seasons and cycles, and one data serie per Y column (the first
// the original data, the others info series); empty Y cells become nulls.
// The rows are checked first and their X column prepared (a number column
// appended, rows sorted by X), with problems reported to the list's message
// sink. None, with nothing added to the list, when a check fails or an X or
// weight cell is not a number.
TTimeSerie* CreateTimeSerieFromRows(TTimeSeries& list, TTxtRows& rows);
// The same for rows that have passed CheckForTimeSerie and not changed since
// (as ApplyTimeSerieChoices leaves them): the check is not made twice.
TTimeSerie* CreateTimeSerieFromCheckedRows(TTimeSeries& list, TTxtRows& rows);

}  // namespace qv
