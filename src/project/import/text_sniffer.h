#pragma once

// Finding how a delimited text file is written from its first lines: the
// separator, the quote character and the decimal mark.

#include <string>
#include <vector>

namespace qv {

struct TTextFormat {
    // ";", ",", "|" or "<tab>"; empty when no candidate cuts the lines into
    // the same number (two or more) of cells: a file of one column.
    std::string Separator;
    // "\"" or "'" when cells are quoted with it; empty when no cell is.
    std::string Quote;
    // "." or ",": the mark the numbers of the cells use ("." when none shows).
    std::string DecimalMark = ".";
};

// Looks at the first non-blank lines (up to 50). A separator must give the
// same cell count, two or more, on at least four lines in five (a title or a
// note line may differ); the one that does so on most lines wins, and on a
// tie the order tab, ";", "|", "," decides (a comma is also a decimal mark).
TTextFormat SniffTextFormat(const std::vector<std::string>& lines);

}  // namespace qv
