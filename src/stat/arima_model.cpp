#include "stat/arima_model.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <utility>

#include "stat/polynomial_roots.h"

namespace qv {
namespace {

constexpr double kDiffuseVariance = 1e6;
constexpr double kDiffuseGain = 1e4;
constexpr int kMaxDoublings = 64;
constexpr double kSteadyChange = 1e-15;
// The range a product of one-step variances is kept in before its logarithm is taken.
constexpr double kProductFloor = 1e-100, kProductCeiling = 1e100;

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

// Solves a x = b (n×n, row-major) by elimination with partial pivoting;
// false when a pivot vanishes.
bool Solve(Matrix a, std::vector<double>& b, int n) {
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(a[At(n, i, k)]) > std::fabs(a[At(n, pivot, k)])) pivot = i;
        if (!(std::fabs(a[At(n, pivot, k)]) > 0)) return false;
        if (pivot != k) {
            for (int c = 0; c < n; ++c) std::swap(a[At(n, k, c)], a[At(n, pivot, c)]);
            std::swap(b[static_cast<size_t>(k)], b[static_cast<size_t>(pivot)]);
        }
        for (int i = k + 1; i < n; ++i) {
            const double f = a[At(n, i, k)] / a[At(n, k, k)];
            if (f == 0) continue;
            for (int c = k; c < n; ++c) a[At(n, i, c)] -= f * a[At(n, k, c)];
            b[static_cast<size_t>(i)] -= f * b[static_cast<size_t>(k)];
        }
    }
    for (int k = n; k-- > 0;) {
        double v = b[static_cast<size_t>(k)];
        for (int c = k + 1; c < n; ++c) v -= a[At(n, k, c)] * b[static_cast<size_t>(c)];
        b[static_cast<size_t>(k)] = v / a[At(n, k, k)];
    }
    return true;
}

// The first row of the stationary state covariance, Cov(y_t, α_t), from the
// autocovariances γ and the ψ-weights of the ARMA process (innovation
// variance 1), in O(r²) besides a (p+1)-square solve; r + 1 values, the last
// 0. None when the autocovariance equations are singular or give no positive
// variance.
std::optional<std::vector<double>> StationaryFirstRow(const std::vector<double>& phi,
                                                      const std::vector<double>& rVec, int r) {
    const int p = static_cast<int>(phi.size());
    const int q = static_cast<int>(rVec.size()) - 1;  // rVec = (1, θ₁ … θ_(r−1))
    const auto Phi = [&](int i) { return i < p ? phi[static_cast<size_t>(i)] : 0.0; };
    const auto Theta = [&](int i) { return i <= q ? rVec[static_cast<size_t>(i)] : 0.0; };
    std::vector<double> psi(static_cast<size_t>(r) + 1);
    for (int k = 0; k <= r; ++k) {
        double v = k == 0 ? 1.0 : Theta(k);
        for (int i = 1; i <= std::min(k, p); ++i) v += Phi(i - 1) * psi[static_cast<size_t>(k - i)];
        psi[static_cast<size_t>(k)] = v;
    }
    // γ(k) − Σφ_i γ(|k−i|) = Σ_(j≥k) θ_j ψ_(j−k) for k = 0 … p.
    const auto rhs = [&](int k) {
        double v = 0;
        for (int j = k; j <= q; ++j) v += Theta(j) * psi[static_cast<size_t>(j - k)];
        return v;
    };
    const int m = p + 1;
    Matrix a(static_cast<size_t>(m * m), 0.0);
    std::vector<double> gamma(static_cast<size_t>(std::max(m, r + 1)), 0.0);
    for (int k = 0; k < m; ++k) {
        a[At(m, k, k)] += 1;
        for (int i = 1; i <= p; ++i) a[At(m, k, std::abs(k - i))] -= Phi(i - 1);
        gamma[static_cast<size_t>(k)] = rhs(k);
    }
    std::vector<double> solved(gamma.begin(), gamma.begin() + m);
    if (!Solve(a, solved, m)) return std::nullopt;
    std::copy(solved.begin(), solved.end(), gamma.begin());
    for (int k = m; k <= r; ++k) {
        double v = rhs(k);
        for (int i = 1; i <= p; ++i) v += Phi(i - 1) * gamma[static_cast<size_t>(k - i)];
        gamma[static_cast<size_t>(k)] = v;
    }
    if (!(gamma[0] > 0) || !std::isfinite(gamma[0])) return std::nullopt;
    std::vector<double> top(static_cast<size_t>(r) + 1, 0.0);
    for (int j = 0; j < r; ++j) {
        double v = 0;
        for (int k = 0; k + j < r; ++k)
            v += Phi(j + k) * gamma[static_cast<size_t>(k + 1)] +
                 Theta(j + k) * psi[static_cast<size_t>(k)];
        top[static_cast<size_t>(j)] = v;
    }
    return top;
}

