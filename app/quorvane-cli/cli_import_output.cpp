/*
 * Renders the imported table for the import command, as text or as JSON with the same content.
 * Both give the file name, each column's title and type, every row cell by cell and each skipped
 * row with its reason. The text form also numbers the columns from 1 and adds the counters line,
 * and it lists skipped rows only when there are any.
 */
#include "cli_import_output.h"

#include "project/import/txt_rows.h"

namespace qv {

std::string ImportText(const TTxtRows& rows) {
    // The header block: the file name, the loader's counters line, then the column list.
    std::string out = "File: " + rows.FileName + "\n" + rows.CountersText() + "\n\nColumns\n";
    for (int c = 0; c < rows.ColumnCount(); ++c)
        out += "  " + std::to_string(c + 1) + "  " + rows.TitleOf(c) + "  (" +
               std::string(ColumnTypeName(rows.ColumnTypeOf(c))) + ")\n";
    out += "\nRows\n";
    for (const TTxtRow& row : rows.Rows) {
        std::string line;
        // Cells of a row are joined by tabs on one indented line.
        for (const TTxtColumn& cell : row.Columns) line += (line.empty() ? "" : "\t") + cell.Text;
        out += "  " + line + "\n";
    }
    if (!rows.SkippedRows.empty()) {
        out += "\nSkipped rows\n";
        for (const TTxtSkippedRow& skipped : rows.SkippedRows)
            out += "  " + skipped.Reason + "  " + skipped.Text + "\n";
    }
    return out;
}

nlohmann::json ImportJson(const TTxtRows& rows) {
    nlohmann::json columns = nlohmann::json::array();
    for (int c = 0; c < rows.ColumnCount(); ++c)
        columns.push_back({{"title", rows.TitleOf(c)},
                           {"type", std::string(ColumnTypeName(rows.ColumnTypeOf(c)))}});
    // Each row becomes an array of its cell texts, kept as strings, so numbers are not converted.
    nlohmann::json table = nlohmann::json::array();
    for (const TTxtRow& row : rows.Rows) {
        nlohmann::json cells = nlohmann::json::array();
        for (const TTxtColumn& cell : row.Columns) cells.push_back(cell.Text);
        table.push_back(cells);
    }
    nlohmann::json skipped = nlohmann::json::array();
    for (const TTxtSkippedRow& s : rows.SkippedRows)
        skipped.push_back({{"text", s.Text}, {"reason", s.Reason}});
    // "skipped" is always present, as an empty array when no row was skipped.
    return {{"file", rows.FileName}, {"columns", columns}, {"rows", table}, {"skipped", skipped}};
}

}  // namespace qv
