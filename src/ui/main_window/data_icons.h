#pragma once

// The pictures of the data commands and lists: a column's type, the
// "More axis values.." item, the random data and clear commands.

#include <QIcon>

#include "project/import/txt_rows.h"

namespace qv {

// "abc" for text, a calendar for a date, "123" for a number, a question mark unset.
QIcon ColumnTypeIcon(TColumnType type);
// The "More axis values.." item of the Y list (image 38).
QIcon MoreAxisIcon();
QIcon RandomDataIcon();
QIcon ClearDataIcon();
QIcon DataWizardIcon();

}  // namespace qv
