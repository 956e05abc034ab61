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
    for (int i = 0; i < y.Count(); ++i)
        e[static_cast<size_t>(i)] = y.GetValueOrZero(i) - fitted.GetValueOrZero(i);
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

// Σ of term(e_i / y_i) over the y_i ≠ 0, divided by their number; 0 when there are none.
template <class F>
Value MeanPercent(const TVariable& y, const TVariable& fitted, F term) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    double sum = 0;
    int m = 0;
    for (int i = 0; i < y.Count(); ++i) {
        const double yi = y.GetValueOrZero(i);
        if (yi == 0) continue;
        sum += term((*e)[static_cast<size_t>(i)] / yi);
        ++m;
    }
    return m == 0 ? Value(0.0) : Finite(sum / m);
}

}  // namespace

Value TFitMeasureCalc::CalcR2(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    const double mean = y.GetMean();
    double sst = 0;
    for (int i = 0; i < y.Count(); ++i) {
        const double d = y.GetValueOrZero(i) - mean;
        sst += d * d;
    }
    const double sse = SumOfSquares(*e);
    if (!std::isfinite(sst) || !std::isfinite(sse)) return kNull;
    if (sst == 0) return 0.0;
    const double r2 = 1 - sse / sst;
    return r2 < 0 || r2 > 1 ? 0.0 : r2;
}

Value TFitMeasureCalc::CalcME(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    double sum = 0;
    for (double v : *e) sum += v;
    return Finite(sum / static_cast<double>(e->size()));
}

Value TFitMeasureCalc::CalcMSE(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    return Finite(SumOfSquares(*e) / static_cast<double>(e->size()));
}

Value TFitMeasureCalc::CalcRMSE(const TVariable& y, const TVariable& fitted) {
    const Value mse = CalcMSE(y, fitted);
    return mse.IsNull() ? kNull : Value(std::sqrt(mse.AsNumber()));
}

Value TFitMeasureCalc::CalcMAE(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    double sum = 0;
    for (double v : *e) sum += std::fabs(v);
    return Finite(sum / static_cast<double>(e->size()));
}

Value TFitMeasureCalc::CalcMPE(const TVariable& y, const TVariable& fitted) {
    return MeanPercent(y, fitted, [](double q) { return q; });
}

Value TFitMeasureCalc::CalcMAPE(const TVariable& y, const TVariable& fitted) {
    return MeanPercent(y, fitted, [](double q) { return std::fabs(q); });
}

Value TFitMeasureCalc::CalcSSE(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    return Finite(SumOfSquares(*e));
}

Value TFitMeasureCalc::CalcTheilU(const TVariable& y, const TVariable& fitted) {
    const auto e = Residuals(y, fitted);
    if (!e) return kNull;
    const double n = static_cast<double>(e->size());
    const double denominator =
        std::sqrt(y.GetSumOfSquares() / n) + std::sqrt(fitted.GetSumOfSquares() / n);
    if (!std::isfinite(denominator) || denominator == 0) return kNull;
    return Finite(std::sqrt(SumOfSquares(*e) / n) / denominator);
}

Value TFitMeasureCalc::CalcDurbinWatson(const TVariable& y, const TVariable& fitted) {
    const Value sse = CalcSSE(y, fitted);
    if (sse.IsNull() || sse.AsNumber() == 0) return kNull;
    const auto e = Residuals(y, fitted);
    double sum = 0;
    for (size_t t = 1; t < e->size(); ++t) {
        const double d = (*e)[t] - (*e)[t - 1];
        sum += d * d;
    }
    return Finite(sum / sse.AsNumber());
}

}  // namespace qv
