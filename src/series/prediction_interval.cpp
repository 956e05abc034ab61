/*
 * Computes lower and upper prediction limits for the points of a chart's forecast. Each public
 * entry point clears the old limits, counts the forecast rows after the anchor, and asks a spread
 * builder for one standard error per step. SetLimits then turns those errors into bounds using the
 * normal quantile of the coverage level. Regression and Box-Jenkins spreads come from a
 * TModelSpreadInputs gathered beforehand by ModelSpreadInputs, while smoothing spreads come from
 * the model's one-step errors. Polynomial spreads also widen with the leverage that
 * TPolynomialLeverage takes from a QR factorisation of the fitted X values.
 */
#include "series/prediction_interval.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "series/box_jenkins.h"
#include "series/model.h"
#include "series/one_step_errors.h"
#include "series/time_serie.h"
#include "stat/plain_numbers.h"
#include "stat/probability.h"

namespace qv {

// The upper triangle of the QR factorisation of the centred and scaled
// polynomial basis at the fitted X values; leverage of a new x from it.
class TPolynomialLeverage {
  public:
    // Only X values paired with a numeric Y enter the basis. With no more such points than the
    // degree, the object stays invalid with an empty fR, so At must not be called.
    TPolynomialLeverage(const TVariable& x, const TVariable& y, int degree) : fColumns(degree + 1) {
        std::vector<double> xs;
        for (int i = 0; i < x.Count() && i < y.Count(); ++i)
            if (x.IsNumberAt(i) && y.IsNumberAt(i)) xs.push_back(x.GetNumber(i));
        const int n = static_cast<int>(xs.size());
        if (n <= degree) return;
        double lo = xs[0], hi = xs[0], sum = 0;
        for (double v : xs) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            sum += v;
        }
        fCenter = sum / n;
        // Centring and halving the range map X onto [−1, 1], which keeps the powers of u small;
        // e.g. X = 1…5 gives centre 3 and scale 2. If every X is equal, the scale is 1.
        fScale = hi > lo ? (hi - lo) / 2 : 1;
        // Column c holds u^c for every point and starts at index c·n.
        std::vector<double> a(static_cast<size_t>(n * fColumns));  // column-major
        for (int i = 0; i < n; ++i) {
            const double u = (xs[size_t(i)] - fCenter) / fScale;
            double p = 1;
            for (int c = 0; c < fColumns; ++c, p *= u) a[size_t(c * n + i)] = p;
        }
        fR.assign(size_t(fColumns * fColumns), 0.0);
        fValid = Factorise(a, n);
    }

    bool Valid() const { return fValid; }

    // x₀ᵀ(XᵀX)⁻¹x₀ = |R⁻ᵀx₀|²; `z` is room for the solution, reused from call to call.
    double At(double x, std::vector<double>& z) const {
        // R is upper triangular, so Rᵀz = x₀ is solved by forward substitution, each z_c using the
        // already solved z_0 … z_(c−1). The squared length of z is the leverage h. The new x is
        // centred and scaled like the fitted points.
        z.resize(static_cast<size_t>(fColumns));
        const double u = (x - fCenter) / fScale;
        double p = 1, h = 0;
        for (int c = 0; c < fColumns; ++c, p *= u) {
            double s = p;
            for (int k = 0; k < c; ++k) s -= R(k, c) * z[size_t(k)];
            z[size_t(c)] = s / R(c, c);
            h += z[size_t(c)] * z[size_t(c)];
        }
        return h;
    }

  private:
    double& R(int row, int col) { return fR[size_t(row * fColumns + col)]; }
    double R(int row, int col) const { return fR[size_t(row * fColumns + col)]; }

