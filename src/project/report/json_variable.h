#pragma once

// A variable's items as a JSON array: numbers, texts, and null for a missing
// value. A long array is made into text in blocks side by side, a few per
// thread, and the blocks are written in their order.

#include "project/report/json_writer.h"
#include "stat/value.h"
#include "stat/variable.h"

namespace qv {

// A number, a text, or null (missing or unset).
void WriteJsonValue(TJsonWriter& writer, const Value& value);
// With `copy`, a writer deeper down, the same array goes there too: each
// number is made into text once and laid out at both depths, in the blocks
// side by side.
void WriteJsonVariable(TJsonWriter& writer, const TVariable& variable, TJsonWriter* copy = nullptr);

}  // namespace qv
