#pragma once

// The built-in critical-value tables as the build embeds them from
// data/tables/*.csv: one row-major array of numbers per file, with the file's
// header line kept for checks.

namespace qv::table_data {

struct TTableData {
    const char* name;    // the file name without ".csv"
    const char* header;  // the column names, comma-separated
    int columns;
    int rows;
    const double* cells;  // rows × columns, row by row

    double Cell(int row, int column) const { return cells[row * columns + column]; }
};

// n, alpha_0.01, alpha_0.05, alpha_0.10
extern const TTableData kTable_ks;
extern const TTableData kTable_lilliefors;
extern const TTableData kTable_sw_w;
extern const TTableData kTable_jb_lm;
extern const TTableData kTable_jb_alm;
// n, low_0.01, high_0.01, low_0.05, high_0.05, low_0.10, high_0.10
extern const TTableData kTable_ws;
extern const TTableData kTable_dagostino;
// n, i, a
extern const TTableData kTable_sw_coefficients;

}  // namespace qv::table_data
