#pragma once

// The "Make TIME SERIE" dialog without its window: what it offers for a
// table (the column lists, the preselected Y column, the conversion and
// seasonal fields from the settings, the titles of the ".txr" file) and what
// its "OK" writes into the table and checks.

#include <cstdint>
#include <string>
#include <vector>

#include "project/view_models/time_serie_choices.h"

namespace qv {

class IMessageSink;
class TMoreAxisList;
class TSetup;

struct TColumnChoice {
    int Column = -1;
    std::string Caption;  // "Field nr. 1. (title)"
    TColumnType Type = TColumnType::NotSet;
};

struct TTimeSerieDialogContent {
    // Offered for the X axis, the X labels and the seasonal keys.
    std::vector<TColumnChoice> Columns;
    // Offered for Y, the weights M and the more-axis list: the number columns.
    std::vector<TColumnChoice> NumberColumns;
    int PreselectedX = -1;  // a column index (FindXColumn); -1: nothing preselected
    int PreselectedY = -1;  // a column index; -1: nothing preselected
    std::uint8_t DateFunction = 0;
    std::uint8_t StringFunction = 0;
    std::uint8_t SeasonalPeriodLength = 0;
    std::string Offset;  // the ID offset as shown
    std::string SeasonalMask;
    std::vector<std::string> Masks;  // the items of the mask list
    // Period length Frequency: the number of seasons and the first value's season.
    int SeasonalFrequency = 12;
    int SeasonalFirstSeason = 1;
    // The four title fields: the titles of the ".txr" file beside the
    // imported file when there is one (they are then the table's too).
    TRecTxtImportRemark Titles;
    bool TitlesFromFile = false;
};

// Fills the dialog for the table; `global` gives the conversion and seasonal
// fields and whether a Y column is looked for by its title.
TTimeSerieDialogContent TimeSerieDialogContent(TTxtRows& rows, const TSetup& global);

enum class TTimeSerieDialogResult { Accepted, NoYColumn, Refused };

// "OK": the Y columns are the checked columns of the more-axis list in its
// order when `moreAxis` is given (the "More axis values.." item exists),
// else `yColumn` (-1: none). The choices are written into the table and
// checked; NoYColumn (reported) when no Y column is chosen, Refused when a
// check failed (reported).
TTimeSerieDialogResult AcceptTimeSerieDialog(TTxtRows& rows, TTimeSerieChoices choices, int yColumn,
                                             const TMoreAxisList* moreAxis, const TSetup& global,
                                             IMessageSink& messages);

}  // namespace qv
