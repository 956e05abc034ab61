#pragma once

// The Ljung–Box portmanteau test of a model's residuals:
// Q = n(n + 2)·Σ_{k=1..h} r_k² / (n − k) with the standard autocorrelations
// r_k, against chi-square with h − (the model's fitted coefficients) degrees
// of freedom. H0: the residuals are independent.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stat/hypothesis_test.h"

namespace qv {

struct TLjungBoxValue {
    double Q = 0;
    int Lags = 0;
    int DegreesOfFreedom = 0;
    double PValue = 0;
};

// None when there are no degrees of freedom left (lags ≤ fitted), fewer
// values than lags + 1, or no variance.
std::optional<TLjungBoxValue> LjungBox(const std::vector<double>& residuals, int lags, int fitted);

// The usual lag count: 10, or two seasons of a seasonal serie, at most n/5.
int LjungBoxLags(int count, int seasonPeriod);

class TLjungBox : public THypothesisTest {
  public:
    // `modelName` names the model whose residuals are tested.
    explicit TLjungBox(const std::string& modelName);
    qv::Value Q = kNull;
    int Lags = 0;
    int DegreesOfFreedom = 0;
    qv::Value Probability = kNull;
    qv::Value Critical = kNull;  // the chi-square quantile at the level
    std::string ModelName;
    std::string GetReportText() const override;
    qv::Value Statistic() const override { return Shown(Q); }
    std::string CriticalText() const override { return CriticalShown(Text(Critical)); }
    qv::Value PValue() const override { return Shown(Probability); }
};

// The test of `residuals` (nulls left out) at the level and with the number
// format given; not calculated with fewer than 10 values or without degrees
// of freedom.
std::unique_ptr<TLjungBox> CalcLjungBox(const std::string& modelName,
                                        const std::vector<double>& residuals, int lags, int fitted,
                                        TAlpha alpha, const TValueFormat& format);

}  // namespace qv
