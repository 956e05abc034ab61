#pragma once

// The value table of one time serie: its X values (or labels), the values of
// each data serie drawn on those X values, the weights when the settings ask,
// the seasonal keys of a seasonal serie, and the forecast rows after them.
// Texts only, in rows and columns, for whatever list shows it.

#include <string>
#include <vector>

namespace qv {

class TSetup;
class TTimeSerie;

struct TValueTableColumn {
    std::string Caption;
    bool Visible = true;
};

struct TValueTable {
    std::string Caption;  // " <name> values"
    std::vector<TValueTableColumn> Columns;
    std::vector<std::vector<std::string>> Rows;  // one text per column
    std::vector<bool> ForecastRows;              // the hidden "forecast" column as a flag

    int ColumnIndex(const std::string& caption) const;
};

TValueTable FillValueTable(const TTimeSerie& timeSerie, const TSetup& setup);

}  // namespace qv
