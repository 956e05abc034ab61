/*
 * Writes a fresh data set into the first two grid columns: GenerateRandomData numbers the rows
 * from 1 and asks `random` for each y, and UniformRandomInt is a suitable `random` drawn from one
 * shared generator.
 */
#include "project/random_data.h"

#include <random>

#include "base/message_sink.h"
#include "base/number_text.h"
#include "project/data_table.h"

namespace qv {

bool GenerateRandomData(TDataTable& table, IMessageSink& messages,
                        const std::function<int(int low, int high)>& random) {
    // A refusal returns before BeginUpdate, so the table is left untouched.
    if (!table.IsEmptyGrid() && !messages.AskYesNo("Already generate new random data ?"))
        return false;
    table.BeginUpdate();
    table.EnsureColumns(2);
    table.SetColumnCaption(0, "x");
    table.SetColumnCaption(1, "y");
    table.EnsureRows(kRandomDataRows);
    for (int r = 0; r < kRandomDataRows; ++r) {
        table.SetCellText(r, 0, FormatInt(r + 1));
        table.SetCellText(r, 1, FormatInt(random(0, 100)));
    }
    table.EndUpdate();
    return true;
}

int UniformRandomInt(int low, int high) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(generator);
}

}  // namespace qv
