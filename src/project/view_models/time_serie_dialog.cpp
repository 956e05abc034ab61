/*
 * Fills the time serie dialog from a table and the settings, and turns its OK into checked choices
 * through ApplyTimeSerieChoices.
 */
#include "project/view_models/time_serie_dialog.h"

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/import/title_file.h"
#include "project/view_models/more_axis_list.h"
#include "settings/setup.h"

namespace qv {

// Every column is offered with its caption and type, and number columns also go to the second
// list. When the table has a file name and its title file is read, those titles also replace the
// table's Remark.
TTimeSerieDialogContent TimeSerieDialogContent(TTxtRows& rows, const TSetup& global) {
    TTimeSerieDialogContent content;
    for (int c = 0; c < rows.ColumnCount(); ++c) {
        TColumnChoice choice{c, ColumnCaption(rows, c), rows.ColumnTypeOf(c)};
        content.Columns.push_back(choice);
        if (choice.Type == TColumnType::Number) content.NumberColumns.push_back(choice);
    }
    content.PreselectedX = FindXColumn(rows);
    content.PreselectedY = TryToFindY(rows, global.TryToFindY);
    content.DateFunction = global.DateFunction;
    content.StringFunction = global.StringFunction;
    content.SeasonalPeriodLength = global.SeasonalPeriodLength;
    content.Offset = FormatInt(global.XFromDateString_IDOffset);
    content.SeasonalMask = global.SeasonalMask;
    TSetup::FillSeasonalMasks(content.Masks);
    if (!rows.FileName.empty()) {
        if (const auto titles = ReadTitleFile(TitleFileName(rows.FileName))) {
            rows.Remark = *titles;
            content.Titles = *titles;
            content.TitlesFromFile = true;
        }
    }
    return content;
}

TTimeSerieDialogResult AcceptTimeSerieDialog(TTxtRows& rows, TTimeSerieChoices choices, int yColumn,
                                             const TMoreAxisList* moreAxis, const TSetup& global,
                                             IMessageSink& messages) {
    // Any Y columns already in the choices are discarded; a given more-axis list takes precedence
    // over yColumn.
    choices.YColumns.clear();
    if (moreAxis)
        choices.YColumns = moreAxis->SelectedKeys();
    else if (yColumn >= 0)
        choices.YColumns.push_back(yColumn);
    // Taken before applying the choices, because an empty Y list is the only case mapped to
    // NoYColumn; every other failure is Refused.
    const bool noY = choices.YColumns.empty();
    if (ApplyTimeSerieChoices(rows, choices, global, messages))
        return TTimeSerieDialogResult::Accepted;
    return noY ? TTimeSerieDialogResult::NoYColumn : TTimeSerieDialogResult::Refused;
}

}  // namespace qv
