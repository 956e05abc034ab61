/*
 * Rewrites a cell's number text into the "." form under a given decimal mark: group marks before
 * the mark are dropped only when they split the digits into threes, the fraction may hold none,
 * and the result must parse as a float.
 */
#include "project/import/decimal_mark.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/text.h"
#include "stat/value_format.h"

namespace qv {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The integer part without its group marks; nothing when they do not group
// the digits in threes.
bool DropGroups(std::string_view whole, char group, std::string& digits) {
    if (whole.find(group) == std::string_view::npos) {
        digits.assign(whole);
        return true;
    }
    // A leading sign is copied first and stays out of the first group.
    size_t sign = (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) ? 1 : 0;
    digits.assign(whole.substr(0, sign));
    whole.remove_prefix(sign);
    bool first = true;
    for (size_t start = 0;;) {
        const size_t end = whole.find(group, start);
        const std::string_view part =
            whole.substr(start, end == std::string_view::npos ? end : end - start);
        // The first group holds one to three digits, each later one exactly three: with the mark
        // ".", "12,345,678" passes while "1,23" and ",234" fail.
        if (!AllDigits(part) || (first ? part.size() > 3 : part.size() != 3)) return false;
        digits += part;
        first = false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace

bool NormalizeNumberWithMark(std::string& text, std::string_view mark) {
    std::string number;
    if (!NumberTextWithMark(text, mark, number)) return false;
    text = std::move(number);
    return true;
}

bool NumberTextWithMark(std::string_view text, std::string_view mark, std::string& number) {
    if (mark.size() != 1 || (mark[0] != '.' && mark[0] != ',')) {
        number.assign(text);
        return NormalizeNumberText(number);
    }
    const char decimal = mark[0];
    const char group = decimal == '.' ? ',' : '.';
    const std::string_view trimmed = TrimBlanks(text);
    const size_t at = trimmed.find(decimal);
    // With no decimal mark, at is npos and the whole trimmed text is the integer part.
    if (!DropGroups(trimmed.substr(0, at), group, number)) return false;
    if (at != std::string_view::npos) {
        const std::string_view fraction = trimmed.substr(at + 1);
        if (fraction.find(group) != std::string_view::npos) return false;
        number += '.';
        number += fraction;
    }
    // Any 'x' or 'X' makes the cell no number, whatever ParseFloat would take.
    return number.find('x') == std::string::npos && number.find('X') == std::string::npos &&
           ParseFloat(number).has_value();
}

}  // namespace qv
