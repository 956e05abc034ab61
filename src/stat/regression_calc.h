#pragma once

// The trend fits of a serie y against x: straight line, polynomial,
// exponential and power curves by least squares; modified exponential,
// Gompertz and logistic curves by the method of three partial sums. Each
// returns a new regression that the caller owns; it is not calculated when
// the inputs cannot be fitted (empty, different counts, too few usable points,
// a degenerate system, or a parameter that would not be a finite number).

#include <memory>
#include <vector>

#include "stat/regression.h"

namespace qv {

class TRegressionCalc {
  public:
    // y = A + B·x by least squares, nulls read as 0. With useX false the
    // abscissas are 0, 1, …, n − 1 (x must still have y's count). A constant
    // abscissa gives B = 0 and A = the mean of y. None when either variable is
    // empty or their counts differ.
    static std::unique_ptr<TLinearRegression> CalcLinearRegression(const TVariable& x,
                                                                   const TVariable& y, bool useX);
    // The least-squares polynomial of the given degree (0 or more) over every
    // point, nulls read as 0. Not calculated when x has fewer distinct values
    // than degree + 1. Solved by QR in a centred and scaled x, so years as x
    // keep their digits; the coefficients' standard errors come with it.
    static std::unique_ptr<TPolynomialRegression> CalcPolynomialRegression(const TVariable& x,
                                                                           const TVariable& y,
                                                                           int degree);
    // The polynomials of degrees 0 … maxDegree (element d of degree d), each
    // the same to the bit as CalcPolynomialRegression of its degree, from one
    // reduction of the highest degree's basis.
    static std::vector<std::unique_ptr<TPolynomialRegression>> CalcPolynomialRegressions(
        const TVariable& x, const TVariable& y, int maxDegree);
    // y = A·B^x: a straight line of ln y on x over the points with x present
    // and y > 0; at least two such points.
    static std::unique_ptr<TExponentialRegression> CalcExponentialRegression(const TVariable& x,
                                                                             const TVariable& y);
    // y = Gamma + A·B^t over y (nulls read as 0).
    static std::unique_ptr<TExponentialModifiedRegression> CalcExponentialModifiedRegression(
        const TVariable& x, const TVariable& y);
    // y = A·x^B: a straight line of ln y on ln x over the points with x > 0
    // and y > 0; at least two such points.
    static std::unique_ptr<TPowerRegression> CalcPowerRegression(const TVariable& x,
                                                                 const TVariable& y);
    // y = K·A^(B^t) over ln y; every y must be above 0 (a null counts as 0).
    static std::unique_ptr<TGompertzRegression> CalcGompertzRegression(const TVariable& x,
                                                                       const TVariable& y);
    // y = K / (1 + A·B^t) over 1/y; no y may be 0 (a null counts as 0).
    static std::unique_ptr<TLogisticRegression> CalcLogisticRegression(const TVariable& x,
                                                                       const TVariable& y);
};

}  // namespace qv