// The stationary state covariance: its first row, and the rest from
// P = T P T' + r r' taken from the last row and column backwards.
std::optional<Matrix> StationaryCovarianceDirect(const std::vector<double>& phi,
                                                 const std::vector<double>& rVec, int r) {
    const std::optional<std::vector<double>> first = StationaryFirstRow(phi, rVec, r);
    if (!first) return std::nullopt;
    const std::vector<double>& top = *first;
    const int p = static_cast<int>(phi.size());
    const int q = static_cast<int>(rVec.size()) - 1;
    const auto Phi = [&](int i) { return i < p ? phi[static_cast<size_t>(i)] : 0.0; };
    const auto Theta = [&](int i) { return i <= q ? rVec[static_cast<size_t>(i)] : 0.0; };
    Matrix x(static_cast<size_t>(r * r), 0.0);
    for (int i = r; i-- > 0;)
        for (int j = r; j-- > i;) {
            double v = i + 1 < r && j + 1 < r ? x[At(r, i + 1, j + 1)] : 0.0;
            v += Phi(i) * top[static_cast<size_t>(j + 1)] +
                 Phi(j) * top[static_cast<size_t>(i + 1)] + Phi(i) * Phi(j) * top[0] +
                 Theta(i) * Theta(j);
            x[At(r, i, j)] = x[At(r, j, i)] = v;
        }
    return x;
}

// Σ_k T^k V T'^k by repeated doubling: X ← X + A X A', A ← A².
Matrix StationaryCovarianceByDoubling(const std::vector<double>& phi,
                                      const std::vector<double>& rVec, int r) {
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

Matrix StationaryCovariance(const std::vector<double>& phi, const std::vector<double>& rVec,
                            int r) {
    if (auto direct = StationaryCovarianceDirect(phi, rVec, r)) return std::move(*direct);
    return StationaryCovarianceByDoubling(phi, rVec, r);
}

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
    }

    int Dimension() const { return fN; }
    int ArmaSize() const { return fR; }
    const std::vector<std::pair<int, double>>& PhiTerms() const { return fPhi; }
    const std::vector<std::pair<int, double>>& DeltaTerms() const { return fDelta; }
    const std::vector<std::pair<int, double>>& NoiseTerms() const { return fNoise; }

    // out = T·x for a vector (`width` 1) or for a row-major matrix with
    // `width` columns (T combines its rows).
    void Apply(const double* x, double* out, int width) const {
        const size_t w = static_cast<size_t>(width);
        const auto row = [&](int i) { return static_cast<size_t>(i) * w; };
        std::copy_n(x + row(1), row(fR - 1), out);
        std::fill_n(out + row(fR - 1), w, 0.0);
        for (const auto& [i, phi] : fPhi)
            for (size_t c = 0; c < w; ++c) out[row(i) + c] += phi * x[c];
        if (fN == fR) return;
        std::copy_n(x, w, out + row(fR));
        for (const auto& [j, delta] : fDelta)
            for (size_t c = 0; c < w; ++c) out[row(fR) + c] += delta * x[row(j) + c];
        std::copy_n(x + row(fR), row(fN - fR - 1), out + row(fR + 1));
    }

    // to = T P T' + r r': T P combines rows, then T combines the elements
    // within each row of it.
    void Predict(const std::vector<double>& p, std::vector<double>& to) {
        const size_t n = static_cast<size_t>(fN);
        fWork.resize(n * n);
        Apply(p.data(), fWork.data(), fN);
        for (size_t i = 0; i < n; ++i) Apply(fWork.data() + i * n, to.data() + i * n, 1);
        for (const auto& [i, ri] : fNoise)
            for (const auto& [j, rj] : fNoise)
                to[static_cast<size_t>(i) * n + static_cast<size_t>(j)] += ri * rj;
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

// P − m k' (n × n, row-major), most of the work of a filter step. Where the
// processor has them, the wider vector units take more cells at once, each
// cell still one multiplication and one subtraction (AVX2 has no fused
// multiply-add), so the numbers do not depend on the processor.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void SubtractOuterProduct(double* p, const double* m, const double* k, size_t n) {
    for (size_t r = 0; r < n; ++r) {
        double* row = p + r * n;
        const double mr = m[r];
        for (size_t c = 0; c < n; ++c) row[c] -= mr * k[c];
    }
}

