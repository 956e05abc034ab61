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

class TTimeSerie;

void CalcStateSpaceSmoothing(TTimeSerie& root);
// Only when the setting "Section_BoxJenkins" is on.
void CalcAutomaticArima(TTimeSerie& root);

}  // namespace qv
