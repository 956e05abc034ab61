#pragma once

// A linear system of order n solved by Cramer's rule: x_j = D_j / D, where D
// is the determinant of the coefficients and D_j that of the coefficients
// with column j replaced by the right-hand side. Meant for the small systems
// of the polynomial fits (determinants by cofactor expansion cost n!).

#include "stat/matrix.h"
#include "stat/variable.h"

namespace qv {

class IMessageSink;

class TCramersRule {
  public:
    TCramersRule(IMessageSink& sink, int order);

    // The coefficients (n×n) and the right-hand side (n×1), filled by the caller.
    TMatrix& Matrix() { return fMatrix; }
    TMatrix& Column() { return fColumn; }
    // The unknowns x1 … xn after a successful Solve.
    const TVariable& Solution() const { return fSolution; }

    // False without a message when the determinant is 0 (or not a number);
    // false after "It is not possible to change matrix column: " j when the
    // right-hand side does not fit column j.
    bool Solve();

  private:
    TMatrix fMatrix;
    TMatrix fColumn;
    TVariable fSolution;
};

}  // namespace qv