// The state covariance of the filter, updated in place. T moves the ARMA
// part of the state up by one and the differencing part down by one, so
// most of T P T' is P with its rows and columns renamed: the cells live in a
// fixed place and `fPlace` tells where each row (and the column of the same
// number) is. Only the rows and columns T combines are computed, each cell
// with the same operations in the same order as TSparseModel::Predict,
// so the numbers are those of the dense product.
class TRotatingCovariance {
  public:
    TRotatingCovariance(const TSparseModel& model, const std::vector<double>& p)
        : fModel(model),
          fN(static_cast<size_t>(model.Dimension())),
          fR(static_cast<size_t>(model.ArmaSize())),
          fCells(p),
          fPlace(fN),
          fBeforePlace(fN),
          fRowZero(fN),
          fRowDifference(fN),
          fPlacedM(fN),
          fPlacedK(fN) {
        for (size_t i = 0; i < fN; ++i) fPlace[i] = i;
        for (const auto& [i, phi] : model.PhiTerms())
            if (static_cast<size_t>(i) + 1 == fR)
                fLastPhi = phi;
            else
                fPhi.Add(static_cast<size_t>(i) + 1, phi);
        for (const auto& [j, delta] : model.DeltaTerms()) fDelta.Add(static_cast<size_t>(j), delta);
        for (const auto& [i, ri] : model.NoiseTerms()) fNoise.Add(static_cast<size_t>(i), ri);
    }

    // P ← T P T' + r r'.
    void Predict() {
        CombineRows();
        CombineColumns();
        Rename();
        fNoise.Place(fPlace);
        const size_t count = fNoise.Value.size();
        for (size_t a = 0; a < count; ++a) {
            double* row = fCells.data() + fNoise.At[a] * fN;
            const double ra = fNoise.Value[a];
            for (size_t b = 0; b < count; ++b) row[fNoise.At[b]] += ra * fNoise.Value[b];
        }
    }

    // m = P Z' (in state order).
    void Gain(std::vector<double>& m) {
        const size_t zero = fPlace[0], count = fDelta.Value.size();
        fDelta.Place(fPlace);
        const size_t* at = fDelta.At.data();
        const double* value = fDelta.Value.data();
        for (size_t i = 0; i < fN; ++i) {
            const double* row = Row(i);
            double v = row[zero];
            for (size_t d = 0; d < count; ++d) v += value[d] * row[at[d]];
            m[i] = v;
        }
    }

    // P ← P − m k'.
    void Update(const std::vector<double>& m, const std::vector<double>& k) {
        for (size_t i = 0; i < fN; ++i) {
            fPlacedM[fPlace[i]] = m[i];
            fPlacedK[fPlace[i]] = k[i];
        }
        SubtractOuterProduct(fCells.data(), fPlacedM.data(), fPlacedK.data(), fN);
    }

    // Keeps P as it is now for Unchanged.
    void Keep() {
        fBefore = fCells;
        fBeforePlace = fPlace;
    }

    // True when no cell moved since Keep by more than kSteadyChange times the
    // largest cell; the diagonal first, then every cell, in state order.
    bool Unchanged() {
        const auto before = [this](size_t i, size_t j) {
            return fBefore[fBeforePlace[i] * fN + fBeforePlace[j]];
        };
        double change = 0, size = 0;
        for (size_t i = 0; i < fN; ++i) {
            const double now = fCells[fPlace[i] * fN + fPlace[i]];
            change = std::max(change, std::fabs(now - before(i, i)));
            size = std::max(size, std::fabs(now));
        }
        if (change > kSteadyChange * size) return false;
        for (size_t i = 0; i < fN; ++i)
            for (size_t j = 0; j < fN; ++j) {
                const double now = fCells[fPlace[i] * fN + fPlace[j]];
                change = std::max(change, std::fabs(now - before(i, j)));
                size = std::max(size, std::fabs(now));
            }
        return change <= kSteadyChange * size;
    }

    // P in state order, row-major.
    void Store(std::vector<double>& p) const {
        p.resize(fN * fN);
        for (size_t i = 0; i < fN; ++i)
            for (size_t j = 0; j < fN; ++j) p[i * fN + j] = fCells[fPlace[i] * fN + fPlace[j]];
    }

  private:
    double* Row(size_t i) { return fCells.data() + fPlace[i] * fN; }
    const double* Row(size_t i) const { return fCells.data() + fPlace[i] * fN; }
    bool Differenced() const { return fN > fR; }

