/*
 * Solves the system by Cramer's rule. It takes D once, then for each column copies the right-hand
 * side into that column, takes D_j, and restores the coefficients from a saved copy. The solution
 * is written only after every unknown is finite, so any failure leaves it empty.
 */
#include "stat/cramers_rule.h"

#include <cmath>
#include <vector>

#include "base/message_sink.h"
#include "base/number_text.h"

namespace qv {

TCramersRule::TCramersRule(IMessageSink& sink, int order)
    : fMatrix(sink, order, order), fColumn(sink, order, 1) {}

bool TCramersRule::Solve() {
    fSolution.Clear();
    // The copy restores the coefficients after each column replacement and before every early
    // return, so the caller's matrix ends unchanged.
    TMatrix saved(fMatrix.Sink());
    fMatrix.CopyTo(saved);

    const Value det = fMatrix.GetDeterminant();
    if (!det.IsNumber() || det.AsNumber() == 0) return false;
    const double d = det.AsNumber();

    std::vector<double> solution;
    for (int j = 1; j <= fMatrix.Cols(); ++j) {
        if (!fMatrix.SetColumnFrom(j, fColumn, 1)) {
            fMatrix.Sink().ShowError("It is not possible to change matrix column: " + FormatInt(j));
            saved.CopyTo(fMatrix);
            return false;
        }
        const Value dj = fMatrix.GetDeterminant();
        saved.CopyTo(fMatrix);
        const double x = dj.IsNumber() ? dj.AsNumber() / d : NAN;
        // Returns before anything is added, so Solution stays cleared.
        if (!std::isfinite(x)) return false;
        solution.push_back(x);
    }
    for (double x : solution) fSolution.Add(x);
    return true;
}

}  // namespace qv
