#include "stat/arima_model.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "stat/polynomial_roots.h"

namespace qv {
namespace {

constexpr double kDiffuseVariance = 1e6;
constexpr double kDiffuseGain = 1e4;
constexpr int kMaxDoublings = 64;
constexpr double kSteadyChange = 1e-15;

using Matrix = std::vector<double>;  // square, row-major

size_t At(int n, int r, int c) {
    return static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c);
}

Matrix Multiply(const Matrix& a, const Matrix& b, int n) {
    Matrix p(a.size(), 0.0);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < n; ++k) {
            const double v = a[At(n, r, k)];
            if (v == 0) continue;
            for (int c = 0; c < n; ++c) p[At(n, r, c)] += v * b[At(n, k, c)];
        }
    return p;
}

Matrix Transpose(const Matrix& a, int n) {
    Matrix t(a.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) t[At(n, c, r)] = a[At(n, r, c)];
    return t;
}

// Σ_k T^k V T'^k by repeated doubling: X ← X + A X A', A ← A².
Matrix StationaryCovariance(const std::vector<double>& phi, const std::vector<double>& rVec,
                            int r) {
    Matrix a(static_cast<size_t>(r * r), 0.0), x(static_cast<size_t>(r * r), 0.0);
    for (int i = 0; i < r; ++i) {
        if (i < static_cast<int>(phi.size())) a[At(r, i, 0)] = phi[static_cast<size_t>(i)];
        if (i + 1 < r) a[At(r, i, i + 1)] = 1;
        for (int j = 0; j < r; ++j)
            x[At(r, i, j)] = rVec[static_cast<size_t>(i)] * rVec[static_cast<size_t>(j)];
    }
    for (int it = 0; it < kMaxDoublings; ++it) {
        const Matrix add = Multiply(Multiply(a, x, r), Transpose(a, r), r);
        double largestAdd = 0, largest = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] += add[i];
            largestAdd = std::max(largestAdd, std::fabs(add[i]));
            largest = std::max(largest, std::fabs(x[i]));
        }
        if (largestAdd <= 1e-17 * largest) break;
        a = Multiply(a, a, r);
    }
    return x;
}

// Rows of T·M for the state transition (row-wise operations, M square).
Matrix TransitionTimes(const TArimaState& s, const Matrix& m) {
    const int n = s.Dimension();
    const int p = static_cast<int>(s.Phi.size());
    const int d = static_cast<int>(s.Delta.size());
    Matrix out(m.size(), 0.0);
    for (int c = 0; c < n; ++c) {
        const double first = m[At(n, 0, c)];
        for (int i = 0; i < s.R; ++i) {
            double v = i + 1 < s.R ? m[At(n, i + 1, c)] : 0.0;
            if (i < p) v += s.Phi[static_cast<size_t>(i)] * first;
            out[At(n, i, c)] = v;
        }
        if (d > 0) {
            double v = first;
            for (int j = 0; j < d; ++j) v += s.Delta[static_cast<size_t>(j)] * m[At(n, s.R + j, c)];
            out[At(n, s.R, c)] = v;
            for (int j = 1; j < d; ++j) out[At(n, s.R + j, c)] = m[At(n, s.R + j - 1, c)];
        }
    }
    return out;
}

// T·a for the state mean.
std::vector<double> StepMean(const TArimaState& s, const std::vector<double>& a) {
    const int p = static_cast<int>(s.Phi.size());
    const int d = static_cast<int>(s.Delta.size());
    std::vector<double> out(a.size(), 0.0);
    for (int i = 0; i < s.R; ++i) {
        double v = i + 1 < s.R ? a[static_cast<size_t>(i + 1)] : 0.0;
        if (i < p) v += s.Phi[static_cast<size_t>(i)] * a[0];
        out[static_cast<size_t>(i)] = v;
    }
    if (d > 0) {
        double v = a[0];
        for (int j = 0; j < d; ++j)
            v += s.Delta[static_cast<size_t>(j)] * a[static_cast<size_t>(s.R + j)];
        out[static_cast<size_t>(s.R)] = v;
        for (int j = 1; j < d; ++j)
            out[static_cast<size_t>(s.R + j)] = a[static_cast<size_t>(s.R + j - 1)];
    }
    return out;
}

