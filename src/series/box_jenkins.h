#pragma once

// Box-Jenkins models of the original serie: AR(1) … AR(5), MA(1) … MA(5) and
// ARMA(p, q) for p, q = 1 … 3, one child chart each with its model, then the
// charts of the model's residuals and of their ACF and PACF.
//
// The coefficients (constant first) come from the user's lists in the
// project's settings when a list has the right length; otherwise they are
// estimated and the estimate is written into that list, so that the next
// calculation keeps it until the user changes it. `projectSetup` is the
// project's own settings object (the one the root's list reads).

#include <optional>
#include <string>
#include <vector>

#include "stat/least_squares.h"
#include "stat/value.h"
#include "stat/variable.h"

namespace qv {

class IMessageSink;
class TDataSerie;
class TModel;
class TSetup;
class TTimeSerie;
struct TValueFormat;

// AR(1) … AR(5), then MA(1) … MA(5), then the nine ARMA models, when the
// setting "Section_BoxJenkins" is on. An error inside one of the three loops
// ends that loop (the ARMA loop ends the stage).
void CalcBoxJenkins(TTimeSerie& root, TSetup& projectSetup);

// One model each, replacing its section's charts; p and q outside their
// ranges (1 … 5 for AR and MA, 1 … 3 for ARMA) do nothing.
void CalcAR(TTimeSerie& root, int p, TSetup& projectSetup);
void CalcMA(TTimeSerie& root, int q, TSetup& projectSetup);
// Needs the AR(p) and MA(q) charts present at the time of the call.
void CalcARMA(TTimeSerie& root, int p, int q, TSetup& projectSetup);

// The same least squares solved by QR, with the standard errors of the
// constant and the slopes; none when the estimate would be none.
std::optional<TLeastSquaresFit> FitARLeastSquares(const TVariable& values, int p);

// Least squares of y_t on y_(t−1) … y_(t−p) with a constant, over t = p+1 … n
// (nulls as 0): the constant and the p slopes. None unless n > 3p and the
// system has a solution.
std::optional<TVariable> EstimateARCoefficients(const TVariable& values, int p,
                                                IMessageSink& messages);

// c_0 + Σ c_j·values_(t−j) (j = 1 … p, p = coefficient count − 1, a null value
// as 0) at position t (0-based); null for t < p, for t beyond the values + 1,
// and with fewer than 2 coefficients.
Value ARValue(const TVariable& values, const TVariable& coefficients, int t);
// start + Σ d_j·shocks_(t−j), likewise (d_0 is not used).
Value MAValue(const TVariable& shocks, const TVariable& coefficients, int t, double start);
// start + Σ c_j·values_(t−j) (j = 1 … coefficient count − 1) on plain numbers,
// summed as ARValue and MAValue sum; t must be at least that count − 1.
double LagValue(double start, const std::vector<double>& coefficients,
                const std::vector<double>& values, int t);

// The residual chart (order 110) and the residual ACF and PACF charts (the
// next orders by 10) in the model chart's section; only for a calculated model
// of a root not calculated for its models alone.
void AnalyseResiduals(const TModel& model, TTimeSerie& root, TTimeSerie& modelChild,
                      TDataSerie& modelSerie);

// "Yt = " and the terms of the fitted equation, then " + E".
std::string ProcessEquation(const TModel& model, const TValueFormat& format);

// The first data serie of `kind` among the root's children whose degree
// (polynomial regression), length (SMA, CMA), AR order or MA order is `order`.
struct TModelSerieRef {
    TTimeSerie* Child = nullptr;
    TDataSerie* Serie = nullptr;
};
std::optional<TModelSerieRef> FindModelSerie(const TTimeSerie& root, int kind, int order);

}  // namespace qv