    // The rows of T P: row i of the ARMA part is row i + 1 plus φ_i times
    // row 0 (the last one only that), the first differencing row is Z·P, the
    // others move down. The rows that move are only renamed (by Rename).
    void CombineRows() {
        const double* zero = Row(0);
        std::copy_n(zero, fN, fRowZero.data());
        const double* x0 = fRowZero.data();
        if (Differenced()) {
            std::copy_n(x0, fN, fRowDifference.data());
            for (const auto& [j, delta] : fModel.DeltaTerms()) {
                const double* row = Row(static_cast<size_t>(j));
                for (size_t c = 0; c < fN; ++c) fRowDifference[c] += delta * row[c];
            }
        }
        double* last = Row(0);  // becomes row R − 1
        std::fill_n(last, fN, 0.0);
        for (const auto& [i, phi] : fModel.PhiTerms()) {
            double* row = static_cast<size_t>(i) + 1 == fR ? last : Row(static_cast<size_t>(i) + 1);
            for (size_t c = 0; c < fN; ++c) row[c] += phi * x0[c];
        }
        if (Differenced()) std::copy_n(fRowDifference.data(), fN, Row(fN - 1));
    }

    // The same within each row of T P, for (T P) T'.
    void CombineColumns() {
        const size_t zero = fPlace[0], end = fPlace[fN - 1];
        fDelta.Place(fPlace);
        fPhi.Place(fPlace);
        const size_t deltas = fDelta.Value.size(), phis = fPhi.Value.size();
        const size_t *deltaAt = fDelta.At.data(), *phiAt = fPhi.At.data();
        const double *delta = fDelta.Value.data(), *phi = fPhi.Value.data();
        for (size_t r = 0; r < fN; ++r) {
            double* row = fCells.data() + r * fN;
            const double x0 = row[zero];
            double difference = x0;
            for (size_t d = 0; d < deltas; ++d) difference += delta[d] * row[deltaAt[d]];
            for (size_t i = 0; i < phis; ++i) row[phiAt[i]] += phi[i] * x0;
            row[zero] = fLastPhi ? 0.0 + *fLastPhi * x0 : 0.0;
            if (Differenced()) row[end] = difference;
        }
    }

    // Row and column i of T P T' are where T took them from.
    void Rename() {
        const size_t zero = fPlace[0], end = fPlace[fN - 1];
        for (size_t i = 0; i + 1 < fR; ++i) fPlace[i] = fPlace[i + 1];
        fPlace[fR - 1] = zero;
        if (!Differenced()) return;
        for (size_t i = fN - 1; i > fR; --i) fPlace[i] = fPlace[i - 1];
        fPlace[fR] = end;
    }

    // Nonzero coefficients of T, Z or r and the state elements they go with,
    // and where those are at the moment.
    struct TTerms {
        std::vector<size_t> Index, At;
        std::vector<double> Value;
        void Add(size_t index, double value) {
            Index.push_back(index);
            At.push_back(index);
            Value.push_back(value);
        }
        void Place(const std::vector<size_t>& place) {
            for (size_t i = 0; i < Index.size(); ++i) At[i] = place[Index[i]];
        }
    };

    const TSparseModel& fModel;
    size_t fN, fR;
    TTerms fPhi, fDelta, fNoise;  // fPhi: by the row or column it adds to, without the last
    std::optional<double> fLastPhi;
    std::vector<double> fCells, fBefore;
    std::vector<size_t> fPlace, fBeforePlace;
    std::vector<double> fRowZero, fRowDifference, fPlacedM, fPlacedK;
};

std::vector<double> PolynomialProduct(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> p(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) p[i + j] += a[i] * b[j];
    return p;
}

// The filter over w (NaN = missing), the final state left in `s`.
TArimaFilter Filter(TArimaState& s, const std::vector<double>& w, bool residuals) {
    TArimaFilter f;
    TSparseModel model(s);
    const size_t n = static_cast<size_t>(model.Dimension());
    if (residuals) f.Residuals.reserve(w.size());
    // Once the filtered covariance stops changing the gain is constant and
    // only the state mean needs updating (until a missing value).
    bool steady = false;
    std::vector<double> m(n), k(n), a(n);
    TRotatingCovariance p(model, s.P);
    double gain = 0;
    for (size_t t = 0; t < w.size(); ++t) {
        // The first step starts from the prior as given (already one step ahead).
        model.Apply(s.A.data(), a.data(), 1);
        if (std::isnan(w[t])) {
            if (residuals) f.Residuals.push_back(std::numeric_limits<double>::quiet_NaN());
            s.A.swap(a);
            if (t > 0) p.Predict();
            steady = false;
            continue;
        }
        if (!steady) {
            if (t > 0) {
                p.Keep();
                p.Predict();
            }
            p.Gain(m);
            gain = model.Observe(m.data());
            for (size_t i = 0; i < n; ++i) k[i] = m[i] / gain;
        }
        const double v = w[t] - model.Observe(a.data());
        if (gain < kDiffuseGain) {
            ++f.Used;
            f.SumSquares += v * v / gain;
            f.SumLog += std::log(gain);
        }
        if (residuals) f.Residuals.push_back(v / std::sqrt(gain));
        for (size_t i = 0; i < n; ++i) a[i] += k[i] * v;
        s.A.swap(a);
        if (steady) continue;
        p.Update(m, k);
        steady = t > 0 && gain < kDiffuseGain && p.Unchanged();
    }
    p.Store(s.P);
    return f;
}