// T P T' + R R'.
Matrix Predict(const TArimaState& s, const Matrix& p) {
    const int n = s.Dimension();
    Matrix next = TransitionTimes(s, Transpose(TransitionTimes(s, p), n));
    std::vector<double> rVec(static_cast<size_t>(n), 0.0);
    rVec[0] = 1;
    for (size_t j = 0; j < s.Theta.size() && static_cast<int>(j) + 1 < s.R; ++j)
        rVec[j + 1] = s.Theta[j];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            next[At(n, i, j)] += rVec[static_cast<size_t>(i)] * rVec[static_cast<size_t>(j)];
    return next;
}

// Z·x with Z = (1, 0 … 0, δ₁ … δ_d).
double Observe(const TArimaState& s, const std::vector<double>& x) {
    double v = x[0];
    for (size_t j = 0; j < s.Delta.size(); ++j) v += s.Delta[j] * x[static_cast<size_t>(s.R) + j];
    return v;
}

std::vector<double> PolynomialProduct(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> p(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) p[i + j] += a[i] * b[j];
    return p;
}

}  // namespace

std::string ArimaName(const TArimaOrder& o) {
    std::string name = "ARIMA(" + std::to_string(o.p) + "," + std::to_string(o.d) + "," +
                       std::to_string(o.q) + ")";
    if (o.P + o.D + o.Q > 0)
        name += "(" + std::to_string(o.P) + "," + std::to_string(o.D) + "," + std::to_string(o.Q) +
                ")[" + std::to_string(o.Period) + "]";
    return name;
}

TArmaPolynomials ExpandArma(const TArimaOrder& o, const std::vector<double>& c) {
    const size_t s = static_cast<size_t>(o.Period);
    const auto coef = [&](int index) { return c[static_cast<size_t>(index)]; };
    TArmaPolynomials e;
    e.Phi.assign(static_cast<size_t>(o.p) + s * static_cast<size_t>(o.P), 0.0);
    e.Theta.assign(static_cast<size_t>(o.q) + s * static_cast<size_t>(o.Q), 0.0);
    for (int i = 0; i < o.p; ++i) e.Phi[static_cast<size_t>(i)] = coef(i);
    for (int i = 0; i < o.q; ++i) e.Theta[static_cast<size_t>(i)] = coef(o.p + i);
    for (int j = 0; j < o.P; ++j) {
        const double sar = coef(o.p + o.q + j);
        const size_t lag = (static_cast<size_t>(j) + 1) * s;
        e.Phi[lag - 1] += sar;
        for (int i = 0; i < o.p; ++i) e.Phi[lag + static_cast<size_t>(i)] -= coef(i) * sar;
    }
    for (int j = 0; j < o.Q; ++j) {
        const double sma = coef(o.p + o.q + o.P + j);
        const size_t lag = (static_cast<size_t>(j) + 1) * s;
        e.Theta[lag - 1] += sma;
        for (int i = 0; i < o.q; ++i) e.Theta[lag + static_cast<size_t>(i)] += coef(o.p + i) * sma;
    }
    return e;
}

std::vector<double> DifferencingCoefficients(const TArimaOrder& o) {
    std::vector<double> poly{1.0};
    for (int i = 0; i < o.d; ++i) poly = PolynomialProduct(poly, {1.0, -1.0});
    std::vector<double> seasonal(static_cast<size_t>(o.Period) + 1, 0.0);
    seasonal.front() = 1;
    seasonal.back() = -1;
    for (int i = 0; i < o.D; ++i) poly = PolynomialProduct(poly, seasonal);
    std::vector<double> delta;
    for (size_t i = 1; i < poly.size(); ++i) delta.push_back(-poly[i]);
    return delta;
}

