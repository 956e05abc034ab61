#pragma once

// The models whose parameters are estimated by maximum likelihood, one chart
// each with a model that forecasts with prediction limits:
//  - the exponential smoothing state-space model of smallest AICc (its own
//    section beside the smoothing grids);
//  - the seasonal ARIMA model chosen by the stepwise AICc search (its own
//    section among the Box-Jenkins models, with the residual charts).
// Each chart holds the model serie (the one-step forecasts, named after the
// model, e.g. "ETS(M,Ad,M)" or "ARIMA(2,1,1)(0,1,0)[12]") and an original
// copy; its TModel has the criteria of the other models and the likelihood
// criteria of the fit. The season is the root's period when it is seasonal.
// A serie with a null, or one no model fits, gives the chart "Calc problem.".

namespace qv {

class TModel;
class TTimeSerie;

// Series longer than this get no automatic ARIMA: past it the search (on the
// conditional sum of squares, then exact refits) takes seconds per serie.
inline constexpr int kAutoArimaMaxValues = 2000;
// Series longer than this get their estimated smoothing model chosen and
// fitted on their last this many values (fitting every value takes seconds);
// the model serie is missing before them, the forecast goes on from the end.
inline constexpr int kEtsFitMaxValues = 2000;

// With `keep`, the model of a fit to more of the data, its form is fitted
// again instead of chosen (the out-of-sample refits, on the last values of
// their part as well).
void CalcStateSpaceSmoothing(TTimeSerie& root, const TModel* keep = nullptr);
// The model of the root's estimated smoothing chart; none without one.
const TModel* StateSpaceSmoothingModel(const TTimeSerie& root);
// Only when the setting "Section_BoxJenkins" is on. With `keep`, the ARIMA
// model of a fit to more of the data, its order and constant are fitted again
// instead of searched (the out-of-sample refits).
void CalcAutomaticArima(TTimeSerie& root, const TModel* keep = nullptr);
// The model of the root's automatic ARIMA chart; none without one.
const TModel* AutomaticArimaModel(const TTimeSerie& root);

}  // namespace qv
