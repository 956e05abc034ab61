#pragma once

// The fitted trend curves: each evaluates itself at any x and writes its model
// in general form ("y = A + Bx") and with its fitted numbers ("y = 1.0000 + 2.0000x").
// The fits themselves are in regression_calc.h.

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "stat/value.h"
#include "stat/variable.h"

namespace qv {

// A curve evaluated where it has no finite value (an overflow, a power of a
// negative number, a logarithm of a non-positive one).
class ERegressionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TRegression {
  public:
    virtual ~TRegression() = default;

    bool Calculated() const { return fCalculated; }
    void SetCalculated(bool calculated) { fCalculated = calculated; }

    // The parameters: numbers once fitted, null before. C and T are never fitted.
    const Value& A() const { return fA; }
    const Value& B() const { return fB; }
    const Value& C() const { return fC; }
    const Value& K() const { return fK; }
    const Value& T() const { return fT; }
    const Value& Gamma() const { return fGamma; }
    void SetA(const Value& a) { fA = a; }
    void SetB(const Value& b) { fB = b; }
    void SetC(const Value& c) { fC = c; }
    void SetK(const Value& k) { fK = k; }
    void SetT(const Value& t) { fT = t; }
    void SetGamma(const Value& gamma) { fGamma = gamma; }

    // The standard errors of the parameters a least-squares fit estimated, in
    // the order of the report's table (for a polynomial, that of
    // Coefficients), with the residual degrees of freedom; empty for fits
    // without them.
    const TVariable& StandardErrors() const { return fStandardErrors; }
    int ResidualDegreesOfFreedom() const { return fResidualDegreesOfFreedom; }
    void SetStandardErrors(const std::vector<double>& errors, int residualDegreesOfFreedom) {
        fStandardErrors.Clear();
        for (double e : errors) fStandardErrors.Add(e);
        fResidualDegreesOfFreedom = residualDegreesOfFreedom;
    }

    int Degree() const { return fDegree; }
    void SetDegree(int degree) { fDegree = degree; }
    // Polynomial coefficients, highest power first.
    const TVariable& Coefficients() const { return fCoefficients; }

    // The curves fitted by partial sums are functions of t, the position of a
    // value among those the fit kept (t = 1 for the first). The fit records the
    // x of that first value and the x step so that t = (x − XFirst) / XStep + 1;
    // by default t = x.
    double XFirst() const { return fXFirst; }
    double XStep() const { return fXStep; }
    void SetAbscissa(double xFirst, double xStep) {
        fXFirst = xFirst;
        fXStep = xStep;
    }

    // The curve at x; null when not calculated. Raises ERegressionError when
    // the curve has no finite value at x.
    virtual Value GetY(double x) const = 0;
    virtual std::string GetFormulaText() const = 0;
    // The equation with the fitted parameters, each with four decimals.
    std::string GetEquationText() const;
    // The same with six significant digits: small and large parameters stay readable.
    std::string GetReadableEquationText() const;

  protected:
    // How the parameters of an equation are written.
    struct TEquationNumber {
        int significantDigits = 0;  // none: four decimals
        std::string operator()(const Value& v) const;
        std::string Abs(const Value& v) const;
    };
    virtual std::string EquationText(const TEquationNumber& num) const = 0;

    double ToT(double x) const { return (x - fXFirst) / fXStep + 1; }
    // y as a value; ERegressionError when it is not finite.
    static Value Checked(double y, double x);

    TVariable fCoefficients;

  private:
    TVariable fStandardErrors;
    int fResidualDegreesOfFreedom = 0;
    bool fCalculated = false;
    Value fA = kNull, fB = kNull, fC = kNull, fK = kNull, fT = kNull, fGamma = kNull;
    int fDegree = 1;
    double fXFirst = 1;
    double fXStep = 1;
};

// y = A + B·x
class TLinearRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    // GetY of every x into ys, each a number: false (ys then unspecified)
    // where GetY would give a null or raise.
    bool GetYs(std::span<const double> x, std::vector<double>& ys) const;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

// y = c0·x^k + c1·x^(k−1) + … + ck
class TPolynomialRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;

    // Sets the coefficients (highest power first) as given.
    void SetCoefficients(const std::vector<double>& coefficients);
    // Sets the polynomial Σ a_j·u^j in u = (x − centre) / scale (a_0 first):
    // the coefficients become those of the same polynomial in x, and GetY
    // evaluates the polynomial in u, which keeps its digits far from x = 0
    // (years as x). Both are done in extended precision, where the terms of
    // a steep polynomial cancel. False, with nothing changed, when a coefficient in x would
    // not be finite or scale is 0.
    bool SetCentredFit(double centre, double scale, const std::vector<long double>& centred);
    // u = (x − centre) / scale, in extended precision.
    static long double Centred(double x, double centre, double scale) {
        return (static_cast<long double>(x) - centre) / scale;
    }
    // After SetCentredFit: the covariance of the centred coefficients (a_0
    // first) becomes the standard errors of the coefficients in x.
    void SetCentredCovariance(const std::vector<std::vector<double>>& covariance,
                              int residualDegreesOfFreedom);

  private:
    double fCentre = 0;
    double fScale = 1;
    std::vector<long double> fCentred;  // empty: evaluate the coefficients in x
};

// y = A·B^x
class TExponentialRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

// y = Gamma + A·B^t
class TExponentialModifiedRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

// y = A·x^B
class TPowerRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

// y = K·A^(B^t)
class TGompertzRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

// y = K / (1 + A·B^t)
class TLogisticRegression : public TRegression {
  public:
    Value GetY(double x) const override;
    std::string GetFormulaText() const override;
    std::string EquationText(const TEquationNumber& num) const override;
};

}  // namespace qv