TArimaState MakeArimaState(const TArmaPolynomials& arma, const std::vector<double>& delta) {
    TArimaState s;
    s.Phi = arma.Phi;
    s.Theta = arma.Theta;
    s.Delta = delta;
    s.R = static_cast<int>(std::max(arma.Phi.size(), arma.Theta.size() + 1));
    const int n = s.Dimension();
    s.A.assign(static_cast<size_t>(n), 0.0);
    s.P.assign(static_cast<size_t>(n * n), 0.0);
    std::vector<double> rVec(static_cast<size_t>(s.R), 0.0);
    rVec[0] = 1;
    for (size_t j = 0; j < arma.Theta.size(); ++j) rVec[j + 1] = arma.Theta[j];
    const Matrix q0 = StationaryCovariance(arma.Phi, rVec, s.R);
    for (int i = 0; i < s.R; ++i)
        for (int j = 0; j < s.R; ++j) s.P[At(n, i, j)] = q0[At(s.R, i, j)];
    for (int j = s.R; j < n; ++j) s.P[At(n, j, j)] = kDiffuseVariance;
    return s;
}

TArimaFilter RunArimaFilter(TArimaState& s, const std::vector<double>& w) {
    TArimaFilter f;
    const int n = s.Dimension();
    f.Residuals.reserve(w.size());
    // Once the filtered covariance stops changing the gain is constant and
    // only the state mean needs updating (until a missing value).
    bool steady = false;
    std::vector<double> m(static_cast<size_t>(n));
    double gain = 0;
    for (size_t t = 0; t < w.size(); ++t) {
        // The first step starts from the prior as given (already one step ahead).
        std::vector<double> a = StepMean(s, s.A);
        if (std::isnan(w[t])) {
            f.Residuals.push_back(std::numeric_limits<double>::quiet_NaN());
            s.A = a;
            if (t > 0) s.P = Predict(s, s.P);
            steady = false;
            continue;
        }
        Matrix p;
        if (!steady) {
            p = t == 0 ? s.P : Predict(s, s.P);
            for (int i = 0; i < n; ++i) {
                double sum = p[At(n, i, 0)];
                for (size_t j = 0; j < s.Delta.size(); ++j)
                    sum += s.Delta[j] * p[At(n, i, s.R + static_cast<int>(j))];
                m[static_cast<size_t>(i)] = sum;
            }
            gain = Observe(s, m);
        }
        const double v = w[t] - Observe(s, a);
        if (gain < kDiffuseGain) {
            ++f.Used;
            f.SumSquares += v * v / gain;
            f.SumLog += std::log(gain);
        }
        f.Residuals.push_back(v / std::sqrt(gain));
        for (int i = 0; i < n; ++i)
            a[static_cast<size_t>(i)] += m[static_cast<size_t>(i)] * v / gain;
        s.A = std::move(a);
        if (steady) continue;
        double change = 0, size = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                double& cell = p[At(n, i, j)];
                cell -= m[static_cast<size_t>(i)] * m[static_cast<size_t>(j)] / gain;
                change = std::max(change, std::fabs(cell - s.P[At(n, i, j)]));
                size = std::max(size, std::fabs(cell));
            }
        s.P = std::move(p);
        steady = t > 0 && gain < kDiffuseGain && change <= kSteadyChange * size;
    }
    return f;
}

