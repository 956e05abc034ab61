/*
 * Measures how well a fitted serie follows its observed serie. Calculate pairs the two value
 * lists, stores residuals with a null wherever either value is missing, and derives error means,
 * R², Theil's coefficient, information criteria, Durbin-Watson and the Ljung-Box test from them.
 * CalculateFrom runs the same measures on a trailing window and pads the residuals back to full
 * length. CalcParamCount supplies the parameter count used by the criteria, and MakeResidualChild
 * turns the stored residuals into a chart once a calculation has succeeded.
 */
#include "series/model.h"

#include <cmath>

#include "series/data_serie.h"
#include "series/time_serie.h"
#include "stat/ljung_box.h"

namespace qv {

// Null when no count is known for the kind; for Ets and Arima, an EstimatedParameterCount of 0
// also counts as unknown.
Value TModel::CalcParamCount() const {
    if (!Fitted) return kNull;
    switch (Fitted->Kind) {
        case SerieKind::ExponentialRegression:
        case SerieKind::PowerRegression:
            return 2.0;
        case SerieKind::Gompertz:
        case SerieKind::Logistic:
        case SerieKind::ModifiedExponentialRegression:
            return 3.0;
        case SerieKind::PolynomialRegression:
            return Fitted->Regression ? Value(double(Fitted->Regression->Coefficients().Count()))
                                      : kNull;
        case SerieKind::Ar:
            return double(ArCoefficients.Count());
        case SerieKind::Ma:
            return double(MaCoefficients.Count());
        case SerieKind::Arma:
            return double(ArCoefficients.Count() + MaCoefficients.Count());
        case SerieKind::Ets:
        case SerieKind::Arima:
            return EstimatedParameterCount > 0 ? Value(double(EstimatedParameterCount)) : kNull;
        default:
            return kNull;
    }
}

// The present residuals in order with the nulls dropped; this is the list given to the Ljung-Box
// test.
std::vector<double> TModel::PresentResiduals() const {
    std::vector<double> out;
    for (int i = 0; i < Residuals.Count(); ++i)
        if (Residuals.IsNumberAt(i)) out.push_back(Residuals.GetNumber(i));
    return out;
}

int TModel::LaggedCoefficientCount() const {
    // A list of c coefficients counts c − 1: 3 AR and 2 MA coefficients give 2 + 1 = 3, and an
    // empty or one-item list counts 0.
    const auto lagged = [](const TVariable& c) { return c.Count() > 1 ? c.Count() - 1 : 0; };
    return lagged(ArCoefficients) + lagged(MaCoefficients);
}

int TModel::LjungBoxLagCount() const {
    return LjungBoxLags(PairCount, SeasonPeriod);
}

namespace {

// A criterion that is not a finite number could not be computed.
Value Finite(double x) {
    return std::isfinite(x) ? Value(x) : kNull;
}

}  // namespace

// Calculated stays false on every early return (a missing serie, no values, or lengths that
// differ), so MakeResidualChild then gives no chart.
void TModel::Calculate(TDataSerie* observed, TDataSerie* fitted) {
    Calculated = false;
    FitStart = 0;
    Observed = observed;
    Fitted = fitted;
    if (!observed || !fitted) return;
    const TVariable& y = observed->Values;
    const TVariable& f = fitted->Values;
    const int n = y.Count();
    if (n == 0 || n != f.Count()) return;

    // Residuals with a null read as 0; stored run by run, a null where either value is.
    const std::span<const double> yv = y.Numbers();
    const std::span<const double> fv = f.Numbers();
    std::vector<double> ev(size_t(n), 0.0);
    Residuals.Clear();
    Residuals.Reserve(n);
    PairCount = 0;
    // Each unbroken run of pairs is added in one call, then one null for the break, and i skips
    // that position. For example, with y missing at index 2 of 4, indices 0–1 are added, then a
    // null, then index 3; Residuals keeps length n and ev stays 0 at gaps.
    for (int i = 0; i < n;) {
        int end = i;
        while (end < n && y.IsNumberAt(end) && f.IsNumberAt(end)) {
            ev[size_t(end)] = yv[size_t(end)] - fv[size_t(end)];
            ++end;
        }
        Residuals.AddNumbers(ev.data() + i, end - i);
        PairCount += end - i;
        if (end < n) Residuals.Add(kNull);
        i = end + 1;
    }
    ParamCount = CalcParamCount();

    // Reset so that a measure which can't be computed this time shows null rather than an earlier
    // value.
    SSE = ME = MSE = RMSE = MAE = MPE = MAPE = SEE = R2 = Theil = AIC = AICc = BIC = DurbinWatson =
        kNull;
    const double P = PairCount;
    const double N = n;
    double sumE = 0, sumE2 = 0, sumAbsE = 0, sumPercent = 0, sumAbsPercent = 0;
    int nonZeroObserved = 0;
    // Gaps add nothing to the error sums since ev is 0 there, but any nonzero observed value
    // counts toward the MPE and MAPE divisor, even where the fit is missing.
    for (int i = 0; i < n; ++i) {
        const double e = ev[size_t(i)];
        sumE += e;
        sumE2 += e * e;
        sumAbsE += std::fabs(e);
        const double yi = y.IsNumberAt(i) ? yv[size_t(i)] : 0.0;
        if (yi != 0) {
            ++nonZeroObserved;
            if (e != 0) sumPercent += e / yi;
            sumAbsPercent += std::fabs(e / yi);
        }
    }
    // Means divide by the pair count P, not by n.
    if (PairCount > 0) {
        SSE = Finite(sumE2);
        ME = Finite(sumE / P);
        MSE = Finite(sumE2 / P);
        if (!MSE.IsNull()) RMSE = Finite(std::sqrt(MSE.AsNumber()));
        MAE = Finite(sumAbsE / P);
        if (nonZeroObserved > 0) {
            MPE = Finite(sumPercent / nonZeroObserved);
            MAPE = Finite(sumAbsPercent / nonZeroObserved);
        }
    }
    // Only for a straight-line fit: sqrt(SSE / (P − 2)), e.g. SSE 18 over 11 pairs gives sqrt(2) ≈
    // 1.414; it stays null when SSE is 0 or there are fewer than 3 pairs.
    if (fitted->Kind == SerieKind::PolynomialRegression && fitted->Degree == 1) {
        const double sse = SSE.IsNull() ? 0.0 : SSE.AsNumber();
        if (sse != 0 && P - 2 > 0) SEE = Finite(std::sqrt(sse / (P - 2)));
    }
    // Only paired points enter, measured against the mean of all present observed values; a result
    // outside [0, 1], or NaN, is reported as 0.
    if (PairCount > 0) {
        const double mean = y.GetMean();
        double sst = 0, s = 0;
        for (int i = 0; i < n; ++i) {
            if (!Residuals.IsNumberAt(i) || !y.IsNumberAt(i)) continue;
            const double d = yv[size_t(i)] - mean;
            sst += d * d;
            s += ev[size_t(i)] * ev[size_t(i)];
        }
        double r2 = sst != 0 ? 1 - s / sst : 0.0;
        if (!(r2 >= 0 && r2 <= 1)) r2 = 0;
        R2 = r2;
    }
    const int presentObserved = y.GetNotNullCount();
    // The root mean squared error over the sum of the root mean squares of the observed and fitted
    // values, both taken over the count of present observed values.
    if (PairCount > 0 && !SSE.IsNull() && presentObserved > 0) {
        const double d = std::sqrt(y.GetSumOfSquares() / presentObserved) +
                         std::sqrt(f.GetSumOfSquares() / presentObserved);
        if (d != 0) Theil = Finite(std::sqrt(SSE.AsNumber() / P) / d);
    }
    // Needs a nonzero parameter count and a positive SSE, so the log stays finite; N counts every
    // position, gaps included. For example, n = 20, k = 2 and SSE = 40 give AIC ≈ 13.86 + 4 =
    // 17.86, AICc ≈ 18.57 and BIC ≈ 19.85.
    const bool haveK = ParamCount.IsNumber() && ParamCount.AsNumber() != 0;
    if (haveK && !SSE.IsNull() && SSE.AsNumber() > 0) {
        const double k = ParamCount.AsNumber();
        const double logLikelihood = N * std::log(SSE.AsNumber() / N);
        AIC = Finite(logLikelihood + 2 * k);
        const double d = N - k - 1;
        if (!AIC.IsNull() && d != 0) AICc = Finite(AIC.AsNumber() + 2 * k * (k + 1) / d);
        if (PairCount > 0) BIC = Finite(logLikelihood + k * std::log(N));
    }
    // Successive differences run over all n positions, so a gap enters as a residual of 0.
    if (PairCount > 0 && !SSE.IsNull() && SSE.AsNumber() != 0) {
        double sum = 0;
        for (int i = 1; i < n; ++i) {
            const double d = ev[size_t(i)] - ev[size_t(i - 1)];
            sum += d * d;
        }
        DurbinWatson = Finite(sum / SSE.AsNumber());
    }
    LjungBoxQ = LjungBoxDf = LjungBoxP = kNull;
    // The models of a refit are read for their forecasts alone.
    const bool tested = !Owner || !Owner->InModelsOnlyRoot();
    if (const auto lb =
            tested ? LjungBox(PresentResiduals(), LjungBoxLagCount(), LaggedCoefficientCount())
                   : std::nullopt) {
        LjungBoxQ = Finite(lb->Q);
        LjungBoxDf = double(lb->DegreesOfFreedom);
        LjungBoxP = Finite(lb->PValue);
    }
    Calculated = true;
}

// With first ≤ 0 this is just Calculate; with first ≥ n or lengths that differ it returns with
// Calculated false. For example, n = 100 and first = 40 give 40 nulls followed by the 60 window
// residuals.
void TModel::CalculateFrom(TDataSerie* observed, TDataSerie* fitted, int first) {
    if (first <= 0 || !observed || !fitted) return Calculate(observed, fitted);
    Calculated = false;
    const int n = observed->Values.Count();
    if (first >= n || n != fitted->Values.Count()) return;
    // The criteria of the window alone, then the residuals placed at their positions.
    TDataSerie windowObserved(nullptr), windowFitted(nullptr);
    // Copied because the parameter count and the straight-line SEE branch read the fitted serie's
    // kind and degree.
    windowFitted.Kind = fitted->Kind;
    windowFitted.Degree = fitted->Degree;
    windowObserved.Values = observed->Values.Window(first, n - first);
    windowFitted.Values = fitted->Values.Window(first, n - first);
    Calculate(&windowObserved, &windowFitted);
    Observed = observed;
    Fitted = fitted;
    TVariable residuals;
    residuals.Reserve(n);
    for (int i = 0; i < first; ++i) residuals.Add(kNull);
    for (int i = 0; i < Residuals.Count(); ++i) residuals.Add(Residuals.GetValue(i));
    Residuals = std::move(residuals);
    FitStart = first;
}

std::optional<TModel::TResidualChart> TModel::MakeResidualChild(const TTimeSerie& timeSerie,
                                                                TTimeSerie& root) const {
    // A chart is made only when the residuals line up one for one with the serie's X values; it
    // shares their X values, labels and weights, and adds a zero line.
    if (!Calculated || Residuals.Count() != timeSerie.XValues->Count()) return std::nullopt;
    TTimeSerie& child = root.AddChild();
    child.XValues.ShareFrom(timeSerie.XValues);
    child.XLabels.ShareFrom(timeSerie.XLabels);
    child.Weights.ShareFrom(timeSerie.Weights);
    TDataSerie& serie = child.DataSeries.Add();
    serie.Kind = SerieKind::Residuals;
    serie.Values = Residuals;
    root.AddConstantLine(child, 0.0);
    child.EndAction();
    return TResidualChart{&child, &serie};
}

}  // namespace qv
