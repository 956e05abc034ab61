#pragma once

namespace qv {

class TTimeSeries;
class TTimeSerie;
class TTxtRows;

// Builds the root time serie of a project from the chosen columns of the
// rows: X axis, weights (1 without a weight column), labels, seasonal keys
// with their seasons and cycles, and one data serie per Y column (the first
// the original data, the others info series); empty Y cells become nulls.
// None, with nothing added to the list, when an X or weight cell is not a number.
TTimeSerie* CreateTimeSerieFromRows(TTimeSeries& list, const TTxtRows& rows);

}  // namespace qv