double ArimaCssObjective(const TArimaOrder& o, const TArmaPolynomials& arma,
                         const std::vector<double>& y, int conditioning) {
    std::vector<double> w = y;
    const size_t n = w.size();
    for (int i = 0; i < o.d; ++i)
        for (size_t t = n; t-- > 1;) w[t] -= w[t - 1];
    const size_t s = static_cast<size_t>(o.Period);
    for (int i = 0; i < o.D; ++i)
        for (size_t t = n; t-- > s;) w[t] -= w[t - s];
    std::vector<double> resid(n, 0.0);
    double ssq = 0;
    int used = 0;
    const size_t start = static_cast<size_t>(conditioning);
    for (size_t t = start; t < n; ++t) {
        double v = w[t];
        for (size_t j = 0; j < arma.Phi.size(); ++j) v -= arma.Phi[j] * w[t - j - 1];
        const size_t maTerms = std::min(t - start, arma.Theta.size());
        for (size_t j = 0; j < maTerms; ++j) v -= arma.Theta[j] * resid[t - j - 1];
        resid[t] = v;
        if (!std::isnan(v)) {
            ++used;
            ssq += v * v;
        }
    }
    return 0.5 * std::log(ssq / used);
}

TArimaForecastMoments ForecastArimaState(const TArimaState& state, int h) {
    TArimaForecastMoments f;
    TArimaState s = state;
    const int n = s.Dimension();
    for (int i = 0; i < h; ++i) {
        s.A = StepMean(s, s.A);
        s.P = Predict(s, s.P);
        f.Mean.push_back(Observe(s, s.A));
        std::vector<double> m(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r) {
            double sum = s.P[At(n, r, 0)];
            for (size_t j = 0; j < s.Delta.size(); ++j)
                sum += s.Delta[j] * s.P[At(n, r, s.R + static_cast<int>(j))];
            m[static_cast<size_t>(r)] = sum;
        }
        f.Variance.push_back(Observe(s, m));
    }
    return f;
}

std::vector<double> ArFromUnconstrained(const std::vector<double>& raw) {
    const size_t p = raw.size();
    std::vector<double> phi(p), work(p);
    for (size_t j = 0; j < p; ++j) work[j] = phi[j] = std::tanh(raw[j]);
    for (size_t j = 1; j < p; ++j) {
        const double a = phi[j];
        for (size_t k = 0; k < j; ++k) work[k] -= a * phi[j - k - 1];
        for (size_t k = 0; k < j; ++k) phi[k] = work[k];
    }
    return phi;
}

std::vector<double> UnconstrainedFromAr(const std::vector<double>& ar) {
    const size_t p = ar.size();
    std::vector<double> phi = ar, work(p);
    for (size_t j = p; j-- > 1;) {
        const double a = phi[j];
        for (size_t k = 0; k < j; ++k) work[k] = (phi[k] + a * phi[j - k - 1]) / (1 - a * a);
        for (size_t k = 0; k < j; ++k) phi[k] = work[k];
    }
    for (double& v : phi) v = std::atanh(v);
    return phi;
}

bool ArStationary(const std::vector<double>& ar) {
    std::vector<double> poly{1.0};
    for (double c : ar) poly.push_back(-c);
    return RootsOutsideRadius(poly, 1.0);
}

std::vector<double> InvertMa(const std::vector<double>& ma) {
    std::vector<double> poly{1.0};
    poly.insert(poly.end(), ma.begin(), ma.end());
    size_t q0 = poly.size();
    while (q0 > 1 && poly[q0 - 1] == 0) --q0;
    if (q0 <= 1) return ma;
    poly.resize(q0);
    std::vector<std::complex<double>> roots = PolynomialRoots(poly);
    bool inside = false;
    for (auto& r : roots)
        if (std::abs(r) < 1) {
            r = 1.0 / r;
            inside = true;
        }
    if (!inside) return ma;
    // Rebuild ∏(1 − z/r) from the roots.
    std::vector<std::complex<double>> x{1.0};
    for (const auto& r : roots) {
        std::vector<std::complex<double>> next(x.size() + 1, 0.0);
        for (size_t i = 0; i < x.size(); ++i) {
            next[i] += x[i];
            next[i + 1] -= x[i] / r;
        }
        x.swap(next);
    }
    std::vector<double> out(ma.size(), 0.0);
    for (size_t i = 1; i < x.size() && i - 1 < out.size(); ++i) out[i - 1] = x[i].real();
    return out;
}

}  // namespace qv
