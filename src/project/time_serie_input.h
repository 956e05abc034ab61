#pragma once

// The checks and the preparation a table goes through before a time serie is
// built from it: chosen columns without empty cells, seasonal keys that fit
// their mask and period, an X column of ascending numbers.

#include <optional>
#include <string_view>

#include "base/seasonal_key.h"

namespace qv {

class IMessageSink;
class TTxtRows;

// The input checks: rows exist, X and weight cells are not empty and, with
// seasonal support, the key column, the mask, its parts for the period length
// and every key. The first failing check is reported; false.
bool CheckForTimeSerie(const TTxtRows& rows, IMessageSink& messages);

// Every key fits the mask (or, for the Date period lengths, is a date) and
// yields a season 1 … period and a cycle; each key is the season right after
// the one before it, so only the first and the last cycle may be partial
// (keys out of order, repeated or with a gap: "Seasonal period values have
// not same frequency."); and some season occurs twice. The first fault is
// reported; false.
bool CheckSeasonalValues(const TTxtRows& rows, IMessageSink& messages);

// Period length Frequency (no key column): the frequency is 2 … 366, the
// first season 1 … frequency, and there are more values than seasons.
bool CheckSeasonalFrequency(const TTxtRows& rows, IMessageSink& messages);

// The season and cycle of a key by the rows' mask and period length (month
// by quarter: the month's place in its quarter). Reported when a part cannot
// be read. The season is not checked against the period here; a month
// outside 1 … 12 is returned as it is.
std::optional<TSeasonAndCycle> ExtractSeasonParts(const TTxtRows& rows, std::string_view key,
                                                  IMessageSink& messages);

// Makes the X column numbers: without an X column, or with a text or date X
// column, a new number column of order numbers is appended (and, for dates
// with the "Mask" conversion, a label column of "dd.mm.yyyy" texts); then
// rows whose X values do not ascend from a positive start are sorted.
bool PrepareXColumn(TTxtRows& rows, IMessageSink& messages);

// Stable ascending sort of whole rows by the number in the column. Every cell
// is read first; a cell that is not a number is reported and nothing moves.
// False for a negative column.
bool SortRowsByColumn(TTxtRows& rows, int column, IMessageSink& messages);

}  // namespace qv
