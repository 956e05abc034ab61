#include "stat/arima_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <utility>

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

// The largest of many values, kept in a few lanes so that the comparisons
// do not wait on one another.
class TLargest {
  public:
    void Add(size_t index, double v) {
        double& lane = fLane[index % kLanes];
        lane = std::max(lane, v);
    }
    double Value() const { return *std::max_element(fLane.begin(), fLane.end()); }

  private:
    static constexpr size_t kLanes = 4;
    std::array<double, kLanes> fLane{};
};

// The transition T, the observation Z and the noise loading r of a state,
// with only their nonzero coefficients (the seasonal polynomials are mostly
// zeros). T shifts the ARMA part up, adds φ times its first element, and
// shifts the differencing part down below Z·x.
class TSparseModel {
  public:
    explicit TSparseModel(const TArimaState& s) : fN(s.Dimension()), fR(s.R) {
        for (size_t i = 0; i < s.Phi.size(); ++i)
            if (s.Phi[i] != 0) fPhi.push_back({static_cast<int>(i), s.Phi[i]});
        for (size_t j = 0; j < s.Delta.size(); ++j)
            if (s.Delta[j] != 0) fDelta.push_back({s.R + static_cast<int>(j), s.Delta[j]});
        fNoise.push_back({0, 1.0});
        for (size_t j = 0; j < s.Theta.size() && static_cast<int>(j) + 1 < s.R; ++j)
            if (s.Theta[j] != 0) fNoise.push_back({static_cast<int>(j) + 1, s.Theta[j]});
        fWork.resize(static_cast<size_t>(fN) * static_cast<size_t>(fN));
    }

    int Dimension() const { return fN; }

    // out = T·x for a vector (`width` 1) or for a row-major matrix with
    // `width` columns (T combines its rows).
    void Apply(const double* x, double* out, int width) const {
        const size_t w = static_cast<size_t>(width);
        const auto row = [&](int i) { return static_cast<size_t>(i) * w; };
        for (int i = 0; i + 1 < fR; ++i) std::copy_n(x + row(i + 1), w, out + row(i));
        std::fill_n(out + row(fR - 1), w, 0.0);
        for (const auto& [i, phi] : fPhi)
            for (size_t c = 0; c < w; ++c) out[row(i) + c] += phi * x[c];
        if (fN == fR) return;
        std::copy_n(x, w, out + row(fR));
        for (const auto& [j, delta] : fDelta)
            for (size_t c = 0; c < w; ++c) out[row(fR) + c] += delta * x[row(j) + c];
        for (int j = fR + 1; j < fN; ++j) std::copy_n(x + row(j - 1), w, out + row(j));
    }

    // Elements `from` … N−1 of T·x for one vector.
    void ApplyFrom(const double* x, double* out, int from) const {
        for (int i = from; i + 1 < fR; ++i) out[i] = x[i + 1];
        if (from < fR) out[fR - 1] = 0;
        for (const auto& [i, phi] : fPhi)
            if (i >= from) out[i] += phi * x[0];
        if (fN == fR) return;
        if (from <= fR) out[fR] = Observe(x);
        for (int j = std::max(fR + 1, from); j < fN; ++j) out[j] = x[j - 1];
    }

    // P ← T P T' + r r' for a symmetric P: T P combines rows, then T is
    // applied within each row of it from the diagonal on, and the lower
    // triangle mirrors the upper one.
    void Predict(std::vector<double>& p) {
        const size_t n = static_cast<size_t>(fN);
        Apply(p.data(), fWork.data(), fN);
        for (int i = 0; i < fN; ++i)
            ApplyFrom(fWork.data() + static_cast<size_t>(i) * n,
                      p.data() + static_cast<size_t>(i) * n, i);
        for (const auto& [i, ri] : fNoise)
            for (const auto& [j, rj] : fNoise)
                if (j >= i) p[static_cast<size_t>(i) * n + static_cast<size_t>(j)] += ri * rj;
        Mirror(p);
    }

    // Copies the upper triangle of a square matrix onto the lower one.
    void Mirror(std::vector<double>& p) const {
        const size_t n = static_cast<size_t>(fN);
        for (size_t i = 1; i < n; ++i)
            for (size_t j = 0; j < i; ++j) p[i * n + j] = p[j * n + i];
    }

    // Z·x with Z = (1, 0 … 0, δ₁ … δ_d).
    double Observe(const double* x) const {
        double v = x[0];
        for (const auto& [j, delta] : fDelta) v += delta * x[j];
        return v;
    }

    // m = P Z'.
    void Gain(const std::vector<double>& p, std::vector<double>& m) const {
        const size_t n = static_cast<size_t>(fN);
        for (size_t i = 0; i < n; ++i) m[i] = Observe(p.data() + i * n);
    }

  private:
    int fN, fR;
    std::vector<std::pair<int, double>> fPhi, fDelta, fNoise;
    std::vector<double> fWork;
};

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
    TSparseModel model(s);
    const size_t n = static_cast<size_t>(model.Dimension());
    f.Residuals.reserve(w.size());
    // Once the filtered covariance stops changing the gain is constant and
    // only the state mean needs updating (until a missing value).
    bool steady = false;
    std::vector<double> m(n), a(n), p(n * n);
    double gain = 0;
    for (size_t t = 0; t < w.size(); ++t) {
        // The first step starts from the prior as given (already one step ahead).
        model.Apply(s.A.data(), a.data(), 1);
        if (std::isnan(w[t])) {
            f.Residuals.push_back(std::numeric_limits<double>::quiet_NaN());
            s.A.swap(a);
            if (t > 0) model.Predict(s.P);
            steady = false;
            continue;
        }
        if (!steady) {
            p = s.P;
            if (t > 0) model.Predict(p);
            model.Gain(p, m);
            gain = model.Observe(m.data());
        }
        const double v = w[t] - model.Observe(a.data());
        if (gain < kDiffuseGain) {
            ++f.Used;
            f.SumSquares += v * v / gain;
            f.SumLog += std::log(gain);
        }
        f.Residuals.push_back(v / std::sqrt(gain));
        for (size_t i = 0; i < n; ++i) a[i] += m[i] * v / gain;
        s.A.swap(a);
        if (steady) continue;
        TLargest change, size;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i; j < n; ++j) {
                double& cell = p[i * n + j];
                cell -= m[i] * m[j] / gain;
                change.Add(j, std::fabs(cell - s.P[i * n + j]));
                size.Add(j, std::fabs(cell));
            }
        model.Mirror(p);
        s.P.swap(p);
        steady = t > 0 && gain < kDiffuseGain && change.Value() <= kSteadyChange * size.Value();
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
    TSparseModel model(state);
    const size_t n = static_cast<size_t>(model.Dimension());
    std::vector<double> a = state.A, next(n), p = state.P, m(n);
    for (int i = 0; i < h; ++i) {
        model.Apply(a.data(), next.data(), 1);
        a.swap(next);
        model.Predict(p);
        f.Mean.push_back(model.Observe(a.data()));
        model.Gain(p, m);
        f.Variance.push_back(model.Observe(m.data()));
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
