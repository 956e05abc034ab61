/*
 * Checks whether two data series line up point by point and builds the text rows of their
 * comparison table. CompareProblem compares the Y counts first and then the X counts. CompareRows
 * formats every cell with the caller's format and takes X from the first serie.
 */
#include "project/serie_compare.h"

#include <algorithm>

#include "series/data_serie.h"
#include "stat/variable.h"

namespace qv {
namespace {

// The X values of a serie; none for a serie that has neither its own nor a time serie.
const TVariable& XOf(const TDataSerie& serie) {
    static const TVariable kNone;
    // A serie with its own X values or with a time serie gives EffectiveX; any other serie gets
    // the shared static kNone, so no reference to a temporary is returned.
    if (serie.XValues->Count() > 0 || serie.GetTimeSerie()) return serie.EffectiveX();
    return kNone;
}

}  // namespace

std::string CompareProblem(const TDataSerie& y1, const TDataSerie& y2) {
    if (y1.Values.Count() != y2.Values.Count())
        return "Selected data series has different values count (Y) - serias are not comparable.";
    if (XOf(y1).Count() != XOf(y2).Count())
        return "Selected data series has different values count (X) - serias are not comparable.";
    return {};
}

std::vector<TSerieCompareRow> CompareRows(const TDataSerie& y1, const TDataSerie& y2,
                                          const TValueFormat& format) {
    std::vector<TSerieCompareRow> rows;
    const TVariable& x = XOf(y1);
    // The shorter Y count bounds the loop, so rows can be built even for series that
    // CompareProblem rejects; X cells past the end of x stay empty.
    const int count = std::min(y1.Values.Count(), y2.Values.Count());
    rows.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        TSerieCompareRow row;
        row.X = i < x.Count() ? FormatValue(x.GetValue(i), format) : std::string();
        const Value a = y1.Values.GetValue(i);
        const Value b = y2.Values.GetValue(i);
        row.Y1 = FormatValue(a, format);
        row.Y2 = FormatValue(b, format);
        if (a.IsNumber() && b.IsNumber()) {
            const double p = a.AsNumber(), q = b.AsNumber();
            row.Difference = FormatValue(p - q, format);
            // A zero divisor gives a ratio of 0, not an infinity or NaN: p = 5 and q = 0 show 0.
            row.Ratio = FormatValue(q == 0 ? 0.0 : p / q, format);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace qv
