#pragma once

// The rows a new DATA project receives from one data serie of a chart: its
// X, Y and period (weight) columns, then the X labels and the seasonal keys
// when the chart has one of each per value.

#include <string>

namespace qv {

class TDataSerie;
class TTimeSerie;
class TTxtRows;

// Replaces the rows and titles of `rows`: columns "x", "y", "m", then
// "x_labels" and "Seasonal" when present; a null is written as `nullText`.
void FillRowsFromDataSerie(const TTimeSerie& timeSerie, const TDataSerie& serie, TTxtRows& rows,
                           const std::string& nullText);

}  // namespace qv