    // Householder reflections column by column; false when a column is dependent.
    bool Factorise(std::vector<double>& a, int n) {
        for (int c = 0; c < fColumns; ++c) {
            double* v = &a[size_t(c * n)];
            double norm = 0;
            for (int i = c; i < n; ++i) norm += v[i] * v[i];
            norm = std::sqrt(norm);
            if (!(norm > 0)) return false;
            // Alpha takes the sign opposite to v[c], so v[c] − alpha adds magnitudes instead of
            // cancelling.
            const double alpha = v[c] > 0 ? -norm : norm;
            v[c] -= alpha;
            double vv = 0;
            for (int i = c; i < n; ++i) vv += v[i] * v[i];
            // Each later column is reflected by I − 2vvᵀ/vᵀv, and its entry in row c becomes R(c,
            // k).
            for (int k = c + 1; k < fColumns; ++k) {
                double* w = &a[size_t(k * n)];
                double dot = 0;
                for (int i = c; i < n; ++i) dot += v[i] * w[i];
                const double f = 2 * dot / vv;
                for (int i = c; i < n; ++i) w[i] -= f * v[i];
                R(c, k) = w[c];
            }
            R(c, c) = alpha;
            // A diagonal near zero relative to √n marks a column almost dependent on the earlier
            // ones, e.g. degree 2 with only two distinct X values. The leverage is then invalid.
            if (std::fabs(alpha) < 1e-13 * std::sqrt(static_cast<double>(n))) return false;
        }
        return true;
    }

    int fColumns;
    double fCenter = 0, fScale = 1;
    std::vector<double> fR;
    bool fValid = false;
};

