#pragma once

// The built-in critical-value tables of the normality tests. Each table object
// holds one sub-table per significance level (0.01, 0.05, 0.10) whose items
// carry the critical value (or the lower limit of a critical range) as value,
// the sample size n as key and, in range tables, the upper limit as second
// key. Lookups are exact by n, interpolated between tabulated n, or given by
// a closed form beyond the table, depending on the table.

#include "stat/alpha.h"
#include "stat/variable.h"

namespace qv {

class IMessageSink;

namespace table_data {
struct TTableData;
}

// A lower and an upper critical limit; both null when no range was found.
struct TRecCriticalValueRange {
    Value Low = kNull;
    Value High = kNull;
};

class TCriticalValues {
  public:
    // Messages about lookups outside the tables go to `messages`.
    explicit TCriticalValues(IMessageSink& messages);
    virtual ~TCriticalValues() = default;

    // The critical value for n, or null.
    virtual Value GetValue(TAlpha alpha, int n) const;
    // Exact for a tabulated n, linearly interpolated between two tabulated n,
    // null (with a message) outside the table.
    Value GetValue_WithApproximation(TAlpha alpha, int n) const;
    // The same for both limits of a range table.
    TRecCriticalValueRange GetValue2_WithApproximation(TAlpha alpha, int n) const;

    // The sub-table of a level; null for an ordinal outside the three levels.
    const TVariable* Table(TAlpha alpha) const;

  protected:
    // Fills the three sub-tables from columns n, v(0.01), v(0.05), v(0.10).
    void LoadValues(const table_data::TTableData& data);
    // Fills them from columns n, low(0.01), high(0.01), low(0.05), high(0.05), …
    void LoadRanges(const table_data::TTableData& data);
    TVariable& MutableTable(int level) { return fTables[level]; }

    IMessageSink& fMessages;

  private:
    // The neighbouring rows of n: the last with key < n and the first with key > n.
    struct TNeighbours {
        int lower = -1, upper = -1, exact = -1;
    };
    enum class TSpan { Inside, Below, Above };
    TSpan Locate(const TVariable& table, int n, TNeighbours& where) const;

    TVariable fTables[3];
};

// Two-sided one-sample Kolmogorov–Smirnov D, n = 1 … 40; beyond the table
// √(ln(2/α) / (2n)). Null for n ≤ 0 or a level outside the three.
class TCriticalValues_KolmogorovSmirnov : public TCriticalValues {
  public:
    explicit TCriticalValues_KolmogorovSmirnov(IMessageSink& messages);
    Value GetValue(TAlpha alpha, int n) const override;
};

// Lilliefors D, n = 4 … 30; beyond the table c / (√n − 0.01 + 0.83/√n) with
// c = 1.035, 0.895, 0.819. Null with a message for n ≤ 3.
class TCriticalValues_KolmogorovSmirnov_Lilliefors : public TCriticalValues {
  public:
    explicit TCriticalValues_KolmogorovSmirnov_Lilliefors(IMessageSink& messages);
    Value GetValue(TAlpha alpha, int n) const override;
};

// Lower and upper limits of range / standard deviation, n = 3 … 1000.
class TCriticalValues_WS : public TCriticalValues {
  public:
    explicit TCriticalValues_WS(IMessageSink& messages);
};

// Lower and upper limits of D'Agostino's D, n = 10 … 2000.
class TCriticalValues_DAgostino : public TCriticalValues {
  public:
    explicit TCriticalValues_DAgostino(IMessageSink& messages);
};

// Shapiro–Wilk W percentage points, n = 3 … 50 (exact lookup).
class TCriticalValues_ShapiroWilk : public TCriticalValues {
  public:
    explicit TCriticalValues_ShapiroWilk(IMessageSink& messages);
};

// Shapiro–Wilk coefficients a(n, i), n = 2 … 50, in the 0.01 sub-table with
// key n and second key i.
class TShapiroWilk_Coefficients : public TCriticalValues {
  public:
    explicit TShapiroWilk_Coefficients(IMessageSink& messages);
    Value GetCoefficient(int n, int i) const;
};

// Jarque–Bera Lagrange-multiplier statistic, finite samples n = 10 … 10000.
class TCriticalValues_LM : public TCriticalValues {
  public:
    explicit TCriticalValues_LM(IMessageSink& messages);
};

// Adjusted Jarque–Bera statistic (ALM), finite samples n = 10 … 10000.
class TCriticalValues_ALM : public TCriticalValues {
  public:
    explicit TCriticalValues_ALM(IMessageSink& messages);
};

}  // namespace qv
