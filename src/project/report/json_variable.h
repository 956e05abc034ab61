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
// With `copy`, a writer deeper down, the same array goes there too, moved
// deeper from the text made for `writer` (the numbers are made into text
// once, the moving done in the blocks side by side as well).
void WriteJsonVariable(TJsonWriter& writer, const TVariable& variable, TJsonWriter* copy = nullptr);

}  // namespace qv