namespace {

// The spread of each forecast step: se_j for j = 1 … count, and whether the
// bound is that share of the forecast (relative) or an absolute distance.
struct TStepSpread {
    std::vector<double> se;
    bool relative = false;
};

// σ² = SSE / (pairs − parameters), or over the pairs when they are too few.
std::optional<double> ModelSigma(const TModel& m) {
    if (!m.Calculated || !m.SSE.IsNumber()) return std::nullopt;
    const int k = m.ParamCount.IsNumber() ? static_cast<int>(m.ParamCount.AsNumber()) : 0;
    // E.g. 10 pairs, 3 parameters and SSE 14 give dof 7 and σ = √2. With 3 pairs and 3 parameters,
    // dof falls back to 3.
    const int dof = m.PairCount - k > 0 ? m.PairCount - k : m.PairCount;
    if (dof <= 0) return std::nullopt;
    const double s = std::sqrt(m.SSE.AsNumber() / dof);
    // A zero, infinite or NaN spread yields no σ, so the chart gets no limits.
    return std::isfinite(s) && s > 0 ? std::optional<double>(s) : std::nullopt;
}

// √(Σ_{i<h} ψ_i²) · σ for h = 1 … count, ψ_0 = 1.
std::vector<double> CumulativeSpread(double sigma, int count, const auto& psi) {
    std::vector<double> se;
    se.reserve(size_t(std::max(count, 0)));
    double sum = 0;
    for (int h = 1; h <= count; ++h) {
        // Step h sums the squares of ψ_0 … ψ_(h−1). E.g. simple smoothing with α = 0.5 and σ = 2
        // gives 2, 2·√1.25 ≈ 2.24 and 2·√1.5 ≈ 2.45.
        const double w = h == 1 ? 1.0 : psi(h - 1);
        sum += w * w;
        se.push_back(sigma * std::sqrt(sum));
    }
    return se;
}

std::optional<TStepSpread> RegressionSpread(const TModelSpreadInputs& in, const TVariable& x,
                                            int count) {
    TStepSpread spread;
    if (in.Kind == TModelSpreadInputs::TKind::Constant) {
        // Non-polynomial trends get the same spread σ at every step.
        spread.se.assign(size_t(count), in.Sigma);
        return spread;
    }
    const TPolynomialLeverage& leverage = *in.Leverage;
    if (!leverage.Valid()) return std::nullopt;
    // Index j of x is forecast point j + 1. x must hold a number for every step, otherwise no
    // limits are set at all.
    if (x.Count() < count) return std::nullopt;
    std::vector<double> z;
    spread.se.reserve(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        if (!x.IsNumberAt(j)) return std::nullopt;
        spread.se.push_back(in.Sigma * std::sqrt(1 + leverage.At(x.GetNumber(j), z)));
    }
    return spread;
}

// AR, MA and ARMA by their ψ-weights: ψ_j = θ_j + Σ_i φ_i ψ_(j−i), ψ_0 = 1,
// with θ the moving-average and φ the autoregressive coefficients (index 0
// of each list is the constant).
TStepSpread BoxJenkinsSpread(const TModelSpreadInputs& in, int count) {
    const int p = std::max(0, in.Ar.Count() - 1), q = std::max(0, in.Ma.Count() - 1);
    const std::vector<double> phi = NumbersOrZero(in.Ar), theta = NumbersOrZero(in.Ma);
    // psi[0] needs count ≥ 1, which LimitedSteps ensures. E.g. AR(1) with φ_1 = 0.5 gives ψ = 1,
    // 0.5, 0.25, and with σ = 1 the errors are 1, √1.25 and √1.3125.
    std::vector<double> psi(size_t(count), 0.0);
    psi[0] = 1;
    for (int j = 1; j < count; ++j) {
        // θ_j exists only up to the MA order q; the φ terms use ψ values already computed.
        double w = j <= q ? theta[size_t(j)] : 0.0;
        for (int i = 1; i <= p && i <= j; ++i) w += phi[size_t(i)] * psi[size_t(j - i)];
        psi[size_t(j)] = w;
    }
    return {CumulativeSpread(in.Sigma, count, [&](int i) { return psi[size_t(i)]; }), false};
}

std::optional<TStepSpread> ModelSpread(const TModelSpreadInputs& in, const TVariable& x,
                                       int count) {
    switch (in.Kind) {
        case TModelSpreadInputs::TKind::Constant:
        case TModelSpreadInputs::TKind::Polynomial:
            return RegressionSpread(in, x, count);
        case TModelSpreadInputs::TKind::BoxJenkins:
            return BoxJenkinsSpread(in, count);
        // TKind::None, a model without residual variance, gives no spread.
        default:
            return std::nullopt;
    }
}

// From the one-step errors kept at the fit, else from those against `original`.
std::optional<TStepSpread> SmoothingSpread(const TVariable* original, const TDataSerie& model,
                                           int count) {
    const bool relative = model.Kind == SerieKind::HoltWinters;
    // If OneStepSquares exists it is used even when original is given.
    if (!model.OneStepSquares && !original) return std::nullopt;
    const TOneStepSquares squares = model.OneStepSquares
                                        ? model.OneStepSquares->Of(relative)
                                        : OneStepSquaredErrors(model, *original, relative);
    const double sse = squares.sse;
    const int m = squares.count;
    const int k = SmoothingParamCount(model);
    // Same fallback as ModelSigma: too few errors for the parameters divide by the error count
    // itself.
    const int dof = m - k > 0 ? m - k : m;
    if (dof <= 0 || !(sse > 0)) return std::nullopt;
    const double sigma = std::sqrt(sse / dof);
    const double a = model.Alpha, b = model.Beta, g = model.Gamma;
    const int s = model.SeasonalFactors.Count();
    const auto psi = [&](int i) -> double {
        switch (model.Kind) {
            case SerieKind::DoubleExpSmoothing:
                return (1 - a * a) + i * (1 - a) * (1 - a);
            case SerieKind::Holt:
                return a + i * a * b;
            case SerieKind::HoltWinters:
                // The seasonal term g(1 − a) is added only at lags that are whole seasons, e.g. i
                // = 4 and 8 with four factors.
                return a + i * a * b + (s > 0 && i % s == 0 ? g * (1 - a) : 0.0);
            default:
                // Simple and Brown's smoothing, like any other kind, use the constant weight α.
                return a;
        }
    };
    return TStepSpread{CumulativeSpread(sigma, count, psi), relative};
}

void ClearLimits(TDataSerie& forecast) {
    forecast.Lower.Clear();
    forecast.Upper.Clear();
    // Level 0 marks a forecast without limits.
    forecast.IntervalLevel = 0;
}

// The points after the anchor of a forecast, or 0 for a forecast that gets no limits.
int LimitedSteps(const TDataSerie& forecast, double level) {
    const int count = forecast.Values.Count() - 1;
    // A forecast holding only its anchor, or a level outside the open interval (0, 1), gets no
    // limits.
    return count >= 1 && level > 0 && level < 1 ? count : 0;
}

// y ∓ z·se_j at every point after the anchor (a share of |y| when relative);
// both limits start at the anchor.
void SetLimits(TDataSerie& forecast, const std::optional<TStepSpread>& spread, double level) {
    const TVariable& values = forecast.Values;
    const int count = values.Count() - 1;
    // A spread whose step count differs from the forecast's leaves the cleared limits in place.
    if (!spread || static_cast<int>(spread->se.size()) != count) return;
    // For two-sided coverage, level 0.95 takes the 0.975 quantile, about 1.96.
    const double z = NormalQuantile(0.5 + level / 2);
    // The points after the anchor are all numbers.
    std::vector<double> lower(static_cast<size_t>(count) + 1), upper(lower.size());
    const std::span<const double> numbers = values.Numbers();
    for (int j = 1; j <= count; ++j) {
        const double y = numbers[size_t(j)];
        const double se = spread->se[size_t(j - 1)];
        // Relative example: y = 100, se = 0.1 and z = 1.96 give half 19.6, so the bounds are 80.4
        // and 119.6.
        const double half = z * (spread->relative ? se * std::fabs(y) : se);
        lower[size_t(j)] = y - half;
        upper[size_t(j)] = y + half;
    }
    // A numeric anchor starts both limits at its value. Otherwise the anchor's own value is copied
    // as the first row, before the numeric bounds.
    if (values.IsNumberAt(0)) {
        lower[0] = upper[0] = numbers[0];
        forecast.Lower = TVariable::OfNumbers(std::move(lower));
        forecast.Upper = TVariable::OfNumbers(std::move(upper));
    } else {
        forecast.Lower.Add(values.GetValue(0));
        forecast.Upper.Add(values.GetValue(0));
        forecast.Lower.AddNumbers(lower.data() + 1, count);
        forecast.Upper.AddNumbers(upper.data() + 1, count);
    }
    forecast.IntervalLevel = level;
}

}  // namespace

