#include "project/import/text_sniffer.h"

#include <array>
#include <string_view>

#include "base/text.h"
#include "project/import/cell_counts.h"
#include "project/import/quoted_fields.h"

namespace qv {
namespace {

constexpr size_t kSampleLines = 50;

std::vector<std::string_view> Sample(const std::vector<std::string>& lines) {
    std::vector<std::string_view> sample;
    for (const std::string& line : lines) {
        if (IsBlankText(line)) continue;
        sample.push_back(line);
        if (sample.size() == kSampleLines) break;
    }
    return sample;
}

// The quote that starts some cell: a double quote before a single one.
std::string FindQuote(const std::vector<std::string_view>& sample, std::string_view separator) {
    for (const char* quote : {"\"", "'"}) {
        for (std::string_view line : sample) {
            for (size_t at = line.find(quote); at != std::string_view::npos;
                 at = line.find(quote, at + 1)) {
                std::string_view before = line.substr(0, at);
                while (before.ends_with(' ')) before.remove_suffix(1);
                if (before.empty() || (!separator.empty() && before.ends_with(separator)))
                    return quote;
            }
        }
    }
    return "";
}

// The cells of each record of the sample: a quoted cell that runs over line
// ends takes the following lines (as the loader does).
std::vector<TQuotedFields> Records(const std::vector<std::string_view>& sample,
                                   std::string_view separator, std::string_view quote) {
    std::vector<TQuotedFields> records;
    for (size_t i = 0; i < sample.size(); ++i) {
        std::string text(sample[i]);
        TQuotedFields fields = SplitQuotedFields(text, separator, quote);
        for (size_t next = i + 1; fields.openQuote && next < sample.size(); ++next) {
            text.append("\n").append(sample[next]);
            fields = SplitQuotedFields(text, separator, quote);
            if (!fields.openQuote) i = next;
        }
        records.push_back(std::move(fields));
    }
    return records;
}

// How many records share the most frequent cell count (two or more), that
// count, and how many records there are.
struct TCommonCount {
    size_t records = 0, cells = 0, total = 0;
};
TCommonCount CommonCount(const std::vector<std::string_view>& sample, std::string_view separator,
                         std::string_view quote) {
    TCellCounts counts;
    const std::vector<TQuotedFields> records = Records(sample, separator, quote);
    for (const TQuotedFields& fields : records)
        counts.Add(fields.openQuote ? 0 : fields.cells.size(),
                   !fields.openQuote && fields.trailingSeparator);
    const TCellCounts::TPrevailing common = counts.Prevailing(2);
    return {common.lines, common.cells, records.size()};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal mark a number cell shows: the last of "." and "," between
// digits; 0 for a cell that is no such number.
char MarkOf(std::string_view cell) {
    cell = TrimBlanks(cell);
    if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) cell.remove_prefix(1);
    char mark = 0;
    for (size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (IsDigit(c)) continue;
        if ((c == '.' || c == ',') && i > 0 && i + 1 < cell.size() && IsDigit(cell[i - 1]) &&
            IsDigit(cell[i + 1])) {
            mark = c;
            continue;
        }
        if ((c == 'e' || c == 'E') && i > 0) return mark;  // the exponent keeps the mark
        return 0;
    }
    return mark;
}

std::string FindDecimalMark(const std::vector<std::string_view>& sample, std::string_view separator,
                            std::string_view quote) {
    size_t points = 0, commas = 0;
    std::vector<std::vector<std::string>> rows;
    if (separator.empty())
        for (std::string_view line : sample) rows.push_back({std::string(line)});
    else
        for (TQuotedFields& fields : Records(sample, separator, quote))
            rows.push_back(std::move(fields.cells));
    for (const std::vector<std::string>& cells : rows) {
        for (const std::string& cell : cells) {
            const char mark = MarkOf(cell);
            if (mark == '.') ++points;
            if (mark == ',') ++commas;
        }
    }
    return commas > points ? "," : ".";
}

}  // namespace

TTextFormat SniffTextFormat(const std::vector<std::string>& lines) {
    const std::vector<std::string_view> sample = Sample(lines);
    TTextFormat format;
    if (sample.empty()) return format;
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCandidates{
        {{"\t", "<tab>"}, {";", ";"}, {"|", "|"}, {",", ","}}};
    TCommonCount best;
    std::string_view bestSeparator;
    for (const auto& [separator, name] : kCandidates) {
        const std::string quote = FindQuote(sample, separator);
        const TCommonCount common = CommonCount(sample, separator, quote);
        // The share of records that agree decides; an earlier candidate wins a tie.
        if (common.cells < 2 || common.records * 5 < common.total * 4 ||
            (best.total > 0 && common.records * best.total <= best.records * common.total))
            continue;
        best = common;
        bestSeparator = separator;
        format.Separator = std::string(name);
        format.Quote = quote;
    }
    if (format.Separator.empty()) format.Quote = FindQuote(sample, "");
    format.DecimalMark = FindDecimalMark(sample, bestSeparator, format.Quote);
    return format;
}

}  // namespace qv
