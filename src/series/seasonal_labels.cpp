/*
 * Supplies text labels for the X values of a seasonal root, taken from its seasonal keys (one key
 * per X value), and continues the keys past the last X value for forecast points. For an X value
 * that is present, SeasonalKeyAtX and SeasonalKeyLabels use its key. For other X values they count
 * the steps past the last X with StepsBeyondLast, and ContinuedSeasonalKey moves the last key
 * forward by that many steps. It moves the key as a date when the period length is a date length,
 * and otherwise through AdvanceSeasonalKey with the root's seasonal mask.
 */
#include "series/seasonal_labels.h"

#include <algorithm>
#include <cmath>

#include "base/seasonal_date.h"
#include "base/seasonal_key.h"
#include "series/forecast_range.h"
#include "series/time_serie.h"

namespace qv {
namespace {

bool HasKeyPerX(const TTimeSerie& root) {
    const int n = root.XValues->Count();
    // With no X values or a key count that differs, no key can be given.
    return n > 0 && root.SeasonalKeys->Count() == n;
}

std::string KeyText(const TTimeSerie& root, int i) {
    const Value v = root.SeasonalKeys->GetValue(i);
    // A key that is not text gives an empty string.
    return v.IsText() ? v.AsText() : std::string();
}

// How many spacings of the last two X values `x` lies beyond the last X;
// nothing when that is not a whole number of at least 1.
std::optional<int> StepsBeyondLast(const TTimeSerie& root, double x) {
    const TVariable& xs = *root.XValues;
    const int n = xs.Count();
    if (n < 2 || !xs.IsNumberAt(n - 1) || !xs.IsNumberAt(n - 2)) return std::nullopt;
    const double last = xs.GetNumber(n - 1);
    const double spacing = last - xs.GetNumber(n - 2);
    // The negated test also rejects a NaN spacing.
    if (!(spacing > 0)) return std::nullopt;
    const double steps = (x - last) / spacing;
    const double whole = std::round(steps);
    // Example: last X 10 and previous 9 give spacing 1, so x 12 is 2 steps, while x 12.5 gives
    // 2.5, which is not whole, and fails. The 1e6 cap keeps the int cast in range.
    if (whole < 1 || whole > 1e6 || std::abs(steps - whole) > 1e-6) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

std::optional<std::string> ContinuedSeasonalKey(const TTimeSerie& root, int steps) {
    if (!HasKeyPerX(root)) return std::nullopt;
    const std::string last = KeyText(root, root.SeasonalKeys->Count() - 1);
    const int periodLength = root.SeasonalPeriodLength;
    if (IsDatePeriodLength(periodLength)) {
        const auto date = ParseKeyDate(last);
        if (!date) return std::nullopt;
        return FormatKeyDate(AdvanceKeyDate(*date, periodLength, steps));
    }
    // Keys written "06.1920" continue "01.1940" after "12.1939".
    bool zeroPadded = false;
    // Only the first 12 keys at most are checked for zero padding.
    for (int i = 0; i < std::min(12, root.SeasonalKeys->Count()) && !zeroPadded; ++i)
        zeroPadded = HasZeroPaddedField(KeyText(root, i));
    return AdvanceSeasonalKey(last, root.SeasonalMask, periodLength, steps, zeroPadded);
}

std::optional<std::string> SeasonalKeyAtX(const TTimeSerie& root, double x) {
    if (!HasKeyPerX(root)) return std::nullopt;
    const TVariable& xs = *root.XValues;
    // The scan runs from the end, so a repeated X value gets the key of its last point.
    for (int i = xs.Count() - 1; i >= 0; --i)
        if (xs.IsNumberAt(i) && xs.GetNumber(i) == x) return KeyText(root, i);
    const auto steps = StepsBeyondLast(root, x);
    return steps ? ContinuedSeasonalKey(root, *steps) : std::nullopt;
}

std::unordered_map<double, std::string> SeasonalKeyLabels(const TTimeSerie& root) {
    std::unordered_map<double, std::string> labels;
    if (!HasKeyPerX(root)) return labels;
    const TVariable& xs = *root.XValues;
    for (int i = 0; i < xs.Count(); ++i)
        if (xs.IsNumberAt(i)) labels.emplace(xs.GetNumber(i), KeyText(root, i));
    if (!root.ForecastRange) return labels;
    const TVariable& forecast = root.ForecastRange->XValues;
    for (int i = 0; i < forecast.Count(); ++i) {
        // A forecast X value that already has a label keeps it.
        if (!forecast.IsNumberAt(i) || labels.count(forecast.GetNumber(i))) continue;
        const auto steps = StepsBeyondLast(root, forecast.GetNumber(i));
        if (const auto key = steps ? ContinuedSeasonalKey(root, *steps) : std::nullopt)
            labels.emplace(forecast.GetNumber(i), *key);
    }
    return labels;
}

}  // namespace qv