TModelSpreadInputs ModelSpreadInputs(const TTimeSerie& root, const TTimeSerie& chart,
                                     const TDataSerie& model) {
    using TKind = TModelSpreadInputs::TKind;
    TModelSpreadInputs in;
    // Without a chart model or a usable σ, Kind stays None and AddModelInterval sets no limits.
    const auto sigma = chart.Model ? ModelSigma(*chart.Model) : std::nullopt;
    if (!sigma) return in;
    in.Sigma = *sigma;
    if (model.HasRegression()) {
        in.Kind = TKind::Constant;
        // Other regression kinds keep the Constant spread. Only polynomials need the leverage,
        // built from the root's X values, its original values and the fit's degree.
        if (model.Kind != SerieKind::PolynomialRegression) return in;
        in.Kind = TKind::Polynomial;
        in.Leverage = std::make_shared<const TPolynomialLeverage>(
            *root.XValues, root.OriginalSerie()->Values, model.Regression->Degree());
        return in;
    }
    in.Ar = chart.Model->ArCoefficients;
    in.Ma = chart.Model->MaCoefficients;
    // Box-Jenkins needs a constant plus at least one coefficient in either list. Otherwise Kind
    // stays None even though Sigma is set.
    if (in.Ar.Count() >= 2 || in.Ma.Count() >= 2) in.Kind = TKind::BoxJenkins;
    return in;
}

void AddModelInterval(const TModelSpreadInputs& inputs, const TVariable& x, TDataSerie& forecast,
                      double level) {
    // Clearing first means a forecast that gets no spread ends with empty limits and level 0, not
    // limits left from an earlier call.
    ClearLimits(forecast);
    const int count = LimitedSteps(forecast, level);
    if (count > 0) SetLimits(forecast, ModelSpread(inputs, x, count), level);
}

void AddSmoothingInterval(const TDataSerie& model, TDataSerie& forecast, double level,
                          const TVariable* original) {
    ClearLimits(forecast);
    const int count = LimitedSteps(forecast, level);
    // Because of the clearing above, a model without stored errors and without original ends with
    // no limits.
    if (count > 0) SetLimits(forecast, SmoothingSpread(original, model, count), level);
}

}  // namespace qv
