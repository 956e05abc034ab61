#pragma once

// Unit-root tests of a serie. The augmented Dickey–Fuller test regresses
// Δy_t on a constant, y_(t−1), the time t and k lagged differences
// (k = ⌊(n − 1)^(1/3)⌋); its statistic is the t ratio of y_(t−1), judged
// against the Banerjee et al. table with the trend term (H0: a unit root).
// The KPSS test sums the residuals of the serie about its mean (level) or
// its least-squares line (trend): η = Σ S_t² / n², over the Bartlett
// long-run variance with ⌊4·(n/100)^(1/4)⌋ lags, judged against the
// Kwiatkowski et al. table (H0: stationary). Both p-values are interpolated
// in their tables and clamped to the tables' ends.

#include <memory>
#include <optional>
#include <vector>

#include "stat/hypothesis_test.h"

namespace qv {

class TVariable;

struct TUnitRootValue {
    double Statistic = 0;
    int Lags = 0;
    double PValue = 0;
    double Critical01 = 0, Critical05 = 0, Critical10 = 0;

    double Critical(TAlpha alpha) const;
};

// None with fewer rows than the regression needs, or a singular regression.
std::optional<TUnitRootValue> AugmentedDickeyFuller(const std::vector<double>& x);
// None with fewer than 3 values or no variance.
std::optional<TUnitRootValue> Kpss(const std::vector<double>& x, bool trend);

class TUnitRootTest : public THypothesisTest {
  public:
    qv::Value StatisticValue = kNull;
    int Lags = 0;
    qv::Value Probability = kNull;
    qv::Value Critical = kNull;
    std::string GetReportText() const override;
    qv::Value Statistic() const override { return Shown(StatisticValue); }
    std::string CriticalText() const override { return CriticalShown(Text(Critical)); }
    qv::Value PValue() const override { return Shown(Probability); }

  protected:
    TUnitRootTest(std::string statisticName, std::string lagName)
        : fStatisticName(std::move(statisticName)), fLagName(std::move(lagName)) {}

  private:
    std::string fStatisticName, fLagName;
};

class TAugmentedDickeyFuller : public TUnitRootTest {
  public:
    TAugmentedDickeyFuller();
};

class TKpss : public TUnitRootTest {
  public:
    explicit TKpss(bool trend);
    bool Trend;
};

// The tests of x (at least 10 values, none null) at the level and with the
// number format given.
std::unique_ptr<TAugmentedDickeyFuller> CalcAugmentedDickeyFuller(const TVariable& x, TAlpha alpha,
                                                                  const TValueFormat& format);
std::unique_ptr<TKpss> CalcKpss(const TVariable& x, bool trend, TAlpha alpha,
                                const TValueFormat& format);

}  // namespace qv
