#pragma once

// The exponential smoothing recursions. Each reads y_1 … y_n (y[0] … y[n-1],
// nulls as 0), writes one fitted value per point into `out` and returns false
// as soon as a value is not a finite number.

#include <vector>

namespace qv {

struct TFinalState {
    double level = 0, trend = 0;
};

bool SimpleSmoothing(const double* y, int n, double alpha, double first, double* out);
bool BrownSmoothing(const double* y, int n, double alpha, double first, double* out);
// Alpha weighs the previous smoothed values; the fitted value is the level
// plus one trend step: (2 + c)·S1 − (1 + c)·S2 with c = (1 − alpha)/alpha.
bool DoubleSmoothing(const double* y, int n, double alpha, double* out, TFinalState& state);
bool HoltSmoothing(const double* y, int n, double alpha, double beta, double* out,
                   TFinalState& state);
// Multiplicative seasons of period s. The index of time t lives in slot
// (t − 1) mod s of a ring, so the slot read at t holds the index one period
// earlier; slots start at 1, which is both S_1 and the factor used while no
// index of a period earlier exists.
bool HoltWintersSmoothing(const double* y, int n, int s, double alpha, double beta, double gamma,
                          double* out, TFinalState& state, std::vector<double>& ring);

// Several models of one family fitted side by side, as the calculation fits
// Holt's and the Holt-Winters grids. A recursion is a chain of dependent
// operations; run in lanes, the chains of different parameters overlap in
// the processor. Lane l gives exactly what the one-model form above gives
// for its parameters: ok[l] whether it succeeded and, when it did, out[l],
// state[l] (and ring[l]).
constexpr int kSmoothingLanes = 4;

struct TSmoothingParameters {
    double alpha = 0, beta = 0, gamma = 0;
};

// `count` ≤ kSmoothingLanes models of Holt's method.
void HoltLanes(const double* y, int n, const TSmoothingParameters* parameters, int count,
               double* const* out, TFinalState* state, bool* ok);
// `count` ≤ kSmoothingLanes Holt-Winters models of period s.
void HoltWintersLanes(const double* y, int n, int s, const TSmoothingParameters* parameters,
                      int count, double* const* out, TFinalState* state, std::vector<double>* ring,
                      bool* ok);

}  // namespace qv
