/*
 * Converts a TDateTime to and from its ISO 8601 text through std::chrono calendar types.
 * Formatting shifts the UTC instant by the offset into local time. It then splits that into a
 * calendar day and the milliseconds since local midnight, and writes the date alone when those
 * milliseconds are zero. Parsing moves one cursor through the text with Digits and Expect, which
 * leave the cursor in place on a mismatch. It then builds local time from the parts and subtracts
 * the offset to get UTC.
 */
#include "base/date_time.h"

#include <charconv>
#include <cstdio>

namespace qv {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;

std::string TwoDigits(int v) {
    const std::string digits = std::to_string(v);
    // Pads only to two digits; a value of 100 or more keeps all its digits.
    return digits.size() < 2 ? "0" + digits : digits;
}

// Reads exactly `width` digits at `pos`, advancing it.
std::optional<int> Digits(std::string_view text, size_t& pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatDateTime(const TDateTime& moment) {
    const auto local = moment.utc + std::chrono::minutes(moment.offsetMinutes);
    const auto day = std::chrono::floor<days>(local);
    const std::chrono::year_month_day ymd{day};
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    // ms counts from local midnight: 37230125 gives 10 h, 620 min % 60 = 20, 37230 s % 60 = 30 and
    // 125 ms, which is written as "T10:20:30.125".
    const long long ms = (local - day).count();
    if (ms == 0) return date;

    char time[32];
    std::snprintf(time, sizeof time, "T%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
    std::string out = std::string(date) + time;
    // A nonzero offset is written as its sign, then the hours and minutes of its magnitude: −90
    // gives "-01:30".
    if (moment.offsetMinutes == 0) return out + "Z";
    const int offset = moment.offsetMinutes < 0 ? -moment.offsetMinutes : moment.offsetMinutes;
    out += moment.offsetMinutes < 0 ? '-' : '+';
    return out + TwoDigits(offset / 60) + ":" + TwoDigits(offset % 60);
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
    size_t pos = 0;
    const auto year = Digits(text, pos, 4);
    if (!year || !Expect(text, pos, '-')) return std::nullopt;
    const auto month = Digits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    const auto dayOfMonth = Digits(text, pos, 2);
    if (!dayOfMonth) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*dayOfMonth))};
    // ok() rejects days the month lacks, such as 2026-02-30, and months outside 1…12.
    if (!ymd.ok()) return std::nullopt;

    long long ms = 0;
    int offset = 0;
    // Anything after the date must be a full time; a date alone means local midnight at offset 0.
    if (pos < text.size()) {
        if (!Expect(text, pos, 'T')) return std::nullopt;
        const auto h = Digits(text, pos, 2);
        if (!h || !Expect(text, pos, ':')) return std::nullopt;
        const auto m = Digits(text, pos, 2);
        if (!m || !Expect(text, pos, ':')) return std::nullopt;
        const auto s = Digits(text, pos, 2);
        if (!s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
        int fraction = 0;
        // A fraction, when present, must have exactly three digits, read as milliseconds.
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            const auto f = Digits(text, pos, 3);
            if (!f) return std::nullopt;
            fraction = *f;
        }
        ms = ((*h * 60LL + *m) * 60 + *s) * 1000 + fraction;
        // With neither 'Z' nor a signed offset, the time is taken at offset 0, the same as with
        // 'Z'.
        if (Expect(text, pos, 'Z')) {
            offset = 0;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos++] == '-' ? -1 : 1;
            const auto oh = Digits(text, pos, 2);
            if (!oh || !Expect(text, pos, ':')) return std::nullopt;
            const auto om = Digits(text, pos, 2);
            if (!om || *oh > 23 || *om > 59) return std::nullopt;
            offset = sign * (*oh * 60 + *om);
        }
        // Rejects trailing text, such as a fourth fraction digit left unread by the three-digit
        // read.
        if (pos != text.size()) return std::nullopt;
    }
    TDateTime result;
    result.offsetMinutes = offset;
    const auto local = std::chrono::sys_days(ymd) + milliseconds(ms);
    // Local time minus the offset: 10:20:30.125 at +01:00 is stored as 09:20:30.125 UTC.
    result.utc = local - std::chrono::minutes(offset);
    return result;
}

}  // namespace qv
