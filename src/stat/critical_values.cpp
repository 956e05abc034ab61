/*
 * Holds critical-value tables loaded from built-in table data, with one sub-table per significance
 * level keyed by n. The base class looks up an exact n, or uses Locate to find the rows around n
 * and interpolates linearly. The range variant interpolates both ends, kept in the value and the
 * second key. Subclasses load their own data, and the Kolmogorov–Smirnov and Lilliefors tables
 * fall back to asymptotic formulas beyond the table. Errors go to the shared message sink and
 * return null.
 */
#include "stat/critical_values.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/message_sink.h"
#include "stat/table_data.h"

namespace qv {

namespace {

// The sub-table index of a level, or -1.
int LevelIndex(TAlpha alpha) {
    // Columns load in the order 0.01, 0.05, 0.10, so ordinal 0 reads the 0.01 column. Any other
    // ordinal has no table.
    const int ordinal = static_cast<int>(alpha);
    return ordinal >= 0 && ordinal < 3 ? ordinal : -1;
}

void CheckHeader(const table_data::TTableData& data, const char* expected) {
    // A mismatch throws rather than going through the sink, so a table with shifted columns cannot
    // load.
    if (std::string(data.header) != expected)
        throw std::logic_error(std::string("Built-in table ") + data.name + " has the columns " +
                               data.header + ", expected " + expected + ".");
}

}  // namespace

TCriticalValues::TCriticalValues(IMessageSink& messages) : fMessages(messages) {}

const TVariable* TCriticalValues::Table(TAlpha alpha) const {
    const int level = LevelIndex(alpha);
    return level < 0 ? nullptr : &fTables[level];
}

void TCriticalValues::LoadValues(const table_data::TTableData& data) {
    CheckHeader(data, "n,alpha_0.01,alpha_0.05,alpha_0.10");
    for (int level = 0; level < 3; ++level) {
        fTables[level].Reserve(data.rows);
        for (int row = 0; row < data.rows; ++row)
            fTables[level].AddWithKey(data.Cell(row, 1 + level), data.Cell(row, 0));
    }
}

void TCriticalValues::LoadRanges(const table_data::TTableData& data) {
    CheckHeader(data, "n,low_0.01,high_0.01,low_0.05,high_0.05,low_0.10,high_0.10");
    for (int level = 0; level < 3; ++level) {
        fTables[level].Reserve(data.rows);
        for (int row = 0; row < data.rows; ++row)
            fTables[level].AddWithKeys(data.Cell(row, 1 + 2 * level), data.Cell(row, 0),
                                       data.Cell(row, 2 + 2 * level));
    }
}

Value TCriticalValues::GetValue(TAlpha alpha, int n) const {
    const TVariable* table = Table(alpha);
    if (!table) {
        fMessages.ShowError("TCriticalValues.GetValue() - unexpected situation.");
        return kNull;
    }
    // An n missing from the table gives null. The Kolmogorov–Smirnov and Lilliefors tables take
    // that null as the signal to use their formulas.
    const int index = table->IndexOfKey(static_cast<double>(n));
    return index < 0 ? kNull : table->GetValue(index);
}

TCriticalValues::TSpan TCriticalValues::Locate(const TVariable& table, int n,
                                               TNeighbours& where) const {
    const int count = table.Count();
    // The first and last keys are treated as the smallest and largest, so the table must be sorted
    // by n.
    if (count > 0 && n < table.GetItemKey(0).AsNumber()) return TSpan::Below;
    if (count > 0 && n > table.GetItemKey(count - 1).AsNumber()) return TSpan::Above;
    for (int i = 0; i < count; ++i) {
        const double key = table.GetItemKey(i).AsNumber();
        if (key == n) {
            where.exact = i;
            return TSpan::Inside;
        }
    }
    // lower ends as the last key below n and upper as the first key above it.
    for (int i = 0; i < count; ++i) {
        const double key = table.GetItemKey(i).AsNumber();
        if (key < n) {
            where.lower = i;
        } else if (key > n) {
            where.upper = i;
            break;
        }
    }
    return TSpan::Inside;
}

Value TCriticalValues::GetValue_WithApproximation(TAlpha alpha, int n) const {
    const std::string where = "TCriticalValues.GetValue_WithApproximation() - unexpected situation";
    const TVariable* table = Table(alpha);
    if (!table) {
        fMessages.ShowError(where + ".");
        return kNull;
    }
    TNeighbours rows;
    switch (Locate(*table, n, rows)) {
        case TSpan::Below:
            fMessages.ShowError(where + ", small N.");
            return kNull;
        case TSpan::Above:
            fMessages.ShowError(where + ", high N.");
            return kNull;
        case TSpan::Inside:
            break;
    }
    if (rows.exact >= 0) return table->GetValue(rows.exact);
    // An empty table reaches this point with no neighbours and reports "(1)".
    if (rows.lower < 0 || rows.upper < 0) {
        fMessages.ShowError(where + " (1).");
        return kNull;
    }
    const double k1 = table->GetItemKey(rows.lower).AsNumber();
    const double k2 = table->GetItemKey(rows.upper).AsNumber();
    const double v1 = table->GetNumber(rows.lower), v2 = table->GetNumber(rows.upper);
    // With keys 10 → 0.30 and 15 → 0.25 and n = 12, the weight is 0.4 and the value is 0.28.
    const double weight = (n - k1) / (k2 - k1);
    const double difference = v2 - v1;
    return v1 + weight * difference;
}

TRecCriticalValueRange TCriticalValues::GetValue2_WithApproximation(TAlpha alpha, int n) const {
    const std::string where =
        "TCriticalValues.GetValue2_WithApproximation() - unexpected situation";
    TRecCriticalValueRange range;
    const TVariable* table = Table(alpha);
    if (!table) {
        fMessages.ShowError(where + ".");
        return range;
    }
    TNeighbours rows;
    switch (Locate(*table, n, rows)) {
        case TSpan::Below:
            fMessages.ShowError(where + ", small N.");
            return range;
        case TSpan::Above:
            fMessages.ShowError(where + ", high N.");
            return range;
        case TSpan::Inside:
            break;
    }
    if (rows.exact >= 0) {
        range.Low = table->GetValue(rows.exact);
        range.High = table->GetItemKey2(rows.exact);
        return range;
    }
    if (rows.lower < 0 || rows.upper < 0) {
        fMessages.ShowError(where + " (1).");
        return range;
    }
    const double k1 = table->GetItemKey(rows.lower).AsNumber();
    const double k2 = table->GetItemKey(rows.upper).AsNumber();
    const double weight = (n - k1) / (k2 - k1);
    const auto interpolate = [weight](double v1, double v2) { return v1 + weight * (v2 - v1); };
    range.Low = interpolate(table->GetNumber(rows.lower), table->GetNumber(rows.upper));
    range.High = interpolate(table->GetItemKey2(rows.lower).AsNumber(),
                             table->GetItemKey2(rows.upper).AsNumber());
    return range;
}

// --- the tables ---------------------------------------------------------------

TCriticalValues_KolmogorovSmirnov::TCriticalValues_KolmogorovSmirnov(IMessageSink& messages)
    : TCriticalValues(messages) {
    LoadValues(table_data::kTable_ks);
}

Value TCriticalValues_KolmogorovSmirnov::GetValue(TAlpha alpha, int n) const {
    const Value tabulated = TCriticalValues::GetValue(alpha, n);
    if (!tabulated.IsNull()) return tabulated;
    // Beyond the table: the asymptotic two-sided value.
    const double a = AlphaValue(alpha);
    if (n <= 0 || a <= 0) return kNull;
    return std::sqrt(std::log(2 / a) / (2.0 * n));
}

TCriticalValues_KolmogorovSmirnov_Lilliefors::TCriticalValues_KolmogorovSmirnov_Lilliefors(
    IMessageSink& messages)
    : TCriticalValues(messages) {
    LoadValues(table_data::kTable_lilliefors);
}

Value TCriticalValues_KolmogorovSmirnov_Lilliefors::GetValue(TAlpha alpha, int n) const {
    // n of 3 or less is refused before any lookup.
    if (n <= 3) {
        fMessages.ShowError(
            "TCriticalValues_KolmogorovSmirnov_Lilliefors() - unexpected situation, small N.");
        return kNull;
    }
    const Value tabulated = TCriticalValues::GetValue(alpha, n);
    if (!tabulated.IsNull()) return tabulated;
    // Beyond the table: the large-sample approximation of the Lilliefors values.
    double c = 0;
    switch (alpha) {
        case TAlpha::a001:
            c = 1.035;
            break;
        case TAlpha::a005:
            c = 0.895;
            break;
        case TAlpha::a010:
            c = 0.819;
            break;
        default:
            return kNull;
    }
    const double root = std::sqrt(static_cast<double>(n));
    // At α = 0.05 and n = 100, 0.895 / (10 − 0.01 + 0.083) ≈ 0.0889.
    return c / (root - 0.01 + 0.83 / root);
}

TCriticalValues_WS::TCriticalValues_WS(IMessageSink& messages) : TCriticalValues(messages) {
    LoadRanges(table_data::kTable_ws);
}

TCriticalValues_DAgostino::TCriticalValues_DAgostino(IMessageSink& messages)
    : TCriticalValues(messages) {
    LoadRanges(table_data::kTable_dagostino);
}

TCriticalValues_ShapiroWilk::TCriticalValues_ShapiroWilk(IMessageSink& messages)
    : TCriticalValues(messages) {
    LoadValues(table_data::kTable_sw_w);
}

TShapiroWilk_Coefficients::TShapiroWilk_Coefficients(IMessageSink& messages)
    : TCriticalValues(messages) {
    const table_data::TTableData& data = table_data::kTable_sw_coefficients;
    CheckHeader(data, "n,i,a");
    // All coefficients go into sub-table 0, with the coefficient as the value, n as the key and i
    // as the second key.
    TVariable& table = MutableTable(0);
    table.Reserve(data.rows);
    for (int row = 0; row < data.rows; ++row)
        table.AddWithKeys(data.Cell(row, 2), data.Cell(row, 0), data.Cell(row, 1));
}

Value TShapiroWilk_Coefficients::GetCoefficient(int n, int i) const {
    const TVariable& table = *Table(TAlpha::a001);
    const Value key(static_cast<double>(n)), key2(static_cast<double>(i));
    // A linear scan that must match both keys; a missing (n, i) pair gives null.
    for (int row = 0; row < table.Count(); ++row)
        if (table.GetItemKey(row) == key && table.GetItemKey2(row) == key2)
            return table.GetValue(row);
    return kNull;
}

TCriticalValues_LM::TCriticalValues_LM(IMessageSink& messages) : TCriticalValues(messages) {
    LoadValues(table_data::kTable_jb_lm);
}

TCriticalValues_ALM::TCriticalValues_ALM(IMessageSink& messages) : TCriticalValues(messages) {
    LoadValues(table_data::kTable_jb_alm);
}

}  // namespace qv