// The lags (from 1) and coefficients of a polynomial, in order of the lag;
// without the zero ones when `sparse`.
struct TLagTerms {
    TLagTerms(const std::vector<double>& coefficients, bool sparse) {
        for (size_t j = 0; j < coefficients.size(); ++j)
            if (!sparse || coefficients[j] != 0) Terms.emplace_back(j + 1, coefficients[j]);
    }
    std::vector<std::pair<size_t, double>> Terms;
};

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
    return Filter(s, w, true);
}

TArimaFilter ArimaLikelihoodSums(const TArmaPolynomials& arma, const std::vector<double>& delta,
                                 const std::vector<double>& w) {
    TArimaState state = MakeArimaState(arma, delta);
    return Filter(state, w, false);
}

TArimaFilter StationaryArmaLikelihoodSums(const TArmaPolynomials& arma,
                                          const std::vector<double>& w) {
    TArimaState shape;
    shape.Phi = arma.Phi;
    shape.Theta = arma.Theta;
    shape.R = static_cast<int>(std::max(arma.Phi.size(), arma.Theta.size() + 1));
    std::vector<double> rVec{1.0};
    rVec.insert(rVec.end(), arma.Theta.begin(), arma.Theta.end());
    const std::optional<std::vector<double>> column = StationaryFirstRow(arma.Phi, rVec, shape.R);
    if (!column) return ArimaLikelihoodSums(arma, {}, w);
    const TSparseModel model(shape);
    const auto r = static_cast<size_t>(shape.R);
    // K̄ = T·P·Z' (the gain times F); P₂ − P₁ = −K̄·K̄'/F, so W = K̄ and M = −1/F.
    std::vector<double> gain(r), change(r), moved(r), a(r, 0.0), next(r);
    model.Apply(column->data(), gain.data(), 1);
    double f = (*column)[0];
    double m = -1 / f;
    change = gain;
    TArimaFilter out;
    // Σ log F as the logarithm of a product, taken whenever it leaves a safe range.
    double product = 1;
    for (const double y : w) {
        if (!(f > 0) || !std::isfinite(f)) return ArimaLikelihoodSums(arma, {}, w);
        const double v = y - a[0];
        if (f < kDiffuseGain) {
            ++out.Used;
            out.SumSquares += v * v / f;
            product *= f;
            if (!(product > kProductFloor && product < kProductCeiling)) {
                out.SumLog += std::log(product);
                product = 1;
            }
        }
        model.Apply(a.data(), next.data(), 1);
        for (size_t i = 0; i < r; ++i) a[i] = next[i] + gain[i] * v / f;
        const double zw = change[0];
        const double fNext = f + zw * m * zw;
        model.Apply(change.data(), moved.data(), 1);
        for (size_t i = 0; i < r; ++i) gain[i] += moved[i] * m * zw;
        m += m * zw * zw * m / f;
        for (size_t i = 0; i < r; ++i) change[i] = moved[i] - gain[i] * zw / fNext;
        f = fNext;
    }
    out.SumLog += std::log(product);
    return out;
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
    // A zero coefficient changes nothing unless its value is missing.
    const bool complete = std::none_of(w.begin(), w.end(), [](double v) { return std::isnan(v); });
    const TLagTerms ar(arma.Phi, complete), ma(arma.Theta, complete);
    for (size_t t = start; t < n; ++t) {
        double v = w[t];
        for (const auto& [lag, phi] : ar.Terms) v -= phi * w[t - lag];
        for (const auto& [lag, theta] : ma.Terms) {
            if (lag > t - start) break;
            v -= theta * resid[t - lag];
        }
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
    std::vector<double> a = state.A, nextA(n), p = state.P, nextP(n * n), m(n);
    for (int i = 0; i < h; ++i) {
        model.Apply(a.data(), nextA.data(), 1);
        a.swap(nextA);
        model.Predict(p, nextP);
        p.swap(nextP);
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
