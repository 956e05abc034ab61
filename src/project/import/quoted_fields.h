#pragma once

// Cutting one line of a delimited text file into cells, with quotes: a
// separator inside quotes belongs to the cell, and a quote character doubled
// inside quotes stands for itself ("say ""hi""" is say "hi").

#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TQuotedFields {
    std::vector<std::string> cells;
    // The line ended inside quotes: the cell goes on on the next line.
    bool openQuote = false;
    // The line ended with a separator, which opened no further cell.
    bool trailingSeparator = false;
};

// Cuts `line` at `separator` (one character, any UTF-8 length). A cell that
// starts with `quote` (after blanks) runs to the closing quote; text after
// it up to the separator is appended. Blanks around a cell are trimmed,
// blanks inside quotes kept. An unquoted cell loses a quote at its end. A
// separator at the very end of the line opens no further cell. An empty
// `quote` (or one of more than one character) quotes nothing.
TQuotedFields SplitQuotedFields(std::string_view line, std::string_view separator,
                                std::string_view quote);

// Every separator ends a cell, quotes or not; a quote is only stripped from
// both ends of a cell. The reading of a line whose quote never closes.
std::vector<std::string> SplitPlainFields(std::string_view line, std::string_view separator,
                                          std::string_view quote);

}  // namespace qv
