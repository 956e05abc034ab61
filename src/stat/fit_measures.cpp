#include "stat/fit_measures.h"

#include <cmath>
#include <optional>
#include <vector>

#include "stat/variable.h"

namespace qv {
namespace {

// The residuals y − ŷ, or none when the pair cannot be measured.
std::optional<std::vector<double>> Residuals(const TVariable& y, const TVariable& fitted) {
    if (y.Count() == 0 || y.Count() != fitted.Count()) return std::nullopt;
    if (y.GetNullCount() > 0 || fitted.GetNullCount() > 0) return std::nullopt;
    std::vector<double> e(static_cast<size_t>(y.Count()));
    const std::span<const double> yv = y.Numbers();
    const std::span<const double> fv = fitted.Numbers();
    for (int i = 0; i < y.Count(); ++i) {
        const size_t k = static_cast<size_t>(i);
        // A text cannot be measured: its read raises the conversion error.
        e[k] = y.IsNumberAt(i) && fitted.IsNumberAt(i)
                   ? yv[k] - fv[k]
                   : y.GetValueOrZero(i) - fitted.GetValueOrZero(i);
    }
    return e;
}

Value Finite(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

double SumOfSquares(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += v * v;
    return sum;
}

// Each measure from the residuals e of y (every y a number once e exists).

Value R2(const TVariable& y, const std::vector<double>& e) {
    const double mean = y.GetMean();
    double sst = 0;
    for (int i = 0; i < y.Count(); ++i) {
        const double d = y.Numbers()[static_cast<size_t>(i)] - mean;
        sst += d * d;
    }
    const double sse = SumOfSquares(e);
    if (!std::isfinite(sst) || !std::isfinite(sse)) return kNull;
    if (sst == 0) return 0.0;
    const double r2 = 1 - sse / sst;
    return r2 < 0 || r2 > 1 ? 0.0 : r2;
}

Value ME(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += v;
    return Finite(sum / static_cast<double>(e.size()));
}

Value MSE(const std::vector<double>& e) {
    return Finite(SumOfSquares(e) / static_cast<double>(e.size()));
}

Value RMSE(const Value& mse) {
    return mse.IsNull() ? kNull : Value(std::sqrt(mse.AsNumber()));
}

Value MAE(const std::vector<double>& e) {
    double sum = 0;
    for (double v : e) sum += std::fabs(v);
    return Finite(sum / static_cast<double>(e.size()));
}

// Σ of term(e_i / y_i) over the y_i ≠ 0, divided by their number; 0 when there are none.
template <class F>
Value MeanPercent(const TVariable& y, const std::vector<double>& e, F term) {
    double sum = 0;
    int m = 0;
    for (int i = 0; i < y.Count(); ++i) {
        const double yi = y.Numbers()[static_cast<size_t>(i)];
        if (yi == 0) continue;
        sum += term(e[static_cast<size_t>(i)] / yi);
        ++m;
    }
    return m == 0 ? Value(0.0) : Finite(sum / m);
}

Value MPE(const TVariable& y, const std::vector<double>& e) {
    return MeanPercent(y, e, [](double q) { return q; });
}

Value MAPE(const TVariable& y, const std::vector<double>& e) {
    return MeanPercent(y, e, [](double q) { return std::fabs(q); });
}

Value SSE(const std::vector<double>& e) {
    return Finite(SumOfSquares(e));
}

Value TheilU(const TVariable& y, const TVariable& fitted, const std::vector<double>& e) {
    const double n = static_cast<double>(e.size());
    const double denominator =
        std::sqrt(y.GetSumOfSquares() / n) + std::sqrt(fitted.GetSumOfSquares() / n);
    if (!std::isfinite(denominator) || denominator == 0) return kNull;
    return Finite(std::sqrt(SumOfSquares(e) / n) / denominator);
}

Value DurbinWatson(const Value& sse, const std::vector<double>& e) {
    if (sse.IsNull() || sse.AsNumber() == 0) return kNull;
    double sum = 0;
    for (size_t t = 1; t < e.size(); ++t) {
        const double d = e[t] - e[t - 1];
        sum += d * d;
    }
    return Finite(sum / sse.AsNumber());
}

// One measure of the pair, null when the pair cannot be measured.
template <class F>
Value Measure(const TVariable& y, const TVariable& fitted, F measure) {
    const auto e = Residuals(y, fitted);
    return e ? measure(*e) : kNull;
}

}  // namespace

Value TFitMeasureCalc::CalcR2(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return R2(y, e); });
}

Value TFitMeasureCalc::CalcME(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return ME(e); });
}

Value TFitMeasureCalc::CalcMSE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return MSE(e); });
}

Value TFitMeasureCalc::CalcRMSE(const TVariable& y, const TVariable& fitted) {
    return RMSE(CalcMSE(y, fitted));
}

Value TFitMeasureCalc::CalcMAE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return MAE(e); });
}

Value TFitMeasureCalc::CalcMPE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return MPE(y, e); });
}

Value TFitMeasureCalc::CalcMAPE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return MAPE(y, e); });
}

Value TFitMeasureCalc::CalcSSE(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return SSE(e); });
}

Value TFitMeasureCalc::CalcTheilU(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [&](const auto& e) { return TheilU(y, fitted, e); });
}

Value TFitMeasureCalc::CalcDurbinWatson(const TVariable& y, const TVariable& fitted) {
    return Measure(y, fitted, [](const auto& e) { return DurbinWatson(SSE(e), e); });
}

TFitMeasures TFitMeasureCalc::CalcFitMeasures(const TVariable& y, const TVariable& fitted) {
    TFitMeasures m;
    const auto e = Residuals(y, fitted);
    if (!e) return m;
    m.R2 = R2(y, *e);
    m.TheilU = TheilU(y, fitted, *e);
    m.SSE = SSE(*e);
    m.ME = ME(*e);
    m.MSE = MSE(*e);
    m.RMSE = RMSE(m.MSE);
    m.MAE = MAE(*e);
    m.MPE = MPE(y, *e);
    m.MAPE = MAPE(y, *e);
    m.DurbinWatson = DurbinWatson(m.SSE, *e);
    return m;
}

}  // namespace qv
