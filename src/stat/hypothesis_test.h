#pragma once

// The result of a hypothesis test: the hypotheses, the statistic with its
// critical value or range, the decision and the texts shown for it
// ("Accepted.", "Rejected." or why the test was not calculated). A result is
// created not calculated, filled once by its test and then only read.

#include <string>

#include "stat/alpha.h"
#include "stat/value.h"
#include "stat/value_format.h"

namespace qv {

// Why a test was not calculated.
enum TTestReason {
    kReasonNone = 0,
    kReasonStdDevZero = 1,
    kReasonAtLeast4 = 2,
    kReasonMax1000 = 3,
    kReasonAtLeast10 = 4,
    kReasonMax2000 = 5,
    kReasonAtLeast3 = 6,
    kReasonMax50 = 7,
    kReasonMax10000 = 8,
    kReasonMax5000 = 9,
};

// The text of a reason code; "Not calculated." for codes outside the list.
std::string ReasonText(int reason);

// The line break of the test texts.
inline constexpr char kCR = '\r';

class THypothesisTest {
  public:
    virtual ~THypothesisTest() = default;

    bool NotCalculated = true;
    int Reason = kReasonNone;
    qv::Value Mean = kNull;
    qv::Value StdDev = kNull;
    qv::Value Range = kNull;
    TAlpha Alpha = TAlpha::a005;
    std::string Name;
    std::string ShortName;
    std::string H0Text;
    std::string H1Text;
    std::string DecisionText;
    bool Accepted = false;
    // How numbers are written into the texts; the test copies it in.
    TValueFormat Format;

    bool HasHypotheses() const { return !H0Text.empty() && !H1Text.empty(); }
    bool IsAccepted() const { return !NotCalculated && Accepted; }
    bool IsRejected() const { return !NotCalculated && !Accepted; }
    // The reason text when not calculated, otherwise "Accepted." or "Rejected.".
    std::string GetResultText() const;
    // Name, hypotheses and level; empty when not calculated or without hypotheses.
    std::string GetHeaderText() const;
    // CR and the decision sentence; empty without one.
    std::string GetDecisionSection() const;
    // Header, the test's lines and the decision; empty when the header is.
    virtual std::string GetReportText() const = 0;
    // The test statistic; null when not calculated.
    virtual qv::Value Statistic() const = 0;
    // The critical value, or the critical range "low - high"; empty when not calculated.
    virtual std::string CriticalText() const = 0;
    // The p-value where the statistic's distribution gives one; null otherwise.
    virtual qv::Value PValue() const { return kNull; }

  protected:
    THypothesisTest();
    std::string Text(const qv::Value& v) const { return FormatValue(v, Format); }
    // The shown statistic: null while not calculated.
    qv::Value Shown(const qv::Value& v) const { return NotCalculated ? kNull : v; }
    std::string CriticalShown(const std::string& text) const { return NotCalculated ? "" : text; }
    std::string RangeText(const qv::Value& low, const qv::Value& high) const {
        return Text(low) + " - " + Text(high);
    }
    std::string ComposeReport(const std::string& lines) const;
};

class TKolmogorovSmirnov : public THypothesisTest {
  public:
    TKolmogorovSmirnov();
    // Sets the names of the kind: 0 Kolmogorov–Smirnov, 1 Lilliefors.
    void SetKind(int kind);

    int Kind = 0;
    qv::Value DMax = kNull;
    qv::Value DCritical = kNull;
    std::string GetReportText() const override;
    qv::Value Statistic() const override;
    std::string CriticalText() const override;
};

class TWS : public THypothesisTest {
  public:
    TWS();
    qv::Value Q = kNull;
    qv::Value Low = kNull;
    qv::Value High = kNull;
    std::string GetReportText() const override;
    qv::Value Statistic() const override;
    std::string CriticalText() const override;
};

class TDAgostino : public THypothesisTest {
  public:
    TDAgostino();
    qv::Value D = kNull;
    qv::Value Low = kNull;
    qv::Value High = kNull;
    std::string GetReportText() const override;
    qv::Value Statistic() const override;
    std::string CriticalText() const override;
};

class TShapiroWilk : public THypothesisTest {
  public:
    TShapiroWilk();
    qv::Value W = kNull;
    qv::Value WCritical = kNull;      // from the table, up to 50 values
    qv::Value RoystonPValue = kNull;  // from Royston's approximation, beyond
    std::string GetReportText() const override;
    qv::Value Statistic() const override;
    std::string CriticalText() const override;
    qv::Value PValue() const override;
};

// The chi-square form has the p-value of its χ²(2) distribution, exp(−JB/2).
class TJarqueBera : public THypothesisTest {
  public:
    TJarqueBera();
    // Sets the names of the kind: 0 chi-square, 1 LM, 2 ALM.
    void SetKind(int kind);

    int Kind = 0;
    qv::Value JB = kNull;
    qv::Value JBCritical = kNull;
    std::string GetReportText() const override;
    qv::Value Statistic() const override;
    std::string CriticalText() const override;
    qv::Value PValue() const override;
};

}  // namespace qv
