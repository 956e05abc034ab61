/*
 * Splits one delimited line into cells. SplitQuotedFields honours a one-character quote, reads a
 * doubled quote inside quotes as one, and reports a line that ends inside quotes or ends with a
 * separator. SplitPlainFields cuts at every separator. Both trim blanks and strip a stray quote
 * from the ends of an unquoted cell.
 */
#include "project/import/quoted_fields.h"

#include "base/text.h"

namespace qv {
namespace {

// Exactly one UTF-8 character, which may take several bytes.
bool UsableQuote(std::string_view quote) {
    return !quote.empty() && Utf8Length(quote) == 1;
}

// The cell without a quote at its start and then at its end.
std::string StripQuote(std::string_view cell, std::string_view quote) {
    if (!UsableQuote(quote)) return std::string(cell);
    if (cell.starts_with(quote)) cell.remove_prefix(quote.size());
    if (cell.ends_with(quote)) cell.remove_suffix(quote.size());
    return std::string(cell);
}

// Leading blanks that are not the separator itself (a tab can be both).
size_t SkipBlanks(std::string_view line, size_t pos, std::string_view separator) {
    // With a tab separator, a leading tab is the next separator rather than a blank, so "\t\tx"
    // keeps its two empty cells.
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t') &&
           line.substr(pos, separator.size()) != separator)
        ++pos;
    return pos;
}

// How often the separator occurs in the line: one less than its cells, or
// more when some stand in quotes. Room for the cells is made at once.
size_t CountOf(std::string_view line, std::string_view separator) {
    size_t count = 0;
    for (size_t at = line.find(separator); at != std::string_view::npos;
         at = line.find(separator, at + separator.size()))
        ++count;
    return count;
}

}  // namespace

TQuotedFields SplitQuotedFields(std::string_view line, std::string_view separator,
                                std::string_view quote) {
    TQuotedFields result;
    if (separator.empty()) return result;
    // Overcounts when separators stand inside quotes, which only reserves spare room.
    result.cells.reserve(CountOf(line, separator) + 1);
    const bool quoting = UsableQuote(quote);
    size_t pos = 0;
    for (;;) {
        const size_t start = SkipBlanks(line, pos, separator);
        // Blanks before an opening quote are skipped. An unquoted cell starts at `pos` instead,
        // and TrimBlanks removes its blanks.
        if (quoting && line.substr(start).starts_with(quote)) {
            std::string cell;
            size_t at = start + quote.size();
            bool closed = false;
            while (at < line.size()) {
                // A quote followed by another quote is an escaped quote: the first is skipped and
                // the second is copied below, so "a""b" gives a"b.
                if (line.substr(at).starts_with(quote)) {
                    at += quote.size();
                    if (!line.substr(at).starts_with(quote)) {
                        closed = true;
                        break;
                    }
                }
                cell += line[at++];
            }
            // The cells read so far stay in `result`; the last cell goes on with the next line.
            if (!closed) {
                result.openQuote = true;
                return result;
            }
            const size_t end = line.find(separator, at);
            // Text between the closing quote and the separator is appended trimmed, so "ab" x,
            // gives abx.
            cell += TrimBlanks(line.substr(at, end == std::string_view::npos ? end : end - at));
            result.cells.push_back(std::move(cell));
            if (end == std::string_view::npos) return result;
            pos = end + separator.size();
        } else {
            const size_t end = line.find(separator, pos);
            const std::string_view field =
                line.substr(pos, end == std::string_view::npos ? end : end - pos);
            result.cells.push_back(StripQuote(TrimBlanks(field), quote));
            if (end == std::string_view::npos) return result;
            pos = end + separator.size();
        }
        // "a,b," ends here with two cells and trailingSeparator set, rather than adding an empty
        // third cell.
        if (pos >= line.size()) {
            result.trailingSeparator = true;
            return result;
        }
    }
}

// The same trailing-separator rule applies, without a flag. An empty line gives one empty cell,
// and an empty separator gives none.
std::vector<std::string> SplitPlainFields(std::string_view line, std::string_view separator,
                                          std::string_view quote) {
    std::vector<std::string> cells;
    if (separator.empty()) return cells;
    size_t pos = 0;
    for (;;) {
        const size_t end = line.find(separator, pos);
        const std::string_view field =
            line.substr(pos, end == std::string_view::npos ? end : end - pos);
        cells.push_back(StripQuote(TrimBlanks(field), quote));
        if (end == std::string_view::npos) return cells;
        pos = end + separator.size();
        if (pos >= line.size()) return cells;
    }
}

}  // namespace qv
